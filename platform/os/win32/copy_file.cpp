#include <windows.h>

#include "platform/os/file.h"
#include "platform/os/win32/win32_error.h"

namespace tv::os {

FileCause FileCopy(const char* from, const char* to, bool failIfExists, const char*& failedName) {
    failedName = to;
    if (CopyFileA(from, to, failIfExists ? TRUE : FALSE)) return FileCause::none;
    const DWORD code = GetLastError();
    // Win32 does not say which of the two files failed; a missing source is the likely one.
    const bool sourceFailed = GetFileAttributesA(from ? from : "") == INVALID_FILE_ATTRIBUTES;
    if (sourceFailed) failedName = from;
    return win32::CauseFromError(code);
}

}  // namespace tv::os
