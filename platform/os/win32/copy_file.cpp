#include <windows.h>

#include "platform/os/system.h"
#include "platform/os/win32/win32_error.h"

namespace tv {

bool CopyFile(const char* from, const char* to, bool failIfExists, CFileException* error) {
    if (CopyFileA(from, to, failIfExists ? TRUE : FALSE)) {
        if (error) *error = CFileException(CFileException::none, to ? to : "");
        return true;
    }
    const DWORD code = GetLastError();
    // Win32 does not say which of the two files failed; a missing source is the likely one.
    const bool sourceFailed = GetFileAttributesA(from ? from : "") == INVALID_FILE_ATTRIBUTES;
    const char* name = sourceFailed ? from : to;
    if (error) *error = CFileException(win32::CauseFromError(code), name ? name : "");
    return false;
}

}  // namespace tv
