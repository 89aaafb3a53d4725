// Finding a host object's symbol without raising, and cloning a symbol for a host object that
// the user made as a copy of another.
#pragma once

#include <cstdint>

class CHART;
class SYMBOL;

// The symbol of that id in the application's active chart; null when there is none.
SYMBOL* FindSymbolInActiveChart(std::uint32_t id);
// The symbol of that id in the chart; null when there is none or no chart.
SYMBOL* FindSymbolInChart(const CHART* chart, std::uint32_t id);

// A new symbol of the same kind with every value of the source under the new id, for the
// caller to add to a chart. The clone has no links, free ends and no translation object; an
// entity's picture is copied, and an activity's mapping entries belong to the clone.
SYMBOL* CloneSymbol(const SYMBOL* source, std::uint32_t newId);
