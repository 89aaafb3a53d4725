// While the program itself changes a host chart's selection (to copy objects or draw into it),
// the chart is locked and the person's selection is remembered; however the work ends, the
// selection comes back and the chart is unlocked.
#pragma once

#include <vector>

#include "host/win32/abcflow_chart.h"
#include "host/win32/abcflow_object.h"

class ChartSelectionKeeper {
public:
    explicit ChartSelectionKeeper(const ABCFlowChart& chart);
    ~ChartSelectionKeeper();
    ChartSelectionKeeper(const ChartSelectionKeeper&) = delete;
    ChartSelectionKeeper& operator=(const ChartSelectionKeeper&) = delete;

private:
    const ABCFlowChart& chart_;
    std::vector<ABCFlowObject> selected_;
};
