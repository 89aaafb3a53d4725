// The export and import roads over a storage kept in memory: what they write and read, in which
// order, and how every failure ends them.
#include "exchange/exchange_visitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/symbol_kinds.h"
#include "chart/write_visitor.h"
#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/export_engine.h"
#include "exchange/export_filter.h"
#include "exchange/node_infos.h"
#include "exchange/routing_infos.h"
#include "exchange/sinfo_exception.h"
#include "exchange/storage_exceptions.h"
#include "exchange/testing/memory_storage.h"
#include "exchange/testing/sample_chart.h"
#include "foundation/list_exceptions.h"
#include "platform/testing/recording_services.h"

namespace {

namespace sample = tv::testing::sample;
using tv::exchange::kExchangeDone;
using tv::exchange::kExchangeFailed;
using tv::exchange::kExchangeIncomplete;
using tv::testing::BuildSampleChart;
using tv::testing::ExchangedDifferences;

// Keeps one storage, one filter and one set of recorded message boxes for a whole test, so the
// rows an Export leaves behind are what a later Import reads. Both methods build a new engine and
// visitor for the run, so whatever carries over between runs does so through the storage, the
// filter or the chart. The call log and the boxes pile up across runs; a test that looks at the
// second run alone clears them in between.
struct Road {
    int Export(CHART& chart) {
        ExportEngine engine(&filter, &storage);
        EXPORT_VISITOR visitor(&engine);
        return visitor.VisitChart(&chart);
    }
    int Import(CHART& chart) {
        ExportEngine engine(&filter, &storage);
        IMPORT_VISITOR visitor(&engine);
        return visitor.VisitChart(&chart);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : services.boxes) texts.push_back(box.text);
        return texts;
    }
    std::size_t Count(const std::string& call) const { return std::count(storage.calls.begin(), storage.calls.end(), call); }
    bool Called(const std::string& call) const { return Count(call) > 0; }
    std::size_t Rows(const char* table) const { return storage.Rows(table).size(); }

    RecordingServices services;
    // Built from services and therefore declared after it: members are constructed in the order of
    // their declaration and destroyed in reverse, so the recorder outlives the seam that refers to
    // it.
    tv::ScopedSeam<AppServices> installed{services};
    MemoryStorage storage;
    ExportFilter filter{1};
};

// With values set, the chart holds the data to be exchanged; without, it has the same symbols, ids
// and names but reset fields, which makes it the target of an import. Further groups repeat the
// symbols with ids shifted by kSampleGroupIds.
struct Sample {
    explicit Sample(bool values, int groups = 1) { BuildSampleChart(chart, values, groups); }
    CHART chart{"C:\\Charts\\plant"};
};

// Two groups double the symbols but not the options, files and scenarios. One group has 5 arrivals
// and 9 routings, hence 10 and 18 rows: the special kinds have a row in Arrival or Routing besides
// the one in their own table. The scheduled arrival contributes 3 rows and the daily one 4, one
// for each entry, hence 6 and 8.
TEST(ExchangeRoads, EveryExchangedFieldComesBackIntoAResetCopy) {
    Road road;
    Sample original(true, 2);
    EXPECT_EQ(road.Export(original.chart), kExchangeDone);
    EXPECT_EQ(road.Rows("General_Options"), 1u);
    EXPECT_EQ(road.Rows("External_Files"), 2u);
    EXPECT_EQ(road.Rows("Scenarios"), 2u);
    EXPECT_EQ(road.Rows("ScenariosParameters"), 4u);
    EXPECT_EQ(road.Rows("Activity"), 4u);
    EXPECT_EQ(road.Rows("Arrival"), 10u);
    EXPECT_EQ(road.Rows("Arrival_Scheduled"), 6u);
    EXPECT_EQ(road.Rows("Arrival_Daily_Pattern"), 8u);
    // Merge and alternate routings, resource connections, order signals, undecided lines and
    // link nodes have no table.
    EXPECT_EQ(road.Rows("Routing"), 18u);
    EXPECT_EQ(road.Rows("Routing_Renege"), 2u);
    EXPECT_TRUE(road.storage.calls.back() == "close");

    // Drops the export's log, whose "close" would otherwise fail the last check of the import.
    road.storage.calls.clear();
    Sample copy(false, 2);
    // Guards the test itself: if the copy already equalled the original, finding no difference
    // after the import would prove nothing.
    ASSERT_FALSE(ExchangedDifferences(original.chart, copy.chart).empty());
    EXPECT_EQ(road.Import(copy.chart), kExchangeDone);
    for (const std::string& difference : ExchangedDifferences(original.chart, copy.chart)) ADD_FAILURE() << difference;
    // The streamed text is evaluated only when the check fails, that is when there is a box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(road.services.boxes.empty()) << road.Texts().front();
    EXPECT_FALSE(road.Called("close"));  // the storage's owner closes it after an import
}

TEST(ExchangeRoads, ExportWritesOptionsFilesScenariosThenSymbolsInChartOrder) {
    Road road;
    Sample s(true);
    road.Export(s.chart);
    // The log counts objects put, not rows written: the scheduled arrival shows up once although
    // it fills three rows. Parameters follow their own scenario, and the second Activity comes
    // after Resource and Storage because the symbols go out in the chart's order, not grouped by
    // table.
    const std::vector<std::string> expected = {
        "open 1", "put General_Options", "put External_Files", "put External_Files", "put Scenarios",
        "put ScenariosParameters", "put ScenariosParameters", "put Scenarios", "put ScenariosParameters",
        "put ScenariosParameters", "put Entity", "put Activity", "put Resource", "put Storage", "put Activity",
        "put Arrival", "put Arrival_Periodic", "put Arrival_Ordered", "put Arrival_Scheduled",
        "put Arrival_Daily_Pattern", "put Routing_Percentage", "put Routing_Create", "put Routing_Attach",
        "put Routing_Detach", "put Routing_Conditional", "put Routing_Pickup", "put Routing_Renege", "put Routing",
        "put Routing", "close"};
    EXPECT_EQ(road.storage.calls, expected);
}

TEST(ExchangeRoads, ImportReadsTheTablesInTheirFixedOrder) {
    Road road;
    Sample s(true);
    road.Export(s.chart);
    road.storage.calls.clear();
    road.Import(s.chart);
    // A table is bound, loaded, fetched from and unbound before the next one, with two exceptions.
    // Scenarios are fetched after ScenariosParameters has been loaded too, and the Routing rows
    // are fetched after their table is unbound. The Arrival table holds all five arrivals but is
    // asked for just one, the continuous one, since the other four are fetched from the tables of
    // their kind; likewise Routing holds nine rows and is asked for two.
    const std::vector<std::string> expected = {
        "openForRead",
        "bind General_Options 1", "load General_Options", "get General_Options", "bind General_Options 0",
        "bind External_Files 1", "load External_Files", "get External_Files", "get External_Files", "bind External_Files 0",
        "bind Scenarios 1", "load Scenarios", "bind Scenarios 0",
        "bind ScenariosParameters 1", "load ScenariosParameters", "bind ScenariosParameters 0", "get Scenarios", "get Scenarios",
        "bind Entity 1", "load Entity", "get Entity", "bind Entity 0",
        "bind Activity 1", "load Activity", "get Activity", "get Activity", "bind Activity 0",
        "bind Resource 1", "load Resource", "get Resource", "bind Resource 0",
        "bind Storage 1", "load Storage", "get Storage", "bind Storage 0",
        "bind Arrival 1", "load Arrival", "get Arrival", "bind Arrival 0",
        "bind Arrival_Periodic 1", "load Arrival_Periodic", "get Arrival_Periodic", "bind Arrival_Periodic 0",
        "bind Arrival_Ordered 1", "load Arrival_Ordered", "get Arrival_Ordered", "bind Arrival_Ordered 0",
        "bind Arrival_Scheduled 1", "load Arrival_Scheduled", "get Arrival_Scheduled", "bind Arrival_Scheduled 0",
        "bind Arrival_Daily_Pattern 1", "load Arrival_Daily_Pattern", "get Arrival_Daily_Pattern", "bind Arrival_Daily_Pattern 0",
        // Ordered routings are read back from their Routing row, as else routings are.
        "bind Routing 1", "load Routing", "bind Routing 0", "get Routing", "get Routing",
        "bind Routing_Percentage 1", "load Routing_Percentage", "get Routing_Percentage", "bind Routing_Percentage 0",
        "bind Routing_Create 1", "load Routing_Create", "get Routing_Create", "bind Routing_Create 0",
        "bind Routing_Attach 1", "load Routing_Attach", "get Routing_Attach", "bind Routing_Attach 0",
        "bind Routing_Detach 1", "load Routing_Detach", "get Routing_Detach", "bind Routing_Detach 0",
        "bind Routing_Conditional 1", "load Routing_Conditional", "get Routing_Conditional", "bind Routing_Conditional 0",
        "bind Routing_Pickup 1", "load Routing_Pickup", "get Routing_Pickup", "bind Routing_Pickup 0",
        "bind Routing_Renege 1", "load Routing_Renege", "get Routing_Renege", "bind Routing_Renege 0",
    };
    EXPECT_EQ(road.storage.calls, expected);
}

TEST(ExchangeRoads, OrderedRoutingsComeBack) {
    Road road;
    Sample original(true);
    road.Export(original.chart);
    Sample copy(false);
    road.Import(copy.chart);
    // Both samples give the symbol the same id, so one constant finds the pair to compare.
    ROUTE* expected = original.chart.FindSymbol(sample::kOrderedRtg)->AsRoute();
    ROUTE* actual = copy.chart.FindSymbol(sample::kOrderedRtg)->AsRoute();
    EXPECT_STREQ(actual->moveTime.value, expected->moveTime.value);
    EXPECT_STREQ(actual->costPerMove, expected->costPerMove);
    EXPECT_STREQ(actual->logic, expected->logic);
    EXPECT_STREQ(actual->name, "Ordered out");
}

// A chart without symbols still has its options, external files and scenarios exchanged.
TEST(ExchangeRoads, AChartWithoutSymbolsExchangesItsOptions) {
    Road road;
    CHART original("C:\\Charts\\empty");
    CHART copy("C:\\Charts\\empty");
    Sample values(true);
    // Puts the sample's filled options into a chart without symbols; the copy below gets the reset
    // ones. The copy needs scenarios of the same names, because rows for a scenario it lacked
    // would be reported and the import would answer kExchangeIncomplete.
    original.options = values.chart.options;
    Sample keys(false);
    copy.options = keys.chart.options;
    EXPECT_EQ(road.Export(original), kExchangeDone);
    EXPECT_EQ(road.Rows("General_Options"), 1u);
    EXPECT_EQ(road.Rows("ScenariosParameters"), 4u);
    EXPECT_EQ(road.Import(copy), kExchangeDone);
    EXPECT_TRUE(ExchangedDifferences(original, copy).empty());
}

TEST(ExchangeRoads, AClearedSectionGroupIsNeitherWrittenNorRead) {
    Road road;
    // Cleared before the export, so the file does not even get an Activity table. The same filter
    // then serves the import.
    road.filter.SetAllActivity(0);
    Sample original(true);
    road.Export(original.chart);
    EXPECT_EQ(road.storage.file.count("Activity"), 0u);
    Sample copy(false);
    EXPECT_EQ(road.Import(copy.chart), kExchangeDone);
    const auto* activity = copy.chart.FindSymbol(sample::kActivity)->AsActivityNode();
    // Capacity and cost are still those of the reset copy, while the entity's 3.5 shows that the
    // other sections were exchanged as usual.
    EXPECT_STREQ(activity->capacity, "1");
    EXPECT_STREQ(activity->activityCost, "0");
    EXPECT_STREQ(copy.chart.FindSymbol(sample::kEntity)->AsEntityNode()->initialCost, "3.5");
}

TEST(ExchangeRoads, ATableTheFileLacksLeavesItsObjects) {
    Road road;
    Sample original(true);
    road.Export(original.chart);
    // Takes whole tables out of the exported file. That is no fault to the import, which answers
    // kExchangeDone: the resource and the periodic arrival keep their reset values, and the
    // storage node still gets its 50.
    road.storage.file.erase("Resource");
    road.storage.file.erase("Arrival_Periodic");
    Sample copy(false);
    EXPECT_EQ(road.Import(copy.chart), kExchangeDone);
    EXPECT_STREQ(copy.chart.FindSymbol(sample::kResource)->AsResourceNode()->percentage, "100");
    EXPECT_STREQ(copy.chart.FindSymbol(sample::kPeriodicArv)->AsPeriodicArv()->qtyPerArrival, "1");
    EXPECT_STREQ(copy.chart.FindSymbol(sample::kStorage)->AsStorageNode()->capacity, "50");
}

// An arrival with a free end exports an empty name and reads back as a free end, silently.
TEST(ExchangeRoads, AFreeArrivalEndTravelsAsAnEmptyName) {
    Road road;
    Sample original(true);
    original.chart.FindSymbol(sample::kContArv)->AsConn()->ClearDest();
    EXPECT_EQ(road.Export(original.chart), kExchangeDone);
    // Starts from a filled copy, whose arrival still has its end, so the import has to take the
    // connection apart. An empty name clears the end, whereas a name that no symbol bears leaves
    // the end alone.
    Sample copy(true);
    EXPECT_EQ(road.Import(copy.chart), kExchangeDone);
    EXPECT_EQ(copy.chart.FindSymbol(sample::kContArv)->AsConn()->destId, NOT_CONNECTED);
    // A connection is recorded on both sides: besides destId, the activity's own list of links
    // must have let go of the arrival.
    EXPECT_FALSE(copy.chart.FindSymbol(sample::kActivity)->links.Contains(sample::kContArv));
    EXPECT_TRUE(road.services.boxes.empty());
}

// Names of no symbol leave their ends and are reported once, at the end of an import that
// otherwise runs through.
TEST(ExchangeRoads, EndsNamingNoSymbolAreReportedOnce) {
    Road road;
    Sample original(true);
    road.Export(original.chart);
    // Rows() hands out const pointers into the storage; casting the const away lets the test edit
    // the file's contents between the export and the import.
    for (const SInfo* row : road.storage.Rows("Arrival")) {
        auto* arrival = const_cast<SArrivalInfo*>(static_cast<const SArrivalInfo*>(row));
        if (arrival->id == sample::kContArv) arrival->fromSymbol = "Gone";
        if (arrival->id == sample::kSchedArv) arrival->toSymbol = "Elsewhere";
    }
    Sample copy(false);
    EXPECT_EQ(road.Import(copy.chart), kExchangeIncomplete);
    // An ASSERT, since the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(road.services.boxes.size(), 1u);
    EXPECT_EQ(road.services.boxes[0].text,
              "The import is incomplete:\n"
              "Arrival 10 \"Continuous in\": no symbol of the chart is named \"Gone\"; its start was left as it was.\n"
              "Arrival 13 \"Scheduled in\": no symbol of the chart is named \"Elsewhere\"; its end was left as it was.");
    EXPECT_EQ(road.services.boxes[0].flags, tv::mb::kOk | tv::mb::kIconExclamation);
    const CONN* cont = copy.chart.FindSymbol(sample::kContArv)->AsConn();
    // The start had no connection in the reset copy and keeps none, but the other end of the same
    // row is still connected to the activity.
    EXPECT_EQ(cont->sourceId, NOT_CONNECTED);
    EXPECT_EQ(cont->destId, static_cast<std::int32_t>(sample::kActivity));
    // Routing_Renege is the last table read, so its value shows that the import went on to the end
    // after the two bad names.
    EXPECT_STREQ(copy.chart.FindSymbol(sample::kRenegeRtg)->AsRenegeRtg()->renegeAfter.value, "5");
}

// An end is looked up among the names as the import has left them so far: a line renamed by an
// earlier row is found under its new name, not its old one, and a name shared by two symbols
// goes to the first in the chart's order.
TEST(ExchangeRoads, EndsFindTheNamesTheImportHasWrittenSoFar) {
    Road road;
    Sample original(true, 2);
    road.Export(original.chart);
    for (const SInfo* row : road.storage.Rows("Arrival")) {
        auto* arrival = const_cast<SArrivalInfo*>(static_cast<const SArrivalInfo*>(row));
        // Arrival 10 is read with the Arrival table, before the scheduled and daily arrivals are
        // fetched from theirs. By then it bears the name Hub, so arrival 13 finds "Hub" and
        // arrival 14 no longer finds "Continuous in".
        if (arrival->id == sample::kContArv) arrival->connectionName = "Hub";
        if (arrival->id == sample::kSchedArv) arrival->toSymbol = "Hub";
        if (arrival->id == sample::kDailyArv) arrival->toSymbol = "Continuous in";
        // The second group's arrival is the one to look up the shared name: a search that began in
        // its own group would find the wrong entity.
        if (arrival->id == sample::kContArv + sample::kSampleGroupIds) arrival->fromSymbol = "Twin";
    }
    Sample copy(false, 2);
    // Both entities of the copy get the name before the import, so that "Twin" has two candidates
    // when the arrival's row is read.
    copy.chart.FindSymbol(sample::kEntity)->name = "Twin";
    copy.chart.FindSymbol(sample::kEntity + sample::kSampleGroupIds)->name = "Twin";
    road.Import(copy.chart);
    // The report is searched for single phrases and not compared as a whole, as other lines may
    // stand in it; without a box it counts as empty.
    const std::string report = road.services.boxes.empty() ? "" : road.services.boxes[0].text;
    EXPECT_EQ(report.find("named \"Hub\""), std::string::npos) << report;
    EXPECT_NE(report.find("Arrival 14 \"Daily in\": no symbol of the chart is named \"Continuous in\""),
              std::string::npos)
        << report;
    // The lower id wins: the first group's entity, although the arrival belongs to the second
    // group.
    EXPECT_EQ(copy.chart.FindSymbol(sample::kContArv + sample::kSampleGroupIds)->AsConn()->sourceId,
              static_cast<std::int32_t>(sample::kEntity))
        << report;
}

TEST(ExchangeRoads, WhatTheStorageCouldNotCarryIsReportedAndCallsTheRoadIncomplete) {
    Road road;
    // Three problems more than the box lists: rows 0 to 19 are spelled out, and the remaining 23 -
    // 20 = 3 are summed up in the last line.
    for (int i = 0; i < 23; ++i) {
        CString line;
        line.Format("Activity.ShiftFile of row %d was cut to 255 characters.", i);
        road.storage.problemList.Add(line);
    }
    Sample s(true);
    EXPECT_EQ(road.Export(s.chart), kExchangeIncomplete);
    ASSERT_EQ(road.services.boxes.size(), 1u);
    const std::string& text = road.services.boxes[0].text;
    // rfind with position 0 tries the start of the text and nothing else, so a result of 0 means
    // that the text begins with this.
    EXPECT_EQ(text.rfind("The export is incomplete:\nActivity.ShiftFile of row 0 was cut", 0), 0u) << text;
    EXPECT_NE(text.find("row 19 was cut"), std::string::npos);
    EXPECT_EQ(text.find("row 20 was cut"), std::string::npos);
    // The closing phrase is 16 characters long, its line break included.
    EXPECT_EQ(text.substr(text.size() - 16), "\n... and 3 more.");

    road.services.boxes.clear();
    // The storage still has its 23 problems, so the import is called incomplete for the same
    // reason as the export, though under its own heading.
    EXPECT_EQ(road.Import(s.chart), kExchangeIncomplete);
    EXPECT_EQ(road.services.boxes[0].text.rfind("The import is incomplete:\n", 0), 0u);
}

TEST(ExchangeRoads, AFileThatCannotBeOpenedIsReported) {
    Road road;
    // An answer of 0 means the file could not be opened; unlike the failures further down, nothing
    // is thrown.
    road.storage.openAnswer = 0;
    road.storage.openForReadAnswer = 0;
    Sample s(true);
    EXPECT_EQ(road.Export(s.chart), kExchangeFailed);
    EXPECT_EQ(road.Texts(), std::vector<std::string>{"Error Unable to initialize Export database!\nODBC Create DNS Failed!"});
    // An export closes the storage even when opening it failed, while an import leaves closing to
    // the owner here as well.
    EXPECT_EQ(road.storage.calls, (std::vector<std::string>{"open 1", "close"}));
    road.services.boxes.clear();
    road.storage.calls.clear();
    EXPECT_EQ(road.Import(s.chart), kExchangeFailed);
    EXPECT_EQ(road.Texts(), std::vector<std::string>{"Error Unable to initialize Import database!\nODBC Create DNS Failed!"});
    EXPECT_EQ(road.storage.calls, std::vector<std::string>{"openForRead"});
}

// A file without any exchange table (a wrong file chosen) is named and the chart is left alone,
// unmarked: an import that read nothing must not pass for one that found nothing to change.
TEST(ExchangeRoads, AFileWithoutExchangeTablesIsNamedAndChangesNothing) {
    // The files are one without tables, one with a foreign table, and one with near misses:
    // "activity" differs from an exchange table in its case and "Activity_Old" in its ending, and
    // neither may count as one.
    const std::vector<std::vector<std::string>> files = {{}, {"Sheet1"}, {"Sheet1", "activity", "Activity_Old"}};
    for (const auto& tables : files) {
        Road road;
        road.filter.SetPath("C:\\data\\prices.xls");
        // Indexing the map is enough to create the table, with no rows in it.
        for (const std::string& table : tables) road.storage.file[table];
        Sample copy(false);
        // Building the sample may leave the chart marked, so the mark is taken off before the
        // import is judged by it.
        copy.chart.ClearModified();
        EXPECT_EQ(road.Import(copy.chart), kExchangeFailed) << tables.size();
        EXPECT_EQ(road.Texts(), std::vector<std::string>{
                                    "The file 'C:\\data\\prices.xls' holds no exchange data: nothing was imported."});
        // No table is bound or loaded: the file is turned down straight after it was opened.
        EXPECT_EQ(road.storage.calls, std::vector<std::string>{"openForRead"});
        EXPECT_FALSE(copy.chart.IsModified());
        Sample untouched(false);
        EXPECT_TRUE(ExchangedDifferences(untouched.chart, copy.chart).empty());
    }
    // One exchange table is enough to read the file.
    Road road;
    // The single row sets the disabled flag of the scenario at index 1. The other tables are
    // absent, which does not make the import incomplete.
    road.storage.AddRow("Scenarios", std::make_unique<SScenariosInfo>("Quiet", 1));
    Sample copy(false);
    EXPECT_EQ(road.Import(copy.chart), kExchangeDone);
    EXPECT_EQ(copy.chart.options.scenarios.GetAt(1)->disabled, 1);
}

// A failure with its report of its own, as the ODBC storage's refused statement has it.
class RefusedStatement : public TStorageFailure {
public:
    // This text reaches the user as it stands on both roads, without the heading that is put
    // before a TDatabaseFailure.
    CString text() const override {
        return "(-1) attempt to write a readonly database.\nState:HY000,Native:8,Origin:[SQLite]\n\n"
               "SQL=[INSERT INTO Activity (Name) VALUES('Drill')]";
    }
};

// One way for a call to the storage to fail, with the box expected on either road. The raise
// function makes its exception anew each time it is called, so one entry can be used at every
// place where the tests let it strike.
struct Failure {
    const char* what;
    std::function<void()> raise;
    const char* exportText;  // the box of a failed export
    const char* importText;  // ... of a failed import
    bool host;               // through the host's box
};

// The cases fall into three groups by their text. The refused statement, the storage, the record
// and the chart speak for themselves, with the same text on both roads. The connection and the
// list get the road's heading, a blank line and then their own message. A thrown int has no
// message, so the heading stands alone. Most are thrown as pointers, but the chart's exception and
// the int are thrown by value, so a handler for one form would not catch the other.
std::vector<Failure> Failures() {
    return {
        {"a statement the database refused",
         [] { throw new RefusedStatement(); },
         "(-1) attempt to write a readonly database.\nState:HY000,Native:8,Origin:[SQLite]\n\nSQL=[INSERT INTO Activity (Name) VALUES('Drill')]",
         "(-1) attempt to write a readonly database.\nState:HY000,Native:8,Origin:[SQLite]\n\nSQL=[INSERT INTO Activity (Name) VALUES('Drill')]",
         false},
        {"the storage", [] { throw new TDataStorageException("TOdbcStorage::tables()", "Database is not open!"); },
         "(TOdbcStorage::tables()) Database is not open!", "(TOdbcStorage::tables()) Database is not open!", false},
        {"the connection",
         [] { throw new TDatabaseFailure("unable to open database file"); },
         "Error Exporting Data!\n\nunable to open database file",
         "Unknown Exception!  Error importing data.\n\nunable to open database file", false},
        {"a record", [] { throw new TSInfoException("SActivityInfo::UpdateSymbolNo() No Activity Node SYMBOL to update!"); },
         "SActivityInfo::UpdateSymbolNo() No Activity Node SYMBOL to update!",
         "SActivityInfo::UpdateSymbolNo() No Activity Node SYMBOL to update!", false},
        {"the chart", [] { throw xChartInternal(nullptr, "CHART::Find(id = -2)\n\nSymbol not found."); },
         "CHART::Find(id = -2)\n\nSymbol not found.", "CHART::Find(id = -2)\n\nSymbol not found.", true},
        {"a list", [] { throw new X_LIST_OUTOFBOUNDS; },
         "Error Exporting Data!\n\nList class index out of bounds exception", "Unknown Exception!  Error importing data.\n\nList class index out of bounds exception",
         false},
        {"anything else", [] { throw 42; }, "Error Exporting Data!", "Unknown Exception!  Error importing data.", false},
    };
}

// A failure on the way says so and the road answers failure; the file is closed, the rows before
// stay, and the chart is as it was.
TEST(ExchangeRoads, AnExportFailingMidwayReportsAndLeavesTheChart) {
    for (const Failure& failure : Failures()) {
        // Strikes in the middle of the rows, before the first one, and after the last: an export
        // whose rows were all written still fails when the closing does.
        for (const char* where : {"put Activity", "open 1", "close"}) {
            Road road;
            // The hook is called for each storage call with the text that goes into the log, and
            // throws out of the call that matches.
            road.storage.onCall = [&](const std::string& call) {
                if (call == where) failure.raise();
            };
            Sample s(true);
            EXPECT_EQ(road.Export(s.chart), kExchangeFailed) << failure.what << " at " << where;
            ASSERT_EQ(road.services.boxes.size(), 1u) << failure.what << " at " << where;
            EXPECT_EQ(road.services.boxes[0].text, failure.exportText) << failure.what;
            EXPECT_EQ(road.services.boxes[0].host, failure.host) << failure.what;
            // Holds for all three places: a failed export still closes the storage, and when
            // "close" itself throws, the call is in the log all the same.
            EXPECT_EQ(road.storage.calls.back(), "close") << failure.what << " at " << where;
            if (std::string(where) == "put Activity") {
                // Entity is put before Activity and Resource after it, so the row already written
                // stays and nothing follows the failure.
                EXPECT_EQ(road.Rows("Entity"), 1u);
                EXPECT_FALSE(road.Called("put Resource")) << failure.what;
            }
            // A second sample built the same way stands in for the state before the export.
            Sample untouched(true);
            EXPECT_TRUE(ExchangedDifferences(untouched.chart, s.chart).empty()) << failure.what;
        }
    }
}

// Runs the chart through the data file's writer and returns the bytes. Two images compare
// everything the writer puts out, so a change outside the exchanged fields would be noticed too.
std::vector<std::uint8_t> DataImage(CHART& chart) {
    WRITE_VISITOR writer("image.qvd", 1);
    chart.Accept(writer);
    return writer.GetImage();
}

// A failure of the file or the driver, wherever it comes, leaves the chart as it was before the
// import, byte for byte in its data file and unmarked, and says that nothing came in.
TEST(ExchangeRoads, AnImportFailingMidwayLeavesTheChartAsItWas) {
    for (const Failure& failure : Failures()) {
        // The places lie ever deeper in the import: before the activities are filled, among them,
        // in the last arrival table, and in the last table of all, when nearly every object has
        // its new values. With "openForRead" nothing has been read yet.
        for (const char* where : {"load Activity", "get Activity", "get Arrival_Daily_Pattern", "get Routing_Renege",
                                  "openForRead"}) {
            Road road;
            Sample original(true);
            road.Export(original.chart);
            road.storage.onCall = [&](const std::string& call) {
                if (call == where) failure.raise();
            };
            // A reset copy differs from the file, so values taken over before the failure would
            // show in the image unless they were undone.
            Sample copy(false);
            copy.chart.ClearModified();
            // Taken after ClearModified and before the import, to be held against the image
            // afterwards.
            const std::vector<std::uint8_t> before = DataImage(copy.chart);
            EXPECT_EQ(road.Import(copy.chart), kExchangeFailed) << failure.what << " at " << where;
            // Once the file is open, a second box says that the import was undone. When opening it
            // throws, there is nothing to undo and the failure's own box is the only one.
            const bool opened = std::string(where) != "openForRead";
            ASSERT_EQ(road.services.boxes.size(), opened ? 2u : 1u) << failure.what << " at " << where;
            EXPECT_EQ(road.services.boxes[0].text, failure.importText) << failure.what;
            if (opened) {
                EXPECT_EQ(road.services.boxes[1].text, tv::exchange::kImportUndoneText);
            }
            EXPECT_EQ(DataImage(copy.chart), before) << failure.what << " at " << where;
            // Undoing covers the mark as well: a chart with its old contents must not look
            // changed.
            EXPECT_FALSE(copy.chart.IsModified()) << failure.what << " at " << where;
        }
    }
}

// A chart that gained a parameter in the middle since the export: every value comes back to the
// parameter of its name, the new one keeps its value, and a row for a parameter the chart no
// longer has is named in the report.
TEST(ExchangeRoads, ParameterValuesComeBackByNameWhateverTheChartGainedOrLost) {
    Road road;
    Sample original(true);
    road.Export(original.chart);
    // Added after the export, as if the chart had once had this parameter and lost it since.
    road.storage.AddRow("ScenariosParameters", std::make_unique<SScenParamInfo>("Quiet", "Dropped", "4", "0"));
    Sample changed(true);
    SCEN_ITEM* quiet = changed.chart.options.scenarios.GetAt(1);
    auto* gained = new SCEN_VALUE("Gained", "G");
    gained->value = "kept";
    // Inserting at 1 moves the scenario's second parameter to index 2. Its row is still the second
    // in the file, so filling by position would put the value into "Gained".
    quiet->values.InsertAt(gained, 1);
    // Overwrites the values the file has rows for, so that finding the original ones afterwards
    // proves they were read; "Gained" at index 1 keeps its own.
    for (std::uint32_t v = 0; v < quiet->values.GetCount(); ++v) {
        if (v != 1) quiet->values.GetAt(v)->value = "reset";
    }
    EXPECT_EQ(road.Import(changed.chart), kExchangeIncomplete);
    EXPECT_EQ(road.Texts(), std::vector<std::string>{
                                "The import is incomplete:\nScenario \"Quiet\": the chart has no parameter \"Dropped\"; "
                                "its value \"4\" was not read."});
    const SCEN_ITEM* before = original.chart.options.scenarios.GetAt(1);
    // Still three: the row for "Dropped" was reported and did not add a parameter to the scenario.
    ASSERT_EQ(quiet->values.GetCount(), 3u);
    EXPECT_STREQ(quiet->values.GetAt(0)->paramName, before->values.GetAt(0)->paramName);
    EXPECT_STREQ(quiet->values.GetAt(0)->value, before->values.GetAt(0)->value);
    EXPECT_STREQ(quiet->values.GetAt(1)->paramName, "Gained");
    EXPECT_STREQ(quiet->values.GetAt(1)->value, "kept");
    // Index 2 here answers to index 1 of the original, because of the parameter inserted between.
    EXPECT_STREQ(quiet->values.GetAt(2)->paramName, before->values.GetAt(1)->paramName);
    EXPECT_STREQ(quiet->values.GetAt(2)->value, before->values.GetAt(1)->value);
    EXPECT_STREQ(quiet->values.GetAt(2)->defaultValue, before->values.GetAt(1)->defaultValue);
}

// Rows the chart has no place for (more unnamed parameter rows than a scenario has values, more
// schedule or daily rows than an arrival has entries) are skipped and named with their object and
// table; everything else comes in.
TEST(ExchangeRoads, RowsBeyondTheChartsListsAreSkippedAndNamed) {
    Road road;
    Sample original(true);
    road.Export(original.chart);
    for (const SInfo* row : road.storage.Rows("ScenariosParameters")) {
        // Without names the parameter rows are placed by their position in the scenario.
        const_cast<SScenParamInfo*>(static_cast<const SScenParamInfo*>(row))->paramName.Empty();
    }
    // "Quiet" has 2 values, so these are its rows 3 and 4. Both are skipped, and the report has
    // one line for the two.
    road.storage.AddRow("ScenariosParameters", std::make_unique<SScenParamInfo>("Quiet", "", "1", "0"));
    road.storage.AddRow("ScenariosParameters", std::make_unique<SScenParamInfo>("Quiet", "", "2", "0"));
    Sample copy(false);
    // The chart lost a schedule entry and a Wednesday interval since the export.
    delete copy.chart.FindSymbol(sample::kSchedArv)->AsSchedArv()->schedule.RemoveAt(0);
    // RemoveAt takes the interval off the list and returns it, which leaves deleting it to the
    // caller. Index 2 of the pattern is Wednesday; one of its two intervals remains.
    delete copy.chart.FindSymbol(sample::kDailyArv)->AsDailyArv()->pattern[2].RemoveAt(1);
    EXPECT_EQ(road.Import(copy.chart), kExchangeIncomplete);
    // The lines come in the order the import reads the tables: parameters, schedule, daily
    // pattern.
    EXPECT_EQ(road.Texts(), std::vector<std::string>{
                                "The import is incomplete:\n"
                                "Scenario \"Quiet\": ScenariosParameters holds more unnamed rows than its 2 values; "
                                "the rows after value 2 were skipped.\n"
                                "Arrival 13 \"Scheduled in\": Arrival_Scheduled holds more rows than its 2 schedule "
                                "entries; the rows after entry 2 were skipped.\n"
                                "Arrival 14 \"Daily in\": Arrival_Daily_Pattern holds more rows for wed than its 1 "
                                "intervals of that day; the rows after interval 1 were skipped."});
    Sample expected(true);
    // Rows without a name leave the names the chart gave.
    for (std::uint32_t i = 0; i < expected.chart.options.scenarios.GetCount(); ++i) {
        SCEN_ITEM* scenario = expected.chart.options.scenarios.GetAt(i);
        for (std::uint32_t v = 0; v < scenario->values.GetCount(); ++v) {
            // The file gave no names, so the expected chart takes them from the copy and the
            // comparison is left with values and defaults.
            scenario->values.GetAt(v)->paramName = copy.chart.options.scenarios.GetAt(i)->values.GetAt(v)->paramName;
        }
    }
    // The last entry goes here, although the copy lost its first. Rows fill the entries by
    // position, so rows 1 and 2 land in the two that are left and row 3 is skipped; the result
    // equals the original without its third entry.
    delete expected.chart.FindSymbol(sample::kSchedArv)->AsSchedArv()->schedule.RemoveAt(2);
    delete expected.chart.FindSymbol(sample::kDailyArv)->AsDailyArv()->pattern[2].RemoveAt(1);
    for (const std::string& difference : ExchangedDifferences(expected.chart, copy.chart)) ADD_FAILURE() << difference;
    // Incomplete is not failed: what did come in is kept, and the chart is marked as changed.
    EXPECT_TRUE(copy.chart.IsModified());
}

// Rows for objects the chart does not have, or has as another kind, are named once per table and
// object, and the rest comes in.
TEST(ExchangeRoads, RowsForObjectsTheChartLacksAreNamed) {
    Road road;
    Sample original(true);
    road.Export(original.chart);
    // Two rows for the same missing activity, which must share one line in the report.
    road.storage.AddRow("Activity", std::make_unique<SActivityInfo>("Gone", "1", "1", "min", "1", "1", "None", "None",
                                                                    "", "0", "0", "", 0, "", 0));
    road.storage.AddRow("Activity", std::make_unique<SActivityInfo>("Gone", "2", "1", "min", "1", "1", "None", "None",
                                                                    "", "0", "0", "", 0, "", 0));
    road.storage.AddRow("Scenarios", std::make_unique<SScenariosInfo>("Old", 0));
    // Routings are looked up by id and not by name, so the report speaks of 999.
    road.storage.AddRow("Routing", std::make_unique<SRoutingInfo>(999, "Else", "a", "b", "1", "min", "0", "", ""));
    // The continuous arrival's Id in the periodic table: a line that changed kind.
    SArrivalInfo base(sample::kContArv, "Periodic", "", "", "", "");
    road.storage.AddRow("Arrival_Periodic",
                        std::make_unique<SPeriodicArvInfo>(base, "1", "min", "1", "0", "min"));
    Sample copy(false);
    EXPECT_EQ(road.Import(copy.chart), kExchangeIncomplete);
    // Scenarios come first although their row was added after the activities', for the report
    // follows the order in which the tables are read.
    EXPECT_EQ(road.Texts(), std::vector<std::string>{
                                "The import is incomplete:\n"
                                "Scenarios: the file's row for \"Old\" was skipped: the chart has no scenario of that name.\n"
                                "Activity: the file's row for \"Gone\" was skipped: the chart has no activity of that name.\n"
                                "Arrival_Periodic: the file's row for arrival 10 was skipped: the chart's line 10 is no "
                                "periodic arrival.\n"
                                "Routing: the file's row for routing 999 was skipped: the chart has no routing of that id."});
    // None of the added rows may have touched the chart: arrival 10 must still equal the
    // original's.
    for (const std::string& difference : ExchangedDifferences(original.chart, copy.chart)) ADD_FAILURE() << difference;
}

// Entries read back in an order of their own are put back in the schedule's order.
TEST(ExchangeRoads, AnImportedScheduleKeepsItsOrder) {
    Road road;
    Sample original(true);
    road.Export(original.chart);
    const std::vector<const SInfo*> rows = road.storage.Rows("Arrival_Scheduled");
    // Changes the first row's week to 9, past the other two, so reading the rows into their places
    // leaves the entries out of order: 9 ahead of 2 and 4.
    const_cast<SSchedArvInfo*>(static_cast<const SSchedArvInfo*>(rows[0]))->entry.week = "9";
    const std::vector<const SInfo*> intervals = road.storage.Rows("Arrival_Daily_Pattern");
    auto* firstWednesday = const_cast<SDailyArvInfo*>(static_cast<const SDailyArvInfo*>(intervals[1]));
    // Stops the test if the second interval row is not a Wednesday one, as the edits below would
    // then change another day.
    ASSERT_STREQ(firstWednesday->entry.dayOfWeek, "wed");
    firstWednesday->entry.startAmPm = "PM";
    // With 3:00 PM the first Wednesday interval falls behind the day's other one, which starts at
    // 1:00, so the two must change places.
    firstWednesday->entry.start = "3:00";
    Sample copy(false);
    // Putting entries back in order is no problem to report: the road is still complete.
    EXPECT_EQ(road.Import(copy.chart), kExchangeDone);
    const auto& schedule = copy.chart.FindSymbol(sample::kSchedArv)->AsSchedArv()->schedule;
    // The entry with week 9 has moved from the front to the end.
    EXPECT_STREQ(schedule.GetAt(0)->week, "2");
    EXPECT_STREQ(schedule.GetAt(1)->week, "4");
    EXPECT_STREQ(schedule.GetAt(2)->week, "9");
    const auto& wednesday = copy.chart.FindSymbol(sample::kDailyArv)->AsDailyArv()->pattern[2];
    EXPECT_STREQ(wednesday.GetAt(0)->from.text, "1:00");
    EXPECT_STREQ(wednesday.GetAt(1)->from.text, "3:00");
}

}  // namespace
