// Test drivers over the SQLite ODBC driver: every file kind served by the SQLite class for a
// test's life, a SQLite driver that keeps rows as the Excel driver does (it cannot delete them),
// and ones without a transaction.
#pragma once

#include "exchange/odbc/odbc_driver.h"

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

// SQLite drivers that report no transaction, as the Microsoft drivers do: what an export wrote
// cannot be taken back by the driver. The second also keeps rows, as the Excel driver does.
class NoTransactionSqliteDriver : public SqliteOdbcDriver {
public:
    int writesInOneTransaction() const override { return 0; }
};

class NoTransactionKeepRowsSqliteDriver : public KeepRowsSqliteDriver {
public:
    int writesInOneTransaction() const override { return 0; }
};
