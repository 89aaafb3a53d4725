/*
 * Carries out file operations on a Win32 handle that the object keeps as an integer in handle_,
 * with kNoHandle once it is closed. Reading, writing and positioning first require an open file,
 * and a failed system call becomes a CFileException made with new, which the catcher has to
 * Delete. OpenHandle instead hands its cause back to the caller, and GetStatus answers false.
 * Removing, renaming and asking for status work on names and leave handle_ alone.
 */
#include "platform/cfile.h"

#include <windows.h>

#include <cstring>

#include "platform/os/win32/win32_error.h"

namespace {

using tv::win32::CauseFromError;

[[noreturn]] void Throw(int cause, const char* fileName) { throw new CFileException(cause, fileName); }

HANDLE H(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// Sets handle_ only on success and cause only on failure. It does not close a handle already held,
// so the object must be closed before.
bool CFile::OpenHandle(const char* name, std::uint32_t openFlags, int& cause) {
    DWORD access = GENERIC_READ;
    switch (openFlags & 0x3) {
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: break;
    }
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    switch (openFlags & 0x70) {
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default: break;
    }
    DWORD disposition = OPEN_EXISTING;
    // modeNoTruncate counts only together with modeCreate: it keeps an existing file's bytes,
    // where CREATE_ALWAYS would empty the file.
    if (openFlags & modeCreate) disposition = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    // Child processes can inherit the handle unless modeNoInherit is given.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, (openFlags & modeNoInherit) ? FALSE : TRUE};
    HANDLE h = CreateFileA(name, access, share, &sa, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        cause = CauseFromError(GetLastError());
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    return true;
}

// Call it directly after the failed system call, as another one in between may replace the
// thread's last error.
void CFile::ThrowLastError() const { Throw(CauseFromError(GetLastError()), path_); }

std::uint32_t CFile::Read(void* buffer, std::uint32_t count) {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    if (count == 0) return 0;
    DWORD read = 0;
    if (!ReadFile(H(handle_), buffer, count, &read, nullptr)) ThrowLastError();
    // May be less than count, and is 0 at the end of the file; neither is an error.
    return read;
}

void CFile::Write(const void* buffer, std::uint32_t count) {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    if (count == 0) return;
    DWORD written = 0;
    if (!WriteFile(H(handle_), buffer, count, &written, nullptr)) ThrowLastError();
    // A write that succeeds but stores fewer bytes than asked is reported as a full disk.
    if (written != count) Throw(CFileException::diskFull, path_);
}

std::int64_t CFile::Seek(std::int64_t offset, SeekPosition from) {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    const DWORD method = from == begin ? FILE_BEGIN : from == current ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER pos;
    if (!SetFilePointerEx(H(handle_), distance, &pos, method)) ThrowLastError();
    return pos.QuadPart;
}

std::int64_t CFile::GetPosition() const {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    LARGE_INTEGER pos;
    // Moving by zero from the current place changes nothing and returns the position.
    if (!SetFilePointerEx(H(handle_), zero, &pos, FILE_CURRENT)) ThrowLastError();
    return pos.QuadPart;
}

std::int64_t CFile::GetLength() const {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(H(handle_), &size)) ThrowLastError();
    return size.QuadPart;
}

void CFile::SetLength(std::int64_t length) {
    const std::int64_t pos = GetPosition();
    // SetEndOfFile cuts or extends the file at the file pointer, so the pointer has to go there
    // first.
    Seek(length, begin);
    if (!SetEndOfFile(H(handle_))) ThrowLastError();
    // Position 10 with new length 100 goes back to 10; position 100 with new length 40 stays at
    // 40, the new end.
    if (pos < length) Seek(pos, begin);
}

void CFile::Flush() {
    if (!IsOpen()) return;
    // Windows refuses to flush a handle without write access; there is nothing to flush then.
    if (!FlushFileBuffers(H(handle_)) && GetLastError() != ERROR_ACCESS_DENIED) ThrowLastError();
}

void CFile::Close() {
    if (!IsOpen()) return;
    HANDLE h = H(handle_);
    // Cleared before the close, so that when CloseHandle fails and this throws, a later Close or
    // Abort does not close the same handle again.
    handle_ = kNoHandle;
    if (!CloseHandle(h)) ThrowLastError();
}

// Closes without reporting a failure, so cleanup such as SafeFileWriter::Abandon can call it from
// a destructor.
void CFile::Abort() {
    if (!IsOpen()) return;
    CloseHandle(H(handle_));
    handle_ = kNoHandle;
}

void CFile::Remove(const char* fileName) {
    if (!DeleteFileA(fileName ? fileName : "")) Throw(CauseFromError(GetLastError()), fileName ? fileName : "");
}

void CFile::Rename(const char* oldName, const char* newName) {
    // MoveFileA fails when newName already exists, so this does not replace a file.
    if (!MoveFileA(oldName, newName)) Throw(CauseFromError(GetLastError()), oldName ? oldName : "");
}

bool CFile::GetStatus(const char* fileName, CFileStatus& status) {
    status = CFileStatus();
    if (!fileName || !*fileName) return false;
    char* filePart = nullptr;
    const DWORD n = GetFullPathNameA(fileName, sizeof status.m_szFullName, status.m_szFullName, &filePart);
    // When the buffer is too small the call returns the size it needs, so a result of at least the
    // buffer's size means no path was stored.
    if (n == 0 || n >= sizeof status.m_szFullName) {
        status.m_szFullName[0] = '\0';
        return false;
    }
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(fileName, GetFileExInfoStandard, &data)) {
        status = CFileStatus();
        return false;
    }
    status.m_ctime = CTime(tv::win32::UnixSeconds(data.ftCreationTime));
    status.m_mtime = CTime(tv::win32::UnixSeconds(data.ftLastWriteTime));
    status.m_atime = CTime(tv::win32::UnixSeconds(data.ftLastAccessTime));
    // A folder reports size 0. For a file the high half is widened before the shift: high 1 and
    // low 0 give 4294967296.
    status.m_size = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                        ? 0
                        : static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) |
                                                    data.nFileSizeLow);
    status.m_attribute = data.dwFileAttributes;
    return true;
}
