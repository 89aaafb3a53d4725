// A chart drawn in code for the host-side logic's tests: symbols of any kind by their kind code,
// and lines joined to their ends as the host reports them.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"

namespace testing_chart {

// A new symbol of that kind code (SYMBOL::SYMBOL_TYPE), or null for a code no class has.
inline std::unique_ptr<SYMBOL> MakeSymbol(std::int32_t kind, std::uint32_t id) {
    switch (kind) {
        case SYMBOL::ST_ENTITY_NODE: return std::make_unique<ENTITY_NODE>(id);
        case SYMBOL::ST_ACTIVITY_NODE: return std::make_unique<ACTIVITY_NODE>(id);
        case SYMBOL::ST_STORAGE_NODE: return std::make_unique<STORAGE_NODE>(id);
        case SYMBOL::ST_RESOURCE_NODE: return std::make_unique<RESOURCE_NODE>(id);
        case SYMBOL::ST_UNKNOWN_CONN: return std::make_unique<UNKNOWN_CONN>(id);
        case SYMBOL::ST_CONT_ARV: return std::make_unique<CONT_ARV>(id);
        case SYMBOL::ST_PERIODIC_ARV: return std::make_unique<PERIODIC_ARV>(id);
        case SYMBOL::ST_ORDERED_ARV: return std::make_unique<ORDERED_ARV>(id);
        case SYMBOL::ST_SCHED_ARV: return std::make_unique<SCHED_ARV>(id);
        case SYMBOL::ST_DAILY_ARV: return std::make_unique<DAILY_ARV>(id);
        case SYMBOL::ST_PERCENT_RTG: return std::make_unique<PERCENT_RTG>(id);
        case SYMBOL::ST_CREATE_RTG: return std::make_unique<CREATE_RTG>(id);
        case SYMBOL::ST_ATTACH_RTG: return std::make_unique<ATTACH_RTG>(id);
        case SYMBOL::ST_DETACH_RTG: return std::make_unique<DETACH_RTG>(id);
        case SYMBOL::ST_MERGE_RTG: return std::make_unique<MERGE_RTG>(id);
        case SYMBOL::ST_CONDITIONAL_RTG: return std::make_unique<CONDITIONAL_RTG>(id);
        case SYMBOL::ST_PICKUP_RTG: return std::make_unique<PICKUP_RTG>(id);
        case SYMBOL::ST_ORDERED_RTG: return std::make_unique<ORDERED_RTG>(id);
        case SYMBOL::ST_ALTERNATE_RTG: return std::make_unique<ALTERNATE_RTG>(id);
        case SYMBOL::ST_RENEGE_RTG: return std::make_unique<RENEGE_RTG>(id);
        case SYMBOL::ST_GET_KEEP_RES: return std::make_unique<GET_KEEP_RES>(id);
        case SYMBOL::ST_GET_FREE_RES: return std::make_unique<GET_FREE_RES>(id);
        case SYMBOL::ST_FREE_RES: return std::make_unique<FREE_RES>(id);
        case SYMBOL::ST_ORDER_SIG: return std::make_unique<ORDER_SIG>(id);
        case SYMBOL::ST_ELSE_RTG: return std::make_unique<ELSE_RTG>(id);
        case SYMBOL::ST_ALTERNATE_RES: return std::make_unique<ALTERNATE_RES>(id);
        case SYMBOL::ST_LINK_NODE: return std::make_unique<LINK_NODE>(id);
        default: return nullptr;
    }
}

class ChartBuilder {
public:
    explicit ChartBuilder(const char* path = "C:\\charts\\plant.flo") : chart(path) {}

    // Adds a symbol of that kind under the id and answers it.
    SYMBOL* Add(std::int32_t kind, std::uint32_t id, const char* name = "") {
        std::unique_ptr<SYMBOL> symbol = MakeSymbol(kind, id);
        symbol->name = name;
        SYMBOL* added = symbol.release();
        chart.AddSymbol(added);
        return added;
    }
    // A line of that kind from source to dest (0 for a free end).
    CONN* Line(std::int32_t kind, std::uint32_t id, std::uint32_t source, std::uint32_t dest) {
        CONN* line = Add(kind, id)->AsConn();
        if (source != 0) line->SetSource(static_cast<std::int32_t>(source));
        if (dest != 0) line->SetDest(static_cast<std::int32_t>(dest));
        return line;
    }
    SYMBOL* Find(std::uint32_t id) const {
        for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
            if (chart.GetSymbol(i)->GetId() == id) return chart.GetSymbol(i);
        }
        return nullptr;
    }

    CHART chart;
};

}  // namespace testing_chart
