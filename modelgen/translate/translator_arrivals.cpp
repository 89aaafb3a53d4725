// The arrival visits: each arrival kind becomes arrival elements at the place it ends at, a
// daily pattern also a cycle table, a continuous arrival a small feeding station.
#include "modelgen/translate/translator_arrivals.h"

#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/conn_symbols.h"
#include "chart/model_time_units.h"
#include "chart/node_symbols.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_arrival_cycles.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/logic_rewrite.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_arrival.h"
#include "modelgen/translate/trn_place_node.h"

namespace {

// Left-justified in at least ten characters with four decimals: 7.5 gives "7.5000" followed by
// four spaces. The padding stays in the texts built from it.
CString Fixed4(double value) {
    CString text;
    text.Format("%-10.4lf", value);
    return text;
}

}  // namespace

// Days count from 0, so an item on day 1 whose start reads as 480 minutes gets startMinute 1440 +
// 480 = 1920 and startHours "32.0000". The texts are computed from the minute members, which
// therefore have to stay declared before them in the struct.
DailyInterval::DailyInterval(int day, const DAILY_ITEM& item)
    : quantity(item.quantity),
      startMinute(day * 1440 + item.from.ReadMinutes()),
      endMinute(day * 1440 + item.to.ReadMinutes()),
      startHours(Fixed4(startMinute / 60.0)),
      endHours(Fixed4(endMinute / 60.0)),
      startMinutes(Fixed4(startMinute)) {}

// The position (day and index) is kept between calls, and a day without items is stepped over.
// Once the last day is done, day stays at 7, so further calls keep returning null. The caller owns
// the interval.
std::unique_ptr<DailyInterval> DailyPatternIterator::Next() {
    while (day <= 6) {
        const LBSLIST<DAILY_ITEM>& items = pattern[day];
        if (index < items.GetCount()) return std::make_unique<DailyInterval>(day, *items.GetAt(index++));
        ++day;
        index = 0;
    }
    return nullptr;
}

QV_ENTITY& ArrivalEntity(TRN_ARRIVAL& arrival) {
    QV_ENTITY* entity = arrival.GetEntityElement();
    if (!entity) throw xChartInternal(arrival.symbol, "The entity this arrival starts at has no entity element.");
    return *entity;
}

// A missing place is told apart by what the destination symbol carries: a subchart object means
// the user's chart leaves the arrival unconnected inside, which is reported as a user error with
// the arrival's name. Anything else is a failure of the translation itself.
TRN_PLACE_NODE& ArrivalPlace(TRN_ARRIVAL& arrival) {
    TRN_PLACE_NODE* place = arrival.GetDestPlace();
    if (place) return *place;
    TRN_SYMBOL* object = TrnOf(arrival.destPlace);
    if (object && object->AsSubchart()) {
        CString text;
        text.Format("Invalid connection %s:\n\nThis arrival enters a submodel activity, but no connection of the "
                    "submodel takes it up.",
                    arrival.symbol->name.c_str());
        throw xTransUser(arrival.symbol, text);
    }
    throw xChartInternal(arrival.symbol, "The place this arrival ends at has no translation.");
}

// Reads the index of inQueueLocation, whereas the continuous arrival routes to the place's
// location member. The two are checked separately, each before its use.
std::uint16_t ArrivalEntryIndex(TRN_ARRIVAL& arrival) {
    TRN_PLACE_NODE& place = ArrivalPlace(arrival);
    if (!place.inQueueLocation) {
        throw xChartInternal(arrival.symbol, "The place this arrival ends at has no location.");
    }
    return place.inQueueLocation->index;
}

namespace {

// The common step of every arrival kind; the arrival's object when the kind's own step is to
// run now (pass 4, first instance, its entity the current symbol), else null.
TRN_ARRIVAL* ArrivalToTranslate(TRANSLATOR& translator, ARRIVAL* arrival) {
    // Runs in every pass and before the checks below, because it attaches the arrival object that
    // TrnOf reads afterwards.
    translator.VisitArrival(arrival);
    if (translator.pass != TRANSLATOR::PASS_CONNECTIONS || !translator.IsFirstInstance()) return nullptr;
    TRN_ARRIVAL* object = TrnOf(arrival)->AsArrival();
    // An arrival visited while some other symbol is current yields null, so its elements are made
    // only on the visit that comes from its own entity.
    if (!object->entity || object->entity != translator.current) return nullptr;
    return object;
}

// A new arrival of the arrival's entity at the location of that index.
std::unique_ptr<QV_ARRIVAL> MakeArrival(TRN_ARRIVAL& arrival, std::uint16_t location, const char* frequency,
                                        const char* occurrences, const char* quantity, const char* firstTime) {
    QV_ENTITY& entity = ArrivalEntity(arrival);
    return std::make_unique<QV_ARRIVAL>(entity.name, entity.index, location, frequency, occurrences, quantity,
                                        firstTime);
}

// Adds the arrival, its logic closed by the arrival's own fragment, to the model.
void AddWithLogic(TRANSLATOR& translator, TRN_ARRIVAL& arrival, std::unique_ptr<QV_ARRIVAL> element) {
    // The logic has to be complete before the next line, where the unique_ptr gives the element
    // up.
    arrival.arvLogic.AssembleInto(element->logic);
    translator.AddElement(element.release());
}

// The capacity a place was given: a storage's own, an activity's.
const CString& CapacityOf(PLACE_NODE* place) {
    if (STORAGE_NODE* storage = place->AsStorageNode()) return storage->capacity;
    return place->capacity;
}

}  // namespace

int TRANSLATOR::VisitArrival(ARRIVAL* arrival) {
    // The arrival is visited in several passes; the test keeps the object made first, along with
    // what earlier passes stored in it.
    if (!arrival->trnObject) arrival->trnObject = new TRN_ARRIVAL(arrival);
    if (pass == PASS_INIT) {
        VisitConn(arrival);
        return 0;
    }
    if (pass != PASS_CONNECTIONS || !IsFirstInstance()) return 0;
    TRN_ARRIVAL* object = TrnOf(arrival)->AsArrival();
    if (!object->entity) return 0;
    if (object->entity == current) {
        MLOGIC& entry = ArrivalPlace(*object).opLogic.entryLogic;
        // Written only into empty entry logic: when two arrivals enter the same place, the first
        // adds the line and the second finds it there. Entry logic that the place already has is
        // left as it is.
        if (entry.IsEmpty()) entry << "GRAPHIC GraphicID" << kLineMarker;
    }
    return 0;
}

// Builds a station location, a process there, a routing from it to the real place and one arrival
// into the station. The arrival's own logic goes to the station's process, not to the arrival
// element as with the other kinds.
int TRANSLATOR::VisitContArv(CONT_ARV* arrival) {
    TRN_ARRIVAL* object = ArrivalToTranslate(*this, arrival);
    if (!object) return 0;
    TRN_PLACE_NODE& place = ArrivalPlace(*object);
    if (!place.location) throw xChartInternal(arrival, "The place this arrival ends at has no location.");
    QV_ENTITY& entity = ArrivalEntity(*object);
    const CString& capacity = CapacityOf(place.place);
    // This name is both the station's location name and the argument by which the IssueOrder
    // statement below refers to it, so the two must stay the same text.
    const CString name = entity.name + "_To_" + place.symbol->name + "_Arrival";

    auto station = std::make_unique<QV_LOCATION>(name, "1", 1, 1);
    // The index is read while the unique_ptr still holds the station; after release it is empty.
    // The process is kept as a raw pointer for the same reason, since its routing is added after
    // it was handed over.
    const std::uint16_t stationIndex = station->index;
    AddElement(station.release());
    auto feed = std::make_unique<QV_PROCESS>(0, stationIndex);
    object->arvLogic.AssembleInto(feed->logic);
    QV_PROCESS* process = feed.get();
    AddElement(feed.release());
    auto routing = std::make_unique<QV_ROUTING>(place.location->index, object->points, 1);
    CString issue;
    // For entity number 3 named Part, a place named Press and capacity 5, the text is "ACTIVATE
    // IssueOrder(3, Part_To_Press_Arrival, 5, 0, 0)".
    issue.Format("ACTIVATE IssueOrder(%u, %s, %s, 0, 0)", static_cast<unsigned>(entity.index), name.c_str(),
                 capacity.c_str());
    routing->logic << issue << kLineMarker;
    object->element = routing.get();
    process->AddRouting(routing.release());
    // This arrival occurs once, at time 0, with the place's capacity as its quantity. Whatever
    // follows is left to the order statement in the routing's logic.
    AddElement(MakeArrival(*object, stationIndex, "1", "1", capacity, "0").release());
    return 0;
}

int TRANSLATOR::VisitPeriodicArv(PERIODIC_ARV* arrival) {
    TRN_ARRIVAL* object = ArrivalToTranslate(*this, arrival);
    if (!object) return 0;
    const CString frequency = InModelUnit(arrival->repeatEvery);
    // An interval that is empty or "0" makes a single arrival; any other repeats without end.
    const char* occurrences = IsSet(arrival->repeatEvery.value) ? "INF" : "1";
    // A blank first time falls back to the interval: repeating every 10 units, the first arrival
    // comes at 10, not at 0. An explicit "0" is not blank and is kept.
    const CString firstTime = arrival->firstTime.value.IsEmpty() ? frequency : InModelUnit(arrival->firstTime);
    AddWithLogic(*this, *object,
                 MakeArrival(*object, ArrivalEntryIndex(*object), frequency, occurrences, arrival->qtyPerArrival,
                             firstTime));
    return 0;
}

int TRANSLATOR::VisitOrderedArv(ORDERED_ARV* arrival) {
    // Its arrivals come from the order signals that target it.
    VisitArrival(arrival);
    return 0;
}

int TRANSLATOR::VisitSchedArv(SCHED_ARV* arrival) {
    TRN_ARRIVAL* object = ArrivalToTranslate(*this, arrival);
    if (!object) return 0;
    const std::uint16_t entry = ArrivalEntryIndex(*object);
    // Each schedule item becomes an arrival element of its own that occurs once, hence the blank
    // frequency.
    for (std::uint32_t i = 0; i < arrival->schedule.GetCount(); ++i) {
        const SCHED_ITEM& item = *arrival->schedule.GetAt(i);
        // A week number read from the file may be as large as it likes: the sum is kept in 64 bits.
        const long long minutes = (static_cast<long long>(item.WeekNumber()) - 1) * 10080 +
                                  static_cast<long long>(item.weekday) * 1440 + item.time.ReadMinutes();
        const CString firstTime = CString(std::to_string(minutes).c_str()) + " MIN";
        auto element = MakeArrival(*object, entry, "", "1", item.quantity, firstTime);
        // The arrival's logic once (its fragment holds it), then the item's on lines of its own.
        object->arvLogic.AssembleInto(element->logic);
        // The rewriting works on a copy, so the chart's item keeps the text the user typed.
        // Emptiness is tested after it, on the text that would be written.
        CString itemLogic = item.logic;
        if (GetCommon().findList) GetCommon().findList->ApplyAll(itemLogic);
        if (!itemLogic.IsEmpty()) element->logic << itemLogic << kLineMarker;
        AddElement(element.release());
    }
    return 0;
}

// Intervals with a length become entries of one cycle table, used by a single weekly arrival; an
// interval that does not end after it starts becomes a weekly arrival of its own at its start
// minute.
int TRANSLATOR::VisitDailyArv(DAILY_ARV* arrival) {
    TRN_ARRIVAL* object = ArrivalToTranslate(*this, arrival);
    if (!object) return 0;
    CString frequency;
    // 168 hours is seven days, so everything made here repeats weekly.
    frequency.Format("%-10.4lf HR", 168.0);
    DailyPatternIterator intervals(arrival->pattern);
    std::unique_ptr<DailyInterval> interval = intervals.Next();
    // An empty pattern leaves before anything is added, so neither a table nor an arrival appears
    // in the model.
    if (!interval) return 0;
    const std::uint16_t entry = ArrivalEntryIndex(*object);
    auto cycles = std::make_unique<QV_ARRIVAL_CYCLES>("");
    std::unique_ptr<DailyInterval> previous;
    for (; interval; previous = std::move(interval), interval = intervals.Next()) {
        // A gap before this interval is closed by a "0" entry at its start. With 8 to 12 at 20 and
        // 13 to 17 at 10 on day 0, the entries are 8: 0, 12: 20, 13: 0, 17: 10. Intervals that
        // touch, or a first one starting at minute 0, need no such entry.
        if (previous ? previous->endMinute != interval->startMinute : interval->startMinute > 0) {
            cycles->AddEntry(interval->startHours, "0");
        }
        if (interval->startMinute < interval->endMinute) {
            cycles->AddEntry(interval->endHours, interval->quantity);
        } else {
            AddWithLogic(*this, *object,
                         MakeArrival(*object, entry, frequency, "INF", interval->quantity,
                                     interval->startMinutes + " MIN"));
        }
    }
    AddElement(cycles.release());
    // Numbered across the whole generation: the tables of every chart level share one list.
    TRANS_COMMON& common = GetCommon();
    // Counted after the table was added, so the count is the table's own number, starting at 1:
    // with two tables there before, this one is 3. The weekly arrival refers to it by that number.
    common.arrivalCycleCount = static_cast<int>(common.model->GetCount(QV_ELEMENT::ARRIVAL_CYCLES));
    auto weekly = MakeArrival(*object, entry, frequency, "INF", "1", "0");
    weekly->cycle = static_cast<std::uint16_t>(common.arrivalCycleCount);
    AddWithLogic(*this, *object, std::move(weekly));
    return 0;
}
