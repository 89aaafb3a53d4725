/*
 * Passes reads and writes of INI files on to the Win32 profile functions, after checking a few
 * arguments.
 */
#include <windows.h>

#include "platform/os/system.h"

namespace tv {

std::uint32_t GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                      char* buffer, std::uint32_t size, const char* fileName) {
    if (!buffer || size == 0) return 0;
    return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}

std::uint32_t GetPrivateProfileInt(const char* section, const char* key, std::int32_t defaultValue,
                                   const char* fileName) {
    // The result is unsigned, so a negative default comes back wrapped: -1 becomes 4294967295.
    return GetPrivateProfileIntA(section, key, defaultValue, fileName);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
    // A null key or value is let through: Windows then deletes the section or the key.
    if (!section || !fileName) return false;
    return WritePrivateProfileStringA(section, key, value, fileName) != FALSE;
}

}  // namespace tv
