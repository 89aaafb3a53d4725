/*
 * Loads shared libraries through dlopen from Windows-style full paths and finds the running
 * program's own folder.
 */
#include "platform/os/library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/os/posix/path_map.h"

namespace tv {

LibraryHandle LoadLibraryAt(const char* fullPath) {
    if (!fullPath || !fullPath[0]) return nullptr;
    const std::string native = posix::ToNativePath(fullPath);
    // dlopen would search the system's library folders for a bare name, so only absolute paths
    // pass.
    if (native.empty() || native[0] != '/') return nullptr;
    return static_cast<LibraryHandle>(dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL));
}

void* FindLibraryEntry(LibraryHandle library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

void FreeLoadedLibrary(LibraryHandle library) {
    if (library) dlclose(library);
}

std::string ProgramFolder() {
    char name[PATH_MAX + 1] = {};
    // readlink adds no NUL, so the length it returns is used.
    const ssize_t length = readlink("/proc/self/exe", name, PATH_MAX);
    if (length <= 0) return std::string();
    std::string folder(name, static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/') + 1);
    std::string windows = posix::ToWindowsFullPath(folder.c_str());
    // Without a drive root, /opt/tv/app has become Z:\opt\tv here; the conversion drops the
    // trailing separator, so it is put back.
    if (windows.empty() || windows.back() != '\\') windows += '\\';
    return windows;
}

}  // namespace tv
