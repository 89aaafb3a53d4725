// The thirteen symbol collections of a chart: which kind each counts and indexes, in the chart's
// list order, and the rules every collection call follows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "chart/chart.h"
#include "chart/symbol.h"

namespace tv::automation {

struct CollectionKind {
    const char* coclass;
    SYMBOL::SYMBOL_TYPE type;
    const char* itemCoclass;
    // Get finds the item of a host shape; the other collections have no host object to go by.
    bool getsByHostObject;
};

std::span<const CollectionKind> CollectionKinds();
const CollectionKind* FindCollectionKind(std::string_view coclass);
// True for the kinds that have a collection (what ItemTypeByID reports as themselves).
bool HasCollection(std::int32_t type);

std::int32_t CountOfKind(const CHART& chart, SYMBOL::SYMBOL_TYPE type);
// The index-th symbol of the kind, counting from 1 in list order; null when the index (the whole
// 32-bit value: 65537 is not 1) is below 1 or above the count.
SYMBOL* NthOfKind(const CHART& chart, SYMBOL::SYMBOL_TYPE type, std::int32_t index);
// The symbol with that id when it is of the kind; else null.
SYMBOL* SymbolOfKind(const CHART& chart, SYMBOL::SYMBOL_TYPE type, std::uint32_t id);

}  // namespace tv::automation
