// The ODBC calls the exchange makes, under project names, so that no core file needs the system's
// ODBC headers (which on Windows need <windows.h>). Each is the plain ANSI entry point of the
// same name: Wine's odbc32 aborts on the A-suffixed ones. Handles are the ODBC handles, opaque.
#pragma once

#include <cstdint>
#include <string>

#include "platform/cstring.h"

namespace tv::odbc {

using Handle = void*;     // an environment, connection or statement handle; null for none
using Return = short;     // SQLRETURN
using Len = long;         // SQLLEN on both builds (32 bits on i686 Windows, 64 natively)
using ULen = unsigned long;  // SQLULEN

constexpr Return kSuccess = 0;
constexpr Return kSuccessWithInfo = 1;
constexpr Return kNoData = 100;
constexpr Return kError = -1;
constexpr Return kInvalidHandle = -2;

constexpr short kCChar = 1;     // SQL_C_CHAR
constexpr short kCULong = -18;  // SQL_C_ULONG: an unsigned 32-bit value
constexpr Len kNullData = -1;   // SQL_NULL_DATA
constexpr Len kNoTotal = -4;    // SQL_NO_TOTAL

constexpr unsigned short kClose = 0;   // SQL_CLOSE
constexpr unsigned short kDrop = 1;    // SQL_DROP
constexpr unsigned short kUnbind = 2;  // SQL_UNBIND

constexpr unsigned short kAddDsn = 1;  // ODBC_ADD_DSN

// True for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO.
inline bool Succeeded(Return rc) { return rc == kSuccess || rc == kSuccessWithInfo; }

// SQLAllocStmt; *statement is null unless the result is a success.
Return AllocStmt(Handle connection, Handle* statement);
Return FreeStmt(Handle statement, unsigned short option);
Return ExecDirect(Handle statement, const char* text);
Return BindCol(Handle statement, std::uint16_t column, short cType, void* buffer, Len bufferLength, Len* indicator);
Return Fetch(Handle statement);
// SQLNumResultCols: the number of columns of the statement's result.
Return NumResultCols(Handle statement, short* columns);
// SQLTables with no catalog, schema or name pattern and one table type, such as "TABLE".
Return Tables(Handle statement, const char* tableType);

// The first diagnostic record of a failed call (SQLError): the statement's when one is given,
// else the connection's, else the environment's. Empty texts and 0 when there is none.
struct Diagnostic {
    CString state;
    long nativeError = 0;
    CString message;
};
Diagnostic Error(Handle environment, Handle connection, Handle statement);

// SQLConfigDataSource with no parent window. `attributes` is the installer's list: each
// keyword=value pair ended by a NUL, the list by one more (the string's own NUL counts as that).
bool ConfigDataSource(unsigned short request, const char* driver, const std::string& attributes);

// The program's current folder, without a trailing backslash.
CString CurrentFolder();
// The path of a program file as a driver that runs on the system's side opens it: natively the
// system's own path, under Wine the Linux path of the Windows path, on Windows unchanged.
CString DriverFilePath(const char* path);

}  // namespace tv::odbc
