/*
 * Notes, when a place's translation object is made, which kinds of line and which queues it has,
 * so that later checks can test flags first. CheckBatching and HasContinuousArrivalFromEntity
 * return early on those flags and walk the lines only for what a flag cannot tell. For subcharts,
 * HolderOf tells which process holds a routing, MapToParent gathers the answers in useBlocks, and
 * SelectUseBlocks acts on them.
 */
#include "modelgen/translate/trn_place_node.h"

#include "chart/chart_exceptions.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/translate/trn_arrival.h"
#include "modelgen/translate/trn_route.h"

namespace {

// Read for every place: told from the length and first character, with no comparison call.
bool IsSetText(const CString& text) { return text.GetLength() > 1 || (text.GetLength() == 1 && text.c_str()[0] != '0'); }

}  // namespace

TRN_PLACE_NODE::TRN_PLACE_NODE(PLACE_NODE* place) : TRN_NODE(place), place(place), opLogic(place->logic) {
    const std::int32_t id = static_cast<std::int32_t>(place->GetId());
    conns.NoteFacts(place);
    // From the facts just noted: the line is read again only for a pickup or renege routing.
    for (std::uint32_t i = 0; i < conns.GetCount(); ++i) {
        const TRN_LINE_FACTS& facts = conns.FactsAt(i);
        lineKinds |= facts.flags;
        if (facts.Is(TRN_LINE_FACTS::ARRIVAL)) hasArrival = 1;
        if (facts.type == SYMBOL::ST_ATTACH_RTG) hasAttachLine = 1;
        if (facts.type == SYMBOL::ST_DETACH_RTG) hasDetachLine = 1;
        if (!facts.Is(TRN_LINE_FACTS::ROUTING)) continue;
        std::uint8_t& side = facts.Is(TRN_LINE_FACTS::LEAVES) ? routingsOut : routingsIn;
        // Stops at 2, which stands for two or more: five routings out still give 2.
        if (side < 2) ++side;
        if (facts.type == SYMBOL::ST_ELSE_RTG && facts.Is(TRN_LINE_FACTS::LEAVES)) hasElseOut = 1;
        if (facts.type != SYMBOL::ST_PICKUP_RTG && facts.type != SYMBOL::ST_RENEGE_RTG) continue;
        const CONN* conn = conns.GetAt(i);
        // Direction matters for these two kinds: a pickup counts only where it ends and a renege
        // only where it starts, so the place's id is compared with that end.
        if (id == conn->destId && facts.type == SYMBOL::ST_PICKUP_RTG) {
            hasPickupIn = 1;
        } else if (id == conn->sourceId && facts.type == SYMBOL::ST_RENEGE_RTG) {
            hasRenegeOut = 1;
        }
    }
    if (ACTIVITY_NODE* activity = place->AsActivityNode()) {
        // Empty text and a lone "0" mean no queue; "5", "10" and "0.5" mean one. A place that is
        // no activity keeps both flags at 0.
        hasInQueue = IsSetText(activity->inputQueueCap);
        hasOutQueue = IsSetText(activity->outputQueueCap);
    }
}

void TRN_PLACE_NODE::CheckBatching(ACTIVITY_NODE* activity) {
    const char* fault = nullptr;
    // Only the first fault is reported, batch sizes before queues: a batch size of "0" without an
    // input queue is refused for the quantity.
    if (activity->beforeActivity == ACTIVITY_NODE::BATCH && !IsSetText(activity->beforeBatchSize)) {
        fault = "A batch quantity must be specified.";
    } else if (activity->afterActivity == ACTIVITY_NODE::BATCH && !IsSetText(activity->afterBatchSize)) {
        fault = "A batch quantity must be specified.";
    } else if (activity->beforeActivity != ACTIVITY_NODE::NO_BATCHING && !hasInQueue) {
        fault = "An input queue is required.";
    } else if ((activity->afterActivity == ACTIVITY_NODE::BATCH || activity->afterActivity == ACTIVITY_NODE::REBATCH) &&
               !hasOutQueue) {
        fault = "An output queue is required.";
    }
    if (fault) {
        CString text;
        text.Format("Invalid batch settings at %s:\n\n%s", activity->name.c_str(), fault);
        throw xChartUser(activity, text, "Tallyvorence");
    }
    // Only a place with both kinds of line has the pair to refuse.
    if (!HasLineOf(TRN_LINE_FACTS::CONT_ARV) || !HasLineOf(TRN_LINE_FACTS::RENEGE)) return;
    bool continuous = false;
    bool renegeOut = false;
    for (std::uint32_t i = 0; i < conns.GetCount(); ++i) {
        const TRN_LINE_FACTS& facts = conns.FactsAt(i);
        if (facts.Is(TRN_LINE_FACTS::CONT_ARV)) continuous = true;
        if (facts.Is(TRN_LINE_FACTS::RENEGE)) {
            TRN_SYMBOL* object = TrnOf(conns.GetAt(i));
            TRN_CONN* renege = object ? object->AsConn() : nullptr;
            // The RENEGE flag alone does not tell the direction, so a renege routing that ends
            // here is ruled out by its source.
            if (renege && renege->source == symbol) renegeOut = true;
        }
    }
    if (continuous && renegeOut) {
        CString text;
        text.Format("Invalid connection combination at %s:\n\nA Renege routing may not originate from an activity "
                    "which has a Continuous arrival.",
                    activity->name.c_str());
        throw xChartUser(activity, text, "Tallyvorence");
    }
}

int TRN_PLACE_NODE::HasContinuousArrivalFromEntity() const {
    if (!HasLineOf(TRN_LINE_FACTS::CONT_ARV)) return 0;
    for (std::uint32_t i = 0; i < conns.GetCount(); ++i) {
        if (!conns.FactsAt(i).Is(TRN_LINE_FACTS::CONT_ARV)) continue;
        TRN_SYMBOL* object = TrnOf(conns.GetAt(i));
        TRN_CONN* arrival = object ? object->AsArrival() : nullptr;
        if (arrival && arrival->source) return 1;
    }
    return 0;
}

void AppendUseBlockSelection(MLOGIC& logic, const CString& indexText) {
    // With index text 4, an entity for which MapIntoSubchart's line set RoutingBlock_4 to 2 passes
    // the IF unchanged and routes to block 2. A value of 0 becomes 1 first, so ROUTE never gets 0.
    logic << "IF RoutingBlock_" << indexText << " = 0 THEN RoutingBlock_" << indexText << " = 1" << kLineMarker
          << "ROUTE RoutingBlock_" << indexText << kLineMarker;
}

bool TRN_PLACE_NODE::HasSeparateExitProcess() const {
    const ACTIVITY_NODE* activity = symbol->AsActivityNode();
    return activity && (hasOutQueue || activity->afterActivity == ACTIVITY_NODE::UNBATCH);
}

std::uint8_t TRN_PLACE_NODE::HolderOf(SYMBOL* route) const {
    SYMBOL* main = MainRoutingOf(route);
    // With 0, MapToParent writes no block selection for the place and leaves useBlocks as it is.
    if (!main || main->AsCreateRtg()) return 0;
    if (main->AsDetachRtg()) return USE_BLOCKS_DETACH;
    if (main->AsRenegeRtg()) return USE_BLOCKS_RENEGE;
    if (main->AsPickupRtg() && HasSeparateExitProcess()) return USE_BLOCKS_OWN;
    return USE_BLOCKS_EXIT;
}

void TRN_PLACE_NODE::SelectUseBlocks(const CString& indexText) {
    // The exit process is not handled here, as MapToParent puts its selection into
    // routingBlockLogic. Each call appends the lines again, so one call per place is the limit.
    if ((useBlocks & USE_BLOCKS_DETACH) && detachProcess) AppendUseBlockSelection(detachProcess->logic, indexText);
    if ((useBlocks & USE_BLOCKS_RENEGE) && renegeProcess) AppendUseBlockSelection(renegeProcess->logic, indexText);
}
