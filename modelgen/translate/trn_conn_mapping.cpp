// Connections joined across chart levels by name: a routing inside a subchart continues at the
// same-named connection that leaves the subchart's activity, one destination per use; a
// connection into a subchart activity continues at the same-named connection inside it.
#include <memory>

#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_arrival.h"
#include "modelgen/translate/trn_conn.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_route.h"

namespace {

// Attach and pickup routings write statements at their destination: a place of another chart
// level that the mapping ends one at writes them for it (and makes a pickup's queue, the mapping
// running before the places are translated).
void EndAtPlaceOfOtherLevel(TRN_CONN& conn, SYMBOL* end) {
    SYMBOL* route = conn.symbol;
    if (!route->AsAttachRtg() && !route->AsPickupRtg()) return;
    TRN_SYMBOL* object = TrnOf(end);
    TRN_PLACE_NODE* place = object ? object->AsPlaceNode() : nullptr;
    // A routing that ends at no place is refused where it is translated.
    if (!place) return;
    if (place->crossingIn.Find(route->AsConn()) < 0) {
        place->HoldsHeapPart();
        place->crossingIn.Add(route->AsConn());
    }
}

[[noreturn]] void RefuseMapped(SYMBOL* symbol, const char* reason) {
    CString text;
    text.Format("Invalid routing %s:\n\n%s", symbol->name.c_str(), reason);
    throw xTransUser(symbol, text);
}

}  // namespace

bool TRN_CONN::MapToParent(TRANSLATOR* child, TRANSLATOR* parent, int index, int instance) {
    SubchartTable* table = TRANS_COMMON::Get().subcharts;
    ACTIVITY_NODE* use = table ? table->FindSymbol(index, instance) : nullptr;
    if (!use) return false;
    TRN_CONN* partner = parent->FindNamedConn(this, use);
    if (!partner || !partner->dest) return false;

    // The place the routing leaves (for an alternate, the place the routing it hangs on leaves)
    // selects the routing block of each use; without one the entities of the uses could not be
    // told apart.
    SYMBOL* main = MainRoutingOf(symbol);
    TRN_SYMBOL* mainObject = TrnOf(main);
    TRN_CONN* mainConn = mainObject ? mainObject->AsConn() : nullptr;
    TRN_SYMBOL* sourceObject = mainConn ? TrnOf(mainConn->source) : nullptr;
    TRN_PLACE_NODE* place = sourceObject ? sourceObject->AsPlaceNode() : nullptr;
    if (!place) RefuseMapped(symbol, "A routing that continues outside its submodel must leave an activity or storage.");
    const std::uint8_t holder = place->HolderOf(symbol);
    // That process holds the place's way to its output queue or its unbatching beside the
    // pickups, all in its first block: it cannot select a block for each use.
    if (holder == USE_BLOCKS_OWN && table->GetUseCount(index) > 1) {
        RefuseMapped(symbol, "A pickup routing that continues outside a submodel used more than once may not leave "
                             "an activity with an output queue or one that unbatches after its work.");
    }

    partner->Deactivate();
    TRN_CONN_USES& kept = Uses();
    if (!kept.ownEnds) kept.ownEnds = std::make_unique<RefDestPair>(dest, points, 0);
    HoldsHeapPart();
    SetDest(partner->dest);
    points = partner->points;
    AddRefDest(partner->dest, partner->points, instance);
    EndAtPlaceOfOtherLevel(*this, partner->dest);
    // Written by whichever use is joined first. A create routing's element (and an alternate's on
    // it) leaves from a creation location of its use, never through the place's routing blocks.
    if (holder) {
        if (!place->routingBlockWritten) {
            AppendUseBlockSelection(place->opLogic.routingBlockLogic, child->GetIndexText());
            place->routingBlockWritten = 1;
        }
        place->useBlocks |= USE_BLOCKS_EXIT | holder;
    }
    MarkMapped();
    return true;
}

void TRN_CONN::MapIntoSubchart(TRANSLATOR* child, int instance) {
    TRN_CONN* partner = child->FindNamedConn(this, nullptr);
    if (!partner || !partner->dest) return;
    partner->Deactivate();
    SetDest(partner->dest);
    if (uses && uses->ownEnds) uses->ownEnds->dest = partner->dest;
    EndAtPlaceOfOtherLevel(*this, partner->dest);
    MLOGIC* entry = nullptr;
    if (TRN_ROUTE* route = AsRoute()) {
        entry = &route->moveLogic.subchartEntryLogic;
    } else if (TRN_ARRIVAL* arrival = AsArrival()) {
        entry = &arrival->arvLogic.arrivalLogic;
    }
    if (entry) *entry << "RoutingBlock_" << child->GetIndexText() << " = " << instance << kLineMarker;
}

void TRN_CONN::AddRefDest(SYMBOL* refDest, const PLIST<LPOINT>& refPoints, int instance) {
    Uses().refDests.Add(new RefDestPair(refDest, refPoints, instance));
}

namespace {

RefDestPair* PairOf(const TRN_CONN_USES* uses, int instance) {
    for (std::uint32_t i = 0; uses && i < uses->refDests.GetCount(); ++i) {
        if (uses->refDests.GetAt(i)->instance == instance) return uses->refDests.GetAt(i);
    }
    return nullptr;
}

}  // namespace

SYMBOL* TRN_CONN::DestOfUse(int instance) const {
    if (RefDestPair* pair = PairOf(uses.get(), instance)) return pair->dest;
    return OwnDest();
}

SYMBOL* TRN_CONN::SelectDest(int instance) {
    dest = DestOfUse(instance);
    return dest;
}

PLIST<LPOINT>* TRN_CONN::SelectPoints(int instance) {
    if (RefDestPair* pair = PairOf(uses.get(), instance)) {
        HoldsHeapPart();
        points = pair->points;
    } else if (uses && uses->ownEnds) {
        HoldsHeapPart();
        points = uses->ownEnds->points;
    }
    return &points;
}

bool TRN_CONN::HasUseWithoutPartner(int useCount) const {
    for (int instance = 1; instance <= useCount; ++instance) {
        if (!PairOf(uses.get(), instance)) return true;
    }
    return false;
}

const PLIST<LPOINT>& TRN_CONN::PointsInto(const SYMBOL* end) const {
    for (std::uint32_t i = 0; uses && i < uses->refDests.GetCount(); ++i) {
        if (uses->refDests.GetAt(i)->dest == end) return uses->refDests.GetAt(i)->points;
    }
    return uses && uses->ownEnds ? uses->ownEnds->points : points;
}
