/*
 * Runs the ODBC storage against real SQLite files, from opening to the rows read back. Writing
 * goes through open, put and close, with 0 starting a new file and 1 updating the present one;
 * reading goes through openForRead, bind, load and a second bind that releases the statement. The
 * storages of one test share the fixture's path, so each block sees what the block before it
 * closed. Other shared state is the list of recorded message boxes, which shows whether a failure
 * was reported, and how often.
 */
#include "exchange/odbc/odbc_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/node_symbols.h"
#include "exchange/chart_item_infos.h"
#include "exchange/export_filter.h"
#include "exchange/node_infos.h"
#include "exchange/odbc/sql_exceptions.h"
#include "exchange/odbc/testing/odbc_query.h"
#include "exchange/odbc/testing/sqlite_drivers.h"
#include "platform/odbc/testing/odbc_test_folder.h"
#include "platform/testing/recording_services.h"

using tv::exchange::TableId;
using tv::testing::Query;
using Rows = std::vector<std::string>;

namespace {

// The flags come back from a query as Yes and No. Options("120", 7, 1) is stored as
// 120|hr|8|min|7|hours|Yes|No|day|Yes, where the last No and Yes come from the fixed 0 and 1 in
// this call.
SOptionsInfo Options(const char* runLen, std::int32_t replications, std::int32_t animation) {
    return SOptionsInfo(runLen, "hr", "8", "min", replications, "hours", animation, 0, "day", 1);
}

// The record starts with all its column groups in use; tests clear flags such as costOn to leave a
// group out. The empty text after "999" is the output queue capacity, which reaches the file as
// null.
SActivityInfo Activity(const CString& name, const CString& logic = "Wait 5") {
    return SActivityInfo(name, "1", "5", "min", "999", "", "None", "Batch", logic, "0", "2.5", "", 1, "", 0);
}

// Each test gets a new fixture and so its own folder. Storages are locals of the test body and are
// destroyed before these members, while the folder and the recorded services still exist.
class StorageTest : public ::testing::Test {
protected:
    // The storage takes over the driver, so nothing in the tests deletes one. A default argument
    // is evaluated at each call, which gives every storage a driver of its own.
    std::unique_ptr<TOdbcStorage> Storage(TOdbcDriver* driver = new SqliteOdbcDriver) {
        return std::make_unique<TOdbcStorage>(path, driver);
    }
    // Uses EXPECT because ASSERT can't return from a function with a result, so a test goes on
    // after a failed open. If open throws, the unique_ptr destroys the storage on the way out.
    std::unique_ptr<TOdbcStorage> Opened(int update, TOdbcDriver* driver = new SqliteOdbcDriver) {
        auto s = Storage(driver);
        EXPECT_EQ(s->open(update), 1);
        return s;
    }
    std::unique_ptr<TOdbcStorage> Reading(TOdbcDriver* driver = new SqliteOdbcDriver) {
        auto s = Storage(driver);
        EXPECT_EQ(s->openForRead(), 1);
        return s;
    }
    static std::string Problems(TDataStorage& s) {
        std::string all;
        for (std::uint32_t i = 0; i < s.problems().GetCount(); ++i) all += std::string(s.problems().GetAt(i)) + "\n";
        return all;
    }
    // Copies the names in the order of the list, so comparisons against Rows check the order as
    // well.
    static Rows Names(TOdbcStorage& s) {
        Rows names;
        OLIST<CString>& list = s.tables();
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i).c_str());
        return names;
    }

    // The order of these members matters: the seam refers to services and must go first on
    // destruction, and path is built from dir.
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    OdbcTestFolder dir;
    CString path = dir.Path("road.db").c_str();
};

}  // namespace

TEST_F(StorageTest, TheRoadCreatesInsertsUpdatesCountsDeletesAndLoads) {
    {
        auto s = Opened(0);
        EXPECT_TRUE(Names(*s).empty());
        SOptionsInfo options = Options("120", 7, 1);  // text, integer and yes/no columns
        EXPECT_EQ(s->put(&options), 1);
        EXPECT_EQ(Names(*s), Rows{"General_Options"});
        EXPECT_EQ(Query(s->database(), "SELECT * FROM General_Options"), Rows{"120|hr|8|min|7|hours|Yes|No|day|Yes"});
        EXPECT_EQ(s->close(), 1);
    }
    {
        // The rows are kept (as in a workbook): the put updates the one row, counting it first.
        auto s = Opened(1, new KeepRowsSqliteDriver);
        EXPECT_EQ(s->updateMode(), 1);
        EXPECT_EQ(Names(*s), Rows{"General_Options"});
        SOptionsInfo options = Options("96", -2, 0);
        s->put(&options);
        EXPECT_EQ(Query(s->database(), "SELECT * FROM General_Options"), Rows{"96|hr|8|min|-2|hours|No|No|day|Yes"});
        // A count of one shows that the second put changed the existing row. An insert would have
        // left two, the first still with run length 120.
        EXPECT_EQ(s->table(TableId::Options).countRows(""), 1u);
        s->close();
    }
    {
        auto s = Reading();
        // The order is fixed: bind prepares the statement, load fetches through it, and only then
        // does rows() hold the file's content.
        ASSERT_EQ(s->bind(TableId::Options, 1), 1);
        ASSERT_EQ(s->load(TableId::Options), 1);
        const PLIST<SInfo>& rows = s->table(TableId::Options).rows();
        ASSERT_EQ(rows.GetCount(), 1u);
        // The cast is unchecked. It holds because the Options table keeps its rows as
        // SOptionsInfo, so the type must match the TableId.
        const auto& row = static_cast<const SOptionsInfo&>(*rows.GetAt(0));
        EXPECT_STREQ(row.runLen, "96");
        EXPECT_EQ(row.replications, -2);
        EXPECT_EQ(row.showAnimation, 0);
        EXPECT_EQ(row.disableSubprocesses, 1);
        EXPECT_EQ(s->bind(TableId::Options, 0), 1);
        EXPECT_EQ(s->GetSQLBind(), nullptr);
        EXPECT_EQ(rows.GetCount(), 1u);  // the rows outlive the statement
    }
    {
        // A driver that can delete rows updates by key all the same: the kept rows stay.
        auto s = Opened(1);
        EXPECT_EQ(s->updateMode(), 1);
        EXPECT_EQ(s->table(TableId::Options).countRows(""), 1u);
        s->close();
    }
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(StorageTest, ANewFileReplacesTheOldOneAndAnUpdatedFileKeepsTablesThatAreNotExchangeTables) {
    {
        auto s = Opened(0);
        SActivityInfo drill = Activity("Drill");
        s->put(&drill);
        // Runs on the storage's own connection and before close, so the foreign table becomes part
        // of the same export and is kept with it.
        s->database().ExecuteSQL("CREATE TABLE Notes (Text TEXT(255))");
        s->database().ExecuteSQL("INSERT INTO Notes (Text) VALUES('keep me')");
        s->close();
    }
    {
        auto s = Opened(1);
        EXPECT_EQ(Names(*s), (Rows{"Activity", "Notes"}));
        EXPECT_EQ(Query(s->database(), "SELECT Name FROM Activity"), Rows{"Drill"});
        EXPECT_EQ(Query(s->database(), "SELECT Text FROM Notes"), Rows{"keep me"});
        s->close();
    }
    {
        // Opening with 0 and closing without a put still replaces the file: the reading below
        // finds neither Activity nor Notes.
        auto s = Opened(0);
        EXPECT_TRUE(Names(*s).empty());
        s->close();
    }
    auto s = Reading();
    EXPECT_TRUE(Names(*s).empty());
    // A table the file lacks is no error. bind and load answer 0, and the caller can go on to the
    // next table.
    EXPECT_EQ(s->bind(TableId::Activity, 1), 0);
    EXPECT_EQ(s->load(TableId::Activity), 0);
}

// A storage destroyed without close (an export cut short) keeps nothing of what it wrote, with or
// without a transaction, into a kept file or a new one; close puts the export in place.
TEST_F(StorageTest, AStorageDestroyedWithoutCloseKeepsNothingOfTheExport) {
    {
        auto s = Opened(0);
        SActivityInfo drill = Activity("Drill");
        s->put(&drill);
        s->close();
    }
    // The content and the folder listing are the baseline. The bytes show that the old file is
    // untouched, the listing that no working file stays behind.
    const std::string bytes = dir.Read("road.db");
    const std::string files = dir.List();
    using Make = TOdbcDriver* (*)();
    // Factories are needed because each storage uses up its driver. The written return type gives
    // both lambdas the same signature, so both convert to Make.
    const Make drivers[] = {[]() -> TOdbcDriver* { return new SqliteOdbcDriver; },
                            []() -> TOdbcDriver* { return new NoTransactionSqliteDriver; }};
    for (Make make : drivers) {
        for (int update : {0, 1}) {
            {
                // No close follows, so the end of this block destroys the storage with two tables'
                // worth of writes pending. Two drivers and two open modes make four such runs
                // against the same baseline.
                auto s = Opened(update, make());
                SActivityInfo saw = Activity("Saw");
                s->put(&saw);
                SOptionsInfo options = Options("1", 1, 1);
                s->put(&options);
            }
            // Comparing inside EXPECT_TRUE makes a failure print the open mode and not the content
            // of a binary file.
            EXPECT_TRUE(dir.Read("road.db") == bytes) << update;
            EXPECT_EQ(dir.List(), files) << update;
        }
    }
    {
        // The counterpart with close: Drill from the first export stays and Saw joins it, while
        // the folder still lists the same files.
        auto s = Opened(1, new NoTransactionSqliteDriver);
        SActivityInfo saw = Activity("Saw");
        s->put(&saw);
        EXPECT_EQ(s->close(), 1);
    }
    EXPECT_EQ(dir.List(), files);
    auto s = Reading();
    EXPECT_EQ(Query(s->database(), "SELECT Name FROM Activity"), (Rows{"Drill", "Saw"}));
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(StorageTest, AListingOfMoreTablesThanOneFetchKeepsEveryName) {
    auto s = Opened(0);
    Rows made;
    for (int i = 0; i < 150; ++i) {
        CString name;
        // The padding to three digits makes the order by name the same as the order of creation,
        // so the comparison holds for either order of the listing.
        name.Format("Table_%03d_with_a_longer_name_than_most", i);
        s->database().ExecuteSQL(CString("CREATE TABLE ") + name + " (a TEXT)");
        made.push_back(name.c_str());
    }
    s->close();
    auto again = Opened(1);
    EXPECT_EQ(Names(*again), made);
}

TEST_F(StorageTest, AListingThatComesWithAWarningIsAFailureNotACutName) {
    auto s = Opened(0);
    // The name has 142 characters, 2 for the prefix and 140 for the x's, which is more than the
    // listing's buffer takes.
    const CString longName = CString("T_") + CString('x', 140);
    s->database().ExecuteSQL(CString("CREATE TABLE ") + longName + " (a TEXT)");
    s->close();
    try {
        // The listing is part of open, so the exception leaves Opened before a storage is
        // returned.
        Opened(1);
        FAIL() << "a table name longer than the listing's buffer was listed";
    } catch (TDataStorageException* e) {
        EXPECT_STREQ(e->text(), "(TOdbcStorage::tables()) SQLTables failed!");
        delete e;
    }
    ASSERT_EQ(services.boxes.size(), 1u);
    // Return code 1 is success with information, and state 01004 means that data was cut. The
    // storage treats this success as a failure, since a shortened name would pass for another
    // table.
    EXPECT_NE(services.boxes[0].text.find("RETCODE      =1\nSqlState     =01004"), std::string::npos)
        << services.boxes[0].text;
}

TEST_F(StorageTest, ATableNamedInAnotherCaseIsNotTheExchangeTable) {
    {
        auto s = Opened(0);
        s->database().ExecuteSQL("CREATE TABLE activity (Name TEXT(255))");
        s->close();
    }
    auto s = Opened(1, new KeepRowsSqliteDriver);
    // The storage compares table names with their case, SQLite without it. So the storage finds no
    // Activity table and tries to create one, and the driver rejects that because activity exists.
    EXPECT_EQ(s->hasTable("Activity"), 0);
    EXPECT_EQ(s->bind(TableId::Activity, 1), 0);
    SActivityInfo drill = Activity("Drill");
    try {
        s->put(&drill);
        FAIL() << "the driver took a second table of the same name";
    } catch (TSqlException* e) {
        EXPECT_NE(e->sql().Find("CREATE TABLE Activity ("), -1);
        delete e;
    }
    ASSERT_EQ(services.boxes.size(), 1u);  // reported once here, and passed on
}

TEST_F(StorageTest, AFailedStatementReportsTheDriversStateAndTheStatementAndPassesOn) {
    {
        auto s = Opened(0);
        s->database().ExecuteSQL("CREATE TABLE Activity (Name TEXT(255))");
        s->database().ExecuteSQL("INSERT INTO Activity (Name) VALUES('Drill')");
        s->close();
    }
    auto s = Opened(1, new KeepRowsSqliteDriver);
    SActivityInfo drill = Activity("Drill");
    // Leaves just the general group on. Name is in the table, so the count finds the Drill row and
    // put chooses an update; Capacity is the first column that update can't find.
    drill.batchingOn = drill.actionLogicOn = drill.costOn = drill.shiftOn = drill.submodelOn = 0;
    try {
        s->put(&drill);
        FAIL() << "an update of a missing column passed";
    } catch (TSqlException* e) {
        // The key appears in the WHERE part and not among the values set. The empty output
        // capacity is written as null, without quotes.
        EXPECT_STREQ(e->text(),
                     "(-1) no such column: Capacity (1).\nState:S1000,Native:1,Origin:[SQLite]\n\nSQL=[UPDATE Activity SET "
                     "Capacity = '1', ActivityTime = '5', TimeUnits = 'min', InputQueueCap = '999', OutputQueueCap = null "
                     " WHERE Name = 'Drill']");
        delete e;
    }
    ASSERT_EQ(services.boxes.size(), 1u);
}

TEST_F(StorageTest, AFailedCountInUpdateModeShowsItsDiagnosticsAndInserts) {
    {
        auto s = Opened(0);
        SActivityInfo costOnly = Activity("Drill");
        // With just the cost group on, put creates a table of the two cost columns, and no key
        // column is left to count by.
        costOnly.generalOn = costOnly.batchingOn = costOnly.actionLogicOn = costOnly.shiftOn = costOnly.submodelOn = 0;
        s->put(&costOnly);  // a table without Name
        s->close();
    }
    auto s = Opened(1, new KeepRowsSqliteDriver);
    SActivityInfo costOnly = Activity("Drill", "");
    costOnly.generalOn = costOnly.batchingOn = costOnly.actionLogicOn = costOnly.shiftOn = costOnly.submodelOn = 0;
    costOnly.hourlyCost = "9";
    // The count by Name fails, but put does not throw: it shows the diagnostics in one box and
    // inserts. That is why the result has both rows, 0|2.5 from the first export and 0|9 from this
    // one.
    s->put(&costOnly);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_NE(services.boxes[0].text.find("no such column: Name"), std::string::npos);
    EXPECT_EQ(Query(s->database(), "SELECT * FROM Activity"), (Rows{"0|2.5", "0|9"}));
}

TEST_F(StorageTest, TextsOfTheColumnsFullSizeTravelWholeAndLongerOnesAreCutWithANote) {
    const CString full(static_cast<char>('a'), 255);
    const CString longer = CString(static_cast<char>('b'), 300);
    {
        auto s = Opened(0);
        SActivityInfo a = Activity("Full", full);
        SActivityInfo b = Activity("Long", longer);
        SActivityInfo c = Activity("Longer", longer + "c");
        s->put(&a);
        s->put(&b);
        s->put(&c);
        // One note covers the column however many rows were cut. Long and Longer both exceed 255
        // and the note names the first; Full, with exactly 255 characters, causes none.
        EXPECT_EQ(Problems(*s),
                  "Activity.ActionLogic: a value longer than 255 characters was written cut to 255 (first in the row of "
                  "Name \"Long\").\n");
        // What another program may have written beyond the column.
        s->database().ExecuteSQL(CString("INSERT INTO Activity (Name,ActionLogic) VALUES('Outside','") + longer + "')");
        // Raw SQL goes around the cutting done by put, so these two rows hold all 300 characters
        // in the file.
        s->database().ExecuteSQL(CString("INSERT INTO Activity (Name,ActionLogic) VALUES('Outside 2','") + longer + "')");
        s->close();
    }
    auto s = Reading();
    s->bind(TableId::Activity, 1);
    s->load(TableId::Activity);
    const PLIST<SInfo>& rows = s->table(TableId::Activity).rows();
    ASSERT_EQ(rows.GetCount(), 5u);  // the reading goes on past a cut value
    EXPECT_EQ(static_cast<const SActivityInfo&>(*rows.GetAt(0)).actionLogic, full);
    // This row was cut when it was written and now fits, so reading it adds no note. The first
    // value cut on reading is the one of Outside, at index 3.
    EXPECT_EQ(static_cast<const SActivityInfo&>(*rows.GetAt(1)).actionLogic, longer.Left(255));
    EXPECT_EQ(static_cast<const SActivityInfo&>(*rows.GetAt(3)).actionLogic, longer.Left(255));
    EXPECT_STREQ(static_cast<const SActivityInfo&>(*rows.GetAt(4)).name, "Outside 2");
    EXPECT_EQ(Problems(*s),
              "Activity.ActionLogic: a value longer than 255 characters was read cut to 255 (first in the row of Name "
              "\"Outside\").\n");
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(StorageTest, BindingATableAgainReplacesItsRowsInsteadOfAddingThemTwice) {
    {
        auto s = Opened(0);
        SActivityInfo a = Activity("Drill"), b = Activity("Saw");
        s->put(&a);
        s->put(&b);
        s->close();
    }
    auto s = Reading();
    for (int pass = 0; pass < 2; ++pass) {
        // The second bind drops the rows of the first pass. If it kept them, the count below would
        // be 4.
        s->bind(TableId::Activity, 1);
        s->load(TableId::Activity);
        s->bind(TableId::Activity, 0);
    }
    EXPECT_EQ(s->table(TableId::Activity).rows().GetCount(), 2u);
    // A load without a bind, or after the unbind, reads nothing more.
    EXPECT_EQ(s->load(TableId::Activity), 1);
    EXPECT_EQ(s->table(TableId::Activity).rows().GetCount(), 2u);
}

TEST_F(StorageTest, AMissingFileIsNotCreatedByReadingIt) {
    auto s = Storage();
    try {
        // SQLite by default creates a missing database when it connects, so the storage has to
        // keep that from happening; the last check looks for the file.
        s->openForRead();
        FAIL() << "a missing file opened";
    } catch (TDataStorageException* e) {
        EXPECT_STREQ(e->where(), "TOdbcStorage::connect()");
        // A position of 0 means the message starts with this text. What follows the colon is left
        // open, as it depends on the driver.
        EXPECT_EQ(e->message().Find(CString("The exchange file '") + path + "' could not be opened: "), 0)
            << e->message().c_str();
        delete e;
    }
    EXPECT_FALSE(dir.Exists("road.db"));
}

TEST_F(StorageTest, TheStatementServicesRefuseToWorkWithoutAStatement) {
    auto s = Opened(0);
    char buffer[8];
    tv::odbc::Len indicator = 0;
    try {
        s->BindCol(1, tv::odbc::kCChar, buffer, sizeof buffer, &indicator);
        FAIL();
    } catch (TDataStorageException* e) {
        EXPECT_STREQ(e->text(), "(TOdbcStorage::BindCol()) failed!");
        delete e;
    }
    // Success is 0 here, the ODBC return code, unlike open, put and close, which answer 1.
    EXPECT_EQ(s->NewSQLBind(), 0);
    EXPECT_NE(s->GetSQLBind(), nullptr);
    EXPECT_EQ(s->NewSQLBind(), 0);  // the earlier one is dropped first
    s->close();
    EXPECT_EQ(s->GetSQLBind(), nullptr);
    // Nothing can be made on a closed connection.
    try {
        s->NewSQLBind();
        FAIL();
    } catch (TDataStorageException* e) {
        EXPECT_STREQ(e->text(), "(TOdbcStorage::NewSQLBind()) SQLAllocStmt failed!");
        delete e;
    }
    // The single box belongs to the failed allocation, where -2 is the ODBC code for an invalid
    // handle. The refused BindCol threw without showing one.
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_NE(services.boxes[0].text.find("RETCODE      =-2"), std::string::npos);
}

// Each look-up takes the first row of its object's name, in file order, from the rows of the
// latest load, however many objects share the name and however often the table was loaded.
TEST_F(StorageTest, ALookUpTakesTheFirstRowOfItsNameFromTheLatestLoad) {
    {
        // In a new file a repeated name is not treated as an update: the second Drill is added as
        // a third row, and "Wait 1" stays in the first.
        auto s = Opened(0);
        SActivityInfo first = Activity("Drill", "Wait 1"), press = Activity("Press", "Wait 2"),
                      second = Activity("Drill", "Wait 3");
        s->put(&first);
        s->put(&press);
        s->put(&second);
        s->close();
    }
    ExportFilter filter{1};
    auto s = Reading();
    // The second pass loads the table again, so an index left over from the first load would show
    // up here.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(s->bind(TableId::Activity, 1), 1);
        s->load(TableId::Activity);
        struct Case {
            const char* name;
            int found;
            const char* logic;
        };
        // Drill is asked for twice because a look-up must not use up the row it finds. "drill"
        // differs in case, finds nothing and must leave the node's logic as it was.
        for (const Case& c : {Case{"Drill", 1, "Wait 1"}, Case{"Drill", 1, "Wait 1"}, Case{"Press", 1, "Wait 2"},
                              Case{"drill", 0, "as it was"}}) {
            ACTIVITY_NODE node(7);
            node.name = c.name;
            node.logic = "as it was";
            // The record is tied to the node, so a successful get writes the row's values through
            // to node.logic.
            SActivityInfo record(&node, &filter);
            EXPECT_EQ(s->get(&record), c.found) << c.name;
            EXPECT_STREQ(node.logic, c.logic) << c.name;
        }
        s->bind(TableId::Activity, 0);
    }
}
