// The CFileException cause of a Win32 error code, and FILETIME conversion.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tv::win32 {

int CauseFromError(DWORD error);
std::int64_t UnixSeconds(const FILETIME& time);

}  // namespace tv::win32
