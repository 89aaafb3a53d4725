/*
 * Writes a private ODBC configuration into the test's folder, points the driver manager's
 * environment variables at it, and puts the earlier values back on destruction.
 */
#include "platform/odbc/testing/odbc_test_folder.h"

#include <cstdlib>

#include "platform/odbc/odbc.h"

namespace {
#if !defined(_WIN32)
// A variable that was unset before is removed again, not left set to an empty text.
void Restore(const char* name, bool had, const std::string& value) {
    if (had) setenv(name, value.c_str(), 1);
    else unsetenv(name);
}
#endif
}  // namespace

OdbcTestFolder::OdbcTestFolder() {
    Write("odbcinst.ini", "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n");
    Write("odbc.ini", "");
#if !defined(_WIN32)
    // The old values are copied before setenv replaces them.
    if (const char* v = std::getenv("ODBCSYSINI")) hadSysIni_ = true, oldSysIni_ = v;
    if (const char* v = std::getenv("ODBCINI")) hadIni_ = true, oldIni_ = v;
    setenv("ODBCSYSINI", Path().c_str(), 1);
    setenv("ODBCINI", (Path() + "/odbc.ini").c_str(), 1);
#endif
}

OdbcTestFolder::~OdbcTestFolder() {
#if !defined(_WIN32)
    Restore("ODBCSYSINI", hadSysIni_, oldSysIni_);
    Restore("ODBCINI", hadIni_, oldIni_);
#endif
}

CString OdbcTestFolder::SqliteConnect(const std::string& name) const {
    return CString("DRIVER={SQLite3};Database=") + tv::odbc::DriverFilePath(Path(name).c_str());
}
