/*
 * Exercises how storage failures become user text: exceptions that report themselves in a message
 * box, ShowSQLError reading a diagnostic, and ForTheEngine translating what a call throws. A
 * RecordingServices put in through ScopedSeam collects the boxes in the first two tests, so their
 * exact texts can be compared. The diagnostic test runs against a real SQLite file in a test
 * folder. Exceptions travel as pointers, and the handlers here delete what they catch.
 */
#include "exchange/odbc/sql_exceptions.h"

#include <gtest/gtest.h>

#include "platform/odbc/database.h"
#include "platform/odbc/testing/odbc_test_folder.h"
#include "platform/testing/recording_services.h"

TEST(StorageExceptions, TheReportsShowTheirTextsInOneOkBox) {
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed(services);

    TDataStorageException storage("TOdbcStorage::NewSQLBind()", "SQLAllocStmt failed!");
    storage.report();

    // The TSqlException below takes this object over, so the test doesn't delete it.
    auto* db = new CDBException;
    db->m_nRetCode = -1;
    db->m_strError = "table Activity already exists (1)";
    // The text ends in its own line break and the report adds another, which gives the blank line
    // before SQL= in the expected box.
    db->m_strStateNativeOrigin = "State:S1000,Native:1,Origin:[SQLite]\n";
    TSqlException sql(db, "CREATE TABLE Activity (Name TEXT(255))");
    sql.report();

    // It is never reported, which is why two boxes are expected from three exceptions.
    TSqlException bare(nullptr, "SELECT 1");  // no database exception to own
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].text, "(TOdbcStorage::NewSQLBind()) SQLAllocStmt failed!");
    EXPECT_EQ(services.boxes[1].text,
              "(-1) table Activity already exists (1).\nState:S1000,Native:1,Origin:[SQLite]\n\n"
              "SQL=[CREATE TABLE Activity (Name TEXT(255))]");
    EXPECT_EQ(services.boxes[1].flags, tv::mb::kOk);
    EXPECT_NE(bare.text().Find("SQL=[SELECT 1]"), -1);
}

TEST(StorageExceptions, ShowSQLErrorGivesTheFirstDiagnosticOfTheFailedCall) {
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed(services);
    OdbcTestFolder dir;
    CDatabase db;
    db.OpenEx(dir.SqliteConnect("diag.db"));
    tv::odbc::Handle statement = nullptr;
    ASSERT_EQ(tv::odbc::AllocStmt(db.m_hdbc, &statement), tv::odbc::kSuccess);
    tv::odbc::Return rc = tv::odbc::ExecDirect(statement, "SELECT x FROM NoTable");
    // Must come before FreeStmt, since dropping a statement discards its diagnostic records.
    ShowSQLError(nullptr, db.m_hdbc, statement, rc);
    tv::odbc::FreeStmt(statement, tv::odbc::kDrop);
    // A call that left no record: the code alone.
    ShowSQLError(nullptr, db.m_hdbc, nullptr, 7);
    ASSERT_EQ(services.boxes.size(), 2u);
    EXPECT_EQ(services.boxes[0].text,
              "RETCODE      =-1\nSqlState     =S1000\nNative Error =1\nError Msg    =[SQLite]no such table: NoTable (1)\n");
    EXPECT_EQ(services.boxes[1].text, "RETCODE      =7\nSqlState     =\nNative Error =0\nError Msg    =\n");
}

// The engine takes a database failure without knowing its ODBC type: the database's message is
// the detail; any other failure leaves as it came, and an answer passes through.
TEST(StorageExceptions, ADatabaseFailureLeavesForTheEngineWithItsMessage) {
    EXPECT_EQ(ForTheEngine([] { return 7; }), 7);
    try {
        ForTheEngine([]() -> int {
            auto* e = new CDBException;
            e->m_strError = "disk I/O error";
            throw e;
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (TDatabaseFailure* failure) {
        EXPECT_STREQ(failure->detail(), "disk I/O error");
        delete failure;
    }
    try {
        // No CDBException is involved, so the same pointer type with its text unchanged must come
        // out.
        ForTheEngine([]() -> int { throw new TDataStorageException("TOdbcStorage::tables()", "SQLTables failed!"); });
        ADD_FAILURE() << "nothing thrown";
    } catch (TDataStorageException* failure) {
        EXPECT_STREQ(failure->text(), "(TOdbcStorage::tables()) SQLTables failed!");
        delete failure;
    }
}
