// The seam to the operating system for what the core needs beyond CFile: file existence and
// status, safe replacement and copying of files, private-profile (INI) files with Windows
// semantics, and the clock. Each has a Win32 body (the real API) and a POSIX body.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "platform/cfile.h"
#include "platform/cstring.h"

namespace tv {

// True when the file or folder exists.
bool FileExists(const char* path);
// Fills status and answers true when the file or folder exists.
bool GetFileStatus(const char* path, CFileStatus& status);

// The clock: seconds since 1970-01-01 00:00 UTC. Tests replace it; an empty function restores
// the system clock.
std::int64_t Now();
void SetClockForTests(std::function<std::int64_t()> clock);

// The local-time breakdown of a time; false (and a zeroed tm) for a time the C library cannot
// break down on every system (before 1970 or after 3000).
bool LocalTime(std::int64_t seconds, std::tm& out);
// strftime of the local time; empty for a time LocalTime refuses. Only the conversions both C
// libraries know are portable: %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %Z %%.
CString FormatLocalTime(std::int64_t seconds, const char* format);

}  // namespace tv
