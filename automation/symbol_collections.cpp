/*
 * Ties each collection class to a symbol type and an item class, and answers count, index and id
 * queries for a type. CountOfKind and NthOfKind walk the chart's symbols in the same order and
 * keep no cache, so valid indexes run from 1 to the count. An index can mean another symbol once
 * the chart's list has changed, while SymbolOfKind goes by id.
 */
#include "automation/symbol_collections.h"

#include "chart/symbol_lookup.h"

namespace tv::automation {
namespace {

using S = SYMBOL;

constexpr CollectionKind kKinds[] = {
    {"Entities", S::ST_ENTITY_NODE, "Entity", true},
    {"Resources", S::ST_RESOURCE_NODE, "Resource", true},
    {"Activities", S::ST_ACTIVITY_NODE, "Activity", true},
    {"ContinuousArrivals", S::ST_CONT_ARV, "ContinuousArrival", false},
    {"PeriodicArrivals", S::ST_PERIODIC_ARV, "PeriodicArrival", false},
    {"AttachRoutings", S::ST_ATTACH_RTG, "AttachRouting", false},
    {"ConditionalRoutings", S::ST_CONDITIONAL_RTG, "ConditionalRouting", false},
    {"CreateRoutings", S::ST_CREATE_RTG, "CreateRouting", false},
    {"DetachRoutings", S::ST_DETACH_RTG, "DetachRouting", false},
    {"ElseRoutings", S::ST_ELSE_RTG, "ElseRouting", false},
    {"OrderedRoutings", S::ST_ORDERED_RTG, "OrderedRouting", false},
    {"PercentageRoutings", S::ST_PERCENT_RTG, "PercentageRouting", false},
    {"GetAndFreeResourceConnections", S::ST_GET_FREE_RES, "GetAndFreeResourceConnection", false},
};

}  // namespace

std::span<const CollectionKind> CollectionKinds() { return kKinds; }

const CollectionKind* FindCollectionKind(std::string_view coclass) {
    for (const CollectionKind& kind : kKinds) {
        if (coclass == kind.coclass) return &kind;
    }
    return nullptr;
}

// Takes a plain number, so a code that is no symbol type finds no row and gives false.
bool HasCollection(std::int32_t type) {
    for (const CollectionKind& kind : kKinds) {
        if (kind.type == type) return true;
    }
    return false;
}

std::int32_t CountOfKind(const CHART& chart, SYMBOL::SYMBOL_TYPE type) {
    std::int32_t count = 0;
    for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
        if (chart.GetSymbol(i)->GetType() == type) ++count;
    }
    return count;
}

SYMBOL* NthOfKind(const CHART& chart, SYMBOL::SYMBOL_TYPE type, std::int32_t index) {
    if (index < 1) return nullptr;
    std::int32_t seen = 0;
    for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
        SYMBOL* symbol = chart.GetSymbol(i);
        // The type test comes first, so seen rises only on a match: in a list of activity,
        // resource, activity, index 2 for activities gives the third symbol.
        if (symbol->GetType() == type && ++seen == index) return symbol;
    }
    return nullptr;
}

// An id held by a symbol of another kind gives null, the same as an unknown id.
SYMBOL* SymbolOfKind(const CHART& chart, SYMBOL::SYMBOL_TYPE type, std::uint32_t id) {
    SYMBOL* symbol = FindSymbolInChart(&chart, id);
    return symbol && symbol->GetType() == type ? symbol : nullptr;
}

}  // namespace tv::automation
