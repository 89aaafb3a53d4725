#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/os/file.h"
#include "platform/os/posix/errno_cause.h"
#include "platform/os/posix/open_files.h"
#include "platform/os/posix/path_map.h"

namespace tv::os {

FileCause ReplaceWithTemporary(const char* temp, const char* target) {
    const std::string from = posix::ToNativePath(temp);
    const std::string to = posix::ToNativePath(target);
    struct stat st;
    // Windows does not replace a folder (rename would, when it is empty).
    if (::stat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return posix::CauseFromErrno(EACCES, to);
    // Nor a file some handle holds open.
    if (!posix::IsUnheld(to)) return posix::CauseFromErrno(EACCES, to);
    if (::rename(from.c_str(), to.c_str()) != 0) return posix::CauseFromErrno(errno, to);
    // The file's bytes were flushed before; the folder's entry makes the rename durable.
    const auto slash = to.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : to.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return FileCause::none;
}

}  // namespace tv::os
