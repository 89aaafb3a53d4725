/*
 * Runs the statements of TDbTable against a real SQLite file in a temporary folder. The fixture
 * opens the database and creates one Activity table, which the tests fill, count, update and
 * empty. Failures are seen in two ways: a refused create, insert or delete throws a TSqlException
 * carrying its SQL, while a failed count shows a message box, which the recording services
 * collect.
 */
#include "exchange/odbc/db_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "exchange/odbc/odbc_driver.h"
#include "exchange/odbc/sql_exceptions.h"
#include "platform/odbc/database.h"
#include "platform/odbc/testing/odbc_test_folder.h"
#include "platform/testing/recording_services.h"

namespace {

// Stubs the row-level overrides, as these tests call only the statement-level methods that the
// base class provides.
class PlainTable : public TDbTable {
public:
    using TDbTable::TDbTable;
    int create(SInfo*) override { return 0; }
    int insert(SInfo*) override { return 0; }
    int update(SInfo*) override { return 0; }
};

class DbTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // StepAPI: the driver reads rows as they are fetched, so an unfinished statement holds its table.
        db.OpenEx(dir.SqliteConnect("table.db") + ";StepAPI=1");
        // Both columns are text, which is why the quantities below are written as quoted literals.
        table.createTable("Name TEXT(255),Qty TEXT(255)");
    }
    // The statement text of a TSqlException, or empty when none was thrown.
    template <class F>
    std::string Refused(F f) {
        // The exception is thrown as a pointer, so the catcher owns it: the SQL is copied out
        // before the delete.
        try {
            f();
        } catch (TSqlException* e) {
            std::string sql(e->sql().c_str());
            delete e;
            return sql;
        }
        return std::string();
    }
    std::uint32_t Count(const char* condition = "") { return table.countRows(condition); }

    // Members are destroyed in reverse order, so this order matters: the table goes before the
    // driver and database it points to, the database before the folder holding its file, and the
    // seam before the services it installs.
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    OdbcTestFolder dir;
    CDatabase db;
    SqliteOdbcDriver driver;
    PlainTable table{&driver, &db, "Activity"};
};

}  // namespace

TEST_F(DbTableTest, CreateInsertAndCountRunTheirStatements) {
    EXPECT_EQ(table.created(), 1);
    EXPECT_EQ(table.insertRow("Name,Qty", "'Drill','1'"), 1);
    EXPECT_EQ(table.insertRow("Name,Qty", "'Saw',null"), 1);
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(Count("Name = 'Drill'"), 1u);
    EXPECT_EQ(Count("Qty = '9'"), 0u);
    // The file already holds the table: the driver refuses, and the statement comes with the failure.
    PlainTable again(&driver, &db, "Activity");
    EXPECT_EQ(Refused([&] { again.createTable("Name TEXT(255)"); }), "CREATE TABLE Activity (Name TEXT(255))");
    EXPECT_EQ(again.created(), 0);
    EXPECT_TRUE(services.boxes.empty());
}

TEST_F(DbTableTest, UpdateRewritesTheRowsOfItsConditionOrNoneWhenNoneMatch) {
    table.insertRow("Name,Qty", "'Drill','1'");
    table.insertRow("Name,Qty", "'Drill','2'");
    table.insertRow("Name,Qty", "'Saw','3'");
    EXPECT_EQ(table.updateRows("Qty = '7'", "Name = 'Drill'"), 1);
    EXPECT_EQ(Count("Qty = '7'"), 2u);
    EXPECT_EQ(table.updateRows("Qty = '8'", "Name = 'Lathe'"), 0);
    EXPECT_EQ(Count("Qty = '8'"), 0u);
    EXPECT_EQ(table.updateRows("Qty = '9'", ""), 1);  // no key: every row
    EXPECT_EQ(Count("Qty = '9'"), 3u);
    EXPECT_TRUE(services.boxes.empty());
}

// An update counts the rows of its condition first. The unknown column makes that count fail,
// which shows one box and gives 0, so no UPDATE is run; a second statement would have brought a
// second failure.
TEST_F(DbTableTest, AFailedCountShowsItsDiagnosticsOnceAndCountsNothing) {
    table.insertRow("Name,Qty", "'Drill','1'");
    EXPECT_EQ(table.updateRows("Qty = '2'", "Missing = 'x'"), 0);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_NE(services.boxes[0].text.find("no such column: Missing"), std::string::npos);
    EXPECT_EQ(Count("Qty = '1'"), 1u);
}

TEST_F(DbTableTest, TheCountsStatementIsFreedSoTheTableCanBeDroppedAfterwards) {
    table.insertRow("Name,Qty", "'Drill','1'");
    table.insertRow("Name,Qty", "'Saw','1'");
    // One count left unfinished would be enough to block the drop below; the repeats show that
    // each call frees its own statement.
    for (int i = 0; i < 50; ++i) Count();
    // SQLite refuses to drop a table that an unfinished statement still reads.
    db.ExecuteSQL("DROP TABLE Activity");
}

// The Access wording with its star is not valid in SQLite, so the refusal reveals the statement
// and the row stays. The table with the SQLite driver then empties it on the same connection.
TEST_F(DbTableTest, EachDriverEmptiesATableInItsOwnWords) {
    table.insertRow("Name,Qty", "'Drill','1'");
    MsAccessOdbcDriver access;
    PlainTable throughAccessText(&access, &db, "Activity");
    EXPECT_EQ(Refused([&] { throughAccessText.deleteRows(); }), "DELETE * from Activity");
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(table.deleteRows(), 1);
    EXPECT_EQ(Count(), 0u);
}

// On a closed connection a count reports return code -2, the ODBC code for an invalid handle, and
// gives 0, while an insert throws.
TEST_F(DbTableTest, NothingRunsOnAConnectionThatIsNotThere) {
    db.Close();
    EXPECT_EQ(Count(), 0u);
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_NE(services.boxes[0].text.find("RETCODE      =-2"), std::string::npos);
    EXPECT_FALSE(Refused([&] { table.insertRow("Name", "'x'"); }).empty());
}

// The comma depends on whether the list is still empty, so the first item gets none and a caller
// can start from an empty string.
TEST(DbTableLists, AppendListPutsACommaBetweenItemsOnly) {
    CString list;
    TDbTable::appendList(list, "Name");
    TDbTable::appendList(list, "Qty");
    TDbTable::appendList(list, "Cost");
    EXPECT_STREQ(list, "Name,Qty,Cost");
}
