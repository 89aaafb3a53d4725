/*
 * Saves the driver classes of file kinds 0 and 1, sets both to SQLite, and restores them on
 * destruction.
 */
#include "exchange/odbc/testing/sqlite_drivers.h"

ScopedSqliteDrivers::ScopedSqliteDrivers() : previous_{GetOdbcDriverClass(0), GetOdbcDriverClass(1)} {
    SetOdbcDriverClass(0, OdbcDriverClass::Sqlite);
    SetOdbcDriverClass(1, OdbcDriverClass::Sqlite);
}

ScopedSqliteDrivers::~ScopedSqliteDrivers() {
    SetOdbcDriverClass(0, previous_[0]);
    SetOdbcDriverClass(1, previous_[1]);
}
