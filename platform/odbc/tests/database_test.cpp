/*
 * Tests CDatabase and the plain ODBC calls against real SQLite files, each in its own temporary
 * folder. Statements run through the CDatabase object, and CountOf then reads the effect back
 * through the plain calls on the same connection. Failures are caught by Thrown, which hands the
 * exception over as an owned pointer, so a test can look at its code and texts after the throw.
 */
#include "platform/odbc/database.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/odbc/testing/odbc_test_folder.h"

namespace {

// The exception is thrown as a pointer and must be released through its own Delete, not by the
// delete operator.
struct DbError {
    void operator()(CDBException* e) const { e->Delete(); }
};
using DbErrorPtr = std::unique_ptr<CDBException, DbError>;

// Null means that f threw no CDBException; other exceptions pass through to the test framework.
template <class F>
DbErrorPtr Thrown(F f) {
    try {
        f();
    } catch (CDBException* e) {
        return DbErrorPtr(e);
    }
    return nullptr;
}

// The count of rows that a query's first column gives, read through the plain calls.
unsigned long CountOf(CDatabase& db, const char* sql) {
    tv::odbc::Handle statement = nullptr;
    EXPECT_EQ(tv::odbc::AllocStmt(db.m_hdbc, &statement), tv::odbc::kSuccess);
    EXPECT_EQ(tv::odbc::ExecDirect(statement, sql), tv::odbc::kSuccess);
    std::uint32_t count = 0;
    tv::odbc::Len indicator = 0;
    // The column is bound before the fetch, since Fetch is what fills count.
    EXPECT_EQ(tv::odbc::BindCol(statement, 1, tv::odbc::kCULong, &count, 0, &indicator), tv::odbc::kSuccess);
    EXPECT_EQ(tv::odbc::Fetch(statement), tv::odbc::kSuccess);
    // A count query gives exactly one row, so the second fetch must find the end.
    EXPECT_EQ(tv::odbc::Fetch(statement), tv::odbc::kNoData);
    tv::odbc::FreeStmt(statement, tv::odbc::kDrop);
    return count;
}

}  // namespace

TEST(Database, OpensADsnLessSqliteFileRunsStatementsAndCloses) {
    OdbcTestFolder dir;
    CDatabase db;
    EXPECT_FALSE(db.IsOpen());
    ASSERT_TRUE(db.OpenEx(dir.SqliteConnect("road.db")));
    EXPECT_TRUE(db.IsOpen());
    db.ExecuteSQL("CREATE TABLE T (Name TEXT(255),Id LONG)");
    // The doubled quote stands for one quote in SQL, and 4294967295 is the largest unsigned 32-bit
    // number, beyond a signed one.
    db.ExecuteSQL("INSERT INTO T (Name,Id) VALUES('O''Neil',4294967295)");
    db.ExecuteSQL("UPDATE T SET Name = 'x'  WHERE Id = 17");  // touches no row: no failure
    EXPECT_EQ(CountOf(db, "SELECT count(*) FROM T WHERE Name = 'O''Neil'"), 1u);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(dir.Exists("road.db"));  // the driver created the file by connecting
}

TEST(Database, AFailedStatementCarriesTheDriversStateNativeErrorOriginAndMessage) {
    OdbcTestFolder dir;
    CDatabase db;
    db.OpenEx(dir.SqliteConnect("fail.db"));
    // The table must exist first: the second case collides with it, and the third needs it to fail
    // on the column and not on the table.
    db.ExecuteSQL("CREATE TABLE T (a TEXT)");
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"DELETE * from T", "near \"*\": syntax error (1)"},
        {"CREATE TABLE T (a TEXT)", "table T already exists (1)"},
        {"SELECT Missing FROM T", "no such column: Missing (1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        DbErrorPtr e = Thrown([&] { db.ExecuteSQL(c.sql); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->m_nRetCode, tv::odbc::kError);
        EXPECT_STREQ(e->m_strError, c.message);
        EXPECT_STREQ(e->m_strStateNativeOrigin, "State:S1000,Native:1,Origin:[SQLite]\n");
    }
    // The connection survives its failed statements.
    EXPECT_EQ(CountOf(db, "SELECT count(*) FROM T"), 0u);
}

TEST(Database, FailuresToConnectOrToRunWithoutAConnectionThrowAndLeaveItClosed) {
    OdbcTestFolder dir;
    CDatabase db;
    DbErrorPtr e = Thrown([&] { db.OpenEx("DRIVER={No Such Driver};Database=x"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_nRetCode, tv::odbc::kError);
    EXPECT_EQ(e->m_strStateNativeOrigin.Find("State:"), 0);
    EXPECT_NE(e->m_strError.Find("No Such Driver"), -1) << e->m_strError.c_str();
    EXPECT_FALSE(db.IsOpen());

    // With no connection the failure comes as kInvalidHandle, unlike the driver manager's kError
    // above.
    e = Thrown([&] { db.ExecuteSQL("CREATE TABLE T (a TEXT)"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_nRetCode, tv::odbc::kInvalidHandle);
    EXPECT_FALSE(e->m_strError.IsEmpty());
}

TEST(Database, TheCallsRefuseAMissingHandleInsteadOfPassingItOn) {
    // Starts as a non-null value so that the check below proves AllocStmt clears it when it
    // refuses.
    tv::odbc::Handle statement = reinterpret_cast<tv::odbc::Handle>(1);
    EXPECT_EQ(tv::odbc::AllocStmt(nullptr, &statement), tv::odbc::kInvalidHandle);
    EXPECT_EQ(statement, nullptr);
    EXPECT_EQ(tv::odbc::ExecDirect(nullptr, "SELECT 1"), tv::odbc::kInvalidHandle);
    EXPECT_EQ(tv::odbc::Fetch(nullptr), tv::odbc::kInvalidHandle);
    EXPECT_EQ(tv::odbc::FreeStmt(nullptr, tv::odbc::kDrop), tv::odbc::kInvalidHandle);
    tv::odbc::Diagnostic d = tv::odbc::Error(nullptr, nullptr, nullptr);
    EXPECT_TRUE(d.state.IsEmpty());
    EXPECT_EQ(d.nativeError, 0);
}

TEST(Database, ATransactionLastsWhenCommittedAndIsDroppedWhenTheConnectionClosesFirst) {
    OdbcTestFolder dir;
    CDatabase db;
    db.OpenEx(dir.SqliteConnect("trans.db"));
    db.ExecuteSQL("CREATE TABLE T (a TEXT)");
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO T (a) VALUES('kept')");
    db.CommitTrans();
    EXPECT_FALSE(db.InTransaction());
    ASSERT_TRUE(db.BeginTrans());
    db.ExecuteSQL("INSERT INTO T (a) VALUES('dropped')");
    // Closes with the second insert uncommitted; opening the same file again shows what was really
    // stored.
    db.Close();
    db.OpenEx(dir.SqliteConnect("trans.db"));
    EXPECT_EQ(CountOf(db, "SELECT count(*) FROM T WHERE a = 'kept'"), 1u);
    // The total is needed too: the count of 'kept' alone would not show a surviving 'dropped' row.
    EXPECT_EQ(CountOf(db, "SELECT count(*) FROM T"), 1u);
    db.CommitTrans();  // none open: nothing to do
}
