// How the POSIX body maps the program's Windows paths to the system's:
//   "X:\a\b"  -> <drive root>/x/a/b  (the drive letter in lower case; the root is set per process,
//                 by default from the TV_DRIVE_ROOT environment variable, else empty, giving "/x/a/b")
//   "Z:\a\b"  -> /a/b when no drive root is set (Wine maps Z: to the file system root)
//   "a\b", "\\srv\share\f" -> the same text with forward slashes
//   "/a/b"    -> unchanged (POSIX paths given by tests and tools pass through)
// The reverse, for the full names a file status reports, gives "Z:\a\b" for "/a/b" without a root.
#pragma once

#include <string>

namespace tv::posix {

std::string ToNativePath(const char* windowsPath);
// The absolute Windows form of a path, for a file status's full name.
std::string ToWindowsFullPath(const char* windowsPath);
// Maps drive letters below root ("" restores the default).
void SetDriveRoot(const char* root);

}  // namespace tv::posix
