// The ODBC storage's failure reports: TSqlException for a statement the database refused (a
// storage failure with a report of its own, thrown by pointer), the database's own failures as
// the engine takes them, and ShowSQLError for the diagnostics of a failed ODBC call shown at once.
#pragma once

#include "exchange/storage_exceptions.h"
#include "platform/cstring.h"
#include "platform/odbc/database.h"
#include "platform/odbc/odbc.h"

class TSqlException : public TStorageFailure {
public:
    // Takes ownership of the database exception (may be null).
    TSqlException(CDBException* error, const CString& sql) : error_(error), sql_(sql) {}
    ~TSqlException() override;
    TSqlException(const TSqlException&) = delete;
    TSqlException& operator=(const TSqlException&) = delete;

    // "(return code) error text.\nstate text\nSQL=[statement]"
    CString text() const override;

    const CDBException* error() const { return error_; }
    const CString& sql() const { return sql_; }

private:
    CDBException* error_;
    CString sql_;
};

// The failure for the engine, with the exception's message; the exception is deleted.
TDatabaseFailure* DatabaseFailureOf(CDBException* e);

// Runs the work and gives its answer. A CDBException* leaving it leaves as a TDatabaseFailure*
// with the database's message: the engine above the storage knows no ODBC type.
template <class Work>
auto ForTheEngine(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (CDBException* e) {
        throw DatabaseFailureOf(e);
    }
}

// The box's text for the first diagnostic record of a failed call (the statement's when given,
// else the connection's) and the caller's return code.
CString SQLErrorText(tv::odbc::Handle environment, tv::odbc::Handle connection, tv::odbc::Handle statement,
                     tv::odbc::Return rc);
// Shows that text in a message box with an OK button.
void ShowSQLError(tv::odbc::Handle environment, tv::odbc::Handle connection, tv::odbc::Handle statement,
                  tv::odbc::Return rc);
