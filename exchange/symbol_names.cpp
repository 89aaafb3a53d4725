/*
 * Indexes a chart's symbols by name, keeping for each name the ordered set of list positions that
 * bear it. First answers from that index and walks the chart when the index no longer fits it;
 * Refresh moves one symbol from its old name to its present one.
 */
#include "exchange/symbol_names.h"

#include "chart/chart.h"

SymbolNames::SymbolNames(const CHART& chart) : chart_(chart) {
    const std::uint32_t count = chart.GetSymbolCount();
    symbols_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        SYMBOL* s = chart.GetSymbol(i);
        symbols_.push_back(s);
        entries_.emplace(s, Entry{i, s->name.str()});
        positionsOfName_[s->name.str()].insert(i);
    }
}

SYMBOL* SymbolNames::First(const CString& name) const {
    if (chart_.GetSymbolCount() != symbols_.size()) return chart_.FindByName(name);
    auto found = positionsOfName_.find(name.str());
    if (found == positionsOfName_.end() || found->second.empty()) return nullptr;
    // The set is ordered, so its first element is the lowest position and duplicates resolve to
    // the earliest symbol.
    SYMBOL* first = symbols_[*found->second.begin()];
    // The symbol was renamed without a Refresh: the walk gives the right one.
    if (first->name != name || chart_.GetSymbol(*found->second.begin()) != first) return chart_.FindByName(name);
    return first;
}

void SymbolNames::Refresh(const SYMBOL& symbol) {
    auto known = entries_.find(&symbol);
    // A symbol added after the constructor ran is unknown here and is ignored.
    if (known == entries_.end() || known->second.name == symbol.name.str()) return;
    auto old = positionsOfName_.find(known->second.name);
    if (old != positionsOfName_.end()) {
        old->second.erase(known->second.position);
        if (old->second.empty()) positionsOfName_.erase(old);
    }
    known->second.name = symbol.name.str();
    positionsOfName_[known->second.name].insert(known->second.position);
}
