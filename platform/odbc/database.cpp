/*
 * Opens an ODBC connection, runs statements and transactions on it, and turns failed calls into
 * exceptions carrying the driver's diagnostics. OpenEx builds the environment and connection
 * handles locally and stores them only once connected, so a failure leaves the object closed.
 * Diagnostics live on the handles, so every failure path calls FromCall before freeing or reusing
 * them. The transaction flag ties BeginTrans, CommitTrans and Close together: a transaction still
 * open at Close is rolled back.
 */
#include "platform/odbc/database.h"

#include "platform/odbc/odbc_system.h"

namespace {

// "[vendor][component]message" -> origin "[vendor][component]" and the message.
void SplitOrigin(const CString& text, CString& origin, CString& message) {
    // end always stands just behind the last complete bracket group. For "[ab][c]msg" it moves
    // from 0 to 4 to 7, giving origin "[ab][c]" and message "msg"; a bracket that is never closed
    // stays in the message.
    int end = 0;
    while (end < text.GetLength() && text[end] == '[') {
        int close = text.Find(']', end);
        if (close < 0) break;
        end = close + 1;
    }
    origin = text.Left(end);
    message = text.Mid(end);
}

const char* ReturnCodeText(tv::odbc::Return rc) {
    switch (rc) {
    case tv::odbc::kInvalidHandle: return "Invalid ODBC handle.";
    case SQL_NEED_DATA: return "The ODBC call needs data it was not given.";
    case SQL_STILL_EXECUTING: return "The ODBC call is still executing.";
    default: return "The ODBC call failed without a diagnostic.";
    }
}

}  // namespace

CDBException* CDBException::FromCall(tv::odbc::Return rc, tv::odbc::Handle environment, tv::odbc::Handle connection,
                                     tv::odbc::Handle statement) {
    // The object is handed to the catcher through the throw, so it must live on the heap until
    // Delete().
    auto* e = new CDBException;
    e->m_nRetCode = rc;
    // Every record, as SQLError hands them out one after the other; a bound keeps a broken
    // driver from looping.
    for (int record = 0; record < 32; ++record) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLCHAR text[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // Each successful call removes the record it returns, which is how the loop advances.
        // Passing one byte less than the zeroed buffer keeps the text terminated.
        SQLRETURN got = SQLError(static_cast<SQLHENV>(environment), static_cast<SQLHDBC>(connection),
                                 static_cast<SQLHSTMT>(statement), state, &native, text, sizeof text - 1, &length);
        if (got != SQL_SUCCESS && got != SQL_SUCCESS_WITH_INFO) break;
        CString origin, message;
        SplitOrigin(CString(reinterpret_cast<const char*>(text)), origin, message);
        if (!e->m_strError.IsEmpty()) e->m_strError += "\n";
        e->m_strError += message;
        CString line;
        line.Format("State:%s,Native:%ld,Origin:%s\n", reinterpret_cast<const char*>(state), static_cast<long>(native),
                    origin.c_str());
        e->m_strStateNativeOrigin += line;
    }
    // Covers calls that left no message text. ExecuteSQL on a closed database, for example, gets
    // kInvalidHandle from AllocStmt and ends up with "Invalid ODBC handle."
    if (e->m_strError.IsEmpty()) e->m_strError = ReturnCodeText(rc);
    return e;
}

CDatabase::~CDatabase() { Close(); }

bool CDatabase::OpenEx(const char* connect, std::uint32_t) {
    Close();
    SQLHENV env = SQL_NULL_HENV;
    SQLRETURN rc = SQLAllocEnv(&env);
    if (!tv::odbc::Succeeded(rc)) throw CDBException::FromCall(rc, nullptr, nullptr, nullptr);
    SQLHDBC dbc = SQL_NULL_HDBC;
    rc = SQLAllocConnect(env, &dbc);
    if (!tv::odbc::Succeeded(rc)) {
        // The exception copies the diagnostics out while the environment still exists; only then
        // may it be freed.
        CDBException* e = CDBException::FromCall(rc, env, nullptr, nullptr);
        SQLFreeEnv(env);
        throw e;
    }
    SQLCHAR completed[1024] = {};
    SQLSMALLINT completedLength = 0;
    rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connect ? connect : "")), SQL_NTS,
                          completed, sizeof completed, &completedLength, SQL_DRIVER_NOPROMPT);
    if (!tv::odbc::Succeeded(rc)) {
        CDBException* e = CDBException::FromCall(rc, env, dbc, nullptr);
        // The connection belongs to the environment, so it has to be freed first.
        SQLFreeConnect(dbc);
        SQLFreeEnv(env);
        throw e;
    }
    m_henv = env;
    m_hdbc = dbc;
    return true;
}

void CDatabase::Close() {
    // A connection with a transaction open cannot be closed: what was not committed is dropped.
    if (inTransaction_ && m_hdbc) SQLEndTran(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_hdbc), SQL_ROLLBACK);
    // Reset even when no connection is open, so a later OpenEx starts outside a transaction. Each
    // handle is nulled once freed, which makes a second Close, such as the destructor's, harmless.
    inTransaction_ = false;
    if (m_hdbc) {
        // ODBC requires this order: disconnect, free the connection, then free the environment.
        SQLDisconnect(static_cast<SQLHDBC>(m_hdbc));
        SQLFreeConnect(static_cast<SQLHDBC>(m_hdbc));
        m_hdbc = nullptr;
    }
    if (m_henv) {
        SQLFreeEnv(static_cast<SQLHENV>(m_henv));
        m_henv = nullptr;
    }
}

void CDatabase::ExecuteSQL(const char* sql) {
    tv::odbc::Handle statement = nullptr;
    tv::odbc::Return rc = tv::odbc::AllocStmt(m_hdbc, &statement);
    if (!tv::odbc::Succeeded(rc)) throw CDBException::FromCall(rc, m_henv, m_hdbc, nullptr);
    rc = tv::odbc::ExecDirect(statement, sql);
    // An UPDATE or DELETE that touched no row answers SQL_NO_DATA under ODBC 3 drivers.
    if (!tv::odbc::Succeeded(rc) && rc != tv::odbc::kNoData) {
        // Dropping the statement discards its diagnostics, so they are collected first.
        CDBException* e = CDBException::FromCall(rc, m_henv, m_hdbc, statement);
        tv::odbc::FreeStmt(statement, tv::odbc::kDrop);
        throw e;
    }
    tv::odbc::FreeStmt(statement, tv::odbc::kDrop);
}

bool CDatabase::BeginTrans() {
    if (!m_hdbc) return false;
    // ODBC has no call to begin a transaction: with autocommit off, the next statement starts one
    // and it lasts until SQLEndTran.
    SQLRETURN rc = SQLSetConnectAttr(static_cast<SQLHDBC>(m_hdbc), SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_OFF)), 0);
    inTransaction_ = tv::odbc::Succeeded(rc);
    return inTransaction_;
}

void CDatabase::CommitTrans() {
    if (!inTransaction_) return;
    // Cleared before the commit is tried, so after a failure the object no longer counts as in a
    // transaction and Close attempts no rollback.
    inTransaction_ = false;
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, static_cast<SQLHDBC>(m_hdbc), SQL_COMMIT);
    // The diagnostics are read before autocommit is switched back on, because the next call on the
    // connection replaces them. The throw waits until after that switch, so the connection leaves
    // transaction mode on failure too.
    CDBException* failed = tv::odbc::Succeeded(rc) ? nullptr : CDBException::FromCall(rc, m_henv, m_hdbc, nullptr);
    SQLSetConnectAttr(static_cast<SQLHDBC>(m_hdbc), SQL_ATTR_AUTOCOMMIT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_AUTOCOMMIT_ON)), 0);
    if (failed) throw failed;
}
