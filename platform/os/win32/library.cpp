/*
 * Loads libraries by full path only, finds their entries, frees them, and tells which folder the
 * program runs from. A null handle stands for a failed load, and the lookup and the release both
 * accept it.
 */
#include "platform/os/library.h"

#include <windows.h>

namespace tv {

namespace {

bool IsFullPath(const char* path) {
    if (!path || !path[0]) return false;
    // Setting bit 0x20 folds capitals to small letters, so 'C' tests as 'c'. The separator is
    // required because "C:a.dll" depends on the drive's current folder.
    const bool drive = ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    const bool unc = path[0] == '\\' && path[1] == '\\';
    return drive || unc;
}

}  // namespace

LibraryHandle LoadLibraryAt(const char* fullPath) {
    if (!IsFullPath(fullPath)) return nullptr;
    // The library's own folder is searched for what it depends on, not the current one.
    HMODULE module = LoadLibraryExA(fullPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return reinterpret_cast<LibraryHandle>(module);
}

void* FindLibraryEntry(LibraryHandle library, const char* name) {
    if (!library) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(library), name));
}

void FreeLoadedLibrary(LibraryHandle library) {
    if (library) FreeLibrary(reinterpret_cast<HMODULE>(library));
}

std::string ProgramFolder() {
    char name[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, name, MAX_PATH);
    // A length of MAX_PATH means the name was cut off, so it is dropped. Otherwise "C:\App\a.exe"
    // gives "C:\App\", with the backslash kept.
    const std::string path(length > 0 && length < MAX_PATH ? name : "");
    const auto slash = path.rfind('\\');
    return slash != std::string::npos ? path.substr(0, slash + 1) : std::string();
}

}  // namespace tv
