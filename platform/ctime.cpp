/*
 * Takes the current time and the local-time formatting from the system layer.
 */
#include "platform/ctime.h"

#include "platform/os/system.h"

CTime CTime::GetCurrentTime() { return CTime(tv::Now()); }

CString CTime::Format(const char* format) const { return tv::FormatLocalTime(t_, format); }
