/*
 * Implements the portable file functions on Win32 handles. FileOpen turns the open flags into
 * CreateFileA arguments and hands out the handle that the read, write, seek, length and close
 * functions take. Failures are reported as a FileCause made from GetLastError, which must be read
 * before another system call can change it. The handle's file position is shared state: reads,
 * writes and seeks move it, and FileSetLength has to move it to do its work. FileStat works from a
 * name and needs no open handle.
 */
#include <windows.h>

#include "platform/os/file.h"

#include "platform/os/win32/win32_error.h"

namespace tv::os {

namespace {

using tv::win32::CauseFromError;

HANDLE H(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

FileCause LastCause() { return CauseFromError(GetLastError()); }

}  // namespace

FileCause FileOpen(const char* name, std::uint32_t flags, FileHandle& handle) {
    // Set first, so that a failed open leaves kNoFile and not an old handle.
    handle = kNoFile;
    DWORD access = GENERIC_READ;
    switch (flags & kAccessMask) {
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: break;
    }
    // The share mode says what others may do while the file is open: shareDenyWrite leaves them
    // reading only, and shareExclusive nothing. Without a share flag both reading and writing are
    // allowed.
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    switch (flags & kShareMask) {
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default: break;
    }
    DWORD disposition = OPEN_EXISTING;
    // modeCreate alone empties an existing file; with modeNoTruncate the contents stay and a file
    // is made only if there is none. Without modeCreate the file must exist, and modeNoTruncate
    // has no effect.
    if (flags & modeCreate) disposition = (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    // The handle is inherited by child processes unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, (flags & modeNoInherit) ? FALSE : TRUE};
    HANDLE h = CreateFileA(name, access, share, &sa, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return LastCause();
    handle = reinterpret_cast<FileHandle>(h);
    return FileCause::none;
}

FileCause FileRead(FileHandle handle, void* buffer, std::uint32_t count, std::uint32_t& done) {
    done = 0;
    if (count == 0) return FileCause::none;
    DWORD read = 0;
    // Reading at the end of a file succeeds with 0 bytes, so callers must look at done to notice
    // the end.
    if (!::ReadFile(H(handle), buffer, count, &read, nullptr)) return LastCause();
    done = read;
    return FileCause::none;
}

FileCause FileWrite(FileHandle handle, const void* buffer, std::uint32_t count) {
    if (count == 0) return FileCause::none;
    DWORD written = 0;
    if (!::WriteFile(H(handle), buffer, count, &written, nullptr)) return LastCause();
    // A write that succeeds but stores fewer bytes than asked is reported as a full disk.
    return written == count ? FileCause::none : FileCause::diskFull;
}

FileCause FileSeek(FileHandle handle, std::int64_t offset, SeekFrom from, std::int64_t& position) {
    // Any origin other than seekBegin or seekCurrent counts as the end. On failure position is
    // left unchanged.
    const DWORD method = from == seekBegin ? FILE_BEGIN : from == seekCurrent ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER pos;
    if (!SetFilePointerEx(H(handle), distance, &pos, method)) return LastCause();
    position = pos.QuadPart;
    return FileCause::none;
}

FileCause FileLength(FileHandle handle, std::int64_t& length) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(H(handle), &size)) return LastCause();
    length = size.QuadPart;
    return FileCause::none;
}

// Windows sets the end of a file at the current position, so the position is saved, moved to
// length and then restored if it still lies inside the file. With length 40, a position of 10
// comes back to 10, while one of 100 ends at 40, the new end.
FileCause FileSetLength(FileHandle handle, std::int64_t length) {
    std::int64_t pos = 0;
    std::int64_t moved = 0;
    FileCause cause = FileSeek(handle, 0, seekCurrent, pos);
    if (cause == FileCause::none) cause = FileSeek(handle, length, seekBegin, moved);
    if (cause == FileCause::none && !SetEndOfFile(H(handle))) cause = LastCause();
    if (cause == FileCause::none && pos < length) cause = FileSeek(handle, pos, seekBegin, moved);
    return cause;
}

FileCause FileFlush(FileHandle handle) {
    // Windows refuses to flush a handle without write access; there is nothing to flush then.
    if (!FlushFileBuffers(H(handle)) && GetLastError() != ERROR_ACCESS_DENIED) return LastCause();
    return FileCause::none;
}

// Windows allocates a file's room as it is written well enough.
void FileReserve(FileHandle, std::int64_t) {}

FileCause FileClose(FileHandle handle) { return ::CloseHandle(H(handle)) ? FileCause::none : LastCause(); }

// Closes like FileClose but drops the result, for callers that are already giving up on the file.
void FileAbort(FileHandle handle) { ::CloseHandle(H(handle)); }

FileCause FileRemove(const char* name) { return DeleteFileA(name ? name : "") ? FileCause::none : LastCause(); }

FileCause FileRename(const char* oldName, const char* newName) {
    return MoveFileA(oldName, newName) ? FileCause::none : LastCause();
}

bool FileStat(const char* name, FileInfo& info) {
    info = FileInfo();
    if (!name || !*name) return false;
    char* filePart = nullptr;
    const DWORD n = GetFullPathNameA(name, sizeof info.fullName, info.fullName, &filePart);
    WIN32_FILE_ATTRIBUTE_DATA data;
    // When the buffer is too small, GetFullPathNameA returns the size it needs, so n at or above
    // the buffer size means the path did not fit. The info is then cleared again, so no
    // half-filled result gets out.
    if (n == 0 || n >= sizeof info.fullName || !GetFileAttributesExA(name, GetFileExInfoStandard, &data)) {
        info = FileInfo();
        return false;
    }
    info.created = tv::win32::UnixSeconds(data.ftCreationTime);
    info.changed = tv::win32::UnixSeconds(data.ftLastWriteTime);
    info.accessed = tv::win32::UnixSeconds(data.ftLastAccessTime);
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301. The high half is
    // widened before the shift, which would otherwise lose it. A directory counts as 0.
    info.size = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    ? 0
                    : static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) |
                                                data.nFileSizeLow);
    info.attributes = data.dwFileAttributes;
    return true;
}

}  // namespace tv::os
