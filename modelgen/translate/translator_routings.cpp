// The routing visits: in pass 4 each routing line becomes a routing of a process at its source
// place, with the locations, processes and statements its kind needs at either end.
#include "modelgen/translate/translator_routings.h"

#include <memory>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/model_time_units.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/model/prefetch_lines.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_location_graphic.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_route.h"

LPOINT LastPointOrOrigin(const PLIST<LPOINT>& points) {
    if (points.GetCount() == 0) return LPOINT(0, 0);
    return *points.GetAt(points.GetCount() - 1);
}

const PLIST<LPOINT> kNoPoints;

namespace {

// Rule codes of the routing elements.
enum : std::uint16_t {
    RULE_FIRST = 1,
    RULE_JOIN = 5,
    RULE_LOAD = 6,
    RULE_ALTERNATE = 8,
    RULE_PERCENT = 9,
    RULE_CONDITION = 10,
};

[[noreturn]] void RefuseRouting(SYMBOL* route, const char* reason) {
    CString text;
    if (route->name.IsEmpty()) {
        text.Format("Invalid routing:\n\n%s", reason);
    } else {
        text.Format("Invalid routing %s:\n\n%s", route->name.c_str(), reason);
    }
    throw xTransUser(route, text);
}

TRN_ROUTE& RouteObject(ROUTE* route) {
    TRN_SYMBOL* object = TrnOf(route);
    TRN_ROUTE* made = object ? object->AsRoute() : nullptr;
    if (!made) throw xChartInternal(route, "This routing has no routing translation.");
    return *made;
}

// The place object of a place symbol; null for none or for an activity that stands for a
// subchart.
TRN_PLACE_NODE* PlaceOf(PLACE_NODE* place) {
    TRN_SYMBOL* object = TrnOf(place);
    return object ? object->AsPlaceNode() : nullptr;
}

TRN_PLACE_NODE& SourcePlace(TRN_ROUTE& route) {
    if (!route.sourcePlace) RefuseRouting(route.symbol, "It must leave an activity or storage.");
    TRN_PLACE_NODE* place = PlaceOf(route.sourcePlace);
    if (!place) throw xChartInternal(route.symbol, "The place this routing leaves has no translation.");
    return *place;
}

// The destination place's object for a kind that needs one: a routing that ends elsewhere, or
// at a subchart activity that no connection inside continues, is the user's to mend.
TRN_PLACE_NODE& RequiredDest(TRN_ROUTE& route, PLACE_NODE* dest, const char* kind) {
    TRN_PLACE_NODE* place = PlaceOf(dest);
    if (!place) {
        CString reason;
        reason.Format("%s routing must end at an activity or storage.", kind);
        RefuseRouting(route.symbol, reason);
    }
    return *place;
}

// A routing into a subchart activity that the mapping did not continue inside the subchart.
void RefuseUnmappedSubchartDest(TRN_ROUTE& route) {
    TRN_SYMBOL* object = TrnOf(route.destPlace);
    if (object && object->AsSubchart()) {
        RefuseRouting(route.symbol,
                      "It ends at an activity that stands for a submodel, but no connection inside the submodel "
                      "has its name.");
    }
}

// In a later use: a routing joined to the chart around, and beside one every routing held by a
// process that selects each use's block, so that each use's block there holds every way out.
bool PassesGate(const TRANSLATOR& translator, const TRN_ROUTE& route) {
    if (translator.IsFirstInstance() || route.IsMapped()) return true;
    const TRN_PLACE_NODE* source = PlaceOf(route.sourcePlace);
    return source && (source->useBlocks & source->HolderOf(route.symbol)) != 0;
}

bool IsSourceSide(const TRANSLATOR& translator, const TRN_ROUTE& route) {
    return route.sourcePlace && route.sourcePlace == translator.current;
}

// The place being translated is where the routing's own line ends and some use goes there: the
// routing's destination statements are its, written in the first use, whose logic is assembled.
// A place of another chart level that the mapping ends the routing at has it among its crossing
// routings instead.
bool EndsHere(TRANSLATOR& translator, const TRN_ROUTE& route) {
    if (!translator.IsFirstInstance() || !translator.current || route.OwnDest() != translator.current) return false;
    return route.ReachesOwnEnd(translator.GetCommon().subcharts->GetUseCount(translator.GetIndex()));
}

// The destination and points of the use being translated: every kind, not only percent
// routings, so the entities of each use of a subchart leave for that use's own destination.
void SelectInstance(const TRANSLATOR& translator, TRN_ROUTE& route) {
    // Without ends of other uses the routing keeps its own destination and points, as made.
    if (route.HasEndsOfUses()) {
        const int instance = translator.GetInstance();
        route.SelectDest(instance);
        route.destPlace = route.dest ? route.dest->AsPlaceNode() : nullptr;
        route.SelectPoints(instance);
    }
    RefuseUnmappedSubchartDest(route);
}

QV_ROUTING* AddRouting(QV_PROCESS* holder, SYMBOL* route, QV_LOCATION* destination, const PLIST<LPOINT>& points,
                       std::uint16_t rule) {
    if (!holder) throw xChartInternal(route, "The process that holds this routing was not made.");
    if (!destination) throw xChartInternal(route, "The location this routing goes to was not made.");
    auto* routing = new QV_ROUTING(destination->index, points, rule);
    holder->AddRouting(routing);
    return routing;
}

// The routing's own element: it becomes the object's element and may start a block: the pass's
// first, or the block of a later use at its process.
QV_ROUTING* AddElementRouting(TRANSLATOR& translator, TRN_ROUTE& route, QV_PROCESS* holder,
                              QV_LOCATION* destination, std::uint16_t rule) {
    QV_ROUTING* routing = AddRouting(holder, route.symbol, destination, route.points, rule);
    route.element = routing;
    if (translator.TakeFirstRouting(holder)) routing->SetNewBlock();
    return routing;
}

QV_LOCATION* EntryLocation(TRANSLATOR& translator, const TRN_ROUTE& route) {
    return route.GetEntryLocation(translator.GetCommon().exitRouteLocation);
}

// Written by the first use only: the move logic is shared by the elements of every use.
void AddRename(TRANSLATOR& translator, TRN_ROUTE& route) {
    if (translator.IsFirstInstance() && translator.IsSet(route.route->newName)) {
        route.moveLogic.renameLogic << "NewName(" << route.route->newName << ")" << kLineMarker;
    }
}

QV_LOCATION* AddPlainLocation(TRANSLATOR& translator, const CString& name) {
    auto* location = new QV_LOCATION(name, "INF", 1, 1);
    translator.AddElement(location);
    return location;
}

QV_PROCESS* AddProcess(TRANSLATOR& translator, QV_LOCATION* at) {
    auto* process = new QV_PROCESS(0, at->index);
    translator.AddElement(process);
    return process;
}

bool IsAll(const CString& quantity) { return quantity.CompareNoCase("ALL") == 0; }

// The routing's object in pass 4 when this use translates it: the first use, or a later use
// of a routing that the mapping joined to the chart around; null otherwise or when switched off.
TRN_ROUTE* RouteInUse(TRANSLATOR& translator, ROUTE* symbol) {
    translator.VisitRoute(symbol);
    if (translator.pass != TRANSLATOR::PASS_CONNECTIONS) return nullptr;
    // Its place visits one routing after another, each cold in a large chart: the routing's
    // object and the fields past its symbol's head are asked for at once, so that their misses
    // overlap rather than come one by one as the visit reaches them.
    if (symbol->trnObject) tv::PrefetchLines(symbol->trnObject, sizeof(TRN_ROUTE));
    tv::PrefetchLines(reinterpret_cast<const char*>(symbol) + sizeof(CONN), sizeof(ROUTE) - sizeof(CONN));
    TRN_ROUTE& route = RouteObject(symbol);
    // A routing that another level's connection took over is not translated itself.
    return route.IsActive() && PassesGate(translator, route) ? &route : nullptr;
}

// The same, only while the place the routing leaves is being translated.
TRN_ROUTE* RouteAtSource(TRANSLATOR& translator, ROUTE* symbol) {
    TRN_ROUTE* route = RouteInUse(translator, symbol);
    return route && IsSourceSide(translator, *route) ? route : nullptr;
}

// The element of a kind that leaves through the source's exit process for the entry location,
// with the new entity and its rename line for the kinds that rename.
QV_ROUTING& LeaveForEntry(TRANSLATOR& translator, TRN_ROUTE& route, TRN_PLACE_NODE& source, std::uint16_t rule,
                          bool renames) {
    SelectInstance(translator, route);
    if (renames && translator.IsFirstInstance()) translator.EnsureEntity(route.route->newName);
    QV_ROUTING* element = AddElementRouting(translator, route, source.exitProcess, EntryLocation(translator, route), rule);
    if (renames) AddRename(translator, route);
    return *element;
}

// Pickup and renege routings work through the input queue of the place at one end.
void RefuseWithoutInputQueue(TRANSLATOR& translator, PLACE_NODE* place, const TRN_PLACE_NODE& object,
                             const char* format) {
    const char* reason = nullptr;
    if (place->AsStorageNode()) {
        reason = "a storage.";
    } else if (!object.hasInQueue) {
        reason = "an activity without an input queue.";
    }
    if (!reason) return;
    CString text;
    text.Format(format, place->name.c_str(), reason);
    throw xTransUser(translator.current, text);
}

const char* const kPickupInto = "Invalid routing at %s:\n\nA Pickup routing may not be connected to %s";

// The attach statements at the routing's destination place.
void LoadAtDestination(TRANSLATOR& translator, TRN_ROUTE& route, TRN_PLACE_NODE& dest) {
    ATTACH_RTG* symbol = route.symbol->AsAttachRtg();
    const CString& quantity = symbol->quantity;
    if (symbol->attachTo == 0) {
        MLOGIC& block = dest.opLogic.attachLogic;
        const bool empty = block.IsEmpty();
        if (empty) block << "INT TestID = ID" << kLineMarker;
        if (!IsAll(quantity)) {
            block << "LOAD " << quantity << " IFF TestID = ID" << kLineMarker << "LoadStatus = 1" << kLineMarker;
        } else if (empty) {
            block << "INT AttachQty = CreatedQty" << kLineMarker << "LOAD AttachQty IFF TestID = ID" << kLineMarker
                  << "LoadStatus = 1" << kLineMarker;
        }
        return;
    }
    TRN_PLACE_NODE* source = PlaceOf(route.sourcePlace);
    if (!source || !source->exitLocation) RefuseRouting(symbol, "An attach routing must leave an activity or storage.");
    CString line = "LOAD ";
    line += IsAll(quantity) ? CString("9999") : quantity;
    line += " IFF Location() = ";
    line += source->exitLocation->name.c_str();
    if (IsAll(quantity)) line += " IN 0";
    dest.opLogic.loadLogic << line << kLineMarker << "LoadStatus = 1" << kLineMarker;
}

// The pickup queue at the routing's destination place, set up by the first pickup routing into it.
void PickUpAtDestination(TRANSLATOR& translator, TRN_ROUTE& route, TRN_PLACE_NODE& dest) {
    RefuseWithoutInputQueue(translator, dest.place, dest, kPickupInto);
    QV_LOCATION* pickup = dest.pickupLocation;
    if (!pickup) throw xChartInternal(dest.place, "This activity has no pickup location.");
    if (pickup->graphics.GetCount() != 0) return;
    SYMBOL* symbol = route.symbol;
    const bool own = symbol->AsPickupRtg()->pickup == 0;
    pickup->AddGraphic(new QV_ENTITY_SPOT_LG(LastPointOrOrigin(route.PointsInto(dest.place))));
    AddRouting(dest.pickupProcess, symbol, dest.location, NoPoints(), RULE_FIRST)->logic << "MOVE FOR 0"
                                                                                        << kLineMarker;
    dest.inQueueRouting = AddRouting(dest.inQueueProcess, symbol, dest.location, NoPoints(), RULE_JOIN);
    MLOGIC& queue = dest.inQueueProcess->logic;
    if (own) queue << "MATCH ID" << kLineMarker;
    queue << "SEND 1 Entity_ TO " << pickup->name.c_str() << kLineMarker;
    MLOGIC& load = dest.opLogic.pickupLogic;
    if (load.IsEmpty()) {
        if (own) {
            load << "INT PickupID = ID" << kLineMarker << "LOAD 1 IFF PickupID = ID" << kLineMarker;
        } else {
            load << "LOAD 1" << kLineMarker;
        }
        load << "LoadStatus = 1" << kLineMarker;
    }
}

CString CreationName(const TRN_ROUTE& route, int number) {
    CString name;
    name.Format("%s_Creation%d", route.sourcePlace->name.c_str(), number);
    return name;
}

// The source's order statements of a create routing, for every use that will translate it: the
// place's logic is assembled in the first use. A routing joined to the chart around is
// translated in every use of its subchart, each with a creation location of its own, so each
// use orders only for the entities that came in through it (those of none count as the first).
void WriteCreationOrders(TRANSLATOR& translator, TRN_ROUTE& route, TRN_PLACE_NODE& source) {
    CREATE_RTG* symbol = route.symbol->AsCreateRtg();
    int uses = 1;
    if (route.IsMapped() && translator.parentSubchart) {
        uses = translator.GetCommon().subcharts->GetUseCount(translator.GetIndex());
        if (uses < 1) uses = 1;
    }
    MLOGIC& block = symbol->beforeAfter == 1 ? source.opLogic.createLogic : source.opLogic.creationLogic;
    for (int use = 1; use <= uses; ++use) {
        const int k = ++source.creationCount;
        route.Uses().creationNumbers.push_back(k);
        CString quantity;
        quantity.Format("CreationQty_%d", k);
        const CString order = "ORDER " + quantity + " " + symbol->newName + " TO " + CreationName(route, k);
        const CString count = "INC CreatedQty, " + quantity;
        block << "INT " << quantity << kLineMarker << quantity << " = " << symbol->quantity << kLineMarker;
        if (uses == 1) {
            block << order << kLineMarker << count << kLineMarker;
            continue;
        }
        CString test = "IF RoutingBlock_" + translator.GetIndexText();
        if (use == 1) {
            test += " <= 1 THEN";
        } else {
            CString number;
            number.Format(" = %d THEN", use);
            test += number;
        }
        block << test << kLineMarker << "{" << kLineMarker << "  " << order << kLineMarker << "  " << count
              << kLineMarker << "}" << kLineMarker;
    }
}

// The move logic, and the source needs no default exit beside the routing.
void FinishReplacingExit(TRANSLATOR& translator, TRN_ROUTE& route, TRN_PLACE_NODE& source) {
    route.BuildMoveLogic(&translator);
    source.needsDefaultExit = 0;
}

}  // namespace

void TRANSLATOR::RefuseConnectionsLostAcrossLevels() {
    for (std::uint32_t i = 0; i < chart->GetSymbolCount(); ++i) {
        SYMBOL* symbol = chart->GetSymbol(i);
        TRN_SYMBOL* object = TrnOf(symbol);
        TRN_ROUTE* route = object ? object->AsRoute() : nullptr;
        if (!route) continue;
        if (route->IsActive()) {
            // Nothing translates the routings of a subchart activity: only the routing inside
            // that continues at one carries its entities on.
            TRN_SYMBOL* from = TrnOf(route->source);
            if (from && from->AsSubchart()) {
                current = symbol;
                RefuseRouting(symbol, route->dest ? "It leaves an activity that stands for a submodel, but no routing "
                                                    "inside the submodel has its name."
                                                  : "It leaves an activity that stands for a submodel and ends "
                                                    "nowhere, so no routing inside the submodel can continue at it.");
            }
            continue;
        }
        // A routing taken over by another level is not translated, nor is what hangs on it.
        for (std::uint32_t k = 0; k < route->conns.GetCount(); ++k) {
            CONN* attached = route->conns.GetAt(k);
            TRN_SYMBOL* hanging = TrnOf(attached);
            if (!hanging || !hanging->IsActive()) continue;
            current = attached;
            if (attached->AsAlternateRtg()) {
                RefuseRouting(attached, "It hangs on a routing that continues at a connection of the same name on "
                                        "another chart level. Attach it to that connection instead.");
            }
            if (attached->AsResourceConn()) {
                CString text;
                text.Format("Invalid resource connection at %s:\n\nIt is attached to a routing that continues at a "
                            "connection of the same name on another chart level. Attach it to that connection "
                            "instead.",
                            attached->name.c_str());
                throw xTransUser(attached, text);
            }
        }
    }
}

int TRANSLATOR::VisitRoute(ROUTE* route) {
    if (!route->trnObject) route->trnObject = MadeForRun<TRN_ROUTE>(route);
    if (pass == PASS_INIT) VisitConn(route);
    return 0;
}

int TRANSLATOR::VisitPercentRtg(PERCENT_RTG* symbol) {
    if (pass == PASS_CONNECTIONS) __builtin_prefetch(&symbol->percentage);
    TRN_ROUTE* route = RouteAtSource(*this, symbol);
    if (!route) return 0;
    TRN_PLACE_NODE& source = SourcePlace(*route);
    LeaveForEntry(*this, *route, source, RULE_PERCENT, true)
        .SetProbability(ToDouble(symbol->percentage) / 100.0);
    FinishReplacingExit(*this, *route, source);
    return 0;
}

int TRANSLATOR::VisitConditionalRtg(CONDITIONAL_RTG* symbol) {
    TRN_ROUTE* route = RouteAtSource(*this, symbol);
    if (!route) return 0;
    TRN_PLACE_NODE& source = SourcePlace(*route);
    LeaveForEntry(*this, *route, source, RULE_CONDITION, true).SetCondition(symbol->condition);
    FinishReplacingExit(*this, *route, source);
    return 0;
}

int TRANSLATOR::VisitElseRtg(ELSE_RTG* symbol) {
    TRN_ROUTE* route = RouteAtSource(*this, symbol);
    if (!route) return 0;
    TRN_PLACE_NODE& source = SourcePlace(*route);
    LeaveForEntry(*this, *route, source, RULE_ALTERNATE, false);
    FinishReplacingExit(*this, *route, source);
    return 0;
}

int TRANSLATOR::VisitOrderedRtg(ORDERED_RTG* symbol) {
    TRN_ROUTE* route = RouteAtSource(*this, symbol);
    if (!route) return 0;
    TRN_PLACE_NODE& source = SourcePlace(*route);
    SelectInstance(*this, *route);
    TRN_PLACE_NODE& dest = RequiredDest(*route, route->destPlace, "An ordered");
    AddElementRouting(*this, *route, source.exitProcess, dest.inQueueLocation, RULE_LOAD);
    FinishReplacingExit(*this, *route, source);
    return 0;
}

int TRANSLATOR::VisitCreateRtg(CREATE_RTG* symbol) {
    VisitRoute(symbol);
    if (pass == PASS_INIT) {
        if (symbol->newName.IsEmpty()) {
            throw xChartUser(symbol,
                             "The CREATE routing must include a valid entity name for the new entity that will be "
                             "created.",
                             "Tallyvorence");
        }
        NormalizeName(symbol->newName);
        return 0;
    }
    TRN_ROUTE* at = RouteAtSource(*this, symbol);
    if (!at) return 0;
    TRN_ROUTE& route = *at;
    TRN_PLACE_NODE& source = SourcePlace(route);
    SelectInstance(*this, route);
    if (IsFirstInstance()) {
        EnsureEntity(symbol->newName);
        WriteCreationOrders(*this, route, source);
    }
    const std::size_t use = static_cast<std::size_t>(GetInstance() - 1);
    const std::vector<int>& numbers = route.CreationNumbers();
    if (use >= numbers.size()) {
        throw xChartInternal(symbol, "This create routing has no creation location for this use.");
    }
    QV_LOCATION* location = AddPlainLocation(*this, CreationName(route, numbers[use]));
    AddProcess(*this, location)->logic << "InitCreatedEntity()" << kLineMarker;
    QV_PROCESS* second = AddProcess(*this, location);
    second->logic << "GRAPHIC GraphicID" << kLineMarker;
    route.exitProcess = second;
    AddElementRouting(*this, route, second, EntryLocation(*this, route), RULE_FIRST);
    if (IsFirstInstance()) route.moveLogic.moveForLogic << "Name = " << symbol->newName << kLineMarker;
    route.BuildMoveLogic(this);
    return 0;
}

int TRANSLATOR::VisitAttachRtg(ATTACH_RTG* symbol) {
    TRN_ROUTE* at = RouteInUse(*this, symbol);
    if (!at) return 0;
    TRN_ROUTE& route = *at;
    if (EndsHere(*this, route)) LoadAtDestination(*this, route, RequiredDest(route, current->AsPlaceNode(), "An attach"));
    if (IsSourceSide(*this, route)) {
        TRN_PLACE_NODE& source = SourcePlace(route);
        SelectInstance(*this, route);
        TRN_PLACE_NODE& dest = RequiredDest(route, route.destPlace, "An attach");
        AddElementRouting(*this, route, source.exitProcess, dest.location, RULE_JOIN);
        FinishReplacingExit(*this, route, source);
    }
    return 0;
}

int TRANSLATOR::VisitDetachRtg(DETACH_RTG* symbol) {
    TRN_ROUTE* at = RouteAtSource(*this, symbol);
    if (!at) return 0;
    TRN_ROUTE& route = *at;
    TRN_PLACE_NODE& source = SourcePlace(route);
    SelectInstance(*this, route);
    if (!source.detachProcess) {
        if (!source.location) throw xChartInternal(route.sourcePlace, "This place has no location.");
        source.detachProcess = AddProcess(*this, source.location);
    }
    // The place's logic, which unloads for every use, is assembled in the first.
    if (IsFirstInstance()) {
        MLOGIC& block = symbol->beforeAfter == 1 ? source.opLogic.detachLogic : source.opLogic.unloadLogic;
        block << "UNLOAD 9999";
        if (IsSet(symbol->condition)) block << " iff " << symbol->condition;
        block << kLineMarker;
    }
    AddElementRouting(*this, route, source.detachProcess, EntryLocation(*this, route), RULE_CONDITION)
        ->SetCondition(symbol->condition);
    route.BuildMoveLogic(this);
    return 0;
}

int TRANSLATOR::VisitMergeRtg(MERGE_RTG* symbol) {
    throw xChartUser(symbol, "The MERGE routing is not included in the Beta release.", "Tallyvorence");
}

int TRANSLATOR::VisitPickupRtg(PICKUP_RTG* symbol) {
    TRN_ROUTE* at = RouteInUse(*this, symbol);
    if (!at) return 0;
    TRN_ROUTE& route = *at;
    if (EndsHere(*this, route)) PickUpAtDestination(*this, route, RequiredDest(route, current->AsPlaceNode(), "A pickup"));
    if (IsSourceSide(*this, route)) {
        TRN_PLACE_NODE& source = SourcePlace(route);
        SelectInstance(*this, route);
        TRN_PLACE_NODE& dest = RequiredDest(route, route.destPlace, "A pickup");
        RefuseWithoutInputQueue(*this, route.destPlace, dest, kPickupInto);
        AddElementRouting(*this, route, source.process, dest.pickupLocation, RULE_LOAD);
        if (source.opLogic.matchLogic.IsEmpty() && symbol->pickup == 0) {
            source.opLogic.matchLogic << "MATCH ID" << kLineMarker;
        }
        FinishReplacingExit(*this, route, source);
    }
    return 0;
}

void TRANSLATOR::TranslateCrossingIn(CONN* conn) {
    TRN_SYMBOL* object = TrnOf(conn);
    TRN_ROUTE* route = object ? object->AsRoute() : nullptr;
    if (!route || !route->IsActive() || !IsFirstInstance() || !current) return;
    TRN_PLACE_NODE& dest = RequiredDest(*route, current->AsPlaceNode(), conn->AsPickupRtg() ? "A pickup" : "An attach");
    if (conn->AsPickupRtg()) {
        PickUpAtDestination(*this, *route, dest);
    } else if (conn->AsAttachRtg()) {
        LoadAtDestination(*this, *route, dest);
    }
}

int TRANSLATOR::VisitAlternateRtg(ALTERNATE_RTG* symbol) {
    VisitRoute(symbol);
    if (pass != PASS_CONNECTIONS) return 0;
    TRN_ROUTE& route = RouteObject(symbol);
    // Made beside the routing it hangs on, while the place that routing leaves is translated; not
    // at the place where its own line ends.
    if (!route.IsActive() || !current || route.OwnDest() == current) return 0;
    SYMBOL* first = MainRoutingOf(symbol);
    TRN_SYMBOL* firstObject = TrnOf(first);
    TRN_ROUTE* firstRoute = firstObject ? firstObject->AsRoute() : nullptr;
    if (firstRoute && firstRoute->sourcePlace != current) return 0;
    SYMBOL* main = route.source;
    if (main && (main->AsDetachRtg() || main->AsRenegeRtg())) {
        throw xCString("You cannot use an alternate routing with a renege or detach routing.");
    }
    if (main && main->AsOrderedRtg()) throw xCString("You cannot use an alternate routing with an ordered routing.");
    if (main && main->AsPickupRtg()) throw xCString("You cannot use an alternate routing with a pickup routing.");
    // Continuing outside, it is made again in each use beside its routing; a create routing that
    // stays inside makes its entities in the first use only.
    if (route.IsMapped() && first && first->AsCreateRtg() && firstRoute && !firstRoute->IsMapped() &&
        GetCommon().subcharts->GetUseCount(GetIndex()) > 1) {
        RefuseRouting(symbol, "An alternate routing that continues outside a submodel used more than once may not "
                              "hang on a create routing that stays inside it.");
    }
    SelectInstance(*this, route);
    AddElementRouting(*this, route, route.exitProcess, EntryLocation(*this, route), RULE_ALTERNATE);
    route.BuildMoveLogic(this);
    return 0;
}

int TRANSLATOR::VisitRenegeRtg(RENEGE_RTG* symbol) {
    TRN_ROUTE* at = RouteInUse(*this, symbol);
    if (!at) return 0;
    TRN_ROUTE& route = *at;
    TRN_PLACE_NODE& source = SourcePlace(route);
    RefuseWithoutInputQueue(*this, route.sourcePlace, source,
                            "Invalid routing at %s:\n\nA Renege routing may not originate from %s");
    if (!IsSourceSide(*this, route)) return 0;
    SelectInstance(*this, route);
    // A later use adds only its element, in its block of the process the first use made.
    if (!IsFirstInstance()) {
        AddElementRouting(*this, route, source.renegeProcess, EntryLocation(*this, route), RULE_FIRST);
        route.BuildMoveLogic(this);
        return 0;
    }
    EnsureEntity(symbol->newName);

    const CString renege = route.sourcePlace->name + "_Renege";
    QV_LOCATION* location = AddPlainLocation(*this, renege);
    QV_PROCESS* queue = source.inQueueProcess;
    if (!queue) throw xChartInternal(route.sourcePlace, "This activity has no input queue process.");
    queue->logic << "ORDER 1 Entity_ TO " << renege << kLineMarker;
    AddRouting(queue, symbol, location, NoPoints(), RULE_JOIN)->logic << "MOVE FOR 0" << kLineMarker;
    source.inQueueRouting = AddRouting(queue, symbol, source.location, NoPoints(), RULE_ALTERNATE);
    QV_PROCESS* first = AddProcess(*this, location);
    first->logic << "WAIT " << ModelUnitText(symbol->renegeAfter) << kLineMarker << "INT RenegeID = ID" << kLineMarker
                 << "LOAD 1 iff RenegeID = ID IN 0" << kLineMarker << "LoadStatus = 1" << kLineMarker
                 << "IF GroupQty() > 0 THEN UNLOAD 1" << kLineMarker << "Name = Entity_" << kLineMarker;
    AddRouting(first, symbol, GetCommon().exitRouteLocation, NoPoints(), RULE_FIRST);
    QV_PROCESS* second = AddProcess(*this, location);
    source.renegeProcess = second;
    AddElementRouting(*this, route, second, EntryLocation(*this, route), RULE_FIRST);
    AddRename(*this, route);
    route.BuildMoveLogic(this);
    return 0;
}
