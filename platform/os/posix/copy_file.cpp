/*
 * Copies a file's bytes and times and reports failures as file causes. Share modes and the
 * target's state are checked before the target is opened, because that open already truncates it.
 * Each exit sets failedName to one of the caller's two pointers, to the target on success, and a
 * copy that fails midway removes the target.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/os/file.h"
#include "platform/os/posix/errno_cause.h"
#include "platform/os/posix/open_files.h"
#include "platform/os/posix/path_map.h"

namespace tv::os {

FileCause FileCopy(const char* from, const char* to, bool failIfExists, const char*& failedName) {
    const std::string src = posix::ToNativePath(from);
    const std::string dst = posix::ToNativePath(to);
    auto fail = [&](int err, const char* name, const std::string& native) {
        failedName = name;
        return posix::CauseFromErrno(err, native);
    };
    // The handles Windows opens: the source to read, leaving others all access; the target to
    // write, denying others the right to write.
    posix::Sharing reading;
    reading.read = true;
    posix::Sharing writing;
    writing.write = true;
    writing.shareWrite = false;
    if (!posix::MayOpen(src, reading)) return fail(EBUSY, from, src);
    if (!posix::MayOpen(dst, writing)) return fail(EBUSY, to, dst);
    const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail(errno, from, src);
    struct stat sst;
    // POSIX lets a folder be opened for reading, so it is caught here.
    if (::fstat(in, &sst) != 0 || S_ISDIR(sst.st_mode)) {
        ::close(in);
        return fail(EACCES, from, src);
    }
    struct stat dstat;
    if (::stat(dst.c_str(), &dstat) == 0) {
        int err = 0;
        if (failIfExists) err = EEXIST;
        else if (S_ISDIR(dstat.st_mode) || !(dstat.st_mode & S_IWUSR)) err = EACCES;
        // Copying a file onto itself would truncate it; Windows refuses it as a sharing violation.
        else if (dstat.st_dev == sst.st_dev && dstat.st_ino == sst.st_ino) err = EBUSY;
        if (err) {
            ::close(in);
            return fail(err, to, dst);
        }
    }
    // O_EXCL also refuses a target that appeared after the stat above.
    const int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                           sst.st_mode & 0777);
    if (out < 0) {
        // Saved first, since close may change errno.
        const int err = errno;
        ::close(in);
        return fail(err, to, dst);
    }
    std::vector<char> buffer(64 * 1024);
    int err = 0;
    const char* failed = to;
    const std::string* failedNative = &dst;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            failed = from;
            failedNative = &src;
            break;
        }
        if (n == 0) break;
        // A write may take only part: of 65536 bytes, 40000 may go first, and the other 25536 then
        // follow from offset 40000.
        for (ssize_t done = 0; done < n && !err;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            // Zero bytes written counts as a full disk, so the loop cannot spin.
            if (w <= 0) err = w < 0 ? errno : ENOSPC;
            else done += w;
        }
        if (err) break;
    }
    ::close(in);
    // Done after the last write, which would move the time again. A failure to set the times does
    // not fail the copy.
    if (!err) {
        // Windows keeps the source's last-change time on the copy.
        const struct timespec times[2] = {sst.st_atim, sst.st_mtim};
        ::futimens(out, times);
    }
    // Close can report a delayed write error; an earlier error takes precedence.
    if (::close(out) != 0 && !err) err = errno;
    if (err) {
        ::unlink(dst.c_str());
        return fail(err, failed, *failedNative);
    }
    failedName = to;
    return FileCause::none;
}

}  // namespace tv::os
