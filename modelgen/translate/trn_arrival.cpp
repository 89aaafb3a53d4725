/*
 * Narrows the ends that TRN_CONN resolved to an entity node and a place node, and looks up their
 * translation objects through TrnOf at each call. An arrival may lack a source entity, but not a
 * destination place.
 */
#include "modelgen/translate/trn_arrival.h"

#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_place_node.h"

namespace {
const char* const kInvalidArrival =
    "An INVALID ARRIVAL has been found.\n\nNote: \n\tA common cause is an entity arriving at an\n\tentity or a "
    "resource.  An entity can only\n\tarrive (double arrow connection) at an activity\n\tor storage.  Please check "
    "the object types at\n\teach end of the connection.";
}  // namespace

TRN_ARRIVAL::TRN_ARRIVAL(ARRIVAL* arrival) : TRN_CONN(arrival), arvLogic(arrival->logic) {
    entity = source ? source->AsEntityNode() : nullptr;
    destPlace = dest ? dest->AsPlaceNode() : nullptr;
    if (!destPlace) throw xCString(kInvalidArrival);
}

void TRN_ARRIVAL::Deactivate() {
    active = 0;
    if (TRN_SYMBOL* object = TrnOf(entity)) object->Deactivate();
}

void TRN_ARRIVAL::SetDest(SYMBOL* newDest) {
    // destPlace is narrowed again along with dest, so GetDestPlace follows an arrival that the
    // mapping ends elsewhere. A newDest that is no place leaves it null, without the constructor's
    // exception.
    dest = newDest;
    destPlace = newDest ? newDest->AsPlaceNode() : nullptr;
}

QV_ENTITY* TRN_ARRIVAL::GetEntityElement() const {
    TRN_SYMBOL* object = TrnOf(entity);
    TRN_ENTITY_NODE* node = object ? object->AsEntityNode() : nullptr;
    return node ? node->entity : nullptr;
}

TRN_PLACE_NODE* TRN_ARRIVAL::GetDestPlace() const {
    TRN_SYMBOL* object = TrnOf(destPlace);
    return object ? object->AsPlaceNode() : nullptr;
}
