// The resource-connection visits: in pass 4 each resource connection writes its get and free
// statements into the resource blocks of the place or routing at its other end.
#include "chart/chart_exceptions.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/translate/logic_fragments.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_resource_conn.h"

namespace {

// The connection's object with a target to write into; null when there is nothing to write.
TRN_RESOURCE_CONN* Writable(RESOURCE_CONN* conn) {
    if (!TRANSLATOR::IsSet(conn->quantity)) return nullptr;
    TRN_SYMBOL* object = TrnOf(conn);
    TRN_RESOURCE_CONN* resource = object ? object->AsResourceConn() : nullptr;
    return resource && resource->target ? resource : nullptr;
}

// The joint get of the target, continued by every further get into it.
void WriteGet(TRN_RESOURCE_CONN& conn) {
    TRN_RES_LOGIC& target = *conn.target;
    MLOGIC& get = target.getLogic;
    const bool first = get.IsEmpty();
    if (first) {
        get << "LastResQty = ResQty()" << kLineMarker << "JOINTLY GET ";
    } else {
        get << " AND ";
    }
    CString clause;
    conn.AppendGetAlternatives(clause);
    get << "(" << clause << ")";
    if (first) target.afterGetLogic << "UpdateAfterGet()" << kLineMarker;
}

int GetStep(TRANSLATOR& translator, RESOURCE_CONN* conn) {
    translator.VisitResourceConn(conn);
    if (translator.pass != TRANSLATOR::PASS_CONNECTIONS) return 0;
    if (TRN_RESOURCE_CONN* resource = Writable(conn)) WriteGet(*resource);
    return 0;
}

// A resource at one end; at the other a shape that takes resource statements (a place or a
// routing; entities and subchart activities are refused once the targets are resolved) or the
// resource connection this one is an alternative of. Anything else would be dropped unseen.
void CheckEnds(RESOURCE_CONN* conn, const TRN_CONN& object) {
    // The ends already found by id: asking the chart again would scan it for every connection.
    SYMBOL* resource = nullptr;
    for (SYMBOL* end : {object.source, object.dest}) {
        if (!resource && end && end->AsNode() && end->AsResourceNode()) resource = end;
    }
    if (!resource) {
        throw xChartInternal(conn, "Resource connection is not connected to a resource node", kChartInconsistencyCaption);
    }
    for (SYMBOL* end : {object.source, object.dest}) {
        if (!end || end == resource) continue;
        if (end->AsPlaceNode() || end->AsEntityNode() || end->AsRoute() || end->AsResourceConn()) return;
    }
    CString text;
    text.Format("Invalid resource connection at %s:\n\nA resource can only be connected to an activity, a storage, a "
                "routing or another resource connection.",
                conn->name.c_str());
    throw xTransUser(conn, text);
}

}  // namespace

int TRANSLATOR::VisitResourceConn(RESOURCE_CONN* conn) {
    if (pass != PASS_INIT) return 0;
    if (!conn->trnObject) {
        conn->trnObject = MadeForRun<TRN_RESOURCE_CONN>(conn);
        CheckEnds(conn, *TrnOf(conn)->AsResourceConn());
        resourceConns.Add(conn);
    }
    VisitConn(conn);
    return 0;
}

int TRANSLATOR::VisitGetKeepRes(GET_KEEP_RES* conn) { return GetStep(*this, conn); }

// Visited directly, an alternate writes a get of its own; as an attached alternative it is
// also part of the clause of the connection it hangs on.
int TRANSLATOR::VisitAlternateRes(ALTERNATE_RES* conn) { return GetStep(*this, conn); }

int TRANSLATOR::VisitGetFreeRes(GET_FREE_RES* conn) {
    VisitResourceConn(conn);
    if (pass != PASS_CONNECTIONS) return 0;
    TRN_RESOURCE_CONN* resource = Writable(conn);
    if (!resource) return 0;
    WriteGet(*resource);
    MLOGIC frees;
    resource->AppendFree(frees);
    resource->target->freeLogic << frees;
    return 0;
}

int TRANSLATOR::VisitFreeRes(FREE_RES* conn) {
    VisitResourceConn(conn);
    if (pass != PASS_CONNECTIONS) return 0;
    TRN_RESOURCE_CONN* resource = Writable(conn);
    if (!resource) return 0;
    MLOGIC& free = resource->target->freeLogic;
    if (free.IsEmpty()) {
        free << "UpdateBeforeFree()" << kLineMarker << "FREE ";
    } else {
        free << ", ";
    }
    free << conn->quantity << " " << resource->resourceName << kLineMarker;
    return 0;
}
