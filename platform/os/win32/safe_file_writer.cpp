/*
 * Moves a finished temporary file over its target, returning only once the move has reached the
 * disk.
 */
#include <windows.h>

#include "platform/os/file.h"
#include "platform/os/win32/win32_error.h"

namespace tv::os {

FileCause ReplaceWithTemporary(const char* temp, const char* target) {
    if (!MoveFileExA(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return win32::CauseFromError(GetLastError());
    return FileCause::none;
}

}  // namespace tv::os
