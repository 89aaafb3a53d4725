// The failure cause of a Win32 error code, and FILETIME conversion.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/os/file.h"

namespace tv::win32 {

tv::os::FileCause CauseFromError(DWORD error);
std::int64_t UnixSeconds(const FILETIME& time);

}  // namespace tv::win32
