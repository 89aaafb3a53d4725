/*
 * Builds a chart with fixed, predictable contents and compares two charts field by field.
 * BuildSampleChart fills the options once and then adds the groups of symbols, each shifted by a
 * fixed id step and named with its group number so that they do not collide. With values off, the
 * same symbols and list lengths come out with their fields unset, which makes a matching target
 * for an import. ExchangedDifferences walks two charts in step and hands pairs of fields to one
 * Differences object, which appends a line to the result for a pair that differs. A newly
 * exchanged field needs both a value of its own in the fill and a line in the matching compare
 * function, or its loss goes unseen.
 */
#include "exchange/testing/sample_chart.h"

#include <cstdio>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"

namespace tv::testing {

namespace {

using namespace sample;

// Group 0 keeps the bare text and later groups get a space and their number, so "Bin" in group 2
// becomes "Bin 2". Arrivals find their end nodes by name, so like-named nodes in two groups could
// not be told apart.
CString Suffixed(const char* text, int group) {
    if (group == 0) return text;
    CString result;
    result.Format("%s %d", text, group);
    return result;
}

// Creates a symbol of kind T, names it and hands the raw pointer to the chart; nothing here
// deletes it. The returned pointer lets FillGroup go on filling the same object.
template <class T>
T* Add(CHART& chart, std::uint32_t id, int group, const char* name) {
    // kStorage (4) in group 2 gets the id 4 + 2 * 100 = 204. The highest base id is 42, so the id
    // ranges of two groups stay apart as long as new base ids remain below kSampleGroupIds.
    T* symbol = new T(id + static_cast<std::uint32_t>(group) * kSampleGroupIds);
    symbol->name = Suffixed(name, group);
    chart.AddSymbol(symbol);
    return symbol;
}

// Goes through the line's end operations instead of writing sourceId and destId, because the
// symbols at both ends must list the line as well. FillGroup has added all symbols of the group
// before the first call, so the ids given here name symbols already in the chart.
void Connect(CONN& line, std::uint32_t from, std::uint32_t to) {
    line.SetSource(static_cast<std::int32_t>(from));
    line.SetDest(static_cast<std::int32_t>(to));
}

// Adds the scenarios in both modes, since a blank chart must have as many scenarios and scenario
// values as a filled one; the other options are set only with values. The scenario list must start
// empty, and the two external files must already exist, as entries 0 and 1 are fetched without
// being added.
void FillOptions(GENERAL_OPTIONS& options, bool values) {
    const int scenarios = 2;
    for (int s = 0; s < scenarios; ++s) {
        SCEN_ITEM* scenario = new SCEN_ITEM;
        // The names are set in both modes. The quote, the semicolon and the SQL word in the first
        // would break a statement into which it was pasted unescaped.
        scenario->name = s == 0 ? "Peak 'season'; SELECT" : "Quiet";
        for (int v = 0; v < 2; ++v) scenario->values.Add(new SCEN_VALUE);
        options.scenarios.Add(scenario);
    }
    if (!values) return;
    options.runLength = RUN_TIME("120", RUN_TIME::DAY);
    options.warmupLength = RUN_TIME("8", RUN_TIME::MIN);
    options.replications = 7;
    options.timeUnit = GENERAL_OPTIONS::MODEL_HOURS;
    options.showAnimation = 0;
    options.showScoreboard = 0;
    options.scoreboardUnit = 2;
    options.disableSubprocesses = 1;
    options.extFiles.GetAt(0)->fileName = "C:\\Data\\O'Neil's arrivals.txt";
    options.extFiles.GetAt(0)->interrupt = 1;
    options.extFiles.GetAt(1)->fileName = "C:\\Shifts\\day;shift.sft";
    options.extFiles.GetAt(1)->interrupt = 1;
    for (std::uint32_t s = 0; s < options.scenarios.GetCount(); ++s) {
        SCEN_ITEM* scenario = options.scenarios.GetAt(s);
        // The index serves as the flag: scenario 0 gets 0 and scenario 1 gets 1, so both states
        // are carried.
        scenario->disabled = static_cast<std::int32_t>(s);
        for (std::uint32_t v = 0; v < scenario->values.GetCount(); ++v) {
            SCEN_VALUE* value = scenario->values.GetAt(v);
            // Value 0 of scenario 1 is named Param0'1, holds 10 * 1 + 0 + 1 = 11 and has the
            // default "DEFAULT 0". Names and values differ between the scenarios, so rows that end
            // up under the wrong scenario show in the comparison.
            value->paramName.Format("Param%u'%u", v, s);
            value->value.Format("%u", 10 * s + v + 1);
            value->defaultValue.Format("DEFAULT %u", v);
        }
    }
}

// Works in three steps: add all symbols, set the line ends and fields common to both modes, then
// fill the exchanged values if asked. The Add calls run in the same order in both modes, which
// matters because ExchangedDifferences pairs symbols by position.
void FillGroup(CHART& chart, bool values, int g) {
    auto* entity = Add<ENTITY_NODE>(chart, kEntity, g, "Parts 'raw'");
    auto* activity = Add<ACTIVITY_NODE>(chart, kActivity, g, "Drill; DROP TABLE Activity");
    auto* resource = Add<RESOURCE_NODE>(chart, kResource, g, "Worker");
    auto* storage = Add<STORAGE_NODE>(chart, kStorage, g, "Bin");
    // No line made here ends at this activity, so a test can move an arrival to it and know that
    // the link came from the move.
    Add<ACTIVITY_NODE>(chart, kSpareActivity, g, "Paint");
    Add<LINK_NODE>(chart, kLinkNode, g, "Link");
    auto* cont = Add<CONT_ARV>(chart, kContArv, g, "Continuous in");
    auto* periodic = Add<PERIODIC_ARV>(chart, kPeriodicArv, g, "Periodic in");
    auto* ordered = Add<ORDERED_ARV>(chart, kOrderedArv, g, "Ordered in");
    auto* sched = Add<SCHED_ARV>(chart, kSchedArv, g, "Scheduled in");
    auto* daily = Add<DAILY_ARV>(chart, kDailyArv, g, "Daily in");
    auto* percent = Add<PERCENT_RTG>(chart, kPercentRtg, g, "Percent out");
    auto* create = Add<CREATE_RTG>(chart, kCreateRtg, g, "Create out");
    auto* attach = Add<ATTACH_RTG>(chart, kAttachRtg, g, "Attach out");
    auto* detach = Add<DETACH_RTG>(chart, kDetachRtg, g, "Detach out");
    auto* conditional = Add<CONDITIONAL_RTG>(chart, kConditionalRtg, g, "Conditional out");
    auto* pickup = Add<PICKUP_RTG>(chart, kPickupRtg, g, "Pickup out");
    auto* renege = Add<RENEGE_RTG>(chart, kRenegeRtg, g, "Renege out");
    auto* orderedRtg = Add<ORDERED_RTG>(chart, kOrderedRtg, g, "Ordered out");
    auto* elseRtg = Add<ELSE_RTG>(chart, kElseRtg, g, "Else out");
    auto* merge = Add<MERGE_RTG>(chart, kMergeRtg, g, "Merge out");
    auto* alternate = Add<ALTERNATE_RTG>(chart, kAlternateRtg, g, "Alternate out");
    auto* getFree = Add<GET_FREE_RES>(chart, kGetFreeRes, g, "Uses worker");
    auto* orderSig = Add<ORDER_SIG>(chart, kOrderSig, g, "Reorder");
    Add<UNKNOWN_CONN>(chart, kUnknownConn, g, "Undecided");

    const std::uint32_t base = static_cast<std::uint32_t>(g) * kSampleGroupIds;
    // The element type is spelled out because the pointers have different types and a plain braced
    // list could not deduce a common one. All eleven routing kinds are joined here; the loop
    // further down that fills values takes only nine, without merge and alternate.
    for (ROUTE* rtg : std::initializer_list<ROUTE*>{percent, create, attach, detach, conditional, pickup, renege,
                                                    orderedRtg, elseRtg, merge, alternate}) {
        Connect(*rtg, base + kActivity, base + kStorage);
    }
    Connect(*getFree, base + kResource, base + kActivity);
    Connect(*orderSig, base + kStorage, base + kEntity);

    // Kinds without a table keep values of their own, which no exchange may touch.
    merge->moveTime = TIME_UNIT("99", TIME_UNIT::SEC);
    // These values are set before the early return below, so blank and filled charts agree on
    // them. The comparison covers them too, and therefore reports an exchange that overwrites one.
    getFree->quantity = "9";
    orderSig->orderQuantity = "77";

    // The lists get their lengths in both modes because an import writes into existing entries and
    // adds none: rows beyond the schedule or the day's intervals are skipped.
    for (int i = 0; i < 3; ++i) sched->schedule.Add(new SCHED_ITEM);
    // Days 0, 2 and 6 get 1, 2 and 1 intervals and the other days none, which covers the first and
    // last day of the week, a day with several rows and days without a row.
    for (int day : {0, 2, 6}) {
        for (int i = 0; i < (day == 2 ? 2 : 1); ++i) daily->pattern[day].Add(new DAILY_ITEM);
    }
    // A blank chart stops here, with its arrivals not yet joined and the names of fourteen lines
    // emptied, so that an import has to supply both.
    if (!values) {
        // A line's name is exchanged (its key is its id); a node's name is its key.
        for (SYMBOL* line :
             std::initializer_list<SYMBOL*>{cont, periodic, ordered, sched, daily, percent, create, attach, detach,
                                            conditional, pickup, renege, orderedRtg, elseRtg}) {
            // Lines left out of this list, such as merge and orderSig, keep their names: no import
            // would bring them back, and the comparison would then report them.
            line->name.Empty();
        }
        return;
    }

    for (ARRIVAL* arv : std::initializer_list<ARRIVAL*>{cont, periodic, ordered, sched, daily}) {
        Connect(*arv, base + kEntity, base + kActivity);
        // The literal contains a quote that is already doubled and must come back as two, not
        // folded into one. The appended name makes the logic differ from arrival to arrival.
        arv->logic = CString("x = 'it''s'; ") + arv->name;
    }

    // Fields that several kinds share get different values, for example an hourly cost of 17 here
    // and 22 for the resource, so a value that lands in the wrong kind of record is noticed.
    activity->capacity = "7";
    activity->activityTime = TIME_UNIT("Normal(5, 1)", TIME_UNIT::HR);
    activity->inputQueueCap = "12";
    activity->outputQueueCap = "INFINITE";
    activity->beforeActivity = 3;
    activity->afterActivity = 2;
    activity->logic = "Wait 5; IF Cost > 'high' THEN DELETE";
    activity->activityCost = "1.25";
    activity->hourlyCost = "17";
    activity->shiftFile = "C:\\Shifts\\night's.sft";
    activity->interruptActivity = 1;
    activity->subChart = "sub'chart.flo";
    activity->simulateSubChart = 0;

    entity->statistics = -1;
    entity->initialCost = "3.5";
    entity->waitingCost = "0.75";

    resource->quantity = "4";
    resource->availType = 1;
    resource->percentage = "85";
    resource->timeBetween = TIME_UNIT("Exp(30)", TIME_UNIT::HR);
    resource->interruptionTime = TIME_UNIT("45", TIME_UNIT::SEC);
    resource->hourlyCost = "22";
    resource->costPerUse = "2";
    resource->shiftFile = "C:\\Shifts\\worker.sft";
    resource->interruptActivity = 1;

    storage->capacity = "50";
    storage->queueOrder = 2;
    storage->logic = "Inc Stored";

    periodic->repeatEvery = TIME_UNIT("Uniform(3, 5)", TIME_UNIT::SEC);
    periodic->qtyPerArrival = "6";
    periodic->firstTime = TIME_UNIT("30", TIME_UNIT::HR);
    ordered->leadTime = TIME_UNIT("2", TIME_UNIT::HR);
    const char* weeks[] = {"1", "2", "4"};
    // Entry 1 gets week "2", quantity 5 + 1 = 6, weekday 2 * 1 = 2 and 3:45 in the afternoon. The
    // weeks array has one text for each of the three entries added above, so a longer schedule
    // needs a longer array.
    for (std::uint32_t i = 0; i < sched->schedule.GetCount(); ++i) {
        SCHED_ITEM* item = sched->schedule.GetAt(i);
        item->week = weeks[i];
        item->quantity.Format("%u", 5 + i);
        item->weekday = static_cast<std::int32_t>(2 * i);
        item->time = TIME_AMPM(i == 1 ? "3:45" : "9:15", i == 1 ? 1 : 0);
        item->logic.Format("Batch 'lot %u'", i);
    }
    for (int day = 0; day < DAILY_ARV::kDays; ++day) {
        // The quantity encodes day and position: the second interval of day 2 gets 10 * 2 + 1 + 1
        // = 22. The first interval of a day is a morning one and the second an afternoon one, so
        // both half-day flags occur. Days without intervals skip this loop.
        for (std::uint32_t i = 0; i < daily->pattern[day].GetCount(); ++i) {
            DAILY_ITEM* item = daily->pattern[day].GetAt(i);
            item->quantity.Format("%d", 10 * day + static_cast<int>(i) + 1);
            item->from = TIME_AMPM(i == 0 ? "7:30" : "1:00", i == 0 ? 0 : 1);
            item->to = TIME_AMPM(i == 0 ? "11:45" : "4:30", i == 0 ? 0 : 1);
        }
    }

    std::uint32_t n = 0;
    for (ROUTE* rtg : std::initializer_list<ROUTE*>{percent, create, attach, detach, conditional, pickup, renege,
                                                    orderedRtg, elseRtg}) {
        // The count starts at 1, so n % 3 gives percent unit 1, create 2, attach 0 and so on; over
        // nine routings each of the three units occurs three times.
        ++n;
        rtg->moveTime = TIME_UNIT(CString("Move ") + rtg->name, static_cast<std::int32_t>(n % 3));
        rtg->costPerMove.Format("%u", n);
        rtg->logic = CString("Route '") + rtg->name + "'";
    }
    // quantity, newName and beforeAfter are set only on some kinds, but CompareRoute checks them
    // on every routing, so a value written to the wrong kind shows up as well.
    percent->percentage = "35";
    percent->newName = "Painted";
    create->quantity = "3";
    create->beforeAfter = 1;
    create->newName = "Box 'big'";
    attach->quantity = "2";
    attach->attachTo = 0;
    detach->beforeAfter = 1;
    detach->condition = "Weight > 5";
    conditional->condition = "Color = 'red'";
    conditional->newName = "Red one";
    pickup->pickup = 0;
    renege->renegeAfter = TIME_UNIT("5", TIME_UNIT::SEC);
    renege->newName = "Gave up";
}

}  // namespace

// The chart must be empty: a second call would append the two scenarios again and reuse the ids of
// the first. With groups at 0 only the options are filled.
void BuildSampleChart(CHART& chart, bool values, int groups) {
    FillOptions(chart.options, values);
    for (int g = 0; g < groups; ++g) FillGroup(chart, values, g);
}

namespace {

// Compares fields by their text and collects a report line for each mismatch. It keeps a reference
// to the caller's vector, which must outlive it. A type can be compared if it has a Text overload
// or, when it consists of two parts, a Same overload that splits it so that the report tells which
// part differs.
class Differences {
public:
    explicit Differences(std::vector<std::string>& out) : out_(out) {}

    // The match is exact, so "4" and "4.0" differ. The non-template overloads below win for the
    // time types, which have no Text form of their own.
    template <class A, class B>
    void Same(const std::string& where, const char* field, const A& expected, const B& actual) {
        if (Text(expected) != Text(actual)) {
            out_.push_back(where + " " + field + ": expected \"" + Text(expected) + "\", got \"" + Text(actual) + "\"");
        }
    }
    void Same(const std::string& where, const char* field, const TIME_UNIT& expected, const TIME_UNIT& actual) {
        Same(where, field, expected.value, actual.value);
        // The temporary string lives until the end of the full expression, so its c_str() stays
        // valid throughout the call.
        Same(where, (std::string(field) + " unit").c_str(), expected.unit, actual.unit);
    }
    void Same(const std::string& where, const char* field, const RUN_TIME& expected, const RUN_TIME& actual) {
        Same(where, field, expected.value, actual.value);
        Same(where, (std::string(field) + " unit").c_str(), expected.unit, actual.unit);
    }
    void Same(const std::string& where, const char* field, const TIME_AMPM& expected, const TIME_AMPM& actual) {
        Same(where, field, expected.text, actual.text);
        Same(where, (std::string(field) + " afternoon").c_str(), expected.afternoon, actual.afternoon);
    }

private:
    static std::string Text(const CString& text) { return text.str(); }
    // Null counts as an empty text, because constructing a std::string from a null pointer is
    // undefined.
    static std::string Text(const char* text) { return text ? text : ""; }
    static std::string Text(std::int32_t number) { return std::to_string(number); }
    static std::string Text(std::uint32_t number) { return std::to_string(number); }

    std::vector<std::string>& out_;
};

// Gives, for example, "symbol 4 (Bin)". The buffer only has to hold the word and a 32-bit id of at
// most ten digits; the name, whose length is open, is appended outside it.
std::string Where(const SYMBOL& symbol) {
    char text[64];
    std::snprintf(text, sizeof text, "symbol %u", symbol.GetId());
    return std::string(text) + " (" + symbol.name.str() + ")";
}

// Both option sets must hold two external files, since entries 0 and 1 are read without a look at
// the count. Scenarios and their values are counted first and then compared only as far as both
// lists reach, so a missing one yields a count line and no access past the end.
void CompareOptions(Differences& d, const GENERAL_OPTIONS& e, const GENERAL_OPTIONS& a) {
    const std::string where = "options";
    d.Same(where, "run length", e.runLength, a.runLength);
    d.Same(where, "warm-up length", e.warmupLength, a.warmupLength);
    d.Same(where, "replications", e.replications, a.replications);
    d.Same(where, "time unit", e.timeUnit, a.timeUnit);
    d.Same(where, "show animation", e.showAnimation, a.showAnimation);
    d.Same(where, "show scoreboard", e.showScoreboard, a.showScoreboard);
    d.Same(where, "scoreboard unit", e.scoreboardUnit, a.scoreboardUnit);
    d.Same(where, "disable subprocesses", e.disableSubprocesses, a.disableSubprocesses);
    for (std::uint32_t i = 0; i < 2; ++i) {
        const EXT_FILE* ef = e.extFiles.GetAt(i);
        const EXT_FILE* af = a.extFiles.GetAt(i);
        const std::string at = "external file " + std::to_string(i);
        d.Same(at, "kind", ef->kind, af->kind);
        d.Same(at, "file name", ef->fileName, af->fileName);
        d.Same(at, "interrupt", ef->interrupt, af->interrupt);
    }
    d.Same(where, "scenario count", e.scenarios.GetCount(), a.scenarios.GetCount());
    for (std::uint32_t s = 0; s < e.scenarios.GetCount() && s < a.scenarios.GetCount(); ++s) {
        const SCEN_ITEM* es = e.scenarios.GetAt(s);
        const SCEN_ITEM* as = a.scenarios.GetAt(s);
        // The place is named after the expected scenario, so a scenario that came back under
        // another name is still reported under the one to look for.
        const std::string at = "scenario " + es->name.str();
        d.Same(at, "name", es->name, as->name);
        d.Same(at, "disabled", es->disabled, as->disabled);
        d.Same(at, "value count", es->values.GetCount(), as->values.GetCount());
        for (std::uint32_t v = 0; v < es->values.GetCount() && v < as->values.GetCount(); ++v) {
            const SCEN_VALUE* ev = es->values.GetAt(v);
            const SCEN_VALUE* av = as->values.GetAt(v);
            const std::string vat = at + " value " + std::to_string(v);
            d.Same(vat, "parameter", ev->paramName, av->paramName);
            d.Same(vat, "value", ev->value, av->value);
            d.Same(vat, "default", ev->defaultValue, av->defaultValue);
        }
    }
}

// Checks the fields that all routings share, then those of the kind at hand. The casts of the
// actual routing are used without a null check, which holds only because ExchangedDifferences has
// already skipped pairs of different types; the same goes for CompareArrival and CompareNode.
void CompareRoute(Differences& d, const std::string& w, ROUTE& e, ROUTE& a) {
    d.Same(w, "move time", e.moveTime, a.moveTime);
    d.Same(w, "cost per move", e.costPerMove, a.costPerMove);
    d.Same(w, "quantity", e.quantity, a.quantity);
    d.Same(w, "new name", e.newName, a.newName);
    d.Same(w, "before/after", e.beforeAfter, a.beforeAfter);
    if (e.AsPercentRtg()) d.Same(w, "percentage", e.AsPercentRtg()->percentage, a.AsPercentRtg()->percentage);
    if (e.AsAttachRtg()) d.Same(w, "attach to", e.AsAttachRtg()->attachTo, a.AsAttachRtg()->attachTo);
    if (e.AsDetachRtg()) d.Same(w, "condition", e.AsDetachRtg()->condition, a.AsDetachRtg()->condition);
    if (e.AsConditionalRtg()) {
        d.Same(w, "condition", e.AsConditionalRtg()->condition, a.AsConditionalRtg()->condition);
    }
    if (e.AsPickupRtg()) d.Same(w, "pickup", e.AsPickupRtg()->pickup, a.AsPickupRtg()->pickup);
    if (e.AsRenegeRtg()) d.Same(w, "renege after", e.AsRenegeRtg()->renegeAfter, a.AsRenegeRtg()->renegeAfter);
}

// A CONT_ARV matches no branch here, because its ends, name and logic are compared by the caller.
void CompareArrival(Differences& d, const std::string& w, ARRIVAL& e, ARRIVAL& a) {
    if (e.AsPeriodicArv()) {
        PERIODIC_ARV& ep = *e.AsPeriodicArv();
        PERIODIC_ARV& ap = *a.AsPeriodicArv();
        d.Same(w, "repeat every", ep.repeatEvery, ap.repeatEvery);
        d.Same(w, "quantity per arrival", ep.qtyPerArrival, ap.qtyPerArrival);
        d.Same(w, "first time", ep.firstTime, ap.firstTime);
    }
    if (e.AsOrderedArv()) d.Same(w, "lead time", e.AsOrderedArv()->leadTime, a.AsOrderedArv()->leadTime);
    if (e.AsSchedArv()) {
        const auto& es = e.AsSchedArv()->schedule;
        const auto& as = a.AsSchedArv()->schedule;
        d.Same(w, "schedule length", es.GetCount(), as.GetCount());
        for (std::uint32_t i = 0; i < es.GetCount() && i < as.GetCount(); ++i) {
            const std::string at = w + " entry " + std::to_string(i);
            d.Same(at, "quantity", es.GetAt(i)->quantity, as.GetAt(i)->quantity);
            d.Same(at, "week", es.GetAt(i)->week, as.GetAt(i)->week);
            d.Same(at, "time", es.GetAt(i)->time, as.GetAt(i)->time);
            d.Same(at, "weekday", es.GetAt(i)->weekday, as.GetAt(i)->weekday);
            d.Same(at, "logic", es.GetAt(i)->logic, as.GetAt(i)->logic);
        }
    }
    if (e.AsDailyArv()) {
        // The days are compared separately, so an interval that moved from one day to another
        // gives a count line for both days.
        for (int day = 0; day < DAILY_ARV::kDays; ++day) {
            const auto& ed = e.AsDailyArv()->pattern[day];
            const auto& ad = a.AsDailyArv()->pattern[day];
            const std::string at = w + " day " + std::to_string(day);
            d.Same(at, "intervals", ed.GetCount(), ad.GetCount());
            for (std::uint32_t i = 0; i < ed.GetCount() && i < ad.GetCount(); ++i) {
                const std::string it = at + " interval " + std::to_string(i);
                d.Same(it, "quantity", ed.GetAt(i)->quantity, ad.GetAt(i)->quantity);
                d.Same(it, "start", ed.GetAt(i)->from, ad.GetAt(i)->from);
                d.Same(it, "end", ed.GetAt(i)->to, ad.GetAt(i)->to);
            }
        }
    }
}

// Logic is absent here because the caller compares it for every symbol. A LINK_NODE matches no
// branch and is covered by the caller's checks alone.
void CompareNode(Differences& d, const std::string& w, SYMBOL& e, SYMBOL& a) {
    if (ACTIVITY_NODE* ea = e.AsActivityNode()) {
        ACTIVITY_NODE* aa = a.AsActivityNode();
        d.Same(w, "capacity", ea->capacity, aa->capacity);
        d.Same(w, "activity time", ea->activityTime, aa->activityTime);
        d.Same(w, "input queue capacity", ea->inputQueueCap, aa->inputQueueCap);
        d.Same(w, "output queue capacity", ea->outputQueueCap, aa->outputQueueCap);
        d.Same(w, "before activity", ea->beforeActivity, aa->beforeActivity);
        d.Same(w, "after activity", ea->afterActivity, aa->afterActivity);
        d.Same(w, "activity cost", ea->activityCost, aa->activityCost);
        d.Same(w, "hourly cost", ea->hourlyCost, aa->hourlyCost);
        d.Same(w, "shift file", ea->shiftFile, aa->shiftFile);
        d.Same(w, "interrupt activity", ea->interruptActivity, aa->interruptActivity);
        d.Same(w, "sub-chart", ea->subChart, aa->subChart);
        d.Same(w, "simulate sub-chart", ea->simulateSubChart, aa->simulateSubChart);
    }
    if (ENTITY_NODE* ee = e.AsEntityNode()) {
        ENTITY_NODE* ae = a.AsEntityNode();
        d.Same(w, "statistics", ee->statistics, ae->statistics);
        d.Same(w, "initial cost", ee->initialCost, ae->initialCost);
        d.Same(w, "waiting cost", ee->waitingCost, ae->waitingCost);
    }
    if (RESOURCE_NODE* er = e.AsResourceNode()) {
        RESOURCE_NODE* ar = a.AsResourceNode();
        d.Same(w, "quantity", er->quantity, ar->quantity);
        d.Same(w, "availability type", er->availType, ar->availType);
        d.Same(w, "percentage", er->percentage, ar->percentage);
        d.Same(w, "time between", er->timeBetween, ar->timeBetween);
        d.Same(w, "interruption time", er->interruptionTime, ar->interruptionTime);
        d.Same(w, "hourly cost", er->hourlyCost, ar->hourlyCost);
        d.Same(w, "cost per use", er->costPerUse, ar->costPerUse);
        d.Same(w, "shift file", er->shiftFile, ar->shiftFile);
        d.Same(w, "interrupt activity", er->interruptActivity, ar->interruptActivity);
    }
    if (STORAGE_NODE* es = e.AsStorageNode()) {
        STORAGE_NODE* as = a.AsStorageNode();
        d.Same(w, "capacity", es->capacity, as->capacity);
        d.Same(w, "queue order", es->queueOrder, as->queueOrder);
    }
}

}  // namespace

// Pairs symbols by position and not by id, so one missing from the middle shifts all later pairs,
// and each of those reports differing ids. Symbols past the end of the shorter chart appear only
// through the count line.
std::vector<std::string> ExchangedDifferences(const CHART& expected, const CHART& actual) {
    std::vector<std::string> out;
    Differences d(out);
    CompareOptions(d, expected.options, actual.options);
    d.Same("chart", "symbol count", expected.GetSymbolCount(), actual.GetSymbolCount());
    for (std::uint32_t i = 0; i < expected.GetSymbolCount() && i < actual.GetSymbolCount(); ++i) {
        SYMBOL& e = *expected.GetSymbol(i);
        SYMBOL& a = *actual.GetSymbol(i);
        const std::string w = Where(e);
        d.Same(w, "id", e.GetId(), a.GetId());
        d.Same(w, "type", static_cast<std::int32_t>(e.GetType()), static_cast<std::int32_t>(a.GetType()));
        // The casts below are chosen by the expected symbol's type and would give null on an
        // actual symbol of another type.
        if (e.GetType() != a.GetType()) continue;
        d.Same(w, "name", e.name, a.name);
        d.Same(w, "logic", e.logic, a.logic);
        std::string links;
        // The ids are joined in list order, so a node that lists the same lines in another order
        // counts as different.
        for (std::uint32_t l = 0; l < e.links.GetCount(); ++l) links += std::to_string(e.links.GetAt(l)) + " ";
        std::string actualLinks;
        for (std::uint32_t l = 0; l < a.links.GetCount(); ++l) actualLinks += std::to_string(a.links.GetAt(l)) + " ";
        d.Same(w, "lines", links.c_str(), actualLinks.c_str());
        if (CONN* ec = e.AsConn()) {
            d.Same(w, "source", ec->sourceId, a.AsConn()->sourceId);
            d.Same(w, "destination", ec->destId, a.AsConn()->destId);
        }
        if (e.AsRoute()) CompareRoute(d, w, *e.AsRoute(), *a.AsRoute());
        if (e.AsArrival()) CompareArrival(d, w, *e.AsArrival(), *a.AsArrival());
        if (e.AsNode()) CompareNode(d, w, e, a);
        if (e.AsResourceConn()) d.Same(w, "quantity", e.AsResourceConn()->quantity, a.AsResourceConn()->quantity);
        if (e.AsOrderSig()) d.Same(w, "order quantity", e.AsOrderSig()->orderQuantity, a.AsOrderSig()->orderQuantity);
    }
    return out;
}

}  // namespace tv::testing
