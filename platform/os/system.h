// The seam to the operating system: files (file.h), file existence, private-profile (INI) files
// with Windows semantics, and the clock. Each has a Win32 body (the real API) and a POSIX body.
// The calls in the MFC-like types (CopyFile, GetFileStatus) are platform/cfile.h's.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "platform/os/file.h"
#include "platform/os/seam.h"

// <windows.h> maps these names to their ANSI forms; the seam keeps the plain names. A Win32 body
// includes <windows.h> before this header.
#undef CopyFile
#undef GetPrivateProfileString
#undef GetPrivateProfileInt
#undef WritePrivateProfileString

namespace tv {

// True when the file or folder exists.
bool FileExists(const char* path);

// Private-profile (INI) files as Windows reads and writes them: section and key names match
// ignoring case; names and values are trimmed of blanks; a value in matching quotes loses them.
// Returns the characters copied without the final NUL. The value (or default) is cut to size - 1
// characters, returning size - 1. With section null, the section names, and with key null, the
// key names of the section, are copied as NUL-ended strings followed by one more NUL; cut to
// fit, returning size - 2. A null default reads as "", and trailing blanks of a default go.
std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                      char* buffer, std::uint32_t size, const char* fileName);
// The decimal number at the start of the value (an optional sign, then digits; what follows is
// ignored; no digits give 0); the default when the key is missing or its value empty.
std::uint32_t GetPrivateProfileInt(const char* section, const char* key, std::int32_t defaultValue,
                                   const char* fileName);
// Writes key=value into the section, adding the section and the file when missing. A null value
// deletes the key, a null key the whole section. False when the file cannot be read or written
// (then it is left as it was). Give full paths: Windows looks for a bare file name in its own
// folder, the POSIX body in the current one.
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);

// The clock: seconds since 1970-01-01 00:00 UTC. The system's by default; tests install their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Now() = 0;
};
template <>
Clock& SeamDefault<Clock>();
std::int64_t Now();

// The local-time breakdown of a time; false (and a zeroed tm) for a time the C library cannot
// break down on every system (before 1970 or after 3000).
bool LocalTime(std::int64_t seconds, std::tm& out);
// strftime of the local time; empty for a time LocalTime refuses. Only the conversions both C
// libraries know are portable: %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %Z %%.
std::string FormatLocalTime(std::int64_t seconds, const char* format);

}  // namespace tv
