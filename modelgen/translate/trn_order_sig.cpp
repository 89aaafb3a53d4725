/*
 * Ties an order signal to the place it leaves and to the ordered arrival or ordered routing it
 * ends at, both taken from the ends that TRN_CONN resolved.
 */
#include "modelgen/translate/trn_order_sig.h"

#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_arrival.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_route.h"

TRN_ORDER_SIG::TRN_ORDER_SIG(ORDER_SIG* signal, int number) : TRN_CONN(signal), signalNumber(number) {
    sourcePlace = source ? source->AsPlaceNode() : nullptr;
    orderedArv = dest ? dest->AsOrderedArv() : nullptr;
    orderedRtg = dest ? dest->AsOrderedRtg() : nullptr;
    if (!orderedArv && !orderedRtg) {
        // The exception carries the source place when the signal leaves one, and otherwise the
        // signal itself.
        throw xTransUser(sourcePlace ? static_cast<SYMBOL*>(sourcePlace) : signal,
                         "Invalid order signal.\n\nOrder signals must be connected to ordered arrivals or ordered "
                         "routings.");
    }
}

TRN_PLACE_NODE* TRN_ORDER_SIG::GetSourcePlace() const {
    // Looked up at each call, not kept: the place's object need not exist yet when the signal's is
    // made, and the result is null without one.
    TRN_SYMBOL* object = TrnOf(sourcePlace);
    return object ? object->AsPlaceNode() : nullptr;
}

TRN_ARRIVAL* TRN_ORDER_SIG::GetOrderedArrival() const {
    TRN_SYMBOL* object = TrnOf(orderedArv);
    return object ? object->AsArrival() : nullptr;
}

TRN_ROUTE* TRN_ORDER_SIG::GetOrderedRoute() const {
    TRN_SYMBOL* object = TrnOf(orderedRtg);
    return object ? object->AsRoute() : nullptr;
}
