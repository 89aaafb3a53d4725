// Chart.ChangeType's change of a symbol to another kind: a new symbol of the kind with the old
// one's id and common values in its place, the percentage shares kept sensible in the symbol's
// own chart, and the old symbol handed back for the application to delete once nothing shows it.
// Nodes stay nodes and connections stay connections; the host line's look is not changed.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/chart.h"
#include "chart/symbol.h"
#include "platform/cstring.h"

namespace tv::automation {

// The kind codes a client may ask for: 0-3, 5-19, 21-23, 25, 26 and 28.
bool IsChangeableKind(std::int32_t type);

enum class KindChangeOutcome {
    kUnchanged,      // the symbol is of that kind already
    kRefusedKind,    // a code that is not one of the changeable kinds
    kRefusedFamily,  // a node to a connection kind or the other way round
    kChanged,
};

struct KindChange {
    KindChangeOutcome outcome = KindChangeOutcome::kUnchanged;
    // The symbol now in the chart under the id (the old one when nothing changed).
    SYMBOL* symbol = nullptr;
    // The symbol taken out of the chart, for the caller to dispose of.
    std::unique_ptr<SYMBOL> old;
    CString error;
};

// Changes the chart's symbol to the kind; the chart is marked modified when it changed.
KindChange ChangeSymbolKind(CHART& chart, SYMBOL& symbol, std::int32_t newType);

}  // namespace tv::automation
