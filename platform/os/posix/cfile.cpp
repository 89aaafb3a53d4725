// POSIX body of CFile. Share modes are enforced among the handles of this process, as Windows
// would (see open_files.h).
#include "platform/cfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/posix/errno_cause.h"
#include "platform/os/posix/open_files.h"
#include "platform/os/posix/path_map.h"

namespace {

using tv::posix::CauseFromErrno;
using tv::posix::ToNativePath;

// The exception is thrown as a heap pointer, so whoever catches it takes over releasing it.
[[noreturn]] void Throw(int cause, const char* fileName) { throw new CFileException(cause, fileName); }

// The cause is worked out from the native path, but the exception carries the caller's name. The
// error comes by value, so mapping the path cannot disturb it.
[[noreturn]] void ThrowErrno(int error, const char* fileName) {
    Throw(CauseFromErrno(error, ToNativePath(fileName)), fileName);
}

// read and write are the access this handle wants; shareRead and shareWrite are what it leaves to
// others. Flags 0x22, for example, want both accesses and deny others writing. Share bits without
// a case keep the defaults of Sharing.
tv::posix::Sharing SharingFor(std::uint32_t flags) {
    tv::posix::Sharing s;
    s.read = (flags & 0x3) != CFile::modeWrite;
    s.write = (flags & 0x3) != CFile::modeRead;
    switch (flags & 0x70) {
    case CFile::shareExclusive: s.shareRead = s.shareWrite = false; break;
    case CFile::shareDenyWrite: s.shareWrite = false; break;
    case CFile::shareDenyRead: s.shareRead = false; break;
    default: break;
    }
    return s;
}

[[noreturn]] void ThrowHeld(const char* fileName) { Throw(CFileException::sharingViolation, fileName); }

// modeCreate alone empties an existing file; with modeNoTruncate its contents stay. Without
// modeCreate a missing file is an error and modeNoTruncate has no effect. O_CLOEXEC keeps the
// descriptor out of programs started by exec.
int OpenFlagsFor(std::uint32_t flags) {
    int o = O_CLOEXEC;
    switch (flags & 0x3) {
    case CFile::modeWrite: o |= O_WRONLY; break;
    case CFile::modeReadWrite: o |= O_RDWR; break;
    default: o |= O_RDONLY; break;
    }
    if (flags & CFile::modeCreate) {
        o |= O_CREAT;
        if (!(flags & CFile::modeNoTruncate)) o |= O_TRUNC;
    }
    return o;
}

}  // namespace

// Reports failure through cause and does not throw for it; handle_ is set only once every check
// has passed.
bool CFile::OpenHandle(const char* name, std::uint32_t openFlags, int& cause) {
    const std::string native = ToNativePath(name);
    const tv::posix::Sharing sharing = SharingFor(openFlags);
    if (native.empty()) {
        cause = CFileException::badPath;  // as Windows answers an empty name
        return false;
    }
    // Must come before open, because O_TRUNC would already have emptied a file that another handle
    // holds.
    if (!tv::posix::MayOpen(native, sharing)) {
        cause = CFileException::sharingViolation;
        return false;
    }
    const int fd = ::open(native.c_str(), OpenFlagsFor(openFlags), 0666);
    if (fd < 0) {
        cause = CauseFromErrno(errno, native);
        return false;
    }
    // Windows opens no folder as a file.
    struct stat st;
    // POSIX does open a folder for reading, so this is checked after open. The descriptor is not
    // registered yet, so closing it is enough.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        cause = CFileException::accessDenied;
        return false;
    }
    tv::posix::Register(fd, sharing);
    handle_ = fd;
    return true;
}

// Call this before anything else can change errno.
void CFile::ThrowLastError() const { ThrowErrno(errno, path_); }

// Repeats short reads until count is reached or the file ends. Asked for 16 bytes with 10 left, it
// gets 10, then 0, and returns 10.
std::uint32_t CFile::Read(void* buffer, std::uint32_t count) {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    auto* out = static_cast<unsigned char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(static_cast<int>(handle_), out + done, count - done);
        if (n < 0) {
            // The signal came before any byte was read, so trying again loses nothing.
            if (errno == EINTR) continue;
            // A handle opened without read access.
            if (errno == EBADF) Throw(CFileException::accessDenied, path_);
            ThrowLastError();
        }
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    return done;
}

// Returns only when all bytes are written. When it throws, earlier rounds may already have put
// part of the buffer in the file and moved the position.
void CFile::Write(const void* buffer, std::uint32_t count) {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(static_cast<int>(handle_), in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EBADF) Throw(CFileException::accessDenied, path_);
            ThrowLastError();
        }
        // Without this a write that makes no progress would loop for ever.
        if (n == 0) Throw(CFileException::diskFull, path_);
        done += static_cast<std::uint32_t>(n);
    }
}

std::int64_t CFile::Seek(std::int64_t offset, SeekPosition from) {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(static_cast<int>(handle_), static_cast<off_t>(offset), whence);
    if (pos < 0) {
        // lseek answers EINVAL for a position before the start of the file.
        if (errno == EINVAL) Throw(CFileException::badSeek, path_);
        ThrowLastError();
    }
    return pos;
}

std::int64_t CFile::GetPosition() const {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    // A move by zero from the current position only reports it.
    const off_t pos = ::lseek(static_cast<int>(handle_), 0, SEEK_CUR);
    if (pos < 0) ThrowLastError();
    return pos;
}

std::int64_t CFile::GetLength() const {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    struct stat st;
    if (fstat(static_cast<int>(handle_), &st) != 0) ThrowLastError();
    return st.st_size;
}

// Cuts or extends the file; added bytes read as zero. The file position is not moved.
void CFile::SetLength(std::int64_t length) {
    if (!IsOpen()) Throw(CFileException::invalidFile, path_);
    if (length < 0) Throw(CFileException::badSeek, path_);
    if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(length)) != 0) {
        // Negative lengths were refused above, so both errors are taken as a handle without write
        // access.
        if (errno == EBADF || errno == EINVAL) Throw(CFileException::accessDenied, path_);
        ThrowLastError();
    }
}

void CFile::Flush() {
    if (!IsOpen()) return;
    // A read-only descriptor cannot be synced on some systems; Windows allows flushing it.
    if (::fsync(static_cast<int>(handle_)) != 0 && errno != EBADF && errno != EINVAL) ThrowLastError();
}

// The handle is forgotten and its sharing released before close, so the object counts as closed
// even when this throws. Unregistering comes first because the system may reuse the number once it
// is closed. EINTR is not retried for the same reason.
void CFile::Close() {
    if (!IsOpen()) return;
    const int fd = static_cast<int>(handle_);
    handle_ = kNoHandle;
    tv::posix::Unregister(fd);
    if (::close(fd) != 0 && errno != EINTR) ThrowLastError();
}

// Unregisters before closing, as Close does, but ignores a failing close.
void CFile::Abort() {
    if (!IsOpen()) return;
    tv::posix::Unregister(static_cast<int>(handle_));
    ::close(static_cast<int>(handle_));
    handle_ = kNoHandle;
}

void CFile::Remove(const char* fileName) {
    const std::string native = ToNativePath(fileName);
    if (native.empty()) Throw(CFileException::badPath, fileName ? fileName : "");
    // unlink would remove a file that is still open; Windows refuses that, so handles of this
    // process are checked first.
    if (!tv::posix::IsUnheld(native)) ThrowHeld(fileName);
    if (::unlink(native.c_str()) != 0) ThrowErrno(errno, fileName);
}

void CFile::Rename(const char* oldName, const char* newName) {
    const std::string from = ToNativePath(oldName);
    const std::string to = ToNativePath(newName);
    struct stat st;
    // lstat looks at a link itself, so a link whose target is gone can still be renamed, and one
    // under the new name still counts as existing.
    if (::lstat(from.c_str(), &st) != 0) ThrowErrno(errno, oldName);
    if (!tv::posix::IsUnheld(from)) ThrowHeld(oldName);
    // Windows refuses to rename onto an existing name.
    if (::lstat(to.c_str(), &st) == 0) Throw(CFileException::accessDenied, oldName);
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, oldName);
}

// The status is cleared first and filled only after the last check, so on false it holds just its
// defaults.
bool CFile::GetStatus(const char* fileName, CFileStatus& status) {
    status = CFileStatus();
    if (!fileName || !*fileName) return false;
    const std::string native = ToNativePath(fileName);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return false;
    const std::string full = tv::posix::ToWindowsFullPath(fileName);
    // Equal size is refused too, since the ending zero needs one more byte.
    if (full.size() >= sizeof status.m_szFullName) return false;
    std::memcpy(status.m_szFullName, full.c_str(), full.size() + 1);
    status.m_mtime = CTime(static_cast<std::int64_t>(st.st_mtime));
    status.m_atime = CTime(static_cast<std::int64_t>(st.st_atime));
    // No portable creation time: the earlier of change and modification time.
    status.m_ctime = CTime(static_cast<std::int64_t>(st.st_ctime < st.st_mtime ? st.st_ctime : st.st_mtime));
    status.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
    std::uint32_t attr = S_ISDIR(st.st_mode) ? CFileStatus::directory : CFileStatus::archive;
    // Only the owner's write bit counts: a file with mode 0444 gets archive and readOnly.
    if (!(st.st_mode & S_IWUSR)) attr |= CFileStatus::readOnly;
    status.m_attribute = attr;
    return true;
}
