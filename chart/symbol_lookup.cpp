/*
 * Wraps the chart's throwing lookup so that a failed search gives null, and copies symbols under a
 * new id.
 */
#include "chart/symbol_lookup.h"

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "foundation/list_exceptions.h"
#include "platform/services/app_services.h"

SYMBOL* FindSymbolInChart(const CHART* chart, std::uint32_t id) {
    if (chart == nullptr) return nullptr;
    try {
        return chart->Lookup(id);
    } catch (X_BASE* listError) {
        // The exception is thrown as a pointer, so the handler that swallows it must delete it.
        delete listError;
    }
    return nullptr;
}

SYMBOL* FindSymbolInActiveChart(std::uint32_t id) { return FindSymbolInChart(tv::ActiveChart(), id); }

SYMBOL* CloneSymbol(const SYMBOL* source, std::uint32_t newId) {
    if (source == nullptr) return nullptr;
    SYMBOL* clone = source->MakeCopy();
    clone->SetId(newId);
    return clone;
}
