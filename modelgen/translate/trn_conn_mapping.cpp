// Connections joined across chart levels by name: a routing inside a subchart continues at the
// same-named connection that leaves the subchart's activity, one destination per use; a
// connection into a subchart activity continues at the same-named connection inside it.
#include <memory>

#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_arrival.h"
#include "modelgen/translate/trn_conn.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_route.h"

bool TRN_CONN::MapToParent(TRANSLATOR* child, TRANSLATOR* parent, int index, int instance) {
    SubchartTable* table = TRANS_COMMON::Get().subcharts;
    ACTIVITY_NODE* use = table ? table->FindSymbol(index, instance) : nullptr;
    if (!use) return false;
    TRN_CONN* partner = parent->FindNamedConn(this, use);
    if (!partner || !partner->dest) return false;

    // The place the routing leaves selects the routing block of each use; without one the
    // entities of the uses could not be told apart.
    TRN_SYMBOL* sourceObject = TrnOf(source);
    TRN_PLACE_NODE* place = sourceObject ? sourceObject->AsPlaceNode() : nullptr;
    if (!place) {
        CString text;
        text.Format("Invalid routing %s:\n\nA routing that continues outside its submodel must leave an activity "
                    "or storage.",
                    symbol->name.c_str());
        throw xTransUser(symbol, text);
    }

    partner->Deactivate();
    if (!ownEnds) ownEnds = std::make_unique<RefDestPair>(dest, points, 0);
    SetDest(partner->dest);
    points = partner->points;
    AddRefDest(partner->dest, partner->points, instance);
    // Written by whichever use is joined first. A create routing's element leaves from its own
    // creation location, never through the place's routing blocks.
    if (!place->routingBlockWritten && !symbol->AsCreateRtg()) {
        const CString& block = child->GetIndexText();
        place->opLogic.routingBlockLogic << "IF RoutingBlock_" << block << " = 0 THEN RoutingBlock_" << block
                                         << " = 1" << kLineMarker << "ROUTE RoutingBlock_" << block << kLineMarker;
        place->routingBlockWritten = 1;
    }
    MarkMapped();
    return true;
}

void TRN_CONN::MapIntoSubchart(TRANSLATOR* child, int instance) {
    TRN_CONN* partner = child->FindNamedConn(this, nullptr);
    if (!partner || !partner->dest) return;
    partner->Deactivate();
    SetDest(partner->dest);
    if (ownEnds) ownEnds->dest = partner->dest;
    MLOGIC* entry = nullptr;
    if (TRN_ROUTE* route = AsRoute()) {
        entry = &route->moveLogic.subchartEntryLogic;
    } else if (TRN_ARRIVAL* arrival = AsArrival()) {
        entry = &arrival->arvLogic.arrivalLogic;
    }
    if (entry) *entry << "RoutingBlock_" << child->GetIndexText() << " = " << instance << kLineMarker;
}

void TRN_CONN::AddRefDest(SYMBOL* refDest, const PLIST<LPOINT>& refPoints, int instance) {
    refDests.Add(new RefDestPair(refDest, refPoints, instance));
}

namespace {

RefDestPair* PairOf(const PLIST<RefDestPair>& pairs, int instance) {
    for (std::uint32_t i = 0; i < pairs.GetCount(); ++i) {
        if (pairs.GetAt(i)->instance == instance) return pairs.GetAt(i);
    }
    return nullptr;
}

}  // namespace

SYMBOL* TRN_CONN::SelectDest(int instance) {
    if (RefDestPair* pair = PairOf(refDests, instance)) {
        dest = pair->dest;
    } else if (ownEnds) {
        dest = ownEnds->dest;
    }
    return dest;
}

PLIST<LPOINT>* TRN_CONN::SelectPoints(int instance) {
    if (RefDestPair* pair = PairOf(refDests, instance)) {
        points = pair->points;
    } else if (ownEnds) {
        points = ownEnds->points;
    }
    return &points;
}
