// The export and import commands through the ODBC storage and the real SQLite driver.
#include "exchange/odbc/exchange_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "exchange/exchange_visitors.h"
#include "exchange/export_engine.h"
#include "exchange/export_filter.h"
#include "exchange/odbc/odbc_storage.h"
#include "exchange/odbc/testing/odbc_query.h"
#include "exchange/odbc/testing/sqlite_drivers.h"
#include "exchange/testing/sample_chart.h"
#include "platform/odbc/database.h"
#include "platform/odbc/testing/odbc_test_folder.h"
#include "platform/testing/recording_services.h"

namespace {

namespace sample = tv::testing::sample;
using tv::exchange::kExchangeDone;
using tv::exchange::kExchangeFailed;
using tv::testing::BuildSampleChart;
using tv::testing::ExchangedDifferences;

struct Sample {
    explicit Sample(bool values, int groups = 1) { BuildSampleChart(chart, values, groups); }
    CHART chart{"C:\\Charts\\plant"};
};

// The same roads through the ODBC storage and the real SQLite driver, for either file kind.
struct OdbcRoad {
    explicit OdbcRoad(int fileKind) {
        filter.SetFileType(fileKind);
        filter.SetPath(dir.Path(fileKind ? "plant.mdb" : "plant.xls").c_str());
    }
    // The road's answer; cause gets the text of its report for whoever asked for the road.
    int Export(CHART& chart) { return RunChartExport(chart, filter, &cause); }
    // The export through a driver of the test's own, which the storage owns.
    int ExportThrough(TOdbcDriver* driver, CHART& chart) {
        TOdbcStorage file(filter.GetPath(), driver);
        ExportEngine engine(&filter, &file);
        EXPORT_VISITOR visitor(&engine);
        return visitor.VisitChart(&chart);
    }
    // A query straight on the file.
    std::vector<std::string> QueryFile(const char* sql) const {
        CDatabase db;
        if (!db.OpenEx(dir.SqliteConnect(fileName()))) return {"(not opened)"};
        return tv::testing::Query(db, sql);
    }
    const char* fileName() const { return filter.GetFileType() ? "plant.mdb" : "plant.xls"; }
    // Every section flag.
    void SetAll(int value) {
        for (int f = 0; f < ExportFilter::kFlagCount; ++f) filter.Set(static_cast<ExportFilter::Flag>(f), value);
    }
    int Import(CHART& chart) { return RunChartImport(chart, filter, &cause); }
    std::string Boxes() const {
        std::string all;
        for (const auto& box : services.boxes) all += box.text + "\n";
        return all;
    }

    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    OdbcTestFolder dir;
    ScopedSqliteDrivers sqlite;
    ExportFilter filter{1};
    CString cause{"(not run)"};
};

TEST(ChartExchange, EveryExchangedFieldComesBackIntoAResetCopy) {
    for (int kind : {0, 1}) {
        OdbcRoad road(kind);
        road.filter.SetUpdate(0);
        Sample original(true, 2);
        EXPECT_EQ(road.Export(original.chart), kExchangeDone) << road.Boxes();
        Sample copy(false, 2);
        copy.chart.ClearModified();
        EXPECT_EQ(road.Import(copy.chart), kExchangeDone) << road.Boxes();
        EXPECT_TRUE(copy.chart.IsModified()) << "an import is saved with the chart";
        for (const std::string& difference : ExchangedDifferences(original.chart, copy.chart)) {
            ADD_FAILURE() << "file kind " << kind << ": " << difference;
        }
        EXPECT_TRUE(road.services.boxes.empty()) << road.Boxes();
        EXPECT_EQ(road.cause.str(), "");

        // Exported again over the file with the update flag, and read back once more.
        road.filter.SetUpdate(1);
        EXPECT_EQ(road.Export(original.chart), kExchangeDone) << road.Boxes();
        Sample again(false, 2);
        EXPECT_EQ(road.Import(again.chart), kExchangeDone) << road.Boxes();
        EXPECT_TRUE(ExchangedDifferences(original.chart, again.chart).empty());
    }
}

// Empty texts travel as NULL cells: a field whose chart default is empty (no condition, no new
// entity name, no warm-up) must read back empty, not as a "0" the chart never held.
TEST(ChartExchange, AChartAtItsDefaultsComesBackUnchanged) {
    for (int kind : {0, 1}) {
        OdbcRoad road(kind);
        Sample original(false);
        EXPECT_EQ(road.Export(original.chart), kExchangeDone) << road.Boxes();
        Sample copy(false);
        EXPECT_EQ(road.Import(copy.chart), kExchangeDone) << road.Boxes();
        for (const std::string& difference : ExchangedDifferences(original.chart, copy.chart)) {
            ADD_FAILURE() << "file kind " << kind << ": " << difference;
        }
        EXPECT_TRUE(road.services.boxes.empty()) << road.Boxes();
    }
}

TEST(ChartExchange, AFreeArrivalEndComesBackFreeWithoutANote) {
    OdbcRoad road(1);
    Sample original(true);
    original.chart.FindSymbol(sample::kPeriodicArv)->AsConn()->ClearSource();
    EXPECT_EQ(road.Export(original.chart), kExchangeDone) << road.Boxes();
    Sample copy(true);
    EXPECT_EQ(road.Import(copy.chart), kExchangeDone) << road.Boxes();
    EXPECT_EQ(copy.chart.FindSymbol(sample::kPeriodicArv)->AsConn()->sourceId, NOT_CONNECTED);
    EXPECT_FALSE(copy.chart.FindSymbol(sample::kEntity)->links.Contains(sample::kPeriodicArv));
    EXPECT_TRUE(road.services.boxes.empty()) << road.Boxes();
}

// An existing file whose Activity table lacks the columns the export names: the driver refuses
// the row midway, the export says so and answers failure, and the chart is as it was.
TEST(ChartExchange, AnExportTheDriverRefusesMidwayReportsAndLeavesTheChart) {
    OdbcRoad road(1);
    {
        CDatabase db;
        ASSERT_TRUE(db.OpenEx(road.dir.SqliteConnect("plant.mdb")));
        db.ExecuteSQL("CREATE TABLE Activity (Name TEXT(255))");
    }
    Sample s(true);
    EXPECT_EQ(road.Export(s.chart), kExchangeFailed);
    ASSERT_FALSE(road.services.boxes.empty());
    const std::string& last = road.services.boxes.back().text;
    EXPECT_NE(last.find("SQL=[INSERT INTO Activity (Name,Capacity"), std::string::npos) << last;
    EXPECT_NE(last.find("Capacity"), std::string::npos) << last;
    EXPECT_EQ(road.cause.str(), last);
    Sample untouched(true);
    EXPECT_TRUE(ExchangedDifferences(untouched.chart, s.chart).empty());

    road.services.boxes.clear();
    Sample copy(false);
    EXPECT_NE(road.Import(copy.chart), kExchangeFailed) << road.Boxes();
}

// A table the driver cannot select (its columns are not the exchange's): its box is shown, the
// other tables are read, and the import ends saying it is incomplete, naming the table.
TEST(ChartExchange, ATableThatCannotBeReadIsNamedAndTheImportIsIncomplete) {
    OdbcRoad road(1);
    Sample original(true);
    ASSERT_EQ(road.Export(original.chart), kExchangeDone) << road.Boxes();
    {
        CDatabase db;
        ASSERT_TRUE(db.OpenEx(road.dir.SqliteConnect("plant.mdb")));
        db.ExecuteSQL("DROP TABLE Activity");
        db.ExecuteSQL("CREATE TABLE Activity (Name TEXT(255))");
    }
    Sample copy(false);
    EXPECT_EQ(road.Import(copy.chart), tv::exchange::kExchangeIncomplete) << road.Boxes();
    ASSERT_EQ(road.services.boxes.size(), 2u) << road.Boxes();
    EXPECT_NE(road.services.boxes[0].text.find("no such column"), std::string::npos) << road.Boxes();
    EXPECT_EQ(road.services.boxes[1].text,
              "The import is incomplete:\nActivity: the table could not be read, its values were left as they were "
              "in the chart.");
    EXPECT_EQ(road.cause.str(), road.services.boxes[1].text);
    for (const std::string& difference : ExchangedDifferences(original.chart, copy.chart)) {
        EXPECT_EQ(difference.rfind("options", 0), std::string::npos) << difference;
    }
}

// An export into a kept file that the driver refuses midway leaves the file as it was: the rows
// it had emptied and rewritten before the refusal are taken back with the rest.
TEST(ChartExchange, AnExportRefusedMidwayLeavesAKeptFileAsItWas) {
    OdbcRoad road(1);
    Sample s(true);
    road.filter.SetUpdate(0);
    ASSERT_EQ(road.Export(s.chart), kExchangeDone) << road.Boxes();
    const char* counts = "SELECT (SELECT count(*) FROM Activity), (SELECT count(*) FROM Routing)";
    std::vector<std::string> before;
    {
        CDatabase db;
        ASSERT_TRUE(db.OpenEx(road.dir.SqliteConnect("plant.mdb")));
        before = tv::testing::Query(db, counts);
        // The kept rows are updated in place, a new one would be inserted: both are refused.
        db.ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON Routing BEGIN SELECT RAISE(ABORT, 'refused'); END");
        db.ExecuteSQL("CREATE TRIGGER refuse_update BEFORE UPDATE ON Routing BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    ASSERT_EQ(before.size(), 1u);
    ASSERT_NE(before[0], "0|0");

    road.filter.SetUpdate(1);
    EXPECT_EQ(road.Export(s.chart), kExchangeFailed);
    ASSERT_FALSE(road.services.boxes.empty());
    EXPECT_NE(road.services.boxes.back().text.find("refused"), std::string::npos) << road.Boxes();
    CDatabase db;
    ASSERT_TRUE(db.OpenEx(road.dir.SqliteConnect("plant.mdb")));
    EXPECT_EQ(tv::testing::Query(db, counts), before);
}

// A database of another program: the import names the file, changes nothing and leaves the
// chart unmarked.
TEST(ChartExchange, AnImportOfAFileWithoutExchangeTablesSaysSo) {
    OdbcRoad road(1);
    {
        CDatabase db;
        ASSERT_TRUE(db.OpenEx(road.dir.SqliteConnect("plant.mdb")));
        db.ExecuteSQL("CREATE TABLE Customers (Name TEXT(255))");
    }
    Sample copy(false);
    copy.chart.ClearModified();
    EXPECT_EQ(road.Import(copy.chart), kExchangeFailed);
    EXPECT_EQ(road.Boxes(), "The file '" + road.dir.Path("plant.mdb") + "' holds no exchange data: nothing was imported.\n");
    EXPECT_EQ(road.cause.str() + "\n", road.Boxes());
    EXPECT_FALSE(copy.chart.IsModified());
}

// An Update export with fewer sections ticked leaves in the file what the other sections hold and
// replaces what it writes: a later full import gives back every field, the new values included.
TEST(ChartExchange, AnUpdateExportOfFewerSectionsKeepsWhatTheOthersHold) {
    OdbcRoad road(1);
    road.filter.SetUpdate(0);
    Sample original(true);
    ASSERT_EQ(road.Export(original.chart), kExchangeDone) << road.Boxes();
    const char* counts = "SELECT (SELECT count(*) FROM Activity), (SELECT count(*) FROM Arrival_Scheduled)";
    const std::vector<std::string> before = road.QueryFile(counts);
    ACTIVITY_NODE* drill = original.chart.FindSymbol(sample::kActivity)->AsActivityNode();
    drill->capacity = "4";
    drill->hourlyCost = "12.5";
    original.chart.FindSymbol(sample::kSchedArv)->AsSchedArv()->schedule.GetAt(1)->quantity = "9";

    road.filter.SetUpdate(1);
    road.SetAll(0);
    road.filter.SetActivityGeneral(1);
    road.filter.SetActivityCost(1);
    road.filter.SetArrivalGeneral(1);  // the schedule's rows are replaced, not added to
    EXPECT_EQ(road.Export(original.chart), kExchangeDone) << road.Boxes();
    EXPECT_TRUE(road.services.boxes.empty()) << road.Boxes();
    EXPECT_EQ(road.QueryFile(counts), before);

    road.SetAll(1);
    Sample copy(false);
    EXPECT_EQ(road.Import(copy.chart), kExchangeDone) << road.Boxes();
    for (const std::string& difference : ExchangedDifferences(original.chart, copy.chart)) ADD_FAILURE() << difference;
}

// Refuses every integer value of the tables made after the first with an integer column (the run
// options): an export into a new file fails at the arrivals, after options, scenarios and nodes.
template <class Driver>
class RefusingLaterIntegers : public Driver {
public:
    CString longTypeName() const override { return made_++ ? "INTEGER CHECK (0)" : Driver::longTypeName(); }

private:
    mutable int made_ = 0;
};

template <class Driver>
TOdbcDriver* Refusing() {
    return new RefusingLaterIntegers<Driver>;
}

// A failed export of either kind leaves the file it was to replace as it was, byte for byte,
// whether the driver can take its statements back or not, and leaves no other file behind.
TEST(ChartExchange, AFailedExportLeavesTheFileAsItWasWithEveryDriverClass) {
    struct Class {
        const char* name;
        TOdbcDriver* (*make)();
    };
    const Class classes[] = {
        {"SQLite", Refusing<SqliteOdbcDriver>},
        {"no transaction", Refusing<NoTransactionSqliteDriver>},
        {"no transaction, rows kept", Refusing<NoTransactionKeepRowsSqliteDriver>},
    };
    for (const Class& c : classes) {
        for (int update : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (update ? ", update" : ", new file"));
            OdbcRoad road(1);
            road.filter.SetUpdate(0);
            Sample s(true);
            ASSERT_EQ(road.Export(s.chart), kExchangeDone) << road.Boxes();
            {
                // The kept file's rows are there already: its updates and inserts are refused.
                CDatabase db;
                ASSERT_TRUE(db.OpenEx(road.dir.SqliteConnect("plant.mdb")));
                for (const char* event : {"INSERT", "UPDATE"}) {
                    db.ExecuteSQL(CString("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                                  " ON Routing BEGIN SELECT RAISE(ABORT, 'refused'); END");
                }
            }
            const std::string bytes = road.dir.Read("plant.mdb");
            const std::string files = road.dir.List();

            road.filter.SetUpdate(update);
            s.chart.FindSymbol(sample::kActivity)->AsActivityNode()->capacity = "4";
            EXPECT_EQ(road.ExportThrough(c.make(), s.chart), kExchangeFailed);
            EXPECT_FALSE(road.services.boxes.empty());
            EXPECT_TRUE(road.dir.Read("plant.mdb") == bytes);
            EXPECT_EQ(road.dir.List(), files);
        }
    }
}

// The same exports without the failure put their file in place.
TEST(ChartExchange, AnExportWithoutATransactionPutsItsFileInPlaceWhenItSucceeds) {
    for (int update : {0, 1}) {
        OdbcRoad road(0);
        road.filter.SetUpdate(0);
        Sample s(true);
        ASSERT_EQ(road.Export(s.chart), kExchangeDone) << road.Boxes();
        const std::string files = road.dir.List();
        road.filter.SetUpdate(update);
        s.chart.FindSymbol(sample::kActivity)->AsActivityNode()->capacity = "4";
        EXPECT_EQ(road.ExportThrough(new NoTransactionSqliteDriver, s.chart), kExchangeDone) << road.Boxes();
        EXPECT_EQ(road.dir.List(), files);
        Sample copy(false);
        EXPECT_EQ(road.Import(copy.chart), kExchangeDone) << road.Boxes();
        for (const std::string& difference : ExchangedDifferences(s.chart, copy.chart)) ADD_FAILURE() << difference;
    }
}

// A file that is not there cannot be read: the failed connection is reported, naming the file,
// and the import answers failure, the chart unchanged.
TEST(ChartExchange, AnImportOfAMissingFileSaysSo) {
    OdbcRoad road(1);
    Sample copy(false);
    copy.chart.ClearModified();
    EXPECT_EQ(road.Import(copy.chart), kExchangeFailed);
    EXPECT_FALSE(copy.chart.IsModified());
    ASSERT_EQ(road.services.boxes.size(), 1u) << road.Boxes();
    const std::string& text = road.services.boxes[0].text;
    EXPECT_EQ(text.rfind("(TOdbcStorage::connect()) The exchange file '", 0), 0u) << text;
    EXPECT_NE(text.find("plant.mdb' could not be opened"), std::string::npos) << text;
    EXPECT_EQ(road.cause.str(), text);
    Sample untouched(false);
    EXPECT_TRUE(ExchangedDifferences(untouched.chart, copy.chart).empty());
    EXPECT_FALSE(road.dir.Exists("plant.mdb"));
}

// A file the driver would have to make in a folder that is not there: the export fails, naming
// the file and the cause, and no file is made anywhere (a driver given a path it cannot reach
// may make one named after the whole path in its own folder).
TEST(ChartExchange, AnExportIntoAMissingFolderFailsNamingTheFileAndTheFolder) {
    for (int fileKind : {0, 1}) {
        OdbcRoad road(fileKind);
        const std::string path = road.dir.Path("gone") + "\\plant.mdb";
        road.filter.SetPath(path.c_str());
        Sample s(true);
        EXPECT_EQ(road.Export(s.chart), kExchangeFailed) << fileKind;
        EXPECT_EQ(road.Boxes(), "(TOdbcStorage::open()) The exchange file '" + path +
                                    "' cannot be written: the folder '" + road.dir.Path("gone") +
                                    "' does not exist.\n");
        EXPECT_EQ(road.cause.str() + "\n", road.Boxes()) << fileKind;
        EXPECT_EQ(road.dir.List(), "odbc.ini odbcinst.ini") << fileKind;
        EXPECT_FALSE(road.dir.Exists("gone"));
    }
}

// A file that is not a database (a text file chosen by mistake): the import fails naming the
// file, and the chart is left as it was, unmarked.
TEST(ChartExchange, AnImportOfATextFileFailsNamingTheFile) {
    OdbcRoad road(1);
    road.dir.Write("plant.mdb", "Name;Capacity\nDrill;2\n");
    Sample copy(false);
    copy.chart.ClearModified();
    EXPECT_EQ(road.Import(copy.chart), kExchangeFailed);
    EXPECT_FALSE(copy.chart.IsModified());
    EXPECT_NE(road.Boxes().find(road.dir.Path("plant.mdb")), std::string::npos) << road.Boxes();
    Sample untouched(false);
    EXPECT_TRUE(ExchangedDifferences(untouched.chart, copy.chart).empty());
    EXPECT_EQ(road.dir.Read("plant.mdb"), "Name;Capacity\nDrill;2\n");
}

}  // namespace

namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

// What a file held that the chart cannot take as written - a fraction where the chart keeps a
// whole number, no value where the chart holds one - still comes in, and the import's report
// names it once per table and column, with the first row that held it.
TEST(ChartExchange, ValuesTheChartCannotTakeAsWrittenAreNamedOncePerColumn) {
    struct Case {
        const char* what;
        const char* change;  // run on the exported file, every row of the table
        const char* note;    // the report's line, its start; null: no line
        bool sectionOff = false;
    };
    const Case cases[] = {
        {"a fraction in a count", "UPDATE Activity SET Capacity = '2.7'",
         "Activity.Capacity: the row of Name \"Drill; DROP TABLE Activity\" held \"2.7\", which the chart takes as the "
         "whole number 2 (the first such value of the column)."},
        {"a fraction in a schedule's week", "UPDATE Arrival_Scheduled SET Week = '-3.9'",
         "Arrival_Scheduled.Week: the row of Id 13 held \"-3.9\", which the chart takes as the whole number -3"},
        {"no value where the chart holds a time", "UPDATE Activity SET ActivityTime = NULL",
         "Activity.ActivityTime: the row of Name \"Drill; DROP TABLE Activity\" held no value, which the chart takes "
         "as \"0\" in place of its \""},
        {"no value in a count of a whole number", "UPDATE General_Options SET Replications = NULL",
         "General_Options.Replications: the only row held no value, which the chart takes as \"0\" in place of its \""},
        {"a time unit the chart does not know", "UPDATE Activity SET TimeUnits = 'parsecs'",
         "Activity.TimeUnits: the row of Name \"Drill; DROP TABLE Activity\" held \"parsecs\", a word the chart does "
         "not know there; it takes \"min\" (the first such value of the column)."},
        {"a routing's unit, in the base row of its kind", "UPDATE Routing SET MoveTimeUnit = 'parsecs' WHERE Id = 20",
         "Routing.MoveTimeUnit: the row of Id 20 held \"parsecs\", a word the chart does not know there; it takes "
         "\"hr\""},
        {"a weekday the schedule does not know", "UPDATE Arrival_Scheduled SET Weekday = 'someday'",
         "Arrival_Scheduled.Weekday: the row of Id 13 held \"someday\", a word the chart does not know there; it takes "
         "\"sun\""},
        {"a half-day word a daily interval does not know", "UPDATE Arrival_Daily_Pattern SET StartAmPm = 'noon'",
         "Arrival_Daily_Pattern.StartAmPm: the row of Id 14 held \"noon\", a word the chart does not know there; it "
         "keeps its own value"},
        {"a known word in another case", "UPDATE Activity SET TimeUnits = 'HR'", nullptr},
        {"no value in a key column", "UPDATE Routing SET Type = NULL", nullptr},
        {"a whole number written with a point", "UPDATE Storage SET Capacity = '10.0'", nullptr},
        {"no value where the chart's value is empty anyway", "UPDATE Activity SET ShiftFile = NULL", nullptr},
        {"a fraction in a section not imported", "UPDATE Activity SET Capacity = '2.7'", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OdbcRoad road(1);
        road.filter.SetUpdate(0);
        Sample original(true, 2);
        ASSERT_EQ(road.Export(original.chart), kExchangeDone) << road.Boxes();
        {
            CDatabase db;
            ASSERT_TRUE(db.OpenEx(road.dir.SqliteConnect(road.fileName())));
            db.ExecuteSQL(c.change);
        }
        if (c.sectionOff) road.filter.Set(ExportFilter::ActivityGeneral, 0);
        Sample copy(true, 2);
        road.Import(copy.chart);
        const std::string report = road.Boxes();
        // The values come in as the chart takes them, noted or not.
        const ACTIVITY_NODE* drill = copy.chart.FindSymbol(sample::kActivity)->AsActivityNode();
        if (std::string(c.change).find("Capacity = '2.7'") != std::string::npos) {
            const CString kept = original.chart.FindSymbol(sample::kActivity)->AsActivityNode()->capacity;
            EXPECT_STREQ(drill->capacity, c.sectionOff ? kept.c_str() : "2");
        }
        if (std::string(c.change).find("TimeUnits = 'parsecs'") != std::string::npos) {
            EXPECT_EQ(drill->activityTime.unit, TIME_UNIT::MIN);
        }
        if (!c.note) {
            EXPECT_EQ(report, "");
            continue;
        }
        EXPECT_EQ(Occurrences(report, c.note), 1u) << report;
        EXPECT_EQ(Occurrences(report, std::string(c.note).substr(0, std::string(c.note).find(':') + 1)), 1u) << report;
    }
}
