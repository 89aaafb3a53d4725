// The process's open file handles by file identity, so the POSIX body refuses the opens,
// deletes and renames that Windows refuses for its sharing modes (within this process; POSIX
// has no mandatory sharing between processes).
#pragma once

#include <string>

namespace tv::posix {

struct Sharing {
    bool read = false, write = false;            // access asked for
    bool shareRead = true, shareWrite = true;    // access left to others
};

// True when the existing file at nativePath may be opened with sharing; true for a missing file.
bool MayOpen(const std::string& nativePath, const Sharing& sharing);
// True when no handle holds the file (Windows neither deletes nor renames a file held open).
bool IsUnheld(const std::string& nativePath);
void Register(int fd, const Sharing& sharing);
void Unregister(int fd);

}  // namespace tv::posix
