#include "modelgen/translate/trn_symbol.h"

#include <string>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "foundation/list_exceptions.h"
#include "modelgen/translate/trans_common.h"

// Every translation object carries one: two pointers, the count and the arena's number.
static_assert(sizeof(TRN_CONN_LIST) == 2 * sizeof(void*) + 8, "TRN_CONN_LIST grew");

TRN_CONN_LIST::~TRN_CONN_LIST() {
    if (arenaDepth != 0) {
        tv::RunArena::Discard(items, count * sizeof(CONN*));
        tv::RunArena::Discard(facts, count * sizeof(TRN_LINE_FACTS));
    } else {
        delete[] items;
        delete[] facts;
    }
}

namespace {

// The routing kinds whose visits translate them at the place they leave and do nothing where
// they end. Attach and pickup routings write statements at their end, a renege routing checks
// its source from either end and an alternate is made beside the routing it hangs on.
bool WorksWhereItLeaves(SYMBOL::SYMBOL_TYPE type) {
    switch (type) {
        case SYMBOL::ST_PERCENT_RTG:
        case SYMBOL::ST_CONDITIONAL_RTG:
        case SYMBOL::ST_ELSE_RTG:
        case SYMBOL::ST_ORDERED_RTG:
        case SYMBOL::ST_CREATE_RTG:
        case SYMBOL::ST_DETACH_RTG: return true;
        default: return false;
    }
}

}  // namespace

TRN_LINE_FACTS TRN_LINE_FACTS::Of(CONN* conn, const SYMBOL* owner) {
    std::uint16_t flags = 0;
    const SYMBOL::SYMBOL_TYPE type = conn->GetType();
    // The routing kinds derive from ROUTE, the rest from the other classes of lines: half the
    // casts tell a line nothing more. Each routing kind is a class of its own, made with its
    // own type: the type tells the kind without a cast.
    if (conn->AsRoute()) {
        flags |= ROUTING;
        switch (type) {
            case SYMBOL::ST_RENEGE_RTG: flags |= RENEGE; break;
            case SYMBOL::ST_PICKUP_RTG: flags |= PICKUP; break;
            case SYMBOL::ST_PERCENT_RTG: flags |= PERCENT; break;
            case SYMBOL::ST_ELSE_RTG: flags |= ELSE; break;
            default: break;
        }
    } else {
        if (conn->AsArrival()) flags |= ARRIVAL;
        if (conn->AsContArv()) flags |= CONT_ARV;
        if (conn->AsOrderSig()) flags |= ORDER_SIG;
        if (conn->AsResourceConn()) flags |= RESOURCE_CONN;
    }
    // The source as the line's own object finds it (TRN_CONN): by id in the line's chart.
    // Only the owner's own id can find the owner: the lookup is left for that one.
    const CHART* chart = conn->GetChart();
    const bool ownersId = !owner || static_cast<std::int32_t>(owner->GetId()) == conn->sourceId;
    if (conn->sourceId != NOT_CONNECTED && chart && ownersId &&
        chart->Lookup(static_cast<std::uint32_t>(conn->sourceId)) == owner) {
        flags |= LEAVES;
    }
    if ((flags & (ROUTING | LEAVES)) == ROUTING && WorksWhereItLeaves(type)) flags |= PASSES_IN;
    return TRN_LINE_FACTS{type, flags};
}

void TRN_CONN_LIST::NoteFacts(const SYMBOL* owner) {
    if (facts || count == 0) return;
    // In the arena the items were made in, which lives as long as they do.
    tv::RunArena* arena = arenaDepth != 0 ? tv::RunArena::AtDepth(arenaDepth) : nullptr;
    facts = arena ? static_cast<TRN_LINE_FACTS*>(arena->Allocate(count * sizeof(TRN_LINE_FACTS)))
                  : new TRN_LINE_FACTS[count];
    for (std::uint32_t i = 0; i < count; ++i) facts[i] = TRN_LINE_FACTS::Of(items[i], owner);
}

void TRN_CONN_LIST::MakeRoom(std::uint32_t n) {
    tv::RunArena* arena = tv::RunArena::Current();
    items = arena ? static_cast<CONN**>(arena->Allocate(n * sizeof(CONN*))) : new CONN*[n];
    arenaDepth = arena ? tv::RunArena::CurrentDepth() : 0;
}

bool TextInPlace(const CString& text) {
    // A string's own room is what an empty one has; a longer text lies in a heap piece.
    static const std::size_t inPlace = std::string().capacity();
    return text.str().capacity() <= inPlace;
}

void TRN_CONN_LIST::OutOfBounds() { throw new X_LIST_OUTOFBOUNDS; }

// FindSymbol raises its error for a missing one.
SYMBOL* EndNotLookedUp(const SYMBOL* symbol, std::uint32_t id) { return symbol->FindSymbol(id); }

TRN_SYMBOL::TRN_SYMBOL(SYMBOL* symbol) : symbol(symbol) {
    const SYM_IDS& links = symbol->GetLinks();
    const std::uint32_t count = links.GetCount();
    conns.Reserve(count);
    // The lines of a shape are looked up first and asked for together, so that their misses
    // overlap rather than each cast waiting for its line in turn. One not found is looked up
    // again in its place below, which reports it as before.
    constexpr std::uint32_t kFew = 8;
    SYMBOL* ends[kFew];
    const CHART* chart = symbol->GetChart();
    const bool few = chart && count <= kFew;
    for (std::uint32_t i = 0; few && i < count; ++i) {
        ends[i] = chart->Lookup(links.GetAt(i));
        __builtin_prefetch(ends[i]);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        SYMBOL* end = few && ends[i] ? ends[i] : EndOf(symbol, links.GetAt(i));
        CONN* conn = end->AsConn();
        // A shape linked to another shape is a damaged chart; leaving it out would drop its lines silently.
        if (!conn) throw xChartInternal(symbol, "A shape lists another shape among its lines.");
        conns.Add(conn);
    }
}

namespace {

LRECT InModel(const NODE* node) {
    LRECT rect = node->rect;
    if (node->GetChart()) rect.Offset(node->GetChart()->GetOrigin());
    return rect;
}

}  // namespace

TRN_NODE::TRN_NODE(NODE* node) : TRN_SYMBOL(node), rect(InModel(node)) {}

TRN_ENTITY_NODE::TRN_ENTITY_NODE(ENTITY_NODE* node)
    : TRN_NODE(node), graphicNumber(node->quantity), libraryId(node->quantityCopy) {}
