// OdbcTestFolder: a fresh folder for one test with its own ODBC configuration: the SQLite
// driver "SQLite3" and no data sources, so no test reads or changes the machine's. Natively the
// driver manager is pointed there (ODBCSYSINI, ODBCINI) for the object's life; under Wine the
// test program's environment does that (a Windows program cannot change the Linux side's).
#pragma once

#include <string>

#include "platform/cstring.h"
#include "platform/testing/temp_folder.h"

class OdbcTestFolder : public TempFolder {
public:
    OdbcTestFolder();
    ~OdbcTestFolder();

    // The DSN-less connection text of a SQLite database file in this folder.
    CString SqliteConnect(const std::string& name) const;

private:
    std::string oldSysIni_, oldIni_;
    bool hadSysIni_ = false, hadIni_ = false;
};
