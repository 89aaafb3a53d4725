/*
 * Replaces a symbol with a new object of another kind under the same id, then brings the page and
 * the attached lines into line with it. ChangeSymbolType applies the page, swaps the symbol,
 * queues the new one for showing and, for a node, infers the kind of each attached line again from
 * its ends.
 */
#include "pages/symbol_type_change.h"

#include <vector>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "chart/symbol_lookup.h"
#include "host/connection_kinds.h"
#include "pages/page_core.h"
#include "pages/type_tables.h"
#include "session/prop_window.h"
#include "session/session.h"

namespace {

SYMBOL* EndSymbol(CHART* chart, std::int32_t end) {
    return end == NOT_CONNECTED ? nullptr : FindSymbolInChart(chart, static_cast<std::uint32_t>(end));
}

// Re-types the lines attached to the node as their ends now call for.
void RetypeLinks(NODE& node, HostLineStyler* styler) {
    CHART* chart = node.GetChart();
    // The ids are copied first because replacing a line may alter the node's links during the
    // loop; each line is then looked up afresh by id.
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < node.GetLinks().GetCount(); ++i) ids.push_back(node.GetLinks().GetAt(i));
    for (std::uint32_t id : ids) {
        SYMBOL* found = FindSymbolInChart(chart, id);
        CONN* line = found ? found->AsConn() : nullptr;
        if (!line) continue;
        std::unique_ptr<CONN> fresh =
            InferConnectionKind(EndSymbol(chart, line->GetSourceId()), EndSymbol(chart, line->GetDestId()), *line);
        if (!fresh) continue;
        SYMBOL* retyped = fresh.get();
        RetireReplacedSymbol(ChangeToNewKind(*line, std::move(fresh)), retyped);
        if (styler) styler->StyleLine(retyped->GetId(), retyped->GetType());
    }
}

}  // namespace

std::unique_ptr<SYMBOL> NewSymbolOfKind(std::int32_t kind, std::uint32_t id) {
    // A line's kind follows from its ends, and order signals only from them.
    if (kind == SYMBOL::ST_UNKNOWN_CONN || kind == SYMBOL::ST_ORDER_SIG) return nullptr;
    return NewSymbolOfType(kind, id);
}

SYMBOL* ReplaceSymbolKind(SYMBOL& old, std::int32_t newKind) {
    CHART* chart = old.GetChart();
    if (!chart || newKind == old.GetType()) return nullptr;
    std::unique_ptr<SYMBOL> fresh = NewSymbolOfKind(newKind, old.GetId());
    if (!fresh) return nullptr;
    // Taken before the move, which leaves fresh null; the chart side owns the object afterwards.
    SYMBOL* replacement = fresh.get();
    RetireReplacedSymbol(ChangeToNewKind(old, std::move(fresh)), replacement);
    return replacement;
}

void ChangeSymbolType(PAGE_CORE& page, const std::int32_t* table, const int* comboIndex, SYMBOL* old, int* changed,
                      HostLineStyler* styler) {
    // Cleared up front so that each early return reports no change.
    if (changed) *changed = 0;
    // Must precede reading *comboIndex, as the index is one of the fields the page stores.
    page.ApplyPage(true);
    if (!old || !comboIndex || !IsLiveSymbol(old)) return;
    SYMBOL* fresh = ReplaceSymbolKind(*old, KindAt(table, *comboIndex));
    if (!fresh) return;
    page.symbol = fresh;
    tv::TheSession().SetPendingCommand(PendingShowSymbol, fresh);
    if (changed) *changed = 1;
    if (NODE* node = fresh->AsNode()) RetypeLinks(*node, styler);
}
