/*
 * Ties a routing's translation object to the places at its ends, and follows alternates back to
 * the routing they hang on. Later queries use the cached place pointers, so a change of
 * destination has to go through SetDest, which updates dest and destPlace together.
 */
#include "modelgen/translate/trn_route.h"

#include "chart/chart.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/translate/trn_place_node.h"

TRN_ROUTE::TRN_ROUTE(ROUTE* route) : TRN_CONN(route), route(route), moveLogic(route->logic) {
    // For an alternate, sourcePlace stays null whatever its source is.
    if (!route->AsAlternateRtg() && source) sourcePlace = source->AsPlaceNode();
    if (dest) destPlace = dest->AsPlaceNode();
}

void TRN_ROUTE::SetDest(SYMBOL* newDest) {
    dest = newDest;
    destPlace = newDest ? newDest->AsPlaceNode() : nullptr;
}

QV_LOCATION* TRN_ROUTE::GetEntryLocation(QV_LOCATION* fallback) const {
    if (!destPlace) return fallback;
    TRN_SYMBOL* object = TrnOf(destPlace);
    TRN_PLACE_NODE* place = object ? object->AsPlaceNode() : nullptr;
    return place ? place->inQueueLocation : fallback;
}

SYMBOL* MainRoutingOf(SYMBOL* route) {
    SYMBOL* main = route;
    // A chain longer than the chart's lines can only come round again.
    for (std::uint32_t step = 0; main && main->AsAlternateRtg(); ++step) {
        const CHART* chart = main->GetChart();
        // With 5 symbols, steps 0 to 5 pass and step 6 gives up with null, so a ring of alternates
        // cannot loop forever.
        if (step > (chart ? chart->GetSymbolCount() : 1024u)) return nullptr;
        TRN_SYMBOL* object = TrnOf(main);
        TRN_CONN* conn = object ? object->AsConn() : nullptr;
        main = conn ? conn->source : nullptr;
        if (main && !main->AsRoute()) return nullptr;
    }
    return main;
}
