/*
 * Gives the second of two percentage routings the remainder of 100, so typing 30 into one makes
 * the other 70. Each precondition that fails returns null before anything is written.
 */
#include "pages/percentage_balance.h"

#include <vector>

#include "chart/route_symbols.h"
#include "chart/symbol_lookup.h"
#include "host/connection_kinds.h"

PERCENT_RTG* BalancePercentage(PERCENT_RTG& routing) {
    const std::int32_t sourceId = routing.GetSourceId();
    if (sourceId == NOT_CONNECTED) return nullptr;
    SYMBOL* node = FindSymbolInActiveChart(static_cast<std::uint32_t>(sourceId));
    if (node == nullptr) return nullptr;
    const std::vector<PERCENT_RTG*> leaving = PercentRoutingsLeaving(*node);
    if (leaving.size() != 2) return nullptr;
    PERCENT_RTG* other = leaving[0] == &routing ? leaving[1] : leaving[0];
    // The routing must be one of the two; a stale page's routing balances nobody.
    if (other == &routing || (leaving[0] != &routing && leaving[1] != &routing)) return nullptr;
    const double share = ParseLeadingShare(routing.percentage);
    if (share > 100 || share < 0) return nullptr;
    const double rest = 100 - share;
    // Compared as numbers, so a text such as "70.0" is kept when 70 is due, and the caller is told
    // nothing changed.
    if (ParseLeadingShare(other->percentage) == rest) return nullptr;
    other->percentage = FormatShare(rest);
    return other;
}
