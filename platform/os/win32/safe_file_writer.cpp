#include "platform/os/safe_file_writer.h"

#include <windows.h>

#include "platform/os/win32/win32_error.h"

namespace tv {

void SafeFileWriter::ReplaceTarget(const char* temp, const char* target) {
    if (!MoveFileExA(temp, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw new CFileException(win32::CauseFromError(GetLastError()), target);
}

}  // namespace tv
