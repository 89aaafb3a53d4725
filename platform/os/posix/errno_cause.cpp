#include "platform/os/posix/errno_cause.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/cfile.h"

namespace tv::posix {

int CauseFromErrno(int error, const std::string& nativePath) {
    switch (error) {
    case 0:
        return CFileException::none;
    case ENOENT: {
        const auto slash = nativePath.find_last_of('/');
        if (slash == std::string::npos || slash == 0) return CFileException::fileNotFound;
        struct stat st;
        const std::string folder = nativePath.substr(0, slash);
        return (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? CFileException::fileNotFound
                                                                         : CFileException::badPath;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return CFileException::badPath;
    case EMFILE:
    case ENFILE:
        return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ETXTBSY:
        return CFileException::accessDenied;
    case EBADF:
        return CFileException::invalidFile;
    case EBUSY:
        return CFileException::sharingViolation;
    case ESPIPE:
    case EOVERFLOW:
        return CFileException::badSeek;
    case EIO:
    case ENXIO:
    case ENODEV:
        return CFileException::hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}

}  // namespace tv::posix
