// The system's ODBC headers, for the bodies in this folder only. On Windows they need
// <windows.h> first; the plain names must stay the ANSI entry points.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#endif
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#if defined(UNICODE) || defined(_UNICODE)
#error "ODBC is called through its ANSI entry points"
#endif
