#include "platform/os/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/os/posix/errno_cause.h"
#include "platform/os/posix/open_files.h"
#include "platform/os/posix/path_map.h"

namespace tv {

void SafeFileWriter::ReplaceTarget(const char* temp, const char* target) {
    const std::string from = posix::ToNativePath(temp);
    const std::string to = posix::ToNativePath(target);
    auto fail = [&](int error) { throw new CFileException(posix::CauseFromErrno(error, to), target); };
    struct stat st;
    // Windows does not replace a folder (rename would, when it is empty).
    if (::stat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) fail(EACCES);
    // Nor a file some handle holds open.
    if (!posix::IsUnheld(to)) fail(EACCES);
    if (::rename(from.c_str(), to.c_str()) != 0) fail(errno);
    // The file's bytes were flushed before; the folder's entry makes the rename durable.
    const auto slash = to.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : to.substr(0, slash);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace tv
