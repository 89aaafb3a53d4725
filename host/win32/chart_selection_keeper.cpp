#include "host/win32/chart_selection_keeper.h"

ChartSelectionKeeper::ChartSelectionKeeper(const ABCFlowChart& chart) : chart_(chart) {
    const ABCFlowObjects objects = chart_.GetObjects();
    for (ABCFlowObject object = objects.NextSelected(); object.IsValid(); object = objects.NextSelected()) {
        selected_.push_back(object);
    }
    chart_.SetLocked(TRUE);
}

ChartSelectionKeeper::~ChartSelectionKeeper() {
    try {
        chart_.Select(ABCFlowChart::kSelectNone);
        for (const ABCFlowObject& object : selected_) object.SetSelected(TRUE);
        chart_.SetLocked(FALSE);
    } catch (...) {
        // Host calls fail silently; only memory can run out here, and the unwinding must go on.
    }
}
