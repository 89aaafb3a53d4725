// CDatabase and CDBException: one ODBC connection opened with a connection text, statements run
// on it at once, and the exception its failures are thrown as, with the ODBC state and message.
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/odbc/odbc.h"

// Thrown by pointer (newly allocated); the catcher calls Delete().
class CDBException {
public:
    CDBException() = default;
    virtual ~CDBException() = default;
    void Delete() { delete this; }

    // The diagnostics of a failed call on these handles (the statement's when given).
    static CDBException* FromCall(tv::odbc::Return rc, tv::odbc::Handle environment, tv::odbc::Handle connection,
                                  tv::odbc::Handle statement);

    std::int16_t m_nRetCode = 0;
    // The drivers' messages without their "[origin]" prefixes, one a line.
    CString m_strError;
    // "State:%s,Native:%ld,Origin:%s\n" for each diagnostic record.
    CString m_strStateNativeOrigin;
};

class CDatabase {
public:
    CDatabase() = default;
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;
    // Closes the connection when it is open.
    virtual ~CDatabase();

    // Connects with the connection text ("DSN=..." or "DRIVER={...};..."), never prompting: there
    // is no window to prompt in. True when connected; a failure throws a CDBException*. An open
    // database is closed first. `options` is accepted for the callers' sake and not used.
    bool OpenEx(const char* connect, std::uint32_t options = 0);
    // An open transaction is rolled back first.
    void Close();
    bool IsOpen() const { return m_hdbc != nullptr; }

    // Runs one statement on a statement of its own, freed afterwards. A failure throws a
    // CDBException* with the statement's diagnostics (the connection's when no statement could
    // be made, in which case nothing runs).
    void ExecuteSQL(const char* sql);

    // Statements from here on form one transaction, ended by CommitTrans; false when the driver
    // refuses (the statements then take effect one by one, as before).
    bool BeginTrans();
    // Makes the transaction's statements lasting and returns to one at a time; a failure throws a
    // CDBException*. Nothing to do outside a transaction.
    void CommitTrans();
    bool InTransaction() const { return inTransaction_; }

    tv::odbc::Handle m_henv = nullptr;
    tv::odbc::Handle m_hdbc = nullptr;  // null while closed

private:
    bool inTransaction_ = false;
};
