// The order-signal visit: a signal numbered in pass 0 becomes, in pass 4, the statements that
// test its place's reorder level and issue the order to its ordered arrival or routing.
#include <memory>

#include "chart/chart_exceptions.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/translator_arrivals.h"
#include "modelgen/translate/translator_nodes.h"
#include "modelgen/translate/trn_arrival.h"
#include "modelgen/translate/trn_order_sig.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_route.h"

namespace {

[[noreturn]] void Refuse(SYMBOL* signal, const char* reason) {
    CString text;
    if (signal->name.IsEmpty()) {
        text.Format("Invalid order signal:\n\n%s", reason);
    } else {
        text.Format("Invalid order signal %s:\n\n%s", signal->name.c_str(), reason);
    }
    throw xTransUser(signal, text);
}

// True when the ordered routing goes on to different places in the uses of its subchart: the
// statements of one signal, written once for all uses, can order for one of them only.
bool OrdersForSeveralPlaces(TRANSLATOR& translator, const TRN_ROUTE& route) {
    if (!route.IsMapped()) return false;
    const int uses = translator.GetCommon().subcharts->GetUseCount(translator.GetIndex());
    for (int instance = 2; instance <= uses; ++instance) {
        if (route.DestOfUse(instance) != route.DestOfUse(1)) return true;
    }
    return false;
}

// The entry location index of the ordered routing's destination place.
std::uint16_t RoutingEntryIndex(ORDER_SIG* signal, TRN_ROUTE* route) {
    QV_LOCATION* entry = route ? route->GetEntryLocation(nullptr) : nullptr;
    if (!entry) Refuse(signal, "The ordered routing it targets must end at an activity or storage.");
    return entry->index;
}

}  // namespace

int TRANSLATOR::VisitOrderSig(ORDER_SIG* signal) {
    if (pass == PASS_INIT) {
        VisitConn(signal);
        if (signal->trnObject) return 0;
        TRANS_COMMON& common = GetCommon();
        auto object = std::make_unique<TRN_ORDER_SIG>(signal, common.orderSignalCount + 1);
        if (!object->sourcePlace) Refuse(signal, "Order signals must start at an activity or storage.");
        // A submodel activity has no queue or exit of its own to carry the statements.
        ACTIVITY_NODE* activity = object->sourcePlace->AsActivityNode();
        if (activity && IsSubchartActivity(common, activity)) {
            Refuse(signal, "Order signals may not start at a submodel activity.");
        }
        common.orderSignalCount += 1;
        signal->trnObject = object.release();
        return 0;
    }
    if (pass != PASS_CONNECTIONS || !IsFirstInstance()) return 0;
    TRN_SYMBOL* base = TrnOf(signal);
    TRN_ORDER_SIG* object = base ? base->AsOrderSig() : nullptr;
    if (!object || object->sourcePlace != current) return 0;
    TRN_PLACE_NODE* place = object->GetSourcePlace();
    if (!place) Refuse(signal, "The activity or storage it starts at has no translation.");

    CString n;
    n.Format("%d", object->signalNumber);
    const CString& r = signal->reorderLevel;
    const CString& q = signal->orderQuantity;
    MLOGIC body;
    body << "IF OrderTest(" << n << ", " << r << ", " << q << ") THEN" << kLineMarker;
    if (object->HasOrderedArv()) {
        TRN_ARRIVAL* ordered = object->GetOrderedArrival();
        if (!ordered || !ordered->entity) Refuse(signal, "The ordered arrival it targets must start at an entity.");
        QV_ENTITY& entity = ArrivalEntity(*ordered);
        const std::uint16_t entry = ArrivalEntryIndex(*ordered);
        TIME_UNIT& lead = object->orderedArv->leadTime;
        CString line;
        line.Format("  ACTIVATE IssueOrder(%u, %u, %s, %s, %s)", static_cast<unsigned>(entity.index),
                    static_cast<unsigned>(entry), q.c_str(), lead.value.c_str(), lead.GetFactor().c_str());
        body << line << kLineMarker;
        if (signal->orderAtStart) {
            // Ordered at the start, the entities arrive as any arrival's do: through its logic.
            auto started = std::make_unique<QV_ARRIVAL>(entity.name, entity.index, entry, "", "1", q, "0");
            ordered->arvLogic.AssembleInto(started->logic);
            AddElement(started.release());
        }
    } else {
        TRN_ROUTE* ordered = object->GetOrderedRoute();
        if (ordered && OrdersForSeveralPlaces(*this, *ordered)) {
            Refuse(signal, "The ordered routing it targets continues outside its submodel to a different place in "
                           "each use of the submodel. Give each use its own order signal, on the connections that "
                           "leave the submodel's activities.");
        }
        CString issue;
        // The subroutine sets the signal's own cell of Sig_OnOrder from its first argument.
        issue.Format("IssueSend(%s, %u, %s)", n.c_str(),
                     static_cast<unsigned>(RoutingEntryIndex(signal, object->GetOrderedRoute())), q.c_str());
        body << "  " << issue << kLineMarker;
        if (signal->orderAtStart) {
            InitLogic() << "Sig_OnOrder[" << n << "] = 1" << kLineMarker << issue << kLineMarker;
        }
    }
    if (place->hasInQueue) {
        if (!place->inQueueRouting) {
            throw xChartInternal(place->symbol, "The input queue routing of this place was not made before its "
                                                "order signals.");
        }
        place->inQueueRouting->logic << body;
    } else {
        place->exitLogic << body;
    }
    return 0;
}
