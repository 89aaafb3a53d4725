// SymbolNames: a chart's symbols by name for one import, so that every arrival end read finds
// the first symbol of its name, in list order, without a walk through the whole chart. The import
// renames lines as it goes: a symbol whose record may have written its name is told again
// (Refresh). A chart that gained or lost symbols since is searched as before.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cstring.h"

class CHART;
class SYMBOL;

class SymbolNames {
public:
    explicit SymbolNames(const CHART& chart);

    // The first symbol of the chart named exactly `name`; null when none is.
    SYMBOL* First(const CString& name) const;
    // Takes the symbol's name as it is now.
    void Refresh(const SYMBOL& symbol);
    const CHART& chart() const { return chart_; }

private:
    struct Entry {
        std::uint32_t position;
        std::string name;  // as indexed
    };
    const CHART& chart_;
    std::vector<SYMBOL*> symbols_;
    std::unordered_map<const SYMBOL*, Entry> entries_;
    std::unordered_map<std::string, std::set<std::uint32_t>> positionsOfName_;
};
