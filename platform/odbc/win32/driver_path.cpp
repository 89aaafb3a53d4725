#include <windows.h>

#include <string>

#include "platform/odbc/odbc.h"
#include "platform/os/text_conversion.h"

namespace tv::odbc {

CString CurrentFolder() {
    char folder[MAX_PATH + 1] = {};
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    if (length == 0 || length > MAX_PATH) return CString(".");
    CString text(folder);
    if (text.GetLength() > 3 && text[text.GetLength() - 1] == '\\') text = text.Left(text.GetLength() - 1);
    return text;
}

// Under Wine the driver is a Linux library that opens Linux paths; Wine's kernel32 exports the
// mapping. On Windows that export is absent and the driver takes the Windows path.
CString DriverFilePath(const char* path) {
    using UnixName = char*(__cdecl*)(const WCHAR*);
    static const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName || !path || !*path) return CString(path);
    char full[MAX_PATH * 4] = {};
    DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return CString(path);
    const std::u16string widePath = CodePageToWide(full);
    if (widePath.empty()) return CString(path);
    char* mapped = unixName(reinterpret_cast<const WCHAR*>(widePath.c_str()));
    if (!mapped) return CString(path);
    CString result(mapped);
    HeapFree(GetProcessHeap(), 0, mapped);
    return result;
}

}  // namespace tv::odbc
