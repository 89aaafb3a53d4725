// POSIX body of the files. Share modes are enforced among the handles of this process, as Windows
// would (see open_files.h).
#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/posix/errno_cause.h"
#include "platform/os/posix/open_files.h"
#include "platform/os/posix/path_map.h"

namespace tv::os {

namespace {

using tv::posix::CauseFromErrno;
using tv::posix::ToNativePath;

// A handle's failure concerns no path of its own.
FileCause Failed(int error) { return CauseFromErrno(error, std::string()); }

int Fd(FileHandle handle) { return static_cast<int>(handle); }

// Access and share mode are values within masked fields, so each is compared whole. modeReadWrite
// equals neither modeWrite nor modeRead and therefore sets both read and write.
tv::posix::Sharing SharingFor(std::uint32_t flags) {
    tv::posix::Sharing s;
    s.read = (flags & kAccessMask) != modeWrite;
    s.write = (flags & kAccessMask) != modeRead;
    switch (flags & kShareMask) {
    case shareExclusive: s.shareRead = s.shareWrite = false; break;
    case shareDenyWrite: s.shareWrite = false; break;
    case shareDenyRead: s.shareRead = false; break;
    default: break;
    }
    return s;
}

int OpenFlagsFor(std::uint32_t flags) {
    int o = O_CLOEXEC;
    switch (flags & kAccessMask) {
    case modeWrite: o |= O_WRONLY; break;
    case modeReadWrite: o |= O_RDWR; break;
    default: o |= O_RDONLY; break;
    }
    if (flags & modeCreate) {
        o |= O_CREAT;
        // modeNoTruncate counts only together with modeCreate, where it keeps an existing file's
        // contents.
        if (!(flags & modeNoTruncate)) o |= O_TRUNC;
    }
    return o;
}

}  // namespace

FileCause FileOpen(const char* name, std::uint32_t flags, FileHandle& handle) {
    handle = kNoFile;
    const std::string native = ToNativePath(name);
    const tv::posix::Sharing sharing = SharingFor(flags);
    if (native.empty()) return FileCause::badPath;  // as Windows answers an empty name
    // Must come before open: O_TRUNC would otherwise empty a file that another handle has denied
    // to writers.
    if (!tv::posix::MayOpen(native, sharing)) return FileCause::sharingViolation;
    const int fd = ::open(native.c_str(), OpenFlagsFor(flags), 0666);
    if (fd < 0) return CauseFromErrno(errno, native);
    // Windows opens no folder as a file.
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return FileCause::accessDenied;
    }
    // From here on MayOpen and IsUnheld see this handle, until FileClose or FileAbort unregisters
    // it.
    tv::posix::Register(fd, sharing);
    handle = fd;
    return FileCause::none;
}

// Reads until count bytes have come or the file ends, so a short read is success with done below
// count. With 60 bytes left and a count of 100, read gives 60, then 0, and done is 60. On an error
// done still tells how many bytes arrived before it.
FileCause FileRead(FileHandle handle, void* buffer, std::uint32_t count, std::uint32_t& done) {
    auto* out = static_cast<unsigned char*>(buffer);
    done = 0;
    while (done < count) {
        const ssize_t n = ::read(Fd(handle), out + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A handle opened without read access.
            if (errno == EBADF) return FileCause::accessDenied;
            return Failed(errno);
        }
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    return FileCause::none;
}

// Repeats partial writes until all bytes are out. On failure some may already be in the file, and
// the caller is not told how many.
FileCause FileWrite(FileHandle handle, const void* buffer, std::uint32_t count) {
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(Fd(handle), in + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EBADF) return FileCause::accessDenied;
            return Failed(errno);
        }
        if (n == 0) return FileCause::diskFull;
        done += static_cast<std::uint32_t>(n);
    }
    return FileCause::none;
}

FileCause FileSeek(FileHandle handle, std::int64_t offset, SeekFrom from, std::int64_t& position) {
    const int whence = from == seekBegin ? SEEK_SET : from == seekCurrent ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(Fd(handle), static_cast<off_t>(offset), whence);
    // lseek gives EINVAL for a position before the start, such as offset -10 from seekBegin. On
    // failure position is left alone.
    if (pos < 0) return errno == EINVAL ? FileCause::badSeek : Failed(errno);
    position = pos;
    return FileCause::none;
}

FileCause FileLength(FileHandle handle, std::int64_t& length) {
    struct stat st;
    if (fstat(Fd(handle), &st) != 0) return Failed(errno);
    length = st.st_size;
    return FileCause::none;
}

// Cuts the file or extends it with zeros. The file position does not move, so after a cut it may
// lie past the end.
FileCause FileSetLength(FileHandle handle, std::int64_t length) {
    if (length < 0) return FileCause::badSeek;
    // EBADF and EINVAL are how ftruncate refuses a descriptor that is not open for writing.
    if (::ftruncate(Fd(handle), static_cast<off_t>(length)) != 0)
        return errno == EBADF || errno == EINVAL ? FileCause::accessDenied : Failed(errno);
    return FileCause::none;
}

FileCause FileFlush(FileHandle handle) {
    // A read-only descriptor cannot be synced on some systems; Windows allows flushing it.
    if (::fsync(Fd(handle)) != 0 && errno != EBADF && errno != EINVAL) return Failed(errno);
    return FileCause::none;
}

void FileReserve(FileHandle handle, std::int64_t length) {
#if defined(__linux__)
    // KEEP_SIZE sets blocks aside without changing what FileLength reports. The reservation is
    // only a hint, so its failure is ignored.
    if (length > 0) (void)::fallocate(Fd(handle), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(length));
#else
    (void)handle;
    (void)length;
#endif
}

FileCause FileClose(FileHandle handle) {
    // Must precede close: once closed, the number can be reused by another thread's open, whose
    // fresh registration would then be removed.
    tv::posix::Unregister(Fd(handle));
    // On Linux the descriptor is gone even after EINTR, and a second close could hit another file.
    if (::close(Fd(handle)) != 0 && errno != EINTR) return Failed(errno);
    return FileCause::none;
}

void FileAbort(FileHandle handle) {
    tv::posix::Unregister(Fd(handle));
    ::close(Fd(handle));
}

FileCause FileRemove(const char* name) {
    const std::string native = ToNativePath(name);
    if (native.empty()) return FileCause::badPath;
    // POSIX would unlink a file that is still open. A missing file counts as unheld, so unlink is
    // left to report it.
    if (!tv::posix::IsUnheld(native)) return FileCause::sharingViolation;
    if (::unlink(native.c_str()) != 0) return CauseFromErrno(errno, native);
    return FileCause::none;
}

FileCause FileRename(const char* oldName, const char* newName) {
    const std::string from = ToNativePath(oldName);
    const std::string to = ToNativePath(newName);
    struct stat st;
    // lstat looks at a link itself, so a dangling link counts as an existing name, here and for
    // the target below.
    if (::lstat(from.c_str(), &st) != 0) return CauseFromErrno(errno, from);
    if (!tv::posix::IsUnheld(from)) return FileCause::sharingViolation;
    // Windows refuses to rename onto an existing name.
    if (::lstat(to.c_str(), &st) == 0) return FileCause::accessDenied;
    if (::rename(from.c_str(), to.c_str()) != 0) return CauseFromErrno(errno, from);
    return FileCause::none;
}

bool FileStat(const char* name, FileInfo& info) {
    // Every failure below returns before a field is filled, so info is then blank.
    info = FileInfo();
    if (!name || !*name) return false;
    const std::string native = ToNativePath(name);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return false;
    const std::string full = tv::posix::ToWindowsFullPath(name);
    // A name as long as the buffer is refused too, since the ending NUL needs a place.
    if (full.size() >= sizeof info.fullName) return false;
    std::memcpy(info.fullName, full.c_str(), full.size() + 1);
    info.changed = static_cast<std::int64_t>(st.st_mtime);
    info.accessed = static_cast<std::int64_t>(st.st_atime);
    // No portable creation time: the earlier of change and modification time.
    info.created = static_cast<std::int64_t>(st.st_ctime < st.st_mtime ? st.st_ctime : st.st_mtime);
    info.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
    std::uint32_t attr = S_ISDIR(st.st_mode) ? attributeDirectory : attributeArchive;
    // Only the owner's write bit counts, the same test FileCopy makes on its target.
    if (!(st.st_mode & S_IWUSR)) attr |= attributeReadOnly;
    info.attributes = attr;
    return true;
}

}  // namespace tv::os
