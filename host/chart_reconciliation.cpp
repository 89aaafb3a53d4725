/*
 * Brings a chart's symbols in line with the host's objects by building nodes, swapping symbols for
 * ones of another kind and dropping those the host no longer lists. In a swap, InferConnectionKind
 * or a new activity supplies the replacement, ReplaceWithNewKind puts it into the chart and hands
 * back the old symbol, and DisposeOfSymbol deletes that one or leaves it to the session. Disposal
 * has to come after the symbol has left the chart, because it may free the object at once. After a
 * swap, code must go on with the id or the new symbol, not the old pointer.
 */
#include "host/chart_reconciliation.h"

#include <algorithm>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "chart/symbol_lookup.h"
#include "host/connection_kinds.h"
#include "host/palette_names.h"
#include "session/session.h"

namespace {

std::unique_ptr<NODE> MakeNode(SYMBOL::SYMBOL_TYPE kind, std::uint32_t id) {
    std::unique_ptr<SYMBOL> made = NewSymbolOfType(kind, id);
    return std::unique_ptr<NODE>(made.release()->AsNode());
}

SYMBOL* Lookup(CHART* chart, std::int32_t id) {
    // The sign is tested before the cast, since -1 would otherwise become 4294967295 and be
    // searched for as a real id.
    return id < 0 ? nullptr : FindSymbolInChart(chart, static_cast<std::uint32_t>(id));
}

// The line takes the kind the inference gives it; the new symbol, or null when it stays.
SYMBOL* RederiveKind(CONN& line, SYMBOL* start, SYMBOL* end) {
    std::unique_ptr<CONN> fresh = InferConnectionKind(start, end, line);
    if (!fresh) return nullptr;
    // The raw pointer is taken before the move empties fresh. Once the old symbol is disposed of,
    // line may refer to a deleted object, so callers must not touch it when this returns non-null.
    SYMBOL* placed = fresh.get();
    std::unique_ptr<SYMBOL> old = ReplaceWithNewKind(line, std::move(fresh));
    DisposeOfSymbol(old.release(), placed);
    return placed;
}

}  // namespace

void DisposeOfSymbol(SYMBOL* gone, SYMBOL* replacement) {
    if (gone == nullptr) return;
    Session& session = tv::TheSession();
    const bool shown = GetShownSymbol() == gone;
    const bool held = session.GetPendingSymbol() == gone;
    if (!shown && !held) {
        delete gone;
        return;
    }
    // Read before ForgetSymbol works on the same pending state. A symbol held for some other
    // command is forgotten and queued for deletion, but no show command is sent for it.
    const bool slotShowsIt = held && session.Pending().GetPendingCode() == PendingShowSymbol;
    session.Pending().ForgetSymbol(gone);
    if (shown || slotShowsIt) session.SetPendingCommand(PendingShowSymbol, replacement);
    session.SetPendingDelete(gone);
}

std::unique_ptr<NODE> MakeShapeNode(CHART& chart, std::uint32_t id, const char* paletteName, const char* text) {
    std::unique_ptr<NODE> node = MakeNode(NodeKindForPaletteName(paletteName), id);
    const CString base = PaletteBaseName(paletteName);
    node->name = UniqueNodeName(text, base, [&chart](const char* name) { return chart.FindByName(name) != nullptr; });
    // Without a quantity in the palette name the node keeps the values it was constructed with,
    // whereas SetNodeQuantityFromPalette would set 1.
    if (const std::optional<std::int32_t> quantity = PaletteQuantity(paletteName)) {
        node->quantity = *quantity;
        node->quantityCopy = *quantity;
    }
    return node;
}

void SetNodeQuantityFromPalette(NODE& node, const char* paletteName) {
    const std::int32_t quantity = PaletteQuantity(paletteName).value_or(1);
    node.quantity = quantity;
    node.quantityCopy = quantity;
}

// CorrectShapeSymbol replaces a symbol of any kind not listed here with an activity, so the
// activity kind must stay in the list.
bool IsShapeKind(std::int32_t kind) {
    switch (kind) {
        case SYMBOL::ST_ENTITY_NODE:
        case SYMBOL::ST_ACTIVITY_NODE:
        case SYMBOL::ST_STORAGE_NODE:
        case SYMBOL::ST_RESOURCE_NODE:
        case 27:
        case SYMBOL::ST_LINK_NODE: return true;
        default: return false;
    }
}

bool CorrectShapeSymbol(SYMBOL& symbol, std::vector<RestyledLine>& restyled) {
    if (symbol.GetCategory() != SC_NODE) symbol.SetCategory(SC_NODE);
    if (IsShapeKind(symbol.GetType())) return true;
    CHART* chart = symbol.GetChart();
    // A line's symbol on a shape: its own ends must not keep listing an id that becomes a node.
    if (CONN* asLine = symbol.AsConn()) {
        asLine->ClearSource();
        asLine->ClearDest();
    }
    auto fresh = std::make_unique<ACTIVITY_NODE>(symbol.GetId());
    NODE* node = fresh.get();
    std::unique_ptr<SYMBOL> old = ReplaceWithNewKind(symbol, std::move(fresh));
    // A copy, because the loop replaces lines in the chart while it walks these ids. The links are
    // read from the new node, which has taken them over from the old symbol.
    const SYM_IDS attached = node->GetLinks();
    for (std::uint32_t i = 0; i < attached.GetCount(); ++i) {
        const std::uint32_t lineId = attached.GetAt(i);
        SYMBOL* found = FindSymbolInChart(chart, lineId);
        CONN* line = found ? found->AsConn() : nullptr;
        if (line == nullptr) continue;
        SYMBOL* start = Lookup(chart, line->GetSourceId());
        SYMBOL* end = Lookup(chart, line->GetDestId());
        if (SYMBOL* placed = RederiveKind(*line, start, end)) restyled.push_back({lineId, placed->GetType()});
    }
    DisposeOfSymbol(old.release(), node);
    return false;
}

SYMBOL* ResolveLineEnds(CHART& chart, std::int32_t lineId, std::int32_t startId, std::int32_t endId, int whichEnd) {
    SYMBOL* found = Lookup(&chart, lineId);
    CONN* line = found ? found->AsConn() : nullptr;
    if (line == nullptr) return nullptr;
    SYMBOL* start = Lookup(&chart, startId);
    SYMBOL* end = Lookup(&chart, endId);
    // Only the chosen end is changed; the other id still counts in the re-derivation below. With
    // whichEnd 0, a line whose source is 4 and a startId of 7, source 4 is cleared and 7 set; a
    // startId of 4 leaves the source and the share untouched.
    if (whichEnd == 1) {
        if (end == nullptr) {
            if (line->GetDestId() != NOT_CONNECTED) line->ClearDest();
        } else if (static_cast<std::int32_t>(end->GetId()) != line->GetDestId()) {
            if (line->GetDestId() != NOT_CONNECTED) line->ClearDest();
            line->SetDest(static_cast<std::int32_t>(end->GetId()));
        }
    } else if (whichEnd == 0) {
        if (start == nullptr) {
            if (line->GetSourceId() != NOT_CONNECTED) line->ClearSource();
        } else if (static_cast<std::int32_t>(start->GetId()) != line->GetSourceId()) {
            if (line->GetSourceId() != NOT_CONNECTED) line->ClearSource();
            line->SetSource(static_cast<std::int32_t>(start->GetId()));
            if (PERCENT_RTG* routing = line->AsPercentRtg()) DefaultPercentage(*routing, start);
        }
    }
    return RederiveKind(*line, start, end);
}

void DropAbsentSymbols(CHART& chart, const std::unordered_set<std::uint32_t>& hostIds) {
    // Ids are gathered first because removing symbols while indexing would shift the positions.
    // With symbols 3, 5 and 8 and host ids 3 and 8, only 5 is collected.
    std::vector<std::uint32_t> absent;
    for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
        const std::uint32_t id = chart.GetSymbol(i)->GetId();
        if (hostIds.count(id) == 0 && std::find(absent.begin(), absent.end(), id) == absent.end()) absent.push_back(id);
    }
    for (std::uint32_t id : absent) {
        SYMBOL* symbol = FindSymbolInChart(&chart, id);
        if (symbol == nullptr) continue;
        chart.RemoveSymbol(symbol);
        DisposeOfSymbol(symbol, nullptr);
    }
}
