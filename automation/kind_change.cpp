/*
 * Puts a new symbol of another kind in the place of an old one, under the same id.
 * ChangeSymbolKind builds the replacement and runs its checks before ChangeToNewKind, so a refusal
 * leaves the old symbol as the result, with an error text.
 */
#include "automation/kind_change.h"

#include "chart/symbol_kinds.h"
#include "chart/symbol_lookup.h"
#include "host/connection_kinds.h"

namespace tv::automation {

bool IsChangeableKind(std::int32_t type) {
    return (type >= 0 && type <= 3) || (type >= 5 && type <= 19) || (type >= 21 && type <= 23) || type == 25 ||
           type == 26 || type == 28;
}

KindChange ChangeSymbolKind(CHART& chart, SYMBOL& symbol, std::int32_t newType) {
    KindChange change;
    change.symbol = &symbol;
    if (symbol.GetType() == newType) return change;
    // A code outside the list, such as 4 or 20, does not reach NewSymbolOfType; a null from there
    // is refused the same way.
    std::unique_ptr<SYMBOL> fresh = IsChangeableKind(newType) ? NewSymbolOfType(newType, symbol.GetId()) : nullptr;
    if (!fresh) {
        change.outcome = KindChangeOutcome::kRefusedKind;
        change.error.Format("ChangeType: %ld is not a kind a symbol can be changed to.", static_cast<long>(newType));
        return change;
    }
    if ((fresh->AsNode() != nullptr) != (symbol.AsNode() != nullptr)) {
        change.outcome = KindChangeOutcome::kRefusedFamily;
        change.error.Format("ChangeType: symbol %lu is a %s and cannot become a %s.", static_cast<unsigned long>(symbol.GetId()),
                            symbol.AsNode() ? "shape" : "line", symbol.AsNode() ? "line" : "shape");
        return change;
    }
    // Taken before the move, as fresh can no longer be relied on to name the new symbol
    // afterwards.
    SYMBOL* placed = fresh.get();
    change.old = ChangeToNewKind(symbol, std::move(fresh));
    change.symbol = placed;
    change.outcome = KindChangeOutcome::kChanged;
    return change;
}

}  // namespace tv::automation
