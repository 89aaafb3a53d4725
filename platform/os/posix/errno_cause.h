// The failure cause the Win32 body would report for a POSIX error.
#pragma once

#include <string>

#include "platform/os/file.h"

namespace tv::posix {

// nativePath lets ENOENT tell a missing file (fileNotFound) from a missing folder (badPath).
tv::os::FileCause CauseFromErrno(int error, const std::string& nativePath);

}  // namespace tv::posix
