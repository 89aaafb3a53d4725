#include "chart/active_chart.h"

namespace {
ActiveChartSource* installed = nullptr;
}

namespace tv {

CHART* ActiveChart() { return installed ? installed->ActiveChart() : nullptr; }

ActiveChartSource* InstallActiveChartSource(ActiveChartSource* source) {
    ActiveChartSource* previous = installed;
    installed = source;
    return previous;
}

}  // namespace tv
