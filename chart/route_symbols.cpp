/*
 * Carries settings between connections of like kind, finds the resource a connection is tied to,
 * and dispatches each kind to its visitor method. The CopyFrom methods take their own fields when
 * the source is of the same family and then leave the rest to CONN.
 */
#include "chart/route_symbols.h"

#include "chart/chart_exceptions.h"
#include "chart/node_symbols.h"
#include "chart/symbol_lookup.h"
#include "chart/visitor.h"

// The source may be another kind of routing: a PERCENT_RTG can pass its move time to a CREATE_RTG.
// From a symbol that is no routing, just the CONN part is taken. beforeAfter and the fields of the
// derived kinds are not carried here.
void ROUTE::CopyFrom(const SYMBOL& other) {
    if (ROUTE* source = const_cast<SYMBOL&>(other).AsRoute()) {
        moveTime = source->moveTime;
        quantity = source->quantity;
        newName = source->newName;
        costPerMove = source->costPerMove;
    }
    CONN::CopyFrom(other);
}

void RESOURCE_CONN::CopyFrom(const SYMBOL& other) {
    if (RESOURCE_CONN* source = const_cast<SYMBOL&>(other).AsResourceConn()) {
        quantity = source->quantity;
        priority = source->priority;
        useAsAlternate = source->useAsAlternate;
        respondImmediately = source->respondImmediately;
    }
    CONN::CopyFrom(other);
}

// The source end is tried first, so it wins if both ends are resource nodes. The result belongs to
// the chart's symbols and is never null.
RESOURCE_NODE* RESOURCE_CONN::GetResourceNode() const {
    for (const std::int32_t end : {sourceId, destId}) {
        // Must come before the cast below, which would turn the marker for a free end into an
        // ordinary looking id.
        if (end == NOT_CONNECTED) continue;
        SYMBOL* symbol = FindSymbolInChart(chart, static_cast<std::uint32_t>(end));
        NODE* node = symbol ? symbol->AsNode() : nullptr;
        if (RESOURCE_NODE* resource = node ? node->AsResourceNode() : nullptr) return resource;
    }
    // Reached when both ends were passed over or lead to other symbols, so callers need no null
    // test but must expect the exception.
    throw xChartInternal(const_cast<RESOURCE_CONN*>(this), "Resource connection is not connected to a resource node",
                         kChartInconsistencyCaption);
}

// Each kind needs its own override, since one without it would be visited as its base class. The
// visitor's answer is returned unchanged.
int ROUTE::Accept(VISITOR& visitor) { return visitor.VisitRoute(this); }
int RESOURCE_CONN::Accept(VISITOR& visitor) { return visitor.VisitResourceConn(this); }
int PERCENT_RTG::Accept(VISITOR& visitor) { return visitor.VisitPercentRtg(this); }
int CREATE_RTG::Accept(VISITOR& visitor) { return visitor.VisitCreateRtg(this); }
int ATTACH_RTG::Accept(VISITOR& visitor) { return visitor.VisitAttachRtg(this); }
int DETACH_RTG::Accept(VISITOR& visitor) { return visitor.VisitDetachRtg(this); }
int MERGE_RTG::Accept(VISITOR& visitor) { return visitor.VisitMergeRtg(this); }
int CONDITIONAL_RTG::Accept(VISITOR& visitor) { return visitor.VisitConditionalRtg(this); }
int PICKUP_RTG::Accept(VISITOR& visitor) { return visitor.VisitPickupRtg(this); }
int ORDERED_RTG::Accept(VISITOR& visitor) { return visitor.VisitOrderedRtg(this); }
int ALTERNATE_RTG::Accept(VISITOR& visitor) { return visitor.VisitAlternateRtg(this); }
int RENEGE_RTG::Accept(VISITOR& visitor) { return visitor.VisitRenegeRtg(this); }
int ELSE_RTG::Accept(VISITOR& visitor) { return visitor.VisitElseRtg(this); }
int GET_KEEP_RES::Accept(VISITOR& visitor) { return visitor.VisitGetKeepRes(this); }
int GET_FREE_RES::Accept(VISITOR& visitor) { return visitor.VisitGetFreeRes(this); }
int FREE_RES::Accept(VISITOR& visitor) { return visitor.VisitFreeRes(this); }
int ALTERNATE_RES::Accept(VISITOR& visitor) { return visitor.VisitAlternateRes(this); }
int ORDER_SIG::Accept(VISITOR& visitor) { return visitor.VisitOrderSig(this); }
