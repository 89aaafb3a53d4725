#include "modelgen/translate/trn_symbol.h"

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/node_symbols.h"
#include "foundation/list_exceptions.h"
#include "modelgen/translate/logic_fragments.h"
#include "modelgen/translate/trans_common.h"

TRN_CONN_LIST::~TRN_CONN_LIST() {
    if (!items) return;
    if (arena) {
        tv::RunArena::Discard(items, count * sizeof(CONN*));
    } else {
        delete[] items;
    }
}

void TRN_CONN_LIST::Reserve(std::uint32_t n) {
    if (items || n == 0) return;
    arena = tv::RunArena::Current();
    items = arena ? static_cast<CONN**>(arena->Allocate(n * sizeof(CONN*))) : new CONN*[n];
}

void TRN_CONN_LIST::OutOfBounds() { throw new X_LIST_OUTOFBOUNDS; }

TRN_SYMBOL::TRN_SYMBOL(SYMBOL* symbol) : symbol(symbol), logic(symbol->logic) {
    const SYM_IDS& links = symbol->GetLinks();
    conns.Reserve(links.GetCount());
    for (std::uint32_t i = 0; i < links.GetCount(); ++i) {
        CONN* conn = symbol->FindSymbol(links.GetAt(i))->AsConn();
        // A shape linked to another shape is a damaged chart; leaving it out would drop its lines silently.
        if (!conn) throw xChartInternal(symbol, "A shape lists another shape among its lines.");
        conns.Add(conn);
    }
    ApplyCurrentRewriteRules(logic);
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
