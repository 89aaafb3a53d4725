/*
 * Describes each exchange table as a constant TableSpec: its columns, its key, and small functions
 * that tell which sections a record has, fill a row from it and build a record from a fetched row.
 * Columns are matched by position alone, so the column array, the list assigned to the row values
 * and the indexes used on the fetched row must keep one order. The tables of the arrival and
 * routing kinds hold only what the kind adds and take the rest from a base row, so they depend on
 * the base table being loaded. DescriptionOf finds a spec by its table id.
 */
#include "exchange/odbc/table_descriptions.h"

#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/node_infos.h"
#include "exchange/routing_infos.h"

namespace tv::exchange {

namespace {

// The kind must agree with the getter in the spec's reading function: text() for T, flag() for B,
// number() or id() for L. Change both together.
constexpr ColumnKind T = ColumnKind::Text, B = ColumnKind::YesNo, L = ColumnKind::Integer;
constexpr const char* Z = "0";  // the default of most text columns
// The empty default: the columns whose chart value is empty unless set. The export writes an
// empty text as NULL, so a "0" here would come back as a value the chart never held (a
// condition or a new entity name of "0").
constexpr const char* E = "";
// Positions of the key columns in a spec's column array. An update finds the rows of a record by
// these.
constexpr int kFirst[] = {0};
// Scenario name and parameter name form the key together, as the same parameter can occur under
// several scenarios.
constexpr int kTwoFirst[] = {0, 1};

// An unchecked cast: the record must really be an R or a type derived from it. A spec's functions
// may therefore be given only records of that spec's kind.
template <class R>
const R& As(const SInfo& r) {
    return static_cast<const R&>(r);
}
template <class R>
R& As(SInfo& r) {
    return static_cast<R&>(r);
}

// --- the chart's own items: one flag, always set ---

template <class R>
int OneFlag(const SInfo& r, int) {
    // The section number is ignored, because the columns of these tables are all in section 0.
    return As<R>(r).flag;
}

constexpr ColumnSpec kOptionsColumns[] = {
    {"RunLen", T, Z, 0},
    {"RunLenUnit", T, Z, 0, false, kRunUnitWords, "min"},
    {"WarmupLen", T, E, 0},
    {"WarmupLenUnit", T, Z, 0, false, kRunUnitWords, "min"},
    {"Replications", L, Z, 0},
    {"ReportTimeUnit", T, Z, 0, false, kReportUnitWords, "minutes"},
    {"ShowAnimation", B, Z, 0},
    {"ShowScoreboard", B, Z, 0},
    {"ScoreboardTimeUnit", T, Z, 0, false, kRunUnitWords, "min"},
    {"DisableSubprocesses", B, Z, 0},
};
// The key list is empty: no column tells one options row from another, so there is no key value to
// look a row up by.
const TableSpec kOptions = {
    "General_Options", "TOptionsTable", kOptionsColumns, std::span<const int>(), ",", OneFlag<SOptionsInfo>,
    nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& o = As<SOptionsInfo>(r);
        // Same order as kOptionsColumns. Replications, for instance, is the fifth column, so it is
        // the fifth value here and number(4) when read back.
        v = {o.runLen,       o.runLenUnit,         o.warmupLen,        o.warmupLenUnit,      o.replications,
             o.reportTimeUnit, o.showAnimation, o.showScoreboard, o.scoreboardTimeUnit, o.disableSubprocesses};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* {
        // The record is newly allocated and handed over as a raw pointer, here and in the reading
        // functions of the other specs.
        return new SOptionsInfo(f.text(0), f.text(1), f.text(2), f.text(3), f.number(4), f.text(5), f.flag(6), f.flag(7),
                                f.text(8), f.flag(9));
    },
    nullptr, nullptr, false, nullptr, false, nullptr};

constexpr ColumnSpec kExternalFilesColumns[] = {{"FileType", T, E, 0}, {"FileName", T, E, 0}, {"Interrupt", B, Z, 0}};
// The key is FileType, the first column, so a row is still found by its type after the file name
// has changed.
const TableSpec kExternalFiles = {
    "External_Files", "TExternalFilesTable", kExternalFilesColumns, kFirst, ",", OneFlag<SExternalFilesInfo>, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& e = As<SExternalFilesInfo>(r);
        v = {e.fileType, e.fileName, e.interrupt};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* { return new SExternalFilesInfo(f.text(0), f.text(1), f.flag(2)); },
    nullptr, nullptr, false, nullptr, false, nullptr};

constexpr ColumnSpec kScenariosColumns[] = {{"Name", T, Z, 0}, {"Disabled", B, Z, 0}};
const TableSpec kScenarios = {
    "Scenarios", "TScenariosTable", kScenariosColumns, kFirst, ",", OneFlag<SScenariosInfo>, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& s = As<SScenariosInfo>(r);
        v = {s.name, s.disabled};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* { return new SScenariosInfo(f.text(0), f.flag(1)); },
    nullptr, nullptr, false, nullptr, false, nullptr};

constexpr ColumnSpec kScenParamColumns[] = {
    {"ScenarioName", T, E, 0}, {"ParamName", T, E, 0}, {"ParamValue", T, E, 0}, {"DefaultValue", T, E, 0}};
// Parameter rows are read whether or not their scenario has a row; only an empty Scenarios table
// fails them.
const TableSpec kScenParam = {
    "ScenariosParameters", "TScenParamTable", kScenParamColumns, kTwoFirst, ",", OneFlag<SScenParamInfo>, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& p = As<SScenParamInfo>(r);
        v = {p.scenarioName, p.paramName, p.paramValue, p.defaultValue};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* {
        // The base row is not used: a parameter carries its scenario's name in its own column and
        // takes nothing from the scenario's row.
        return new SScenParamInfo(f.text(0), f.text(1), f.text(2), f.text(3));
    },
    nullptr, &kScenarios, false, "TScenParamTable::load(), no base Scenario!", false, nullptr};

// --- the node tables: sections in the records' flag order; the name belongs to General ---

constexpr ColumnSpec kActivityColumns[] = {
    {"Name", T, Z, 0},
    {"Capacity", T, Z, 0, true},
    {"ActivityTime", T, Z, 0},
    {"TimeUnits", T, Z, 0, false, kTimeUnitWords, "min"},
    {"InputQueueCap", T, Z, 0, true},
    {"OutputQueueCap", T, Z, 0, true},
    {"BeforeActivity", T, Z, 1, false, kBatchingWords, "None"},
    {"AfterActivity", T, Z, 1, false, kBatchingWords, "None"},
    {"ActionLogic", T, E, 2},
    {"ActivityCost", T, Z, 3},
    {"HourlyCost", T, Z, 3},
    {"ShiftFile", T, E, 4},
    {"InterruptActivity", B, Z, 4},
    {"SubChart", T, E, 5},
    {"SimulateSubChart", B, Z, 5},
};
const TableSpec kActivity = {
    "Activity", "TActivityTable", kActivityColumns, kFirst, ",",
    [](const SInfo& r, int s) {
        auto& a = As<SActivityInfo>(r);
        // Indexed by the section numbers in kActivityColumns, so the order must match them:
        // ShiftFile and InterruptActivity have section 4 and thus follow shiftOn. There is no
        // range check, so a new section needs an entry here too.
        const int flags[] = {a.generalOn, a.batchingOn, a.actionLogicOn, a.costOn, a.shiftOn, a.submodelOn};
        return flags[s];
    },
    nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& a = As<SActivityInfo>(r);
        // Each column gets a value, also those of sections that are switched off. Only the flags
        // function above tells which sections count, so a value here does not mean that the
        // section is on.
        v = {a.name,           a.capacity,      a.activityTime, a.timeUnits,  a.inputQueueCap,
             a.outputQueueCap, a.beforeActivity, a.afterActivity, a.actionLogic, a.activityCost,
             a.hourlyCost,     a.shiftFile,     a.interruptActivity, a.subChart, a.simulateSubChart};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* {
        // Positions 12 and 14, InterruptActivity and SimulateSubChart, are the yes/no columns. A
        // column inserted before them moves both, and each index after the insertion has to be
        // raised with them.
        return new SActivityInfo(f.text(0), f.text(1), f.text(2), f.text(3), f.text(4), f.text(5), f.text(6), f.text(7),
                                 f.text(8), f.text(9), f.text(10), f.text(11), f.flag(12), f.text(13), f.flag(14));
    },
    nullptr, nullptr, false, nullptr, false, nullptr};

constexpr ColumnSpec kEntityColumns[] = {{"Name", T, Z, 0},
                                         {"Statistics", T, Z, 0, false, kStatisticsWords, "BASIC"},
                                         {"InitialCost", T, Z, 1},
                                         {"WaitingCost", T, Z, 1}};
const TableSpec kEntity = {
    "Entity", "TEntityTable", kEntityColumns, kFirst, ", ",
    [](const SInfo& r, int s) {
        auto& e = As<SEntityInfo>(r);
        // A section other than 0 is taken as cost. That holds while kEntityColumns uses just 0 and
        // 1; a third section would need its own case.
        return s == 0 ? e.generalOn : e.costOn;
    },
    nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& e = As<SEntityInfo>(r);
        v = {e.name, e.statistics, e.initialCost, e.waitingCost};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* { return new SEntityInfo(f.text(0), f.text(1), f.text(2), f.text(3)); },
    nullptr, nullptr, false, nullptr, false, nullptr};

constexpr ColumnSpec kResourceColumns[] = {
    {"Name", T, Z, 0},
    {"Quantity", T, Z, 0, true},
    {"AvailType", T, Z, 1, false, kAvailTypeWords, "percent"},
    {"Percentage", T, Z, 1},
    {"TimeBetween", T, E, 1},
    {"TimeBetweenUnits", T, Z, 1, false, kTimeUnitWords, "sec"},
    {"InterruptionTime", T, E, 1},
    {"InterruptionTimeUnits", T, Z, 1, false, kTimeUnitWords, "sec"},
    {"HourlyCost", T, Z, 2},
    {"CostPerUse", T, Z, 2},
    {"ShiftFile", T, E, 3},
    {"InterruptActivity", B, Z, 3},
};
const TableSpec kResource = {
    "Resource", "TResourceTable", kResourceColumns, kFirst, ",",
    [](const SInfo& r, int s) {
        auto& x = As<SResourceInfo>(r);
        // Section 1 spans six columns, from AvailType to InterruptionTimeUnits, so availabilityOn
        // switches the percentage and the interruption times together, whichever of them the
        // record uses.
        const int flags[] = {x.generalOn, x.availabilityOn, x.costOn, x.shiftOn};
        return flags[s];
    },
    nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SResourceInfo>(r);
        v = {x.name,           x.quantity,        x.availType,  x.percentage, x.timeBetween, x.timeBetweenUnits,
             x.interruptionTime, x.interruptionTimeUnits, x.hourlyCost, x.costPerUse, x.shiftFile,
             x.interruptActivity};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* {
        // InterruptActivity, the last column, is the one yes/no value here, hence flag(11) after
        // eleven texts.
        return new SResourceInfo(f.text(0), f.text(1), f.text(2), f.text(3), f.text(4), f.text(5), f.text(6), f.text(7),
                                 f.text(8), f.text(9), f.text(10), f.flag(11));
    },
    nullptr, nullptr, false, nullptr, false, nullptr};

constexpr ColumnSpec kStorageColumns[] = {{"Name", T, Z, 0},
                                          {"Capacity", T, Z, 0, true},
                                          {"QueOrder", T, Z, 0, false, kQueueOrderWords, "None"},
                                          {"ActionLogic", T, E, 1}};
const TableSpec kStorage = {
    "Storage", "TStorageTable", kStorageColumns, kFirst, ",",
    [](const SInfo& r, int s) {
        auto& x = As<SStorageInfo>(r);
        // Two sections again: 0 is general, and a nonzero number means action logic, which holds
        // the ActionLogic column alone.
        return s == 0 ? x.generalOn : x.actionLogicOn;
    },
    nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SStorageInfo>(r);
        v = {x.name, x.capacity, x.queOrder, x.actionLogic};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* { return new SStorageInfo(f.text(0), f.text(1), f.text(2), f.text(3)); },
    nullptr, nullptr, false, nullptr, false, nullptr};

// --- arrivals: Arrival's key columns always; the kinds' own tables behind General ---

int ArrivalFlag(const SInfo& r, int s) {
    auto& a = As<SArrivalInfo>(r);
    // Used for the Arrival table and for the kinds' tables, whose columns are all in section 0 and
    // so depend on generalOn alone. Columns marked kAlways have no entry here: the caller must
    // settle them without asking for a flag.
    const int flags[] = {a.generalOn, a.actionLogicOn, a.nameOn};
    return flags[s];
}

// An empty end name reads back empty: the name of a free end, which the import frees again.
constexpr ColumnSpec kArrivalColumns[] = {
    {"Id", L, Z, kAlways},       {"Type", T, Z, kAlways},       {"FromSymbol", T, E, kAlways},
    {"ToSymbol", T, E, kAlways}, {"ActionLogic", T, E, 1},      {"ConnectionName", T, E, 2},
};
// This spec and kRouting are the two that supply a function giving a record's id, because their
// loaded rows are what the kinds' rows are matched against. A row read here becomes a plain
// SArrivalInfo whatever its Type says; the kind's own columns come from the kind's table.
const TableSpec kArrival = {
    "Arrival", "TArrivalTable", kArrivalColumns, kFirst, ",", ArrivalFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& a = As<SArrivalInfo>(r);
        v = {a.id, a.type, a.fromSymbol, a.toSymbol, a.actionLogic, a.connectionName};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* {
        return new SArrivalInfo(f.id(0), f.text(1), f.text(2), f.text(3), f.text(4), f.text(5));
    },
    [](const SInfo& r) { return As<SArrivalInfo>(r).id; }, nullptr, false, nullptr, false, nullptr};

// The base must be the loaded Arrival row of the same Id. There is no null check, so a kind's row
// without a base must be turned away before its reading function is called.
const SArrivalInfo& BaseArrival(const SInfo* base) { return *static_cast<const SArrivalInfo*>(base); }

CString ArrivalNamed(const SInfo& r) {
    auto& a = As<SArrivalInfo>(r);
    CString text;
    // With id 7, name Orders, a free start and the end Desk this gives: arrival 7 "Orders" (from
    // "" to "Desk"). A free end thus shows as empty quotes.
    text.Format("arrival %u \"%s\" (from \"%s\" to \"%s\")", a.id, a.connectionName.c_str(), a.fromSymbol.c_str(),
                a.toSymbol.c_str());
    return text;
}

// Id repeats the arrival's id and is what ties this row to its Arrival row. It is also the key of
// this table.
constexpr ColumnSpec kArvPeriodicColumns[] = {
    {"Id", L, Z, 0},
    {"RepeatEvery", T, Z, 0},
    {"RepeatEveryUnit", T, Z, 0, false, kTimeUnitWords, "min"},
    {"QtyPerArrival", T, Z, 0, true},
    {"FirstTime", T, Z, 0},
    {"FirstTimeUnit", T, Z, 0, false, kTimeUnitWords, "min"},
};
// The pattern of the kinds' tables: kArrival is the base, the true after it asks for a base row
// for each row, where kScenParam has false, and the text is the complaint when there is no base.
const TableSpec kArvPeriodic = {
    "Arrival_Periodic", "TArvPeriodicTable", kArvPeriodicColumns, kFirst, ",", ArrivalFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& a = As<SPeriodicArvInfo>(r);
        v = {a.id, a.repeatEvery, a.repeatEveryUnit, a.qtyPerArrival, a.firstTime, a.firstTimeUnit};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        // Reading starts at position 1. Position 0 is Id, which the base row already supplies
        // together with the type, the two symbols, the action logic and the connection name.
        return new SPeriodicArvInfo(BaseArrival(base), f.text(1), f.text(2), f.text(3), f.text(4), f.text(5));
    },
    nullptr, &kArrival, true, "TArvPeriodicTable::load(), no base Arrival!", false, nullptr};

constexpr ColumnSpec kArvOrderedColumns[] = {
    {"Id", L, Z, 0}, {"LeadTime", T, Z, 0}, {"LeadTimeUnit", T, Z, 0, false, kTimeUnitWords, "min"}};
const TableSpec kArvOrdered = {
    "Arrival_Ordered", "TArvOrderedTable", kArvOrderedColumns, kFirst, ",", ArrivalFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& a = As<SOrderedArvInfo>(r);
        v = {a.id, a.leadTime, a.leadTimeUnit};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        // Two texts are all an ordered arrival adds; a column added to the table has to be passed
        // on here as well.
        return new SOrderedArvInfo(BaseArrival(base), f.text(1), f.text(2));
    },
    nullptr, &kArrival, true, "TArvOrderedTable::load(), no base Arrival!", false, nullptr};

constexpr ColumnSpec kArvScheduledColumns[] = {
    {"Id", L, Z, 0},
    {"Quantity", T, Z, 0, true},
    {"Week", T, Z, 0, true},
    {"ScheduledTime", T, Z, 0},
    {"ScheduledTimeAmPm", T, Z, 0, false, kHalfDayWords, "PM"},
    {"Weekday", T, Z, 0, false, kDayWords, "sun"},
    {"SpecificLogic", T, E, 0},
    {"GeneralLogic", T, E, 0},
};
// One record stands for several rows, one for each schedule entry, so this spec supplies a row
// count. The key is still Id alone, which means that one key value covers all the rows of the
// arrival.
const TableSpec kArvScheduled = {
    "Arrival_Scheduled", "TArvScheduledTable", kArvScheduledColumns, kFirst, ",", ArrivalFlag,
    [](SInfo& r) { return As<SSchedArvInfo>(r).GetEntryCount(); },
    [](SInfo& r, std::uint32_t row, RowValues& v) {
        auto& a = As<SSchedArvInfo>(r);
        // A row number at or past the count is a valid request. With two entries, rows 0 and 1
        // give the entries and row 2 gives the key alone; with no entries, row 0 already does.
        if (row >= a.GetEntryCount()) {
            v = {a.id, E, E, E, E, E, E, E};  // the key alone, for the update's condition
            return;
        }
        const SSchedEntry& e = a.GetEntry(row);
        v = {a.id, e.quantity, e.week, e.scheduledTime, e.scheduledTimeAmPm, e.weekday, e.specificLogic, e.generalLogic};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        // Each fetched row gives a record with exactly one entry. This function sees a single row,
        // so it cannot join the entries that share an Id.
        return new SSchedArvInfo(BaseArrival(base),
                                 SSchedEntry{f.text(1), f.text(2), f.text(3), f.text(4), f.text(5), f.text(6), f.text(7)});
    },
    nullptr, &kArrival, true, "TArvScheduledTable::load(), no base Arrival!", true, ArrivalNamed};

constexpr ColumnSpec kArvDailyPatternColumns[] = {
    {"Id", L, Z, 0},
    {"DayOfWeek", T, Z, 0, false, kDayWords, "mon"},
    {"Quantity", T, Z, 0, true},
    {"Start", T, Z, 0},
    {"StartAmPm", T, Z, 0, false, kHalfDayWords, nullptr},
    {"End", T, Z, 0},
    {"EndAmPm", T, Z, 0, false, kHalfDayWords, nullptr},
};
std::uint32_t DailyRowCount(SInfo& r) {
    auto& a = As<SDailyArvInfo>(r);
    std::uint32_t rows = 0;
    // Adds up the seven lists: two intervals on day 0 and one on day 2 make 3 rows. The filling
    // function below must walk the same seven days, or row numbers and count would disagree.
    for (int day = 0; day < 7; ++day) rows += a.GetEntryCount(day);
    return rows;
}
// A row number runs through the whole week, and the filling function turns it into a day and a
// place in that day's list.
const TableSpec kArvDailyPattern = {
    "Arrival_Daily_Pattern", "TArvDailyPatternTable", kArvDailyPatternColumns, kFirst, ",", ArrivalFlag, DailyRowCount,
    [](SInfo& r, std::uint32_t row, RowValues& v) {
        auto& a = As<SDailyArvInfo>(r);
        // Monday's intervals first, each day's in its list order.
        for (int day = 0; day < 7; ++day) {
            const std::uint32_t count = a.GetEntryCount(day);
            // With 2, 0 and 1 intervals on the first three days, row 2 passes day 0 and becomes 0,
            // passes the empty day 1 unchanged, and is below the count of day 2, so it gives that
            // day's entry 0.
            if (row < count) {
                const SDailyEntry& e = a.GetEntry(day, row);
                v = {a.id, e.dayOfWeek, e.quantity, e.start, e.startAmPm, e.end, e.endAmPm};
                return;
            }
            // The row number is unsigned but cannot wrap here: this point is reached only when it
            // is at least the day's count.
            row -= count;
        }
        v = {a.id, E, E, E, E, E, E};  // the key alone, for the update's condition
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        // The day comes back only as the DayOfWeek text, the first field of the entry; no day
        // number is passed.
        return new SDailyArvInfo(BaseArrival(base),
                                 SDailyEntry{f.text(1), f.text(2), f.text(3), f.text(4), f.text(5), f.text(6)});
    },
    nullptr, &kArrival, true, "TArvDailyPatterTable::load(), no base Arrival!", true, ArrivalNamed};

// --- routings: Routing's key columns always; the kinds' own tables behind General ---

int RoutingFlag(const SInfo& r, int s) {
    auto& x = As<SRoutingInfo>(r);
    // The order differs from the arrivals': here 1 is cost, 2 is action logic and 3 is the name,
    // so a section number must not be carried over from an arrival table.
    const int flags[] = {x.generalOn, x.costOn, x.actionLogicOn, x.nameOn};
    return flags[s];
}

constexpr ColumnSpec kRoutingColumns[] = {
    {"Id", L, Z, kAlways},       {"Type", T, Z, kAlways},  {"FromSymbol", T, Z, kAlways},
    {"ToSymbol", T, Z, kAlways}, {"MoveTime", T, Z, 0},    {"MoveTimeUnit", T, Z, 0, false, kTimeUnitWords, "hr"},
    {"CostPerMove", T, Z, 1},    {"ActionLogic", T, E, 2}, {"ConnectionName", T, E, 3},
};
// The move time and its unit are kept in this table for all kinds, so the kinds' tables do not
// repeat them. An ordered routing has no table of its own and is read back from its row here.
const TableSpec kRouting = {
    "Routing", "TRoutingTable", kRoutingColumns, kFirst, ",", RoutingFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SRoutingInfo>(r);
        v = {x.id, x.type, x.fromSymbol, x.toSymbol, x.moveTime, x.moveTimeUnit, x.costPerMove, x.actionLogic,
             x.connectionName};
    },
    [](const FetchedRow& f, const SInfo*) -> SInfo* {
        return new SRoutingInfo(f.id(0), f.text(1), f.text(2), f.text(3), f.text(4), f.text(5), f.text(6), f.text(7),
                                f.text(8));
    },
    [](const SInfo& r) { return As<SRoutingInfo>(r).id; }, nullptr, false, nullptr, false, nullptr};

// As with BaseArrival, the base must be there and be a routing row; a null pointer is not caught.
const SRoutingInfo& BaseRouting(const SInfo* base) { return *static_cast<const SRoutingInfo*>(base); }

constexpr ColumnSpec kRtgAttachColumns[] = {
    {"Id", L, Z, 0}, {"Qty", T, Z, 0, true}, {"AttachTo", T, Z, 0, false, kWhoseEntityWords, "Any"}};
// The routing kinds follow the arrival kinds' pattern with kRouting as the base: the row is keyed
// by Id, written when generalOn is set, and needs its Routing row when read.
const TableSpec kRtgAttach = {
    "Routing_Attach", "TRtgAttachTable", kRtgAttachColumns, kFirst, ",", RoutingFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SAttachRtgInfo>(r);
        v = {x.id, x.qty, x.attachTo};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        // The kind's own values start at position 1, since the id is taken from the base row.
        return new SAttachRtgInfo(BaseRouting(base), f.text(1), f.text(2));
    },
    nullptr, &kRouting, true, "TRtgAttachTable::load(), no base Route!", false, nullptr};

constexpr ColumnSpec kRtgConditionalColumns[] = {{"Id", L, Z, 0}, {"Condition", T, E, 0}, {"NewName", T, E, 0}};
const TableSpec kRtgConditional = {
    "Routing_Conditional", "TRtgConditionalTable", kRtgConditionalColumns, kFirst, ",", RoutingFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SConditionalRtgInfo>(r);
        // Both texts may be empty and then come back empty, because their columns use the empty
        // default.
        v = {x.id, x.condition, x.newName};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        return new SConditionalRtgInfo(BaseRouting(base), f.text(1), f.text(2));
    },
    nullptr, &kRouting, true, "TRtgConditionalTable::load(), no base Route!", false, nullptr};

constexpr ColumnSpec kRtgCreateColumns[] = {{"Id", L, Z, 0},
                                            {"Qty", T, Z, 0, true},
                                            {"CreateActivity", T, Z, 0, false, kBeforeAfterWords, "Before"},
                                            {"CreatedEntityName", T, E, 0}};
const TableSpec kRtgCreate = {
    "Routing_Create", "TRtgCreateTable", kRtgCreateColumns, kFirst, ",", RoutingFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SCreateRtgInfo>(r);
        // The created entity's name is the only column of this table with the empty default, so an
        // unset name does not come back as "0".
        v = {x.id, x.qty, x.createActivity, x.createdEntityName};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        return new SCreateRtgInfo(BaseRouting(base), f.text(1), f.text(2), f.text(3));
    },
    nullptr, &kRouting, true, "TRtgCreateTable::load(), no base Route!", false, nullptr};

constexpr ColumnSpec kRtgDetachColumns[] = {
    {"Id", L, Z, 0}, {"Detach", T, Z, 0, false, kBeforeAfterWords, "Before"}, {"Condition", T, E, 0}};
const TableSpec kRtgDetach = {
    "Routing_Detach", "TRtgDetachTable", kRtgDetachColumns, kFirst, ",", RoutingFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SDetachRtgInfo>(r);
        v = {x.id, x.detach, x.condition};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        // Detach and its condition are separate texts, passed in column order; both are strings,
        // so swapping them would still compile.
        return new SDetachRtgInfo(BaseRouting(base), f.text(1), f.text(2));
    },
    nullptr, &kRouting, true, "TRtgDetachTable::load(), no base Route!", false, nullptr};

constexpr ColumnSpec kRtgPercentageColumns[] = {{"Id", L, Z, 0}, {"Percentage", T, Z, 0}, {"NewName", T, E, 0}};
// Percentage is a text column like the others, so it is passed on as written and not turned into a
// number here.
const TableSpec kRtgPercentage = {
    "Routing_Percentage", "TRtgPercentageTable", kRtgPercentageColumns, kFirst, ",", RoutingFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SPercentageRtgInfo>(r);
        v = {x.id, x.percentage, x.newName};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        return new SPercentageRtgInfo(BaseRouting(base), f.text(1), f.text(2));
    },
    nullptr, &kRouting, true, "TRtgPercentageTable::load(), no base Route!", false, nullptr};

constexpr ColumnSpec kRtgPickupColumns[] = {{"Id", L, Z, 0}, {"Pickup", T, Z, 0, false, kWhoseEntityWords, "Any"}};
// The smallest of the kinds' tables: apart from the key it adds one column.
const TableSpec kRtgPickup = {
    "Routing_Pickup", "TRtgPickupTable", kRtgPickupColumns, kFirst, ",", RoutingFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SPickupRtgInfo>(r);
        v = {x.id, x.pickup};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* { return new SPickupRtgInfo(BaseRouting(base), f.text(1)); },
    nullptr, &kRouting, true, "TRtgPickupTable::load(), no base Route!", false, nullptr};

constexpr ColumnSpec kRtgRenegeColumns[] = {{"Id", L, Z, 0},
                                            {"RenegeAfter", T, Z, 0},
                                            {"RenegeAfterUnit", T, Z, 0, false, kTimeUnitWords, "min"},
                                            {"NewName", T, E, 0}};
const TableSpec kRtgRenege = {
    "Routing_Renege", "TRtgRenegeTable", kRtgRenegeColumns, kFirst, ",", RoutingFlag, nullptr,
    [](SInfo& r, std::uint32_t, RowValues& v) {
        auto& x = As<SRenegeRtgInfo>(r);
        // The time and its unit are two columns of their own and have to be written and read as a
        // pair.
        v = {x.id, x.renegeAfter, x.renegeAfterUnit, x.newName};
    },
    [](const FetchedRow& f, const SInfo* base) -> SInfo* {
        return new SRenegeRtgInfo(BaseRouting(base), f.text(1), f.text(2), f.text(3));
    },
    nullptr, &kRouting, true, "TRtgRenegeTable::load(), no base Route!", false, nullptr};

// Turns each entry of the table list into the address of the constant named after its id: Activity
// gives &kActivity. A listed table without such a constant does not compile.
#define TV_EXCHANGE_TABLE_SPEC(Id, Name, Base) &k##Id,
// The position in this array is the table's id, so the list must run in the order of the TableId
// values. A list shorter than kTableCount would leave null pointers at the end.
const TableSpec* const kAll[kTableCount] = {TV_EXCHANGE_TABLES(TV_EXCHANGE_TABLE_SPEC)};
#undef TV_EXCHANGE_TABLE_SPEC

}  // namespace

// There is no range check: the id must be that of a listed table. The spec lives as long as the
// program, so the reference may be kept.
const TableSpec& DescriptionOf(TableId table) { return *kAll[static_cast<int>(table)]; }

}  // namespace tv::exchange
