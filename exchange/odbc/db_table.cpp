/*
 * Builds and runs the SQL statements of one exchange table and fetches its rows. Changes go
 * through execute, which turns a database error into a TSqlException carrying the statement, while
 * countRows and load call ODBC directly and show their errors themselves. Names, values and
 * conditions are put into the SQL as given, so callers must pass literals already quoted by the
 * fields.
 */
#include "exchange/odbc/db_table.h"

#include "exchange/odbc/odbc_driver.h"
#include "exchange/odbc/odbc_storage.h"
#include "exchange/odbc/sql_exceptions.h"
#include "platform/odbc/database.h"

void TDbTable::execute(const CString& sql) {
    try {
        database_->ExecuteSQL(sql);
    } catch (CDBException* e) {
        throw new TSqlException(e, sql);
    }
}

int TDbTable::createTable(const CString& definitions) {
    CString sql;
    sql.Format("CREATE TABLE %s (%s)", name_.c_str(), definitions.c_str());
    execute(sql);
    // Set only after execute returns, so a failed CREATE TABLE leaves the mark unchanged.
    created_ = 1;
    return 1;
}

int TDbTable::insertRow(const CString& names, const CString& values) {
    CString sql;
    sql.Format("INSERT INTO %s (%s) VALUES(%s)", name_.c_str(), names.c_str(), values.c_str());
    execute(sql);
    return 1;
}

int TDbTable::updateRows(const CString& assignments, const CString& condition) {
    CString sql;
    sql.Format("UPDATE %s SET %s ", name_.c_str(), assignments.c_str());
    if (!condition.IsEmpty()) sql += CString(" WHERE ") + condition;
    // Returns 0 without sending the UPDATE when no row meets the condition, so a caller can tell
    // that nothing was there to change.
    if (countRows(condition) == 0) return 0;
    execute(sql);
    return 1;
}

// An empty condition counts the whole table. ODBC errors are shown, not thrown, and give 0.
std::uint32_t TDbTable::countRows(const CString& condition) {
    CString sql;
    sql.Format("SELECT count(*) FROM %s", name_.c_str());
    if (!condition.IsEmpty()) sql += CString(" WHERE ") + condition;

    std::uint32_t count = 0;
    tv::odbc::Handle statement = nullptr;
    tv::odbc::Return rc = tv::odbc::AllocStmt(database_->m_hdbc, &statement);
    if (rc != tv::odbc::kSuccess) {
        // No statement: nothing more can run.
        ShowSQLError(nullptr, database_->m_hdbc, nullptr, rc);
        if (statement) tv::odbc::FreeStmt(statement, tv::odbc::kDrop);
        return 0;
    }
    tv::odbc::Len indicator = 0;
    rc = tv::odbc::ExecDirect(statement, sql);
    if (rc != tv::odbc::kSuccess) {
        ShowSQLError(nullptr, database_->m_hdbc, statement, rc);
    } else if ((rc = tv::odbc::BindCol(statement, 1, tv::odbc::kCULong, &count, 0, &indicator)) != tv::odbc::kSuccess) {
        ShowSQLError(nullptr, database_->m_hdbc, statement, rc);
    } else if ((rc = tv::odbc::Fetch(statement)) != tv::odbc::kSuccess) {
        ShowSQLError(nullptr, database_->m_hdbc, statement, rc);
        count = 0;
    }
    // Reached on success and after each error above, so the statement handle is released once in
    // every case.
    tv::odbc::FreeStmt(statement, tv::odbc::kDrop);
    return count;
}

int TDbTable::deleteRows(const CString& condition) {
    CString sql = driver_->deleteRowsText(name_);
    // The driver supplies the start of the statement, which must allow a WHERE clause to follow.
    if (!condition.IsEmpty()) sql += CString(" WHERE ") + condition;
    execute(sql);
    return 1;
}

int TDbTable::load(TOdbcStorage* storage) {
    tv::odbc::Handle statement = storage->GetSQLBind();
    if (!statement) return 0;
    tv::odbc::Return rc = tv::odbc::Fetch(statement);
    // Success with information counts as a row too, for example when a text was cut;
    // TDbField::truncated() tells that afterwards.
    if (tv::odbc::Succeeded(rc)) return 1;
    if (rc == tv::odbc::kNoData) return 0;
    ShowSQLError(nullptr, database_->m_hdbc, statement, rc);
    throw new TDataStorageException(CString("TDbTable::load(") + name_ + ")", "SQLFetch failed!");
}

void TDbTable::appendList(CString& list, const CString& item) {
    // The comma goes before every item but the first: "Id" and then "Name" give "Id,Name".
    if (!list.IsEmpty()) list += ",";
    list += item;
}
