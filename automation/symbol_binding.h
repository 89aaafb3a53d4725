// What an automation object keeps of the model: its chart, without keeping the chart alive, and
// for an item the symbol's id and the kind it was made for. Every call looks the symbol up again,
// so a closed chart, a deleted shape or a changed kind gives an error text, never freed memory.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "chart/symbol.h"
#include "platform/cstring.h"

namespace tv::automation {

class ChartBinding {
public:
    ChartBinding() = default;
    explicit ChartBinding(const DBChart& chart) : chart_(chart.Ref()) {}

    bool IsBound() const { return chart_.IsBound(); }
    // The chart while it is open (and not closed by the host, waiting for the session to let
    // go of it); null with the reason otherwise. what names the object asking ("Chart", "Activities").
    DBChart* Resolve(const char* what, CString& error) const;
    const DBChartRef& Ref() const { return chart_; }

private:
    DBChartRef chart_;
};

class SymbolBinding {
public:
    SymbolBinding() = default;
    SymbolBinding(const DBChart& chart, std::uint32_t id, SYMBOL::SYMBOL_TYPE type) : chart_(chart), id_(id), type_(type) {}

    bool IsBound() const { return chart_.IsBound(); }
    std::uint32_t Id() const { return id_; }
    SYMBOL::SYMBOL_TYPE Type() const { return type_; }
    // The symbol while its chart is open and it is in it with the bound kind; null with the
    // reason, naming the symbol, otherwise.
    SYMBOL* Resolve(const char* what, CString& error) const;
    DBChart* Chart(const char* what, CString& error) const { return chart_.Resolve(what, error); }

private:
    ChartBinding chart_;
    std::uint32_t id_ = 0;
    SYMBOL::SYMBOL_TYPE type_ = SYMBOL::ST_ENTITY_NODE;
};

}  // namespace tv::automation
