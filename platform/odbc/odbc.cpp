/*
 * Forwards the project's ODBC calls to the system's functions, casting the opaque handles to the
 * system's types. The statement calls answer kInvalidHandle for a null handle without reaching the
 * driver manager. A statement comes from AllocStmt, is run through ExecDirect or Tables, has its
 * columns bound and its rows fetched, and ends with FreeStmt. Results are plain return codes; the
 * caller tests them with Succeeded and asks Error for the details.
 */
#include "platform/odbc/odbc.h"

#include <type_traits>

#include "platform/odbc/odbc_system.h"

namespace tv::odbc {

// The header spells out these types and constants without the system's headers, so the build stops
// here if one differs on a platform.
static_assert(std::is_same_v<SQLLEN, Len>, "tv::odbc::Len is SQLLEN");
static_assert(std::is_same_v<SQLULEN, ULen>, "tv::odbc::ULen is SQLULEN");
static_assert(std::is_same_v<SQLRETURN, Return>);
static_assert(kSuccess == SQL_SUCCESS && kSuccessWithInfo == SQL_SUCCESS_WITH_INFO && kNoData == SQL_NO_DATA &&
              kError == SQL_ERROR && kInvalidHandle == SQL_INVALID_HANDLE);
static_assert(kCChar == SQL_C_CHAR && kCULong == SQL_C_ULONG && kNullData == SQL_NULL_DATA && kNoTotal == SQL_NO_TOTAL);
static_assert(kClose == SQL_CLOSE && kDrop == SQL_DROP && kUnbind == SQL_UNBIND && kAddDsn == ODBC_ADD_DSN);

namespace {
// ODBC declares its input texts as non-const; the cast only satisfies the signature for texts the
// calls read.
SQLCHAR* Text(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }
}  // namespace

Return AllocStmt(Handle connection, Handle* statement) {
    *statement = nullptr;
    if (!connection) return kInvalidHandle;
    SQLHSTMT made = SQL_NULL_HSTMT;
    Return rc = SQLAllocStmt(static_cast<SQLHDBC>(connection), &made);
    if (Succeeded(rc)) *statement = made;
    return rc;
}

Return FreeStmt(Handle statement, unsigned short option) {
    if (!statement) return kInvalidHandle;
    // kDrop frees the handle itself, so it must not be used again; kClose and kUnbind leave the
    // statement usable.
    return SQLFreeStmt(static_cast<SQLHSTMT>(statement), option);
}

Return ExecDirect(Handle statement, const char* text) {
    if (!statement) return kInvalidHandle;
    return SQLExecDirect(static_cast<SQLHSTMT>(statement), Text(text), SQL_NTS);
}

Return BindCol(Handle statement, std::uint16_t column, short cType, void* buffer, Len bufferLength, Len* indicator) {
    if (!statement) return kInvalidHandle;
    // Only the addresses are recorded. Fetch writes through them later, so buffer and indicator
    // must stay alive until the column is unbound or the statement dropped.
    return SQLBindCol(static_cast<SQLHSTMT>(statement), column, cType, buffer, bufferLength, indicator);
}

Return Fetch(Handle statement) {
    if (!statement) return kInvalidHandle;
    // The end of the rows is kNoData, which Succeeded answers with false, so a loop has to tell it
    // apart from an error.
    return SQLFetch(static_cast<SQLHSTMT>(statement));
}

Return NumResultCols(Handle statement, short* columns) {
    *columns = 0;
    if (!statement) return kInvalidHandle;
    SQLSMALLINT count = 0;
    Return rc = SQLNumResultCols(static_cast<SQLHSTMT>(statement), &count);
    *columns = count;
    return rc;
}

Return Tables(Handle statement, const char* tableType) {
    if (!statement) return kInvalidHandle;
    // Going through CString makes a null type count as length 0; "TABLE" gives 5.
    const SQLSMALLINT typeLength = static_cast<SQLSMALLINT>(CString(tableType).GetLength());
    return SQLTables(static_cast<SQLHSTMT>(statement), nullptr, 0, nullptr, 0, nullptr, 0, Text(tableType),
                     typeLength);
}

Diagnostic Error(Handle environment, Handle connection, Handle statement) {
    SQLCHAR state[512] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    Diagnostic d;
    // One call fetches one record and removes it, so calling again for the same failure gives the
    // next record or an empty result.
    Return rc = SQLError(static_cast<SQLHENV>(environment), static_cast<SQLHDBC>(connection),
                         static_cast<SQLHSTMT>(statement), state, &native, message, sizeof message - 1, &length);
    if (!Succeeded(rc)) return d;
    d.state = reinterpret_cast<const char*>(state);
    d.nativeError = native;
    d.message = reinterpret_cast<const char*>(message);
    return d;
}

bool ConfigDataSource(unsigned short request, const char* driver, const std::string& attributes) {
    // Passing c_str() keeps the NULs inside the list and supplies the string's own NUL as the
    // closing one.
    return SQLConfigDataSource(nullptr, request, driver, attributes.c_str()) != 0;
}

}  // namespace tv::odbc
