// Test helpers around the chart data exchange in the program: the driver settings that make the
// program use the SQLite driver (the Microsoft drivers are not installed here), and an exchange
// file read and changed through that driver from the test, past the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "exchange/odbc/odbc_driver.h"
#include "exchange/odbc/testing/odbc_query.h"
#include "platform/odbc/database.h"

namespace apptest {

inline const char* const kSettingsKey = "SOFTWARE\\KESTRAVO\\Tallyvorence\\3.0\\Settings";

// Both file types served by the SQLite driver class in the programs started from now on.
inline bool UseSqliteExchangeDriver() {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    bool written = true;
    for (int fileKind : {0, 1}) {
        const char* text = OdbcDriverClassText(OdbcDriverClass::Sqlite);
        written = written && ::RegSetValueExA(key, OdbcDriverSettingName(fileKind), 0, REG_SZ,
                                              reinterpret_cast<const BYTE*>(text),
                                              static_cast<DWORD>(::lstrlenA(text) + 1)) == ERROR_SUCCESS;
    }
    ::RegCloseKey(key);
    return written;
}

// An exchange file open through the SQLite driver; it must be there.
class ExchangeFile {
public:
    explicit ExchangeFile(const std::string& path) {
        try {
            db_.OpenEx(SqliteOdbcDriver().connectText(path.c_str(), 1));
        } catch (CDBException* e) {
            error_ = e->m_strError.str();
            e->Delete();
        }
    }
    bool IsOpen() const { return db_.IsOpen(); }
    const std::string& Error() const { return error_; }
    // The rows of a query, each its column texts joined by '|'; the refusal's text when refused.
    std::vector<std::string> Rows(const char* sql) {
        try {
            return tv::testing::Query(db_, sql);
        } catch (const std::exception& e) {
            return {std::string("<") + e.what() + ">"};
        }
    }
    // Runs a statement; its refusal's text, or "" when it ran.
    std::string Run(const char* sql) {
        try {
            db_.ExecuteSQL(sql);
            return "";
        } catch (CDBException* e) {
            const std::string text = e->m_strError.str();
            e->Delete();
            return text.empty() ? "refused" : text;
        }
    }

private:
    CDatabase db_;
    std::string error_;
};

}  // namespace apptest
