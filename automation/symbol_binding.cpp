/*
 * Turns a stored chart reference and symbol id back into pointers at each call, or into null with
 * an error text. SymbolBinding::Resolve goes through ChartBinding::Resolve first, so a closed
 * chart is reported before the symbol is looked up.
 */
#include "automation/symbol_binding.h"

#include "chart/symbol_lookup.h"
#include "session/session.h"

namespace tv::automation {

DBChart* ChartBinding::Resolve(const char* what, CString& error) const {
    if (!chart_.IsBound()) {
        error.Format("This %s object belongs to no chart.", what);
        return nullptr;
    }
    DBChart* chart = chart_.Get();
    // A chart the host closed is closed for its objects at once, not at the next idle pass.
    if (chart && tv::TheSession().Pending().IsChartToRemove(chart)) chart = nullptr;
    if (!chart) error.Format("The chart of this %s object has been closed.", what);
    return chart;
}

SYMBOL* SymbolBinding::Resolve(const char* what, CString& error) const {
    DBChart* chart = chart_.Resolve(what, error);
    if (!chart) return nullptr;
    SYMBOL* symbol = FindSymbolInChart(chart, id_);
    if (!symbol) {
        error.Format("Symbol %lu of this %s object is no longer in the chart \"%s\".", static_cast<unsigned long>(id_), what,
                     chart->GetPath().c_str());
        return nullptr;
    }
    // The id alone is not enough: ChangeSymbolKind puts a symbol of another kind under the same
    // id, and an object made for the old kind must not get it.
    if (symbol->GetType() != type_) {
        error.Format("Symbol %lu in the chart \"%s\" is no longer of the kind of this %s object.",
                     static_cast<unsigned long>(id_), chart->GetPath().c_str(), what);
        return nullptr;
    }
    return symbol;
}

}  // namespace tv::automation
