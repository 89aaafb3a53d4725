// The exchange records of every kind, column by column, both ways: what the record carries for
// a chart object with its section set and clear, and what it writes back into the object.
#include "exchange/sinfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/export_filter.h"
#include "exchange/node_infos.h"
#include "exchange/routing_infos.h"
#include "exchange/testing/sample_chart.h"
#include "platform/testing/recording_services.h"

namespace {

namespace sample = tv::testing::sample;

// The whole text must be one plain decimal number before anything changes, so a leading blank, a
// unit behind the number, a second point, a comma or a hexadecimal form leaves it alone. The
// fraction is cut toward zero and not rounded: 2.7 gives 2 and -3.9 gives -3, while -0.5 gives 0
// without a sign. The range limit applies to the value after the cut, so 2147483647.9 still
// becomes 2147483647, but 2147483648.0 is left as it was.
TEST(NormalizeIntegerText, CutsDecimalNumbersToWholeOnesAndLeavesTheRest) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"10.0", "10"}, {"2.7", "2"}, {"-3.9", "-3"}, {"+4.5", "4"}, {"-0.5", "0"}, {".5", "0"}, {"7.", "7"},
        {"1.5e3", "1500"}, {"2147483647.9", "2147483647"}, {"-2147483648.5", "-2147483648"},
        // Beyond the integer range a number stays as it was, as a text that is no number does.
        {"2147483648.0", "2147483648.0"}, {"-2147483649.0", "-2147483649.0"}, {"1.0e30", "1.0e30"},
        {"1.0e999", "1.0e999"},
        {"5", "5"}, {"N.A", "N.A"}, {"", ""}, {".", "."}, {"3.5 units", "3.5 units"}, {" 3.5", " 3.5"},
        {"3..5", "3..5"}, {"1.2.3", "1.2.3"}, {"0x1.8p1", "0x1.8p1"}, {"inf.", "inf."}, {"1.5e", "1.5e"},
        {"--1.5", "--1.5"}, {"1,5", "1,5"},
    };
    for (const auto& c : cases) {
        // The function edits its argument in place, so each case works on its own CString.
        CString text = c.text;
        NormalizeIntegerText(text);
        // The quotes in the message make an empty text or a leading blank visible when a case
        // fails.
        EXPECT_STREQ(text, c.result) << "'" << c.text << "'";
    }
}

TEST(TSInfoException, ReportsInTheProgramsBoxWithItsCaption) {
    RecordingServices services;
    // Puts the recorder in place of the program's services for this scope, so report() leaves an
    // entry in services.boxes that can be read back. It is declared after the recorder and is
    // therefore destroyed before it.
    tv::ScopedSeam<AppServices> installed(services);
    TSInfoException("No Options to update!").report();
    // ASSERT ends the test when no box was recorded, because boxes[0] is read next.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_FALSE(services.boxes[0].host);
    EXPECT_EQ(services.boxes[0].text, "No Options to update!");
    EXPECT_EQ(services.boxes[0].caption, "Exception");
    EXPECT_EQ(services.boxes[0].flags, tv::mb::kOk | tv::mb::kIconExclamation);
}

// A chart with one object of every kind, found by id.
struct Fx {
    // The chart member is constructed with its path before this body runs, so the builder receives
    // a finished chart. The tests make a new Fx for every check, which keeps one row's changes
    // away from the next.
    Fx() { tv::testing::BuildSampleChart(chart, true); }
    template <class T>
    T* Sym(std::uint32_t id) {
        // The id and the class asked for have to agree: dynamic_cast gives null for an object of
        // another class, and the table rows use the pointer without testing it.
        return dynamic_cast<T*>(chart.FindSymbol(id));
    }
    GENERAL_OPTIONS& options() { return chart.options; }
    // The accessors look their symbol up on every call and keep no pointer, so a row can name an
    // object without knowing which Fx it will run on.
    ACTIVITY_NODE* activity() { return Sym<ACTIVITY_NODE>(sample::kActivity); }
    ENTITY_NODE* entity() { return Sym<ENTITY_NODE>(sample::kEntity); }
    RESOURCE_NODE* resource() { return Sym<RESOURCE_NODE>(sample::kResource); }
    STORAGE_NODE* storage() { return Sym<STORAGE_NODE>(sample::kStorage); }

    CHART chart{"C:\\Charts\\plant"};
};

// Turns whole numbers into text, because the table compares all columns as text. The 64-bit
// parameter takes signed codes such as the -1 of the MAX statistics as well as unsigned symbol ids
// without changing their value.
CString Number(std::int64_t n) {
    CString text;
    text.Format("%lld", static_cast<long long>(n));
    return text;
}

// Reads and writes one member of a record as text. The accessors take the base class SInfo, which
// lets columns of all record classes sit in one table; the cast to the real class is inside the
// lambdas.
struct Field {
    std::function<CString(SInfo&)> get;
    std::function<void(SInfo&, const CString&)> set;
};
// The same pair for the chart side. It takes the Fx and not an object pointer, because the table
// is built before the chart that a row will be applied to exists.
struct ChartField {
    std::function<CString(Fx&)> get;
    std::function<void(Fx&, const CString&)> set;
};

// The static_cast is not checked at run time, so Rec must be the class that Kinds() makes for the
// row's kind, or a base of it. Columns shared by all arrivals or routings go through the base, as
// SArrivalInfo does for the PeriodicArv rows.
#define REC_TEXT(Rec, member)                                                    \
    Field{[](SInfo& r) { return CString(static_cast<Rec&>(r).member); },        \
          [](SInfo& r, const CString& v) { static_cast<Rec&>(r).member = v; }}
// For records' whole-number members. The text goes through atoi, so "999" is stored as 999 and a
// text without a leading number would be stored as 0.
#define REC_INT(Rec, member)                                                    \
    Field{[](SInfo& r) { return Number(static_cast<Rec&>(r).member); },         \
          [](SInfo& r, const CString& v) { static_cast<Rec&>(r).member = std::atoi(v); }}
// The expression is pasted into both lambdas and evaluated at each call, so it has to be
// assignable and has to reach the chart through the name f. Nothing is looked up while the table
// is being built.
#define CH_TEXT(expr) ChartField{[](Fx& f) { return CString(expr); }, [](Fx& f, const CString& v) { expr = v; }}
// The chart keeps choices such as units and orders as number codes, so the chart side of such a
// row is a digit while the record side is a word. For an activity time, code 2 stands beside the
// record text "hr".
#define CH_INT(expr) ChartField{[](Fx& f) { return Number(expr); }, [](Fx& f, const CString& v) { expr = std::atoi(v); }}

// A line's end as the name of its symbol; set by the line's end operations.
ChartField EndOf(std::uint32_t lineId, bool start) {
    // The lambdas capture the line's id and the choice of end by value, since they live on in the
    // table after this function has returned. The line itself is looked up again at every call, in
    // the chart of the Fx passed in.
    return ChartField{[=](Fx& f) {
                          CONN* line = f.chart.FindSymbol(lineId)->AsConn();
                          return tv::exchange::EndName(*line, start ? line->sourceId : line->destId);
                      },
                      [=](Fx& f, const CString& v) {
                          CONN* line = f.chart.FindSymbol(lineId)->AsConn();
                          // The old end is dropped first in every case. An empty name then stops
                          // on the next line and leaves the end free, which is how the rows with
                          // "" get a line without a source or destination.
                          start ? line->ClearSource() : line->ClearDest();
                          if (v.IsEmpty()) return;
                          // The name must belong to a symbol of the sample chart, such as Paint,
                          // Bin or Worker, because the result is used directly. Ends are stored as
                          // signed ids, hence the cast.
                          const auto id = static_cast<std::int32_t>(f.chart.FindByName(v)->GetId());
                          start ? line->SetSource(id) : line->SetDest(id);
                      }};
}
ChartField TypeOf(std::uint32_t id) {
    // The setter does nothing because the type belongs to the object's class. Rows using it
    // therefore pass null as chartValue and expect the sample's own type, both on export and after
    // an import.
    return ChartField{[=](Fx& f) { return Number(f.chart.FindSymbol(id)->GetType()); }, [](Fx&, const CString&) {}};
}
ChartField IdOf(std::uint32_t id) {
    // The id is a key and is not changed by a row, so this setter is empty too; the import check
    // uses the getter to show that the object still has its id.
    return ChartField{[=](Fx& f) { return Number(f.chart.FindSymbol(id)->GetId()); }, [](Fx&, const CString&) {}};
}

using Maker = std::function<std::unique_ptr<SInfo>(Fx&, const ExportFilter&)>;

// Pairs a record class with the chart class it is built from and returns a maker for it. The id is
// fixed when the table is built, but the symbol is found only when the maker runs, in the Fx it is
// given. The record receives the symbol's and the filter's address, and the callers keep both
// alive for as long as they use the record.
template <class Rec, class Sym>
Maker SymbolRecord(std::uint32_t id) {
    return [=](Fx& f, const ExportFilter& filter) { return std::make_unique<Rec>(f.Sym<Sym>(id), &filter); };
}

// Maps the kind names used in the rows to the makers of their records. The map is built once, on
// the first call, and can be shared because the makers hold no chart of their own. Options,
// external files, scenarios and their values have lambdas of their own, since they live in the
// chart's options and have no symbol id. Callers look names up with at(), so a misspelled kind
// throws instead of adding an empty maker.
const std::map<std::string, Maker>& Kinds() {
    static const std::map<std::string, Maker> kinds = {
        {"Options", [](Fx& f, const ExportFilter& x) { return std::make_unique<SOptionsInfo>(&f.chart.options, &x); }},
        {"ExternalFile",
         [](Fx& f, const ExportFilter& x) { return std::make_unique<SExternalFilesInfo>(f.chart.options.extFiles.GetAt(0), &x); }},
        {"Scenario",
         [](Fx& f, const ExportFilter& x) { return std::make_unique<SScenariosInfo>(f.chart.options.scenarios.GetAt(0), &x); }},
        {"ScenParam",
         [](Fx& f, const ExportFilter& x) {
             // The record needs the scenario's name beside the value entry, so it is passed
             // separately. That name is a key of the row: it goes out, but the ScenarioName row
             // expects it not to be written back.
             SCEN_ITEM* scenario = f.chart.options.scenarios.GetAt(0);
             return std::make_unique<SScenParamInfo>(scenario->name, scenario->values.GetAt(0), &x);
         }},
        {"Activity", SymbolRecord<SActivityInfo, ACTIVITY_NODE>(sample::kActivity)},
        {"Entity", SymbolRecord<SEntityInfo, ENTITY_NODE>(sample::kEntity)},
        {"Resource", SymbolRecord<SResourceInfo, RESOURCE_NODE>(sample::kResource)},
        {"Storage", SymbolRecord<SStorageInfo, STORAGE_NODE>(sample::kStorage)},
        {"ContArv", SymbolRecord<SContArvInfo, CONT_ARV>(sample::kContArv)},
        {"PeriodicArv", SymbolRecord<SPeriodicArvInfo, PERIODIC_ARV>(sample::kPeriodicArv)},
        {"OrderedArv", SymbolRecord<SOrderedArvInfo, ORDERED_ARV>(sample::kOrderedArv)},
        {"SchedArv", SymbolRecord<SSchedArvInfo, SCHED_ARV>(sample::kSchedArv)},
        {"DailyArv", SymbolRecord<SDailyArvInfo, DAILY_ARV>(sample::kDailyArv)},
        {"PercentRtg", SymbolRecord<SPercentageRtgInfo, PERCENT_RTG>(sample::kPercentRtg)},
        {"CreateRtg", SymbolRecord<SCreateRtgInfo, CREATE_RTG>(sample::kCreateRtg)},
        {"AttachRtg", SymbolRecord<SAttachRtgInfo, ATTACH_RTG>(sample::kAttachRtg)},
        {"DetachRtg", SymbolRecord<SDetachRtgInfo, DETACH_RTG>(sample::kDetachRtg)},
        {"ConditionalRtg", SymbolRecord<SConditionalRtgInfo, CONDITIONAL_RTG>(sample::kConditionalRtg)},
        {"PickupRtg", SymbolRecord<SPickupRtgInfo, PICKUP_RTG>(sample::kPickupRtg)},
        {"RenegeRtg", SymbolRecord<SRenegeRtgInfo, RENEGE_RTG>(sample::kRenegeRtg)},
        {"OrderedRtg", SymbolRecord<SOrderedRtgInfo, ORDERED_RTG>(sample::kOrderedRtg)},
        {"ElseRtg", SymbolRecord<SElseRtgInfo, ELSE_RTG>(sample::kElseRtg)},
    };
    return kinds;
}

// Both markers are negative, so the import test can tell a real section flag from a marker with a
// plain >= 0. Code that turns a row's flag into an ExportFilter::Flag has to rule the markers out
// first.
constexpr int kAlways = -1;  // the column is carried whatever the flags
constexpr int kNever = -2;   // the column is never written back

// One row describes one column with one set of values, and serves the export and the import test
// alike. A column appears in several rows when more than one code or text matters: the Statistics
// column has five, which cover all four named codes and one unknown code, and on the way back also
// the spelling in other cases.
struct Row {
    // Must be a key of the map in Kinds(), and field must suit the record class made for that key.
    const char* kind;
    // Used only in failure messages; the member that is really tested is chosen by field.
    const char* column;
    // The two flags differ where a column goes out freely but comes back under a condition. The
    // ends of an arrival have kAlways here and ArrivalGeneral for the import, while the ends of a
    // routing have kAlways here and kNever there.
    int exportFlag;  // the section flag that gates the column on export
    int importFlag;  // ... and on import
    // Not always empty: whole-number members and the entity costs start as "0". It is not compared
    // for kAlways rows, because those have no section that could be clear.
    const char* initial;  // the record's text with its section clear
    Field field;
    ChartField chart;
    // Applied by the export test only; the import test starts from the value the sample chart has.
    const char* chartValue;  // put into the chart object before the export; null: as the sample has it
    const char* exported;    // what the record then carries
    // Put straight into the record's member, so no reading of a file and no cutting of decimals
    // takes place before the value is written back.
    const char* imported;    // a text read back
    // Differs from imported where the chart holds a code: "Day" for the run length unit is
    // expected to become "2". For a kNever row it is not compared at all, since the import test
    // then asks for the object's earlier value.
    const char* expected;    // the chart field after the import
};

using F = ExportFilter;
// A short name keeps the rows readable; it is undefined again right after the table, so it cannot
// replace an A in the code that follows.
#define A kAlways

// Builds the table of columns, grouped by kind. Codes for the same word differ between groups: a
// run length counts min, hr, day as 0, 1, 2, an activity time counts sec, min, hr as 0, 1, 2, and
// the report unit counts seconds, minutes, hours, days from 0 to 3. A change to one group's codes
// must therefore not be carried over to the others.
std::vector<Row> Rows() {
    // Short names for the two lines used most. Other expressions name the same lines by number, 10
    // for the continuous arrival and 20 for the percentage routing, so the ids in the sample chart
    // and the numbers in this table have to change together.
    const std::uint32_t cont = sample::kContArv, percent = sample::kPercentRtg;
    // The rows fix three habits of the coded columns. A code without a word goes out as an empty
    // text, as BeforeActivity 7 does. Words are read back in any case, so "UNBATCH" gives 2. An
    // unknown word is no error but ends in a fixed code that depends on the column: "x" leaves 0
    // for the resource's interruption time unit, 1 for the periodic arrival's repeat unit and 2
    // for the routing's move time unit.
    return {
        // Run options, external files, scenarios and their values: no sections. The sample's
        // first external file is the default activity shift file (kind 1).
        {"Options", "RunLen", A, A, "", REC_TEXT(SOptionsInfo, runLen), CH_TEXT(f.options().runLength.value), "12", "12", "34.5", "34.5"},
        {"Options", "RunLenUnit", A, A, "", REC_TEXT(SOptionsInfo, runLenUnit), CH_INT(f.options().runLength.unit), "2", "day", "Day", "2"},
        {"Options", "RunLenUnit", A, A, "", REC_TEXT(SOptionsInfo, runLenUnit), CH_INT(f.options().runLength.unit), "1", "hr", "weeks", "0"},
        {"Options", "RunLenUnit", A, A, "", REC_TEXT(SOptionsInfo, runLenUnit), CH_INT(f.options().runLength.unit), "5", "", "", "0"},
        {"Options", "WarmupLen", A, A, "", REC_TEXT(SOptionsInfo, warmupLen), CH_TEXT(f.options().warmupLength.value), "3", "3", "4", "4"},
        {"Options", "WarmupLenUnit", A, A, "", REC_TEXT(SOptionsInfo, warmupLenUnit), CH_INT(f.options().warmupLength.unit), "0", "min", "HR", "1"},
        {"Options", "Replications", A, A, "", REC_INT(SOptionsInfo, replications), CH_INT(f.options().replications), "3", "3", "9", "9"},
        {"Options", "ReportTimeUnit", A, A, "", REC_TEXT(SOptionsInfo, reportTimeUnit), CH_INT(f.options().timeUnit), "0", "seconds", "Days", "3"},
        {"Options", "ReportTimeUnit", A, A, "", REC_TEXT(SOptionsInfo, reportTimeUnit), CH_INT(f.options().timeUnit), "2", "hours", "fortnights", "1"},
        {"Options", "ReportTimeUnit", A, A, "", REC_TEXT(SOptionsInfo, reportTimeUnit), CH_INT(f.options().timeUnit), "1", "minutes", "SECONDS", "0"},
        {"Options", "ShowAnimation", A, A, "", REC_INT(SOptionsInfo, showAnimation), CH_INT(f.options().showAnimation), "1", "1", "0", "0"},
        {"Options", "ShowScoreboard", A, A, "", REC_INT(SOptionsInfo, showScoreboard), CH_INT(f.options().showScoreboard), "1", "1", "0", "0"},
        {"Options", "ScoreboardTimeUnit", A, A, "", REC_TEXT(SOptionsInfo, scoreboardTimeUnit), CH_INT(f.options().scoreboardUnit), "1", "hr", "day", "2"},
        {"Options", "ScoreboardTimeUnit", A, A, "", REC_TEXT(SOptionsInfo, scoreboardTimeUnit), CH_INT(f.options().scoreboardUnit), "0", "min", "x", "0"},
        {"Options", "DisableSubprocesses", A, A, "", REC_INT(SOptionsInfo, disableSubprocesses), CH_INT(f.options().disableSubprocesses), "0", "0", "1", "1"},
        {"ExternalFile", "FileType", A, A, "", REC_TEXT(SExternalFilesInfo, fileType), CH_INT(f.options().extFiles.GetAt(0)->kind), "2", "DefResShift", "defactshift", "1"},
        {"ExternalFile", "FileType", A, A, "", REC_TEXT(SExternalFilesInfo, fileType), CH_INT(f.options().extFiles.GetAt(0)->kind), "0", "Arrival", "Elsewhere", "1"},
        {"ExternalFile", "FileType", A, A, "", REC_TEXT(SExternalFilesInfo, fileType), CH_INT(f.options().extFiles.GetAt(0)->kind), "9", "", "", "1"},
        {"ExternalFile", "FileName", A, A, "", REC_TEXT(SExternalFilesInfo, fileName), CH_TEXT(f.options().extFiles.GetAt(0)->fileName), "a.txt", "a.txt", "b.txt", "b.txt"},
        {"ExternalFile", "Interrupt", A, A, "", REC_INT(SExternalFilesInfo, interrupt), CH_INT(f.options().extFiles.GetAt(0)->interrupt), "0", "0", "1", "1"},
        {"Scenario", "Name", A, A, "", REC_TEXT(SScenariosInfo, name), CH_TEXT(f.options().scenarios.GetAt(0)->name), "Base", "Base", "Other", "Other"},
        {"Scenario", "Disabled", A, A, "", REC_INT(SScenariosInfo, disabled), CH_INT(f.options().scenarios.GetAt(0)->disabled), "1", "1", "0", "0"},
        {"ScenParam", "ScenarioName", A, kNever, "", REC_TEXT(SScenParamInfo, scenarioName), CH_TEXT(f.options().scenarios.GetAt(0)->name), "Base", "Base", "Other", "Base"},
        {"ScenParam", "ParamName", A, A, "", REC_TEXT(SScenParamInfo, paramName), CH_TEXT(f.options().scenarios.GetAt(0)->values.GetAt(0)->paramName), "P", "P", "Q", "Q"},
        {"ScenParam", "ParamValue", A, A, "", REC_TEXT(SScenParamInfo, paramValue), CH_TEXT(f.options().scenarios.GetAt(0)->values.GetAt(0)->value), "5", "5", "6", "6"},
        {"ScenParam", "DefaultValue", A, A, "", REC_TEXT(SScenParamInfo, defaultValue), CH_TEXT(f.options().scenarios.GetAt(0)->values.GetAt(0)->defaultValue), "1", "1", "2", "2"},

        // Activity.
        {"Activity", "Name", F::ActivityGeneral, F::ActivityGeneral, "", REC_TEXT(SActivityInfo, name), CH_TEXT(f.activity()->name), "Mill", "Mill", "Lathe", "Lathe"},
        {"Activity", "Capacity", F::ActivityGeneral, F::ActivityGeneral, "", REC_TEXT(SActivityInfo, capacity), CH_TEXT(f.activity()->capacity), "3", "3", "4", "4"},
        {"Activity", "ActivityTime", F::ActivityGeneral, F::ActivityGeneral, "", REC_TEXT(SActivityInfo, activityTime), CH_TEXT(f.activity()->activityTime.value), "N(5,1)", "N(5,1)", "6", "6"},
        {"Activity", "TimeUnits", F::ActivityGeneral, F::ActivityGeneral, "", REC_TEXT(SActivityInfo, timeUnits), CH_INT(f.activity()->activityTime.unit), "2", "hr", "sec", "0"},
        {"Activity", "TimeUnits", F::ActivityGeneral, F::ActivityGeneral, "", REC_TEXT(SActivityInfo, timeUnits), CH_INT(f.activity()->activityTime.unit), "0", "sec", "minutes", "1"},
        {"Activity", "TimeUnits", F::ActivityGeneral, F::ActivityGeneral, "", REC_TEXT(SActivityInfo, timeUnits), CH_INT(f.activity()->activityTime.unit), "1", "min", "HR", "2"},
        {"Activity", "InputQueueCap", F::ActivityGeneral, F::ActivityGeneral, "", REC_TEXT(SActivityInfo, inputQueueCap), CH_TEXT(f.activity()->inputQueueCap), "99", "99", "8", "8"},
        {"Activity", "OutputQueueCap", F::ActivityGeneral, F::ActivityGeneral, "", REC_TEXT(SActivityInfo, outputQueueCap), CH_TEXT(f.activity()->outputQueueCap), "1", "1", "2", "2"},
        {"Activity", "BeforeActivity", F::ActivityBatching, F::ActivityBatching, "", REC_TEXT(SActivityInfo, beforeActivity), CH_INT(f.activity()->beforeActivity), "3", "Rebatch", "rebatch", "3"},
        {"Activity", "BeforeActivity", F::ActivityBatching, F::ActivityBatching, "", REC_TEXT(SActivityInfo, beforeActivity), CH_INT(f.activity()->beforeActivity), "1", "Batch", "Split", "0"},
        {"Activity", "BeforeActivity", F::ActivityBatching, F::ActivityBatching, "", REC_TEXT(SActivityInfo, beforeActivity), CH_INT(f.activity()->beforeActivity), "7", "", "UNBATCH", "2"},
        {"Activity", "AfterActivity", F::ActivityBatching, F::ActivityBatching, "", REC_TEXT(SActivityInfo, afterActivity), CH_INT(f.activity()->afterActivity), "2", "Unbatch", "batch", "1"},
        {"Activity", "AfterActivity", F::ActivityBatching, F::ActivityBatching, "", REC_TEXT(SActivityInfo, afterActivity), CH_INT(f.activity()->afterActivity), "0", "None", "", "0"},
        {"Activity", "ActionLogic", F::ActivityActionLogic, F::ActivityActionLogic, "", REC_TEXT(SActivityInfo, actionLogic), CH_TEXT(f.activity()->logic), "Wait 1", "Wait 1", "Wait 2", "Wait 2"},
        {"Activity", "ActivityCost", F::ActivityCost, F::ActivityCost, "", REC_TEXT(SActivityInfo, activityCost), CH_TEXT(f.activity()->activityCost), "5", "5", "6", "6"},
        {"Activity", "HourlyCost", F::ActivityCost, F::ActivityCost, "", REC_TEXT(SActivityInfo, hourlyCost), CH_TEXT(f.activity()->hourlyCost), "7", "7", "8", "8"},
        {"Activity", "ShiftFile", F::ActivityShift, F::ActivityShift, "", REC_TEXT(SActivityInfo, shiftFile), CH_TEXT(f.activity()->shiftFile), "a.sft", "a.sft", "b.sft", "b.sft"},
        {"Activity", "InterruptActivity", F::ActivityShift, F::ActivityShift, "0", REC_INT(SActivityInfo, interruptActivity), CH_INT(f.activity()->interruptActivity), "1", "1", "0", "0"},
        {"Activity", "SubChart", F::ActivitySubmodel, F::ActivitySubmodel, "", REC_TEXT(SActivityInfo, subChart), CH_TEXT(f.activity()->subChart), "s.flo", "s.flo", "t.flo", "t.flo"},
        {"Activity", "SimulateSubChart", F::ActivitySubmodel, F::ActivitySubmodel, "0", REC_INT(SActivityInfo, simulateSubChart), CH_INT(f.activity()->simulateSubChart), "1", "1", "0", "0"},

        // Entity: the costs start as "0" when their section is clear.
        {"Entity", "Name", F::EntityGeneral, F::EntityGeneral, "", REC_TEXT(SEntityInfo, name), CH_TEXT(f.entity()->name), "Box", "Box", "Crate", "Crate"},
        {"Entity", "Statistics", F::EntityGeneral, F::EntityGeneral, "", REC_TEXT(SEntityInfo, statistics), CH_INT(f.entity()->statistics), "-1", "MAX", "max", "-1"},
        {"Entity", "Statistics", F::EntityGeneral, F::EntityGeneral, "", REC_TEXT(SEntityInfo, statistics), CH_INT(f.entity()->statistics), "0", "NONE", "basic", "1"},
        {"Entity", "Statistics", F::EntityGeneral, F::EntityGeneral, "", REC_TEXT(SEntityInfo, statistics), CH_INT(f.entity()->statistics), "2", "DETAILED", "none", "0"},
        {"Entity", "Statistics", F::EntityGeneral, F::EntityGeneral, "", REC_TEXT(SEntityInfo, statistics), CH_INT(f.entity()->statistics), "1", "BASIC", "Detailed", "2"},
        {"Entity", "Statistics", F::EntityGeneral, F::EntityGeneral, "", REC_TEXT(SEntityInfo, statistics), CH_INT(f.entity()->statistics), "5", "", "lots", "1"},
        {"Entity", "InitialCost", F::EntityCost, F::EntityCost, "0", REC_TEXT(SEntityInfo, initialCost), CH_TEXT(f.entity()->initialCost), "4", "4", "5", "5"},
        {"Entity", "WaitingCost", F::EntityCost, F::EntityCost, "0", REC_TEXT(SEntityInfo, waitingCost), CH_TEXT(f.entity()->waitingCost), "6", "6", "7", "7"},

        // Resource: an unknown unit reads as seconds here.
        {"Resource", "Name", F::ResourceGeneral, F::ResourceGeneral, "", REC_TEXT(SResourceInfo, name), CH_TEXT(f.resource()->name), "Crane", "Crane", "Hoist", "Hoist"},
        {"Resource", "Quantity", F::ResourceGeneral, F::ResourceGeneral, "", REC_TEXT(SResourceInfo, quantity), CH_TEXT(f.resource()->quantity), "2", "2", "3", "3"},
        {"Resource", "AvailType", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, availType), CH_INT(f.resource()->availType), "1", "time", "TIME", "1"},
        {"Resource", "AvailType", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, availType), CH_INT(f.resource()->availType), "0", "percent", "hours", "0"},
        {"Resource", "Percentage", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, percentage), CH_TEXT(f.resource()->percentage), "90", "90", "80", "80"},
        {"Resource", "TimeBetween", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, timeBetween), CH_TEXT(f.resource()->timeBetween.value), "60", "60", "70", "70"},
        {"Resource", "TimeBetweenUnits", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, timeBetweenUnits), CH_INT(f.resource()->timeBetween.unit), "2", "hr", "min", "1"},
        {"Resource", "TimeBetweenUnits", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, timeBetweenUnits), CH_INT(f.resource()->timeBetween.unit), "1", "min", "minutes", "0"},
        {"Resource", "InterruptionTime", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, interruptionTime), CH_TEXT(f.resource()->interruptionTime.value), "5", "5", "6", "6"},
        {"Resource", "InterruptionTimeUnits", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, interruptionTimeUnits), CH_INT(f.resource()->interruptionTime.unit), "0", "sec", "Hr", "2"},
        {"Resource", "InterruptionTimeUnits", F::ResourceAvailability, F::ResourceAvailability, "", REC_TEXT(SResourceInfo, interruptionTimeUnits), CH_INT(f.resource()->interruptionTime.unit), "2", "hr", "x", "0"},
        {"Resource", "HourlyCost", F::ResourceCost, F::ResourceCost, "", REC_TEXT(SResourceInfo, hourlyCost), CH_TEXT(f.resource()->hourlyCost), "10", "10", "11", "11"},
        {"Resource", "CostPerUse", F::ResourceCost, F::ResourceCost, "", REC_TEXT(SResourceInfo, costPerUse), CH_TEXT(f.resource()->costPerUse), "1", "1", "2", "2"},
        {"Resource", "ShiftFile", F::ResourceShift, F::ResourceShift, "", REC_TEXT(SResourceInfo, shiftFile), CH_TEXT(f.resource()->shiftFile), "w.sft", "w.sft", "v.sft", "v.sft"},
        {"Resource", "InterruptActivity", F::ResourceShift, F::ResourceShift, "0", REC_INT(SResourceInfo, interruptActivity), CH_INT(f.resource()->interruptActivity), "1", "1", "0", "0"},

        // Storage.
        {"Storage", "Name", F::StorageGeneral, F::StorageGeneral, "", REC_TEXT(SStorageInfo, name), CH_TEXT(f.storage()->name), "Shelf", "Shelf", "Rack", "Rack"},
        {"Storage", "Capacity", F::StorageGeneral, F::StorageGeneral, "", REC_TEXT(SStorageInfo, capacity), CH_TEXT(f.storage()->capacity), "20", "20", "30", "30"},
        {"Storage", "QueOrder", F::StorageGeneral, F::StorageGeneral, "", REC_TEXT(SStorageInfo, queOrder), CH_INT(f.storage()->queueOrder), "2", "LIFO", "fifo", "1"},
        {"Storage", "QueOrder", F::StorageGeneral, F::StorageGeneral, "", REC_TEXT(SStorageInfo, queOrder), CH_INT(f.storage()->queueOrder), "0", "None", "random", "0"},
        {"Storage", "ActionLogic", F::StorageActionLogic, F::StorageActionLogic, "", REC_TEXT(SStorageInfo, actionLogic), CH_TEXT(f.storage()->logic), "Inc a", "Inc a", "Inc b", "Inc b"},

        // Arrivals: the keys always travel out; the ends come back with General.
        {"ContArv", "Id", A, kNever, "", REC_INT(SArrivalInfo, id), IdOf(cont), nullptr, "10", "999", "10"},
        {"ContArv", "Type", A, kNever, "", REC_TEXT(SArrivalInfo, type), TypeOf(cont), nullptr, "Continuous", "Periodic", "5"},
        {"PeriodicArv", "Type", A, kNever, "", REC_TEXT(SArrivalInfo, type), TypeOf(sample::kPeriodicArv), nullptr, "Periodic", "x", "6"},
        {"OrderedArv", "Type", A, kNever, "", REC_TEXT(SArrivalInfo, type), TypeOf(sample::kOrderedArv), nullptr, "Ordered", "x", "7"},
        {"SchedArv", "Type", A, kNever, "", REC_TEXT(SArrivalInfo, type), TypeOf(sample::kSchedArv), nullptr, "Scheduled", "x", "8"},
        {"DailyArv", "Type", A, kNever, "", REC_TEXT(SArrivalInfo, type), TypeOf(sample::kDailyArv), nullptr, "DailyPattern", "x", "9"},
        {"ContArv", "FromSymbol", A, F::ArrivalGeneral, "", REC_TEXT(SArrivalInfo, fromSymbol), EndOf(cont, true), "Paint", "Paint", "Bin", "Bin"},
        {"ContArv", "FromSymbol", A, F::ArrivalGeneral, "", REC_TEXT(SArrivalInfo, fromSymbol), EndOf(cont, true), "", "", "", ""},
        {"ContArv", "ToSymbol", A, F::ArrivalGeneral, "", REC_TEXT(SArrivalInfo, toSymbol), EndOf(cont, false), "Bin", "Bin", "Paint", "Paint"},
        {"ContArv", "ToSymbol", A, F::ArrivalGeneral, "", REC_TEXT(SArrivalInfo, toSymbol), EndOf(cont, false), "", "", "Worker", "Worker"},
        {"ContArv", "ToSymbol", A, F::ArrivalGeneral, "", REC_TEXT(SArrivalInfo, toSymbol), EndOf(cont, false), nullptr, "Drill; DROP TABLE Activity", "", ""},
        {"DailyArv", "FromSymbol", A, F::ArrivalGeneral, "", REC_TEXT(SArrivalInfo, fromSymbol), EndOf(sample::kDailyArv, true), "Paint", "Paint", "Bin", "Bin"},
        {"ContArv", "ActionLogic", F::ArrivalActionLogic, F::ArrivalActionLogic, "", REC_TEXT(SArrivalInfo, actionLogic), CH_TEXT(f.chart.FindSymbol(10)->logic), "a", "a", "b", "b"},
        {"ContArv", "ConnectionName", F::ArrivalName, F::ArrivalName, "", REC_TEXT(SArrivalInfo, connectionName), CH_TEXT(f.chart.FindSymbol(10)->name), "In", "In", "Entry", "Entry"},
        {"PeriodicArv", "ActionLogic", F::ArrivalActionLogic, F::ArrivalActionLogic, "", REC_TEXT(SArrivalInfo, actionLogic), CH_TEXT(f.chart.FindSymbol(11)->logic), "a", "a", "b", "b"},
        {"PeriodicArv", "RepeatEvery", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SPeriodicArvInfo, repeatEvery), CH_TEXT(f.Sym<PERIODIC_ARV>(11)->repeatEvery.value), "5", "5", "6", "6"},
        {"PeriodicArv", "RepeatEveryUnit", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SPeriodicArvInfo, repeatEveryUnit), CH_INT(f.Sym<PERIODIC_ARV>(11)->repeatEvery.unit), "0", "sec", "hr", "2"},
        {"PeriodicArv", "RepeatEveryUnit", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SPeriodicArvInfo, repeatEveryUnit), CH_INT(f.Sym<PERIODIC_ARV>(11)->repeatEvery.unit), "2", "hr", "x", "1"},
        {"PeriodicArv", "QtyPerArrival", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SPeriodicArvInfo, qtyPerArrival), CH_TEXT(f.Sym<PERIODIC_ARV>(11)->qtyPerArrival), "2", "2", "3", "3"},
        {"PeriodicArv", "FirstTime", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SPeriodicArvInfo, firstTime), CH_TEXT(f.Sym<PERIODIC_ARV>(11)->firstTime.value), "30", "30", "40", "40"},
        {"PeriodicArv", "FirstTimeUnit", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SPeriodicArvInfo, firstTimeUnit), CH_INT(f.Sym<PERIODIC_ARV>(11)->firstTime.unit), "1", "min", "SEC", "0"},
        {"OrderedArv", "LeadTime", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SOrderedArvInfo, leadTime), CH_TEXT(f.Sym<ORDERED_ARV>(12)->leadTime.value), "2", "2", "3", "3"},
        {"OrderedArv", "LeadTimeUnit", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SOrderedArvInfo, leadTimeUnit), CH_INT(f.Sym<ORDERED_ARV>(12)->leadTime.unit), "2", "hr", "sec", "0"},
        {"OrderedArv", "LeadTimeUnit", F::ArrivalGeneral, F::ArrivalGeneral, "", REC_TEXT(SOrderedArvInfo, leadTimeUnit), CH_INT(f.Sym<ORDERED_ARV>(12)->leadTime.unit), "4", "", "days", "1"},

        // Routings: the keys always travel out and never come back; an unknown move-time unit
        // reads as hours, an unknown renege unit as minutes.
        {"PercentRtg", "Id", A, kNever, "", REC_INT(SRoutingInfo, id), IdOf(percent), nullptr, "20", "999", "20"},
        {"PercentRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(percent), nullptr, "Percent", "x", "10"},
        {"CreateRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(sample::kCreateRtg), nullptr, "Create", "x", "11"},
        {"AttachRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(sample::kAttachRtg), nullptr, "Attach", "x", "12"},
        {"DetachRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(sample::kDetachRtg), nullptr, "Detach", "x", "13"},
        {"ConditionalRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(sample::kConditionalRtg), nullptr, "Conditional", "x", "15"},
        {"PickupRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(sample::kPickupRtg), nullptr, "Pickup", "x", "16"},
        {"RenegeRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(sample::kRenegeRtg), nullptr, "Renege", "x", "19"},
        {"OrderedRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(sample::kOrderedRtg), nullptr, "Ordered", "x", "17"},
        {"ElseRtg", "Type", A, kNever, "", REC_TEXT(SRoutingInfo, type), TypeOf(sample::kElseRtg), nullptr, "Else", "x", "25"},
        {"PercentRtg", "FromSymbol", A, kNever, "", REC_TEXT(SRoutingInfo, fromSymbol), EndOf(percent, true), "Paint", "Paint", "Bin", "Paint"},
        {"PercentRtg", "ToSymbol", A, kNever, "", REC_TEXT(SRoutingInfo, toSymbol), EndOf(percent, false), "", "", "Bin", ""},
        {"ElseRtg", "ToSymbol", A, kNever, "", REC_TEXT(SRoutingInfo, toSymbol), EndOf(sample::kElseRtg, false), nullptr, "Bin", "Paint", "Bin"},
        {"PercentRtg", "MoveTime", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SRoutingInfo, moveTime), CH_TEXT(f.Sym<ROUTE>(20)->moveTime.value), "3", "3", "4", "4"},
        {"PercentRtg", "MoveTimeUnit", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SRoutingInfo, moveTimeUnit), CH_INT(f.Sym<ROUTE>(20)->moveTime.unit), "0", "sec", "min", "1"},
        {"PercentRtg", "MoveTimeUnit", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SRoutingInfo, moveTimeUnit), CH_INT(f.Sym<ROUTE>(20)->moveTime.unit), "1", "min", "x", "2"},
        {"ElseRtg", "MoveTimeUnit", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SRoutingInfo, moveTimeUnit), CH_INT(f.Sym<ROUTE>(28)->moveTime.unit), "2", "hr", "SEC", "0"},
        {"PercentRtg", "CostPerMove", F::RoutingCost, F::RoutingCost, "", REC_TEXT(SRoutingInfo, costPerMove), CH_TEXT(f.Sym<ROUTE>(20)->costPerMove), "1", "1", "2", "2"},
        {"OrderedRtg", "CostPerMove", F::RoutingCost, F::RoutingCost, "", REC_TEXT(SRoutingInfo, costPerMove), CH_TEXT(f.Sym<ROUTE>(27)->costPerMove), "1", "1", "2", "2"},
        {"PercentRtg", "ActionLogic", F::RoutingActionLogic, F::RoutingActionLogic, "", REC_TEXT(SRoutingInfo, actionLogic), CH_TEXT(f.Sym<ROUTE>(20)->logic), "a", "a", "b", "b"},
        {"PercentRtg", "ConnectionName", F::RoutingName, F::RoutingName, "", REC_TEXT(SRoutingInfo, connectionName), CH_TEXT(f.Sym<ROUTE>(20)->name), "Out", "Out", "Exit", "Exit"},
        {"PercentRtg", "Percentage", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SPercentageRtgInfo, percentage), CH_TEXT(f.Sym<PERCENT_RTG>(20)->percentage), "40", "40", "60", "60"},
        {"PercentRtg", "NewName", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SPercentageRtgInfo, newName), CH_TEXT(f.Sym<ROUTE>(20)->newName), "A", "A", "B", "B"},
        {"CreateRtg", "Qty", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SCreateRtgInfo, qty), CH_TEXT(f.Sym<ROUTE>(21)->quantity), "2", "2", "3", "3"},
        {"CreateRtg", "CreateActivity", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SCreateRtgInfo, createActivity), CH_INT(f.Sym<ROUTE>(21)->beforeAfter), "1", "Before", "after", "0"},
        {"CreateRtg", "CreateActivity", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SCreateRtgInfo, createActivity), CH_INT(f.Sym<ROUTE>(21)->beforeAfter), "0", "After", "x", "1"},
        {"CreateRtg", "CreatedEntityName", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SCreateRtgInfo, createdEntityName), CH_TEXT(f.Sym<ROUTE>(21)->newName), "C", "C", "D", "D"},
        {"AttachRtg", "Qty", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SAttachRtgInfo, qty), CH_TEXT(f.Sym<ROUTE>(22)->quantity), "4", "4", "5", "5"},
        {"AttachRtg", "AttachTo", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SAttachRtgInfo, attachTo), CH_INT(f.Sym<ATTACH_RTG>(22)->attachTo), "1", "Any", "myown", "0"},
        {"AttachRtg", "AttachTo", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SAttachRtgInfo, attachTo), CH_INT(f.Sym<ATTACH_RTG>(22)->attachTo), "0", "MyOwn", "any", "1"},
        {"AttachRtg", "AttachTo", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SAttachRtgInfo, attachTo), CH_INT(f.Sym<ATTACH_RTG>(22)->attachTo), "0", "MyOwn", "mine", "1"},
        {"DetachRtg", "Detach", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SDetachRtgInfo, detach), CH_INT(f.Sym<ROUTE>(23)->beforeAfter), "1", "Before", "AFTER", "0"},
        {"DetachRtg", "Detach", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SDetachRtgInfo, detach), CH_INT(f.Sym<ROUTE>(23)->beforeAfter), "0", "After", "later", "1"},
        {"DetachRtg", "Condition", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SDetachRtgInfo, condition), CH_TEXT(f.Sym<DETACH_RTG>(23)->condition), "a>1", "a>1", "b>2", "b>2"},
        {"ConditionalRtg", "Condition", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SConditionalRtgInfo, condition), CH_TEXT(f.Sym<CONDITIONAL_RTG>(24)->condition), "c=1", "c=1", "c=2", "c=2"},
        {"ConditionalRtg", "NewName", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SConditionalRtgInfo, newName), CH_TEXT(f.Sym<ROUTE>(24)->newName), "E", "E", "F", "F"},
        {"PickupRtg", "Pickup", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SPickupRtgInfo, pickup), CH_INT(f.Sym<PICKUP_RTG>(25)->pickup), "0", "MyOwn", "Any", "1"},
        {"PickupRtg", "Pickup", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SPickupRtgInfo, pickup), CH_INT(f.Sym<PICKUP_RTG>(25)->pickup), "1", "Any", "MYOWN", "0"},
        {"RenegeRtg", "RenegeAfter", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SRenegeRtgInfo, renegeAfter), CH_TEXT(f.Sym<RENEGE_RTG>(26)->renegeAfter.value), "5", "5", "6", "6"},
        {"RenegeRtg", "RenegeAfterUnit", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SRenegeRtgInfo, renegeAfterUnit), CH_INT(f.Sym<RENEGE_RTG>(26)->renegeAfter.unit), "1", "min", "hr", "2"},
        {"RenegeRtg", "RenegeAfterUnit", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SRenegeRtgInfo, renegeAfterUnit), CH_INT(f.Sym<RENEGE_RTG>(26)->renegeAfter.unit), "0", "sec", "x", "1"},
        {"RenegeRtg", "NewName", F::RoutingGeneral, F::RoutingGeneral, "", REC_TEXT(SRenegeRtgInfo, newName), CH_TEXT(f.Sym<ROUTE>(26)->newName), "G", "G", "H", "H"},
    };
}

#undef A

// Export: the record carries the chart's value with its section set, its initial text with the
// section clear (the key columns whatever the flags).
TEST(ExchangeRecords, EveryColumnOfEveryKindOut) {
    // The table is a temporary here, but the range-for keeps it alive until the loop ends, so the
    // reference to a row stays valid.
    for (const Row& row : Rows()) {
        for (bool on : {true, false}) {
            // A kAlways column has no section to clear, so the second pass would have nothing to
            // switch off; casting the marker to a flag is avoided as well.
            if (!on && row.exportFlag == kAlways) continue;
            // Each pass gets a new chart, so a value set for an earlier row or pass cannot make
            // this one succeed.
            Fx f;
            // Must come before the record is made, because the record takes its values from the
            // chart object while it is constructed.
            if (row.chartValue) row.chart.set(f, row.chartValue);
            ExportFilter filter(1);
            // Only the row's own flag is cleared and all others stay set. The column falling back
            // to its initial text then shows that this flag alone gates it.
            if (!on) filter.Set(static_cast<ExportFilter::Flag>(row.exportFlag), 0);
            std::unique_ptr<SInfo> record = Kinds().at(row.kind)(f, filter);
            // For the Activity Capacity row the chart gets "3": with ActivityGeneral set the
            // record must say "3", with it clear the record must say "". The message names kind,
            // column and pass, since all rows fail on this same line.
            EXPECT_STREQ(row.field.get(*record), on ? row.exported : row.initial)
                << row.kind << "." << row.column << (on ? " set" : " clear") << " from " << (row.chartValue ? row.chartValue : "the sample");
        }
    }
}

// Import: with its section set the record writes the column into the chart object; with it
// clear, or for a key column, the object keeps its value.
TEST(ExchangeRecords, EveryColumnOfEveryKindBack) {
    RecordingServices services;
    // Installed for the whole loop, so that a message box opened by any of the updates would be
    // recorded and could be counted at the end.
    tv::ScopedSeam<AppServices> installed(services);
    for (const Row& row : Rows()) {
        for (bool on : {true, false}) {
            // Such a column comes back under every filter, so there is no pass in which it should
            // be held back.
            if (!on && row.importFlag == kAlways) continue;
            Fx f;
            // Read before the record is made and kept as a copy, to compare with when the update
            // must leave the object alone.
            const CString before = row.chart.get(f);
            ExportFilter filter(1);
            // The test for >= 0 leaves kNever rows with a full filter. Both of their passes thus
            // run with all sections set and still expect the old value, which shows that no flag
            // opens a key column.
            if (!on && row.importFlag >= 0) filter.Set(static_cast<ExportFilter::Flag>(row.importFlag), 0);
            std::unique_ptr<SInfo> record = Kinds().at(row.kind)(f, filter);
            // Overwrites the member directly, also in the pass where its section is clear. The
            // record then really carries a new value, and it is UpdateSymbol() that has to hold it
            // back.
            row.field.set(*record, row.imported);
            record->UpdateSymbol();
            // Only a set section on a column that may come back counts as written; the other
            // combinations expect the value read before the update.
            const bool written = on && row.importFlag != kNever;
            // The chart is read again through the same getter as before. For the Storage QueOrder
            // row "fifo" must arrive as "1" when StorageGeneral is set, and with it clear the
            // order the sample came with must remain.
            EXPECT_STREQ(row.chart.get(f), written ? row.expected : before.c_str())
                << row.kind << "." << row.column << (on ? " set" : " clear") << " reading '" << row.imported << "'";
        }
    }
    // None of the updates above reported anything to the user, not even those given an unknown
    // word.
    EXPECT_TRUE(services.boxes.empty());
}

// Every section flag of a kind counts in HasData, and nothing else does.
TEST(ExchangeRecords, HasDataIsTheOrOfTheKindsFlags) {
    // Lists the flags each kind answers to. The last four kinds have no sections, and their empty
    // lists are meaningful: they must report data under any filter, so the loop below treats an
    // empty list as "has data with nothing set".
    const struct {
        const char* kind;
        std::vector<ExportFilter::Flag> flags;
    } kinds[] = {
        {"Activity", {F::ActivityGeneral, F::ActivityBatching, F::ActivityActionLogic, F::ActivityCost, F::ActivityShift, F::ActivitySubmodel}},
        {"Entity", {F::EntityGeneral, F::EntityCost}},
        {"Resource", {F::ResourceGeneral, F::ResourceAvailability, F::ResourceCost, F::ResourceShift}},
        {"Storage", {F::StorageGeneral, F::StorageActionLogic}},
        {"ContArv", {F::ArrivalGeneral, F::ArrivalActionLogic, F::ArrivalName}},
        {"SchedArv", {F::ArrivalGeneral, F::ArrivalActionLogic, F::ArrivalName}},
        {"RenegeRtg", {F::RoutingGeneral, F::RoutingCost, F::RoutingActionLogic, F::RoutingName}},
        {"ElseRtg", {F::RoutingGeneral, F::RoutingCost, F::RoutingActionLogic, F::RoutingName}},
        {"Options", {}}, {"ExternalFile", {}}, {"Scenario", {}}, {"ScenParam", {}},
    };
    for (const auto& k : kinds) {
        Fx f;
        ExportFilter none(0);
        // Compares two truth values. For Activity the list is not empty, so HasData() must be 0
        // with a clear filter; for Options the list is empty, so it must be nonzero with the same
        // filter.
        EXPECT_EQ(Kinds().at(k.kind)(f, none)->HasData() != 0, k.flags.empty()) << k.kind;
        for (ExportFilter::Flag flag : k.flags) {
            // A clear filter with a single flag set shows that each flag is enough by itself. With
            // two flags set, one that is not consulted would go unnoticed.
            ExportFilter one(0);
            one.Set(flag, 1);
            EXPECT_NE(Kinds().at(k.kind)(f, one)->HasData(), 0) << k.kind << " " << flag;
        }
    }
}

// A record read from the file has no chart object: writing it back is refused with its kind's
// own text.
TEST(ExchangeRecords, UpdatingWithoutAChartObjectIsRefusedWithTheKindsText) {
    // The shared part of the arrival rows. The records of the special kinds are built from such a
    // base plus their own columns, so one base serves all of them, and the routing base below does
    // the same for routings.
    const SArrivalInfo arv(10, "Periodic", "a", "b", "", "");
    const SRoutingInfo rtg(20, "Percent", "a", "b", "1", "min", "0", "", "");
    // Pairs a way to make a record from plain column values with the text its refusal must carry.
    // Factories are used because the records are of many classes and each is needed only for its
    // own check; those that capture do so by reference and use the two bases above, which live
    // until the test ends.
    const struct {
        std::function<std::unique_ptr<SInfo>()> make;
        // Compared character for character, so any change to a record's refusal text has to be
        // repeated here.
        const char* text;
    } cases[] = {
        {[] { return std::make_unique<SOptionsInfo>("1", "hr", "", "hr", 1, "minutes", 1, 1, "min", 0); }, "SOptionsInfo::UpdateSymbolNo() No Options to update!"},
        {[] { return std::make_unique<SExternalFilesInfo>("Arrival", "", 0); }, "SExternalFilesInfo::UpdateSymbolNo() No External files to update!"},
        {[] { return std::make_unique<SScenariosInfo>("S", 0); }, "SScenariosInfo::UpdateSymbolNo() No Scenarios to update!"},
        {[] { return std::make_unique<SScenParamInfo>("S", "P", "1", "0"); }, "SScenParamInfo::UpdateSymbolNo() No Scenario Params to update!"},
        {[] { return std::make_unique<SActivityInfo>("A", "1", "1", "min", "1", "1", "None", "None", "", "0", "0", "", 0, "", 0); }, "SActivityInfo::UpdateSymbolNo() No Activity Node SYMBOL to update!"},
        {[] { return std::make_unique<SEntityInfo>("E", "BASIC", "0", "0"); }, "SEntityInfo::UpdateSymbol() No Entity Node SYBMOL to update!"},
        {[] { return std::make_unique<SResourceInfo>("R", "1", "percent", "100", "", "min", "", "min", "0", "0", "", 0); }, "SResourceInfo::UpdateSymbol() No Resource Node SYBMOL to update!"},
        {[] { return std::make_unique<SStorageInfo>("S", "1", "None", ""); }, "SStorageInfo::UpdateSymbol() No Storage Node SYBMOL to update!"},
        {[&] { return std::make_unique<SArrivalInfo>(arv); }, "SArrivalInfo::UpdateSymbol() No Arrival Node SYBMOL to update!"},
        {[&] { return std::make_unique<SPeriodicArvInfo>(arv, "1", "min", "1", "0", "min"); }, "SPeriodicArvInfo::UpdateSymbol() No Arrival SYBMOL to update!"},
        {[&] { return std::make_unique<SOrderedArvInfo>(arv, "1", "min"); }, "SOrderedArvInfo::UpdateSymbol() No Arrival SYBMOL to update!"},
        {[&] { return std::make_unique<SSchedArvInfo>(arv, SSchedEntry{}); }, "SSchedArvInfo::UpdateSymbol() No Arrival SYBMOL to update!"},
        {[&] { return std::make_unique<SDailyArvInfo>(arv, SDailyEntry{}); }, "SDailyArvInfo::UpdateSymbol() No Arrival SYBMOL to update!"},
        {[&] { return std::make_unique<SRoutingInfo>(rtg); }, "SRoutingInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SPercentageRtgInfo>(rtg, "1", ""); }, "SPercentageRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SCreateRtgInfo>(rtg, "1", "After", ""); }, "SCreateRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SAttachRtgInfo>(rtg, "1", "Any"); }, "SAttachRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SDetachRtgInfo>(rtg, "After", ""); }, "SDetachRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SConditionalRtgInfo>(rtg, "", ""); }, "SConditionalRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SPickupRtgInfo>(rtg, "Any"); }, "SPickupRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SRenegeRtgInfo>(rtg, "1", "min", ""); }, "SRenegeRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SOrderedRtgInfo>(rtg); }, "SOrderedRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
        {[&] { return std::make_unique<SElseRtgInfo>(rtg); }, "SElseRtgInfo::UpdateSymbol() No Route SYBMOL to update!"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<SInfo> record = c.make();
        // A record made from column values has no filter to ask and reports data, so HasData()
        // does not reveal that there is no chart object; only the update does.
        EXPECT_NE(record->HasData(), 0) << c.text;
        try {
            record->UpdateSymbol();
            // Reached only when UpdateSymbol() returns normally. Without this line a record that
            // quietly ignored the missing object would pass.
            ADD_FAILURE() << "no refusal: " << c.text;
        } catch (TSInfoException* refused) {
            // The refusal is thrown as a pointer and belongs to whoever catches it. The owner
            // lives to the end of the handler, so the text can still be read through the plain
            // pointer on the next line.
            std::unique_ptr<TSInfoException> owned(refused);
            EXPECT_STREQ(refused->GetText(), c.text);
        }
    }
}

}  // namespace
