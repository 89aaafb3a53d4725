/*
 * Translates Win32 error codes into the portable FileCause values, and file times into Unix
 * seconds. Several system codes share one cause, so the original code cannot be recovered from the
 * result.
 */
#include "platform/os/win32/win32_error.h"

#include "platform/os/file.h"

namespace tv::win32 {

os::FileCause CauseFromError(DWORD error) {
    switch (error) {
    case NO_ERROR:
        return os::FileCause::none;
    case ERROR_FILE_NOT_FOUND:
        return os::FileCause::fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return os::FileCause::badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return os::FileCause::tooManyOpenFiles;
    // A file that already exists is reported as accessDenied, as is a folder that is not empty, so
    // callers cannot tell these from missing rights.
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
    case ERROR_INVALID_ACCESS:
        return os::FileCause::accessDenied;
    case ERROR_INVALID_HANDLE:
        return os::FileCause::invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return os::FileCause::removeCurrentDir;
    case ERROR_CANNOT_MAKE:
    case ERROR_NO_MORE_FILES:
        return os::FileCause::directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return os::FileCause::badSeek;
    case ERROR_CRC:
    case ERROR_NOT_READY:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
        return os::FileCause::hardIO;
    case ERROR_SHARING_VIOLATION:
        return os::FileCause::sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return os::FileCause::lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return os::FileCause::diskFull;
    case ERROR_HANDLE_EOF:
        return os::FileCause::endOfFile;
    // Codes not listed above still count as failures; only NO_ERROR gives none.
    default:
        return os::FileCause::genericException;
    }
}

std::int64_t UnixSeconds(const FILETIME& time) {
    const std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // 100 ns ticks since 1601-01-01.
    return static_cast<std::int64_t>(ticks / 10000000ULL) - 11644473600LL;
}

}  // namespace tv::win32
