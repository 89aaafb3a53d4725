/*
 * Answers whether a path exists, and creates new temporaries beside a target, both through the os
 * file calls.
 */
#include "platform/os/file.h"

#include <cstdio>

#include "platform/os/system.h"

namespace tv {

bool FileExists(const char* path) {
    os::FileInfo info;
    return os::FileStat(path, info);
}

namespace os {

// The first free name decides: its open's cause is returned even on failure, and temp is filled
// only on success.
FileCause CreateTemporaryBeside(const char* target, std::uint32_t flags, FileHandle& handle, std::string& temp) {
    handle = kNoFile;
    temp.clear();
    const char* name = target ? target : "";
    const std::uint32_t access = (flags & kAccessMask) == modeReadWrite ? modeReadWrite : modeWrite;
    static std::uint32_t serial = 0;
    // A name no other writer holds; a stale temporary left by a crash is skipped, not reused.
    for (int attempt = 0; attempt < 256; ++attempt) {
        char suffix[16];
        // The low 16 bits of the serial in hex: the first is .~tv0001, and the 65536th wraps to
        // .~tv0000.
        std::snprintf(suffix, sizeof suffix, ".~tv%04x", static_cast<unsigned>(++serial & 0xffff));
        const std::string candidate = std::string(name) + suffix;
        if (FileExists(candidate.c_str())) continue;
        const FileCause cause = FileOpen(candidate.c_str(), access | modeCreate | shareExclusive, handle);
        if (cause == FileCause::none) temp = candidate;
        return cause;
    }
    return FileCause::directoryFull;
}

}  // namespace os

}  // namespace tv
