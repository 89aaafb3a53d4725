/*
 * Turns errno values into file causes by a fixed table, except for ENOENT, where the parent folder
 * is looked up on disk.
 */
#include "platform/os/posix/errno_cause.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/os/file.h"

namespace tv::posix {

os::FileCause CauseFromErrno(int error, const std::string& nativePath) {
    switch (error) {
    case 0:
        return os::FileCause::none;
    case ENOENT: {
        const auto slash = nativePath.find_last_of('/');
        // A bare name, a name directly under / and the empty path of a handle failure have no
        // parent worth checking.
        if (slash == std::string::npos || slash == 0) return os::FileCause::fileNotFound;
        struct stat st;
        // For /a/b/c.txt this looks at /a/b: if that is a folder, only the file is missing,
        // otherwise the path is bad.
        const std::string folder = nativePath.substr(0, slash);
        return (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? os::FileCause::fileNotFound
                                                                         : os::FileCause::badPath;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return os::FileCause::badPath;
    case EMFILE:
    case ENFILE:
        return os::FileCause::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ETXTBSY:
        return os::FileCause::accessDenied;
    case EBADF:
        return os::FileCause::invalidFile;
    case EBUSY:
        // FileCopy passes EBUSY itself for share conflicts and for a copy onto itself.
        return os::FileCause::sharingViolation;
    case ESPIPE:
    case EOVERFLOW:
        return os::FileCause::badSeek;
    case EIO:
    case ENXIO:
    case ENODEV:
        return os::FileCause::hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return os::FileCause::diskFull;
    default:
        return os::FileCause::genericException;
    }
}

}  // namespace tv::posix
