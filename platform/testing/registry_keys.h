// Test helpers for the Windows build: the registry read key by key, as the tests check what a
// registration or a start-up wrote.
#pragma once

#include <windows.h>

#include <string>

// Whether the key exists under the root.
inline bool KeyExists(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    ::RegCloseKey(key);
    return true;
}

// A string value's text (the key's default value for a null name); "<missing>" when the key or
// value is not there or is not a string.
inline std::string ValueText(HKEY root, const std::string& path, const char* name) {
    char buffer[1024] = {};
    DWORD size = sizeof buffer - 1;
    if (::RegGetValueA(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return "<missing>";
    return buffer;
}
