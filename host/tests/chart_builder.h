// A chart drawn in code for the host-side logic's tests: symbols of any kind by their kind code,
// and lines joined to their ends as the host reports them.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"

namespace testing_chart {

// A new symbol of that kind code (SYMBOL::SYMBOL_TYPE), or null for a code no class has.
inline std::unique_ptr<SYMBOL> MakeSymbol(std::int32_t kind, std::uint32_t id) { return NewSymbolOfType(kind, id); }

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
