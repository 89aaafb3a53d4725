// The chart of the host's active chart, as the chart model and the code above it ask for it. The
// session (the chart list of the running program) answers once it is installed; tests that have
// no session install a chart of their own with ScopedActiveChart.
#pragma once

#include "platform/os/seam.h"

class CHART;

class ActiveChartSource {
public:
    virtual ~ActiveChartSource() = default;
    // The active chart, or null.
    virtual CHART* ActiveChart() = 0;
};

namespace tv {

// The installed source's active chart; null while none is installed (the default source has none).
template <>
ActiveChartSource& SeamDefault<ActiveChartSource>();
CHART* ActiveChart();

}  // namespace tv

// A fixed active chart for the lifetime of the object; the source before is restored afterwards.
class ScopedActiveChart : public ActiveChartSource {
public:
    explicit ScopedActiveChart(CHART* active = nullptr) : chart(active), installed_(*this) {}
    ScopedActiveChart(const ScopedActiveChart&) = delete;
    ScopedActiveChart& operator=(const ScopedActiveChart&) = delete;
    CHART* ActiveChart() override { return chart; }

    CHART* chart;

private:
    tv::ScopedSeam<ActiveChartSource> installed_;
};
