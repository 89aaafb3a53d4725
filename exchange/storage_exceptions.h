// The failures the exchange's storages throw to the engine, by pointer (made with new); whoever
// catches one reports it and deletes it. A TStorageFailure has a report of its own (its text in
// a box with an OK button): TDataStorageException for the storage's own logic and calls, and the
// ODBC storage's failed statements. A TDatabaseFailure has none: the export or import reports it
// under its own failure text, with the database's message as the detail.
#pragma once

#include "platform/cstring.h"

class TStorageFailure {
public:
    virtual ~TStorageFailure() = default;
    virtual CString text() const = 0;
    void report() const;
};

class TDataStorageException : public TStorageFailure {
public:
    TDataStorageException(const CString& where, const CString& message) : where_(where), message_(message) {}

    // "(where) message"
    CString text() const override;

    const CString& where() const { return where_; }
    const CString& message() const { return message_; }

private:
    CString where_;
    CString message_;
};

class TDatabaseFailure {
public:
    explicit TDatabaseFailure(const CString& detail) : detail_(detail) {}
    const CString& detail() const { return detail_; }

private:
    CString detail_;
};
