/*
 * Works out, from the two ends of a resource connection, which resource it names and which logic
 * block its statements go into. A resource end supplies the name, while a place or routing end
 * supplies the target through its own translation object. An end that cannot take a resource stops
 * the translation with a user error naming the connection.
 */
#include "modelgen/translate/trn_resource_conn.h"

#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_route.h"

TRN_RESOURCE_CONN::TRN_RESOURCE_CONN(RESOURCE_CONN* conn) : TRN_CONN(conn) {}

namespace {

[[noreturn]] void RefuseEnd(SYMBOL* conn, const char* what) {
    CString text;
    text.Format("Invalid resource connection at %s:\n\n%s", conn->name.c_str(), what);
    throw xTransUser(conn, text);
}

}  // namespace

void TRN_RESOURCE_CONN::ResolveTarget() {
    resourceName.Empty();
    target = nullptr;
    // Either end may be the resource, so direction does not matter. If both ends set the same
    // field, dest wins because it comes second.
    for (SYMBOL* end : {source, dest}) {
        if (!end) continue;
        if (end->AsNode()) {
            if (end->AsResourceNode()) {
                resourceName = end->name;
                // A name too long for the string's own buffer lies on the heap, so the teardown
                // has to destroy this object rather than leave it to the arena.
                if (!TextInPlace(resourceName)) HoldsHeapPart();
            } else if (end->AsEntityNode()) {
                RefuseEnd(symbol, "A resource cannot be connected to an entity.");
            } else if (end->AsPlaceNode()) {
                TRN_SYMBOL* object = TrnOf(end);
                TRN_PLACE_NODE* place = object ? object->AsPlaceNode() : nullptr;
                // A subchart's object answers null to AsPlaceNode, so without this test the target
                // would silently stay null.
                if (object && object->AsSubchart()) {
                    RefuseEnd(symbol, "A resource cannot be connected to an activity that stands for a subchart.");
                }
                if (place) target = &place->opLogic;
            }
        } else if (end->AsConn() && end->AsRoute()) {
            TRN_SYMBOL* object = TrnOf(end);
            TRN_ROUTE* route = object ? object->AsRoute() : nullptr;
            if (route) target = &route->moveLogic;
        }
    }
}
