#include "modelgen/translate/logic_fragments.h"

#include <vector>

#include "chart/chart_exceptions.h"
#include "chart/model_time_units.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/logic_rewrite.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_resource_conn.h"
#include "modelgen/translate/trn_route.h"

namespace {
FIND_LIST* currentRules = nullptr;
}  // namespace

void SetCurrentRewriteRules(FIND_LIST* rules) { currentRules = rules; }

FIND_LIST* GetCurrentRewriteRules() { return currentRules; }

void ApplyCurrentRewriteRules(CString& text) {
    if (currentRules) currentRules->ApplyAll(text);
}

// Most shapes have no logic of their own: an empty text is neither copied nor rewritten (no
// rule finds anything in it).
TRN_ACTION_LOGIC::TRN_ACTION_LOGIC(const CString& logic) {
    if (logic.IsEmpty()) return;
    text = logic;
    ApplyCurrentRewriteRules(text);
}

void TRN_ARV_LOGIC::AssembleInto(MLOGIC& out) {
    out << arrivalLogic;
    out << text;
    out << kLineMarker;
}

void TRN_MOVE_LOGIC::AssembleInto(MLOGIC& out) {
    out << getLogic << afterGetLogic << renameLogic;
    out << text;
    out << kLineMarker;
    out << exitLogic << moveForLogic << freeLogic << costLogic << subchartEntryLogic;
}

void TRN_MOVE_LOGIC::AssembleWithOwnLines(MLOGIC& out, ROUTE& route, const MLOGIC* sourceExit) {
    out << getLogic << afterGetLogic << renameLogic;
    out << text;
    out << kLineMarker;
    out << exitLogic;
    if (sourceExit) out << *sourceExit;
    out << moveForLogic;
    out << "MOVE FOR " << ModelUnitText(route.moveTime) << kLineMarker;
    out << freeLogic << costLogic;
    out << "INC Cost, " << route.costPerMove << kLineMarker;
    out << subchartEntryLogic;
}

namespace {

// The logic of an element a filled block must go to; a missing one is a fault of the
// translation, reported with the place rather than written nowhere.
MLOGIC& LogicOf(QV_PROCESS* process, SYMBOL* place, const char* what) {
    if (!process) {
        CString text;
        text.Format("The %s of '%s' was not made before its logic.", what, place->name.c_str());
        throw xChartInternal(place, text);
    }
    return process->logic;
}

}  // namespace

void TRN_PLACE_NODE::AssembleLogic() {
    ACTIVITY_NODE* activity = symbol->AsActivityNode();
    TRN_OP_LOGIC& op = opLogic;
    if (hasInQueue) {
        LogicOf(inQueueProcess, symbol, "input queue process") << op.entryLogic << op.beforeBatchLogic;
        if (activity && activity->beforeActivity == 2) {
            LogicOf(ungroupBeforeProcess, symbol, "unbatch process") << op.beforeUngroupLogic;
        }
        if (!inQueueRouting) throw xChartInternal(symbol, CString("The input queue routing of '") + symbol->name + "' was not made before its logic.");
        inQueueRouting->logic << op.getLogic << op.afterGetLogic << "MOVE FOR 0" << kLineMarker;
    }
    MLOGIC* p = &LogicOf(process, symbol, "process");
    if (!hasInQueue) *p << op.entryLogic;
    *p << op.createLogic << op.pickupLogic << op.detachLogic << op.attachLogic << op.loadLogic;
    if (!hasInQueue) *p << op.getLogic << op.afterGetLogic;
    *p << op.text;
    *p << kLineMarker;
    if (timesActivity && activity) {
        *p << "ActTime(" << ModelUnitText(activity->activityTime) << ")" << kLineMarker
           << "INC Cost, Act_CostPerUse[Location()]" << kLineMarker;
    }
    *p << op.activityTimeLogic << op.freeLogic << op.unloadLogic << op.creationLogic;
    bool unbatchAfter = activity && activity->afterActivity == 2;
    if (unbatchAfter) {
        *p << op.afterBatchLogic;
        p = &LogicOf(ungroupAfterProcess, symbol, "unbatch process");
        *p << op.afterUngroupLogic;
    }
    *p << op.matchLogic;
    // The routing-block statements select among the routings of the exit process, which with
    // an output queue is the queue's.
    if (hasOutQueue && !unbatchAfter) {
        LogicOf(exitProcess, symbol, "exit process") << op.afterBatchLogic << op.routingBlockLogic;
    } else {
        *p << op.routingBlockLogic;
    }
}

void TRN_PLACE_NODE::AddArrivalInitProcess(MODEL* model, QV_LOCATION* at) {
    if (!HasArrival()) return;
    auto* init = new QV_PROCESS(0, at->index);
    init->logic << "If ID = 0 Then InitNewArrival()" << kLineMarker;
    model->Add(init);
}

void TRN_ROUTE::BuildMoveLogic(TRANSLATOR* translator) {
    // The blocks are the routing's, shared by the elements of every use of its subchart: a
    // later use assembles what the first wrote and adds only its own alternates' elements.
    const bool first = translator->IsFirstInstance();
    // Where no later use assembles the blocks again, the move and cost lines are written where
    // they end, in the element's logic, not first into blocks of their own.
    const SubchartTable* table = translator->GetCommon().subcharts;
    const bool assembledAgain = table && table->GetUseCount(translator->GetIndex()) > 1;
    if (first && assembledAgain) {
        moveLogic.moveForLogic << "MOVE FOR " << ModelUnitText(route->moveTime) << kLineMarker;
        moveLogic.costLogic << "INC Cost, " << route->costPerMove << kLineMarker;
    }
    for (std::uint32_t i = 0; i < conns.GetCount(); ++i) {
        CONN* attached = conns.GetAt(i);
        if (attached->AsResourceConn()) {
            if (first) attached->Accept(*translator);
        } else if (attached->AsAlternateRtg()) {
            TRN_SYMBOL* object = TrnOf(attached);
            TRN_ROUTE* alternate = object ? object->AsRoute() : nullptr;
            if (!alternate) throw xChartInternal(attached, "This alternate routing has no translation.");
            alternate->exitProcess = exitProcess;
            attached->Accept(*translator);
        }
    }
    const MLOGIC* sourceExit = nullptr;
    if (first && sourcePlace) {
        TRN_SYMBOL* object = TrnOf(sourcePlace);
        TRN_PLACE_NODE* source = object ? object->AsPlaceNode() : nullptr;
        if (source && !source->hasInQueue) sourceExit = &source->exitLogic;
    }
    if (!element) throw xChartInternal(symbol, "This routing has no model element for its logic.");
    MLOGIC& out = static_cast<QV_ROUTING*>(element)->logic;
    if (first && !assembledAgain) {
        // Assembled once: the source's statements go straight to the element.
        moveLogic.AssembleWithOwnLines(out, *route, sourceExit);
    } else {
        // Kept for the later uses, which assemble the blocks again.
        if (sourceExit) moveLogic.exitLogic << *sourceExit;
        moveLogic.AssembleInto(out);
    }
}

TRN_RESOURCE_CONN* TRN_RESOURCE_CONN::NextAlternative() const {
    for (std::uint32_t i = 0; i < conns.GetCount(); ++i) {
        TRN_SYMBOL* object = TrnOf(conns.GetAt(i));
        TRN_RESOURCE_CONN* next = object ? object->AsResourceConn() : nullptr;
        if (next) return next;
    }
    return nullptr;
}

namespace {

// The resource connection and its chain of alternatives, one link per level; a chain that
// comes back to a connection already in it is refused.
std::vector<TRN_RESOURCE_CONN*> AlternativeChain(TRN_RESOURCE_CONN* first) {
    std::vector<TRN_RESOURCE_CONN*> chain;
    for (TRN_RESOURCE_CONN* link = first; link; link = link->NextAlternative()) {
        for (TRN_RESOURCE_CONN* seen : chain) {
            if (seen == link) {
                CString text;
                text.Format("Invalid resource connection at %s:\n\nIts alternative resources form a loop.",
                            first->symbol->name.c_str());
                throw xTransUser(first->symbol, text);
            }
        }
        chain.push_back(link);
    }
    return chain;
}

const CString& QuantityOf(TRN_RESOURCE_CONN* link) {
    return static_cast<RESOURCE_CONN*>(link->symbol->AsResourceConn())->quantity;
}

}  // namespace

void TRN_RESOURCE_CONN::AppendGetAlternatives(CString& text) {
    for (TRN_RESOURCE_CONN* link : AlternativeChain(this)) {
        RESOURCE_CONN* conn = link->symbol->AsResourceConn();
        if (!text.IsEmpty()) text += " OR ";
        if (!conn->quantity.IsEmpty()) {
            text += conn->quantity;
            text += " ";
        }
        text += link->resourceName;
        if (conn->respondImmediately) text += ", 200";
    }
}

void TRN_RESOURCE_CONN::AppendFree(MLOGIC& out) {
    for (TRN_RESOURCE_CONN* link : AlternativeChain(this)) {
        out << "UpdateBeforeFree()" << kLineMarker << "FREE " << QuantityOf(link) << " " << link->resourceName
            << kLineMarker;
    }
}
