// The node visits: entities, resources, places, activities and storages become the model's
// entities, resources, locations and processes, with the initialization lines of their costs.
#include "modelgen/translate/translator_nodes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "chart/active_chart.h"
#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/model_time_units.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/graphics/entity_picture.h"
#include "modelgen/graphics/graphics_library.h"
#include "modelgen/graphics/graphics_services.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_graphic.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_location_graphic.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_resource.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/routing_check.h"
#include "modelgen/translate/shifts.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/translator_routings.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_route.h"
#include "modelgen/translate/trn_subchart.h"
#include "platform/services/app_services.h"

const char* CostPerHourSuffix(std::int32_t modelUnit) {
    switch (modelUnit) {
        case GENERAL_OPTIONS::MODEL_SECONDS: return "/(60*60)";
        case GENERAL_OPTIONS::MODEL_HOURS: return "";
        case GENERAL_OPTIONS::MODEL_DAYS: return "*24";
        default: return "/60";
    }
}

namespace {

std::int32_t Half(std::int32_t from, std::int32_t to) {
    const std::int64_t size = static_cast<std::int64_t>(to) - from;
    return static_cast<std::int32_t>((size < 0 ? -size : size) / 2);
}

}  // namespace

LPOINT CentreOf(const LRECT& rect) {
    return LPOINT(rect.first.x + Half(rect.first.x, rect.second.x), rect.first.y + Half(rect.first.y, rect.second.y));
}

LPOINT BottomCentreOf(const LRECT& rect) {
    return LPOINT(rect.first.x + Half(rect.first.x, rect.second.x), rect.second.y);
}

void AddResourcePoints(QV_RESOURCE& resource, const LRECT& rect, const CString& units) {
    long n = std::atol(units.c_str());
    if (n <= 0) return;
    if (n > 12) n = 12;
    const std::int32_t c = CentreOf(rect).x;
    const std::int32_t k = n < 6 ? static_cast<std::int32_t>(n) : 6;
    LPOINT base(c + 15 - (19 * k) / 2, rect.first.y - 15);
    if (n > 6) base.y -= 21;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 6 && 6 * row + column < n; ++column) {
            resource.AddPoint(LPOINT(base.x + 22 * column - 6, base.y + 22 * row - 6));
        }
    }
}

bool IsSubchartActivity(const TRANS_COMMON& common, const ACTIVITY_NODE* node) {
    return common.subchartsEnabled && !node->subChart.IsEmpty() && node->simulateSubChart;
}

bool PercentTotalAccepted(double sum) { return sum == 0.0 || std::fabs(sum - 100.0) < 1e-6; }

namespace {

// The suffix for costs per hour in the model time unit of the active chart (the translated one
// while no chart is active).
const char* CostSuffix(const CHART& translated) {
    const CHART* active = tv::ActiveChart();
    return CostPerHourSuffix((active ? active : &translated)->options.GetModelUnit());
}

// Adds an element the caller made to the model, which owns it from then on. The model's Add is
// inline here: every activity adds four elements or more.
template <class T>
T* Added(MODEL& model, std::unique_ptr<T> element) {
    T* raw = element.get();
    model.Add(element.release());
    return raw;
}

template <class T>
T* Added(TRANSLATOR& translator, std::unique_ptr<T> element) {
    return Added(*translator.GetCommon().model, std::move(element));
}

[[noreturn, gnu::noinline]] void NoPlaceObject(PLACE_NODE* node) {
    throw xChartInternal(node, "This activity or storage has no place translation.");
}

// Asked in every pass of every place: inline, the fault apart.
inline TRN_PLACE_NODE* PlaceObject(PLACE_NODE* node) {
    TRN_SYMBOL* object = TrnOf(node);
    TRN_PLACE_NODE* place = object ? object->AsPlaceNode() : nullptr;
    if (!place) NoPlaceObject(node);
    return place;
}

// A queue's name, the place's with a suffix: in place unless long, since every activity makes
// one or more. Lives as long as the object (a temporary: to the end of the statement).
class QueueName {
public:
    template <std::size_t N>
    QueueName(const CString& name, const char (&suffix)[N]) {
        const std::size_t n = static_cast<std::size_t>(name.GetLength());
        if (n + N > sizeof room_) {
            longer_ = name + suffix;
            text_ = longer_.c_str();
            return;
        }
        // The name's bytes as it holds them: the text is the one the string sum makes.
        std::memcpy(room_, name.c_str(), n);
        std::memcpy(room_ + n, suffix, N);
    }
    QueueName(const QueueName&) = delete;
    QueueName& operator=(const QueueName&) = delete;

    // A location takes its name as counted characters, up to the first NUL as before.
    operator ELEM_CHARS() const { return ELEM_CHARS(text_); }

private:
    char room_[64];
    CString longer_;
    const char* text_ = room_;
};

// Both settings of a location: statistics 2 when on, else 1.
std::uint16_t StatsSetting(std::int32_t statsOn) { return statsOn ? 2 : 1; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entities

int TRANSLATOR::VisitEntityNode(ENTITY_NODE* node) {
    if (!node->trnObject) node->trnObject = MadeForRun<TRN_ENTITY_NODE>(node);
    VisitNode(node);
    TRN_ENTITY_NODE* object = TrnOf(node)->AsEntityNode();
    TRANS_COMMON& common = GetCommon();
    if (pass == PASS_INIT) {
        entities.Add(node);
        if (common.libraryOpen && common.glibDll) {
            // The picture's library entry is the run's: the shape keeps what the user gave it.
            GLIB_INFO entry = node->glibInfo;
            HandPictureOver(node->graphic, tv::Graphics().GetHostMainWindowHandle(), *common.glibDll, entry);
            common.newLibraryEntries.Add(new GLIB_INFO(entry.id, entry.count, entry.height, entry.width));
            common.graphicCount += 1;
            object->graphicNumber = common.graphicCount;
            object->libraryId = entry.id;
        }
    } else if (pass == PASS_NODES && IsFirstInstance()) {
        const CString& name = node->name;
        QV_ENTITY* entity =
            Added(*this, [&] {
                auto made = std::make_unique<QV_ENTITY>(name, node->statistics != 0 ? 2 : 1, 0);
                made->AddGraphic(new QV_GRAPHIC(1, 1, 1));
                return made;
            }());
        object->entity = entity;
        common.entityElements.Add(entity);
        MLOGIC& init = InitLogic();
        init << "Ent_InitialGraphic[" << name << "] = " << static_cast<int>(object->graphicNumber) << kLineMarker;
        if (IsSet(node->initialCost)) init << "Ent_InitialCost[" << name << "] = " << node->initialCost << kLineMarker;
        if (IsSet(node->waitingCost)) {
            init << "Ent_CostPerMinute[" << name << "] = " << node->waitingCost << CostSuffix(*chart) << kLineMarker;
        }
        if (node->statistics != 0) init << "Ent_Statistics[" << name << "] = 1" << kLineMarker;
    } else if (pass == PASS_CONNECTIONS) {
        // The arrivals from the entity are translated while it is the current symbol.
        for (std::uint32_t i = 0; i < object->conns.GetCount(); ++i) object->conns.GetAt(i)->Accept(*this);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Resources

int TRANSLATOR::VisitResourceNode(RESOURCE_NODE* node) {
    if (!node->trnObject) node->trnObject = MadeForRun<TRN_NODE>(node);
    if (pass == PASS_INIT) {
        VisitNode(node);
        resources.Add(node);
        return 0;
    }
    if (pass != PASS_NODES || !IsFirstInstance()) return 0;
    const TRN_NODE* object = TrnOf(node)->AsNode();
    auto made = std::make_unique<QV_RESOURCE>(node->name, node->quantity, CentreOf(object->rect));
    made->AddGraphic(new QV_GRAPHIC(10, 15, 15));
    AddResourcePoints(*made, object->rect, node->quantity);

    CString frequency;
    CString firstTime;
    CString logic;
    if (node->availType == 0) {
        if (std::atol(node->percentage.c_str()) < 100) {
            frequency.Format("E(5 / (1-%s/100)) min", node->percentage.c_str());
            if (IsSet(node->percentage)) {
                logic = "WAIT L(5,1) min";
            } else {
                logic = "WAIT 50000 HR";
                firstTime = "0";
            }
        }
    } else {
        frequency = InModelUnit(node->timeBetween);
        logic = CString("WAIT ") + InModelUnit(node->interruptionTime);
    }
    if (!frequency.IsEmpty()) made->AddDowntime(new QV_CLOCKDT(frequency, logic, firstTime, "99"));
    QV_RESOURCE* resource = Added(*this, std::move(made));
    GetCommon().shiftAssignment->AssignResource(node->shiftFile, node->interruptActivity != 0 ? 1 : 0,
                                                resource->index);
    InitLogic() << "Res_CostPerMinute[" << node->name << "] = " << node->hourlyCost << CostSuffix(*chart)
                << kLineMarker;
    InitLogic() << "Res_CostPerUse[" << node->name << "] = " << node->costPerUse << kLineMarker;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Places

int TRANSLATOR::VisitPlaceNode(PLACE_NODE* node) {
    if (!node->trnObject) node->trnObject = MadeForRun<TRN_PLACE_NODE>(node);
    // The node's own visit has work in pass 0 only: the later passes skip its call.
    if (pass == PASS_INIT) {
        VisitNode(node);
        places.Add(node);
        return 0;
    }
    if (pass != PASS_CONNECTIONS) return 0;
    TRN_PLACE_NODE* place = PlaceObject(node);
    const TRN_CONN_LIST& conns = place->conns;

    double sum = 0.0;
    for (std::uint32_t i = 0; i < conns.GetCount(); ++i) {
        const TRN_LINE_FACTS& facts = conns.FactsAt(i);
        if (facts.Is(TRN_LINE_FACTS::PERCENT) && facts.Is(TRN_LINE_FACTS::LEAVES)) {
            // The fact is told by the line's type, which only its own class is made with.
            sum += ToDouble(static_cast<PERCENT_RTG*>(conns.GetAt(i))->percentage);
        }
    }
    if (!PercentTotalAccepted(sum)) {
        CString text;
        text.Format("%s\nSymbol = %s\nChart = %s", "Percent routings do not add up to 100%",
                    current ? current->name.c_str() : node->name.c_str(), chart->GetPath().c_str());
        throw xTransUser(current ? current : node, text);
    }

    // The lines are taken in groups, each group in the place's order: routings, else routings,
    // the routings of other levels ended here, resource connections, held signals. The groups
    // are told by kind on each walk, so a place's visit makes no lists of its own.
    enum Group { NONE, ROUTING, ELSE_ROUTING, RESOURCE_CONN, HELD_SIGNAL };
    // The routing from an input queue that a pickup or renege routing makes does not exist
    // before those routings are translated; the signals' statements wait for it.
    const bool holdSignals = place->hasInQueue && !place->inQueueRouting;
    // The place's logic is assembled in the first use only.
    const bool firstInstance = IsFirstInstance();
    // A line's kind is read from the facts noted of it: the groups are walked four times.
    auto groupOf = [&](const TRN_LINE_FACTS& facts) {
        // Its visit here would find the place it leaves is not being translated.
        if (facts.Is(TRN_LINE_FACTS::PASSES_IN)) return NONE;
        if (facts.Is(TRN_LINE_FACTS::ORDER_SIG)) return holdSignals ? HELD_SIGNAL : NONE;
        if (facts.Is(TRN_LINE_FACTS::RESOURCE_CONN)) return firstInstance ? RESOURCE_CONN : NONE;
        if (facts.Is(TRN_LINE_FACTS::ELSE)) return ELSE_ROUTING;
        if (facts.Is(TRN_LINE_FACTS::ROUTING)) return ROUTING;
        return NONE;
    };
    // The groups the place's lines fall in: a walk for a group of none is left out.
    unsigned present = 0;
    auto acceptGroup = [&](Group group) {
        if (!(present & (1u << group))) return;
        for (std::uint32_t i = 0; i < conns.GetCount(); ++i) {
            if (groupOf(conns.FactsAt(i)) == group) conns.GetAt(i)->Accept(*this);
        }
    };
    for (std::uint32_t i = 0; i < conns.GetCount(); ++i) {
        CONN* conn = conns.GetAt(i);
        const TRN_LINE_FACTS& facts = conns.FactsAt(i);
        present |= 1u << groupOf(facts);
        if (facts.Is(TRN_LINE_FACTS::ORDER_SIG)) {
            if (!holdSignals) conn->Accept(*this);
            continue;
        }
        if (facts.Is(TRN_LINE_FACTS::ROUTING)) {
            TRN_SYMBOL* object = TrnOf(conn);
            TRN_ROUTE* route = object ? object->AsRoute() : nullptr;
            if (route) route->exitProcess = place->exitProcess;
        }
    }
    acceptGroup(ROUTING);
    acceptGroup(ELSE_ROUTING);
    for (std::uint32_t i = 0; i < place->crossingIn.GetCount(); ++i) TranslateCrossingIn(place->crossingIn.GetAt(i));
    acceptGroup(RESOURCE_CONN);
    acceptGroup(HELD_SIGNAL);
    if (IsFirstInstance()) {
        place->AssembleLogic();
        if (GetCommon().subcharts->GetUseCount(GetIndex()) > 1) place->SelectUseBlocks(GetIndexText());
    } else if (!(place->useBlocks & USE_BLOCKS_EXIT)) {
        return 0;
    }
    // A later use whose exit process selects its block by the use has its own default exit there.
    if (place->needsDefaultExit) {
        QV_LOCATION* exit = GetCommon().exitRouteLocation;
        if (!exit || !place->exitProcess) {
            throw xChartInternal(node, "The default exit of this shape has no exit location or process.");
        }
        auto routing = std::make_unique<QV_ROUTING>(exit->index, NoPoints(), 1);
        routing->logic << place->exitLogic << "MOVE FOR 0" << kLineMarker;
        if (!IsFirstInstance() && TakeFirstRouting(place->exitProcess)) routing->SetNewBlock();
        place->exitProcess->AddRouting(routing.release());
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Activities

namespace {

// The linked routings, with those of other chart levels that end here, include both an attach
// and a detach routing.
bool HasAttachAndDetach(const TRN_PLACE_NODE& place) {
    // The place's own lines were told when its object was made; only they detach.
    if (!place.hasDetachLine) return false;
    if (place.hasAttachLine) return true;
    for (std::uint32_t i = 0; i < place.crossingIn.GetCount(); ++i) {
        if (place.crossingIn.GetAt(i)->AsAttachRtg()) return true;
    }
    return false;
}

// True when a pickup routing comes to the place: one of its own lines that some use still ends
// here, or one of another chart level that the mapping ended here.
bool ReceivesPickups(TRANSLATOR& translator, const TRN_PLACE_NODE& place) {
    for (std::uint32_t i = 0; i < place.crossingIn.GetCount(); ++i) {
        if (place.crossingIn.GetAt(i)->AsPickupRtg()) return true;
    }
    if (!place.HasLineOf(TRN_LINE_FACTS::PICKUP)) return false;
    const int uses = translator.GetCommon().subcharts->GetUseCount(translator.GetIndex());
    for (std::uint32_t i = 0; i < place.conns.GetCount(); ++i) {
        if (!place.conns.FactsAt(i).Is(TRN_LINE_FACTS::PICKUP)) continue;
        TRN_SYMBOL* object = TrnOf(place.conns.GetAt(i));
        TRN_CONN* pickup = object ? object->AsConn() : nullptr;
        if (pickup && pickup->OwnDest() == place.symbol && pickup->ReachesOwnEnd(uses)) return true;
    }
    return false;
}

// The location's counter and arrival process, then the location's own process.
QV_PROCESS* AddLocationWithProcess(TRANSLATOR& translator, TRN_PLACE_NODE& place, std::unique_ptr<QV_LOCATION> made) {
    MODEL* model = translator.GetCommon().model;
    QV_LOCATION* location = Added(*model, std::move(made));
    place.AddArrivalInitProcess(model, location);
    return Added(*model, std::make_unique<QV_PROCESS>(0, location->index));
}

}  // namespace

namespace {

// True when the subchart object is the one being translated by this translator or by one of
// the translators around it: using it again would translate it inside itself for ever.
bool IsEnclosing(const TRANSLATOR& translator, const TRN_SUBCHART* subchart) {
    for (TRN_SUBCHART* around = translator.parentSubchart; around; around = around->parent->parentSubchart) {
        if (around == subchart) return true;
    }
    return false;
}

// Pass 0 registers the use of the subchart (loading it on its first use); passes 2 to 5 are
// forwarded to the subchart's translator with this use's instance number.
void VisitSubchartUse(TRANSLATOR& translator, ACTIVITY_NODE* node) {
    TRANS_COMMON& common = translator.GetCommon();
    SubchartTable& table = *common.subcharts;
    if (translator.pass == TRANSLATOR::PASS_INIT) {
        translator.VisitNode(node);
        CString resolved;
        CHART::MakeAbsolutePath(resolved, node->subChart, translator.chart->GetPath());
        Subchart* used = table.FindSubchart(resolved);
        if (used) {
            if (IsEnclosing(translator, used->GetTrn())) {
                CString text;
                text.Format("The submodel \"%s\" uses itself, directly or through other submodels.",
                            node->subChart.c_str());
                throw xChartUser(node, text, "Tallyvorence");
            }
            node->trnObject = used->GetTrn();
            node->SetOwnsTrnObject(0);
        } else {
            auto* subchart = new TRN_SUBCHART(node, &translator);
            node->trnObject = subchart;
            used = new Subchart(subchart);
            table.AddSubchart(used);
            subchart->RunChildPass0();
        }
        const int instance = used->NextInstance();
        const int index = used->GetIndex();
        table.AddRef(new SubchartRef(node, index, instance, &translator));
        used->GetTrn()->SetIndex(index);
        translator.places.Add(node);
        translator.subchartUses.Add(node);
        return;
    }
    if (!translator.IsFirstInstance()) return;
    TRN_SYMBOL* object = TrnOf(node);
    TRN_SUBCHART* subchart = object ? object->AsSubchart() : nullptr;
    if (!subchart || !subchart->IsActive()) return;
    const int index = subchart->GetIndex();
    subchart->child->SetInstance(table.FindInstance(node, index));
    subchart->child->SetIndexValue(index);
    switch (translator.pass) {
        case TRANSLATOR::PASS_NODES: subchart->TranslateChildNodes(); break;
        case TRANSLATOR::PASS_MAPPING: subchart->MapChildConnections(); break;
        case TRANSLATOR::PASS_CONNECTIONS: subchart->TranslateChildConnections(); break;
        case TRANSLATOR::PASS_USER: subchart->TranslateChildUserElements(); break;
        default: break;
    }
}

// The lines one batching choice of an activity writes; rebatch is the statement that groups by
// the rebatch quantity. True when the choice unbatches, which takes a process of its own.
bool AppendChosenBatching(std::int32_t choice, const CString& batchSize, const char* rebatch, MLOGIC& batchLogic,
                          MLOGIC& ungroupLogic) {
    switch (choice) {
        case ACTIVITY_NODE::BATCH:
            batchLogic << "DoGroup(" << batchSize << ")" << kLineMarker << "LoadStatus = 0" << kLineMarker;
            return false;
        case ACTIVITY_NODE::UNBATCH:
            batchLogic << "DoUngroup()" << kLineMarker;
            ungroupLogic << "UpdateAfterUngroup()" << kLineMarker;
            return true;
        case ACTIVITY_NODE::REBATCH:
            batchLogic << rebatch << kLineMarker << "LoadStatus = 0" << kLineMarker;
            return false;
        default: return false;
    }
}

// Inline for the activity that batches neither before nor after its work, most of them.
inline bool AppendBatching(std::int32_t choice, const CString& batchSize, const char* rebatch, MLOGIC& batchLogic,
                           MLOGIC& ungroupLogic) {
    return choice != ACTIVITY_NODE::NO_BATCHING &&
           AppendChosenBatching(choice, batchSize, rebatch, batchLogic, ungroupLogic);
}

}  // namespace

int TRANSLATOR::VisitActivityNode(ACTIVITY_NODE* node) {
    // After pass 0 the object tells a subchart use apart: the shape's subchart fields lie far
    // into it, a cache miss a visit.
    TRN_SYMBOL* made = TrnOf(node);
    const bool subchartUse = pass == PASS_INIT ? IsSubchartActivity(GetCommon(), node) : made && made->AsSubchart();
    if (subchartUse) {
        VisitSubchartUse(*this, node);
        return 0;
    }
    if (pass == PASS_INIT) return VisitPlaceNode(node);
    if (pass == PASS_CONNECTIONS) {
        if (IsFirstInstance()) PlaceObject(node)->timesActivity = 1;
        return VisitPlaceNode(node);
    }
    if (pass != PASS_NODES || !IsFirstInstance()) return 0;

    TRN_PLACE_NODE* p = PlaceObject(node);
    const CString& name = node->name;
    const std::uint16_t stats = StatsSetting(node->statsOn);
    const LRECT& rect = p->rect;

    if (HasAttachAndDetach(*p)) throw xCString("You cannot use an attach and detach routing from the same activity");
    p->CheckBatching(node);
    CString message;
    if (!ROUTING_CHECK(p).CheckRoutingCombinations(message)) throw xTransUser(current, message);
    if (p->HasContinuousArrivalFromEntity()) {
        p->hasInQueue = 0;
        // The batch check counted the queue that a continuous arrival takes away.
        if (node->beforeActivity != ACTIVITY_NODE::NO_BATCHING) {
            CString text;
            text.Format("Invalid batch settings at %s:\n\n%s", name.c_str(), "An input queue is required.");
            throw xChartUser(node, text, "Tallyvorence");
        }
    }

    p->hasPickupIn = ReceivesPickups(*this, *p) ? 1 : 0;
    if (p->hasInQueue) {
        auto queue = std::make_unique<QV_LOCATION>(QueueName(name, "_inQ"), node->inputQueueCap, 1, stats);
        queue->AddGraphic(new QV_COUNTER_LG(LPOINT(rect.first.x - 22, rect.first.y - 20)));
        QV_LOCATION* raw = queue.get();
        p->inQueueProcess = AddLocationWithProcess(*this, *p, std::move(queue));
        p->inQueueLocation = raw;
    }

    TRN_OP_LOGIC& op = p->opLogic;
    if (AppendBatching(node->beforeActivity, node->beforeBatchSize, "DoGroup(ReBatchQty)", op.beforeBatchLogic,
                       op.beforeUngroupLogic)) {
        p->ungroupBeforeProcess = Added(*this, std::make_unique<QV_PROCESS>(0, p->inQueueLocation->index));
    }

    auto own = std::make_unique<QV_LOCATION>(name, node->capacity, 1, stats);
    const LPOINT centre = CentreOf(rect);
    own->AddGraphic(new QV_ENTITY_SPOT_LG(centre));
    QV_LOCATION* location = own.get();
    p->location = location;
    p->process = AddLocationWithProcess(*this, *p, std::move(own));
    if (!p->hasInQueue) {
        p->inQueueLocation = location;
        p->inQueueProcess = p->process;
    }
    p->exitLocation = location;
    p->exitProcess = p->process;
    if (p->hasInQueue && !p->hasPickupIn && !p->hasRenegeOut) {
        auto routing = std::make_unique<QV_ROUTING>(location->index, NoPoints(), 1);
        p->inQueueRouting = routing.get();
        (p->ungroupBeforeProcess ? p->ungroupBeforeProcess : p->inQueueProcess)->AddRouting(routing.release());
    }
    // The location is in the model already; its graphics are written with it.
    // The capacity read as C text, as a comparison of it with "1" reads it, without the call.
    const char* capacity = node->capacity.c_str();
    if (IsSet(node->capacity) && !(capacity[0] == '1' && capacity[1] == '\0')) {
        location->AddGraphic(new QV_COUNTER_LG(LPOINT(centre.x - 22, rect.second.y)));
    }
    if (p->hasPickupIn) {
        p->pickupLocation = Added(*this, std::make_unique<QV_LOCATION>(QueueName(name, "_PickupQ"), "INF", 1, 1));
        p->pickupProcess = Added(*this, std::make_unique<QV_PROCESS>(0, p->pickupLocation->index));
    }
    GetCommon().shiftAssignment->AssignLocation(node->shiftFile, node->interruptActivity != 0 ? 1 : 0,
                                                location->index);
    if (p->hasOutQueue) {
        auto queue = std::make_unique<QV_LOCATION>(QueueName(name, "_outQ"), node->outputQueueCap, 1, stats);
        queue->AddGraphic(new QV_COUNTER_LG(LPOINT(rect.second.x - 22, rect.first.y - 20)));
        QV_LOCATION* out = Added(*this, std::move(queue));
        QV_PROCESS* outProcess = Added(*this, std::make_unique<QV_PROCESS>(0, out->index));
        p->process->AddRouting(new QV_ROUTING(out->index, NoPoints(), 1));
        p->exitLocation = out;
        p->exitProcess = outProcess;
    }
    // The statement that rebatches after the activity is not the one before it.
    if (AppendBatching(node->afterActivity, node->afterBatchSize, "GROUP(ReBatchQty)", op.afterBatchLogic,
                       op.afterUngroupLogic)) {
        p->ungroupAfterProcess = Added(*this, std::make_unique<QV_PROCESS>(0, location->index));
        p->exitProcess = p->ungroupAfterProcess;
    }
    if (IsSet(node->hourlyCost)) {
        InitLogic() << "Act_CostPerMinute[" << name << "] = " << node->hourlyCost << CostSuffix(*chart) << kLineMarker;
    }
    if (IsSet(node->activityCost)) InitLogic() << "Act_CostPerUse[" << name << "] = " << node->activityCost << kLineMarker;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Storages

int TRANSLATOR::VisitStorageNode(STORAGE_NODE* node) {
    if (pass == PASS_INIT || pass == PASS_CONNECTIONS) return VisitPlaceNode(node);
    if (pass != PASS_NODES || !IsFirstInstance()) return 0;
    TRN_PLACE_NODE* p = PlaceObject(node);
    const std::uint16_t order = node->queueOrder == 1 ? 2 : node->queueOrder == 2 ? 3 : 1;
    auto made = std::make_unique<QV_LOCATION>(node->name, node->capacity, order, StatsSetting(node->statsOn));
    made->AddGraphic(new QV_COUNTER_LG(BottomCentreOf(p->rect)));
    QV_LOCATION* location = Added(*this, std::move(made));
    p->location = location;
    p->AddArrivalInitProcess(GetCommon().model, location);
    auto waiting = std::make_unique<QV_PROCESS>(0, location->index);
    waiting->logic << "WAIT 0" << kLineMarker;
    Added(*this, std::move(waiting));
    p->process = Added(*this, std::make_unique<QV_PROCESS>(0, location->index));
    p->exitLocation = location;
    p->inQueueLocation = location;
    p->exitProcess = p->process;
    p->inQueueProcess = p->process;
    return 0;
}
