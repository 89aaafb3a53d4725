/*
 * On POSIX, answers the working folder, or "." when getcwd fails, and maps the driver's file paths
 * to native ones.
 */
#include <unistd.h>

#include <vector>

#include "platform/odbc/odbc.h"
#include "platform/os/posix/path_map.h"

namespace tv::odbc {

CString CurrentFolder() {
    std::vector<char> folder(4096);
    if (!getcwd(folder.data(), folder.size())) return CString(".");
    return CString(folder.data());
}

CString DriverFilePath(const char* path) { return CString(tv::posix::ToNativePath(path)); }

}  // namespace tv::odbc
