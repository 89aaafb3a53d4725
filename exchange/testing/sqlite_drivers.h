// Test drivers over the SQLite ODBC driver: every file kind served by the SQLite class for a
// test's life, and a SQLite driver that keeps rows as the Excel driver does (so that an export
// with the update flag updates rows by key).
#pragma once

#include "exchange/odbc_driver.h"

class ScopedSqliteDrivers {
public:
    ScopedSqliteDrivers();
    ~ScopedSqliteDrivers();
    ScopedSqliteDrivers(const ScopedSqliteDrivers&) = delete;
    ScopedSqliteDrivers& operator=(const ScopedSqliteDrivers&) = delete;

private:
    OdbcDriverClass previous_[2];
};

class KeepRowsSqliteDriver : public SqliteOdbcDriver {
public:
    int canDeleteRows() const override { return 0; }
};
