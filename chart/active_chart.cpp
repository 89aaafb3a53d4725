/*
 * Answers which chart is active by asking a replaceable source, with a default source that knows
 * of no chart.
 */
#include "chart/active_chart.h"

namespace {
class NoActiveChart : public ActiveChartSource {
public:
    CHART* ActiveChart() override { return nullptr; }
};
}  // namespace

namespace tv {

template <>
ActiveChartSource& SeamDefault<ActiveChartSource>() {
    static NoActiveChart none;
    return none;
}

CHART* ActiveChart() { return Seam<ActiveChartSource>::Get().ActiveChart(); }

}  // namespace tv
