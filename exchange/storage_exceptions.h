// The failure reports of the exchange's storage layer: TDataStorageException for its own logic
// and the ODBC calls it makes itself, TSqlException for a statement the database refused, and
// ShowSQLError for the diagnostics of a failed ODBC call shown at once. Both exceptions are thrown
// by pointer (made with new); whoever catches one reports it and deletes it.
#pragma once

#include "platform/cstring.h"
#include "platform/odbc/odbc.h"

class CDBException;

class TDataStorageException {
public:
    TDataStorageException(const CString& where, const CString& message) : where_(where), message_(message) {}

    // "(where) message"
    CString text() const;
    // The text in a message box with an OK button.
    void report() const;

    const CString& where() const { return where_; }
    const CString& message() const { return message_; }

private:
    CString where_;
    CString message_;
};

class TSqlException {
public:
    // Takes ownership of the database exception (may be null).
    TSqlException(CDBException* error, const CString& sql) : error_(error), sql_(sql) {}
    ~TSqlException();
    TSqlException(const TSqlException&) = delete;
    TSqlException& operator=(const TSqlException&) = delete;

    // "(return code) error text.\nstate text\nSQL=[statement]"
    CString text() const;
    void report() const;

    const CDBException* error() const { return error_; }
    const CString& sql() const { return sql_; }

private:
    CDBException* error_;
    CString sql_;
};

// The box's text for the first diagnostic record of a failed call (the statement's when given,
// else the connection's) and the caller's return code.
CString SQLErrorText(tv::odbc::Handle environment, tv::odbc::Handle connection, tv::odbc::Handle statement,
                     tv::odbc::Return rc);
// Shows that text in a message box with an OK button.
void ShowSQLError(tv::odbc::Handle environment, tv::odbc::Handle connection, tv::odbc::Handle statement,
                  tv::odbc::Return rc);
