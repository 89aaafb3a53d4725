// The settings under HKEY_CURRENT_USER\SOFTWARE\KESTRAVO\Tallyvorence\3.0\Settings (a missing
// value is written back with its default), among them the ODBC driver class of each exchange file
// type; the online-documents flag under the local machine's "Components"; and the host window's
// place in the window locations.
#include "app/win32/app_settings.h"

#include <shellapi.h>

#include <vector>

#include "app/host_window_position.h"
#include "exchange/odbc/odbc_driver.h"
#include "host/win32/abcflow_application.h"
#include "platform/cstring.h"
#include "platform/os/system.h"
#include "session/window_locations.h"

namespace {

const char* const kKeyPath = "SOFTWARE\\KESTRAVO\\Tallyvorence\\3.0";

CString SubKey(const char* name) {
    CString path;
    path.Format("%s%s", kKeyPath, name);
    return path;
}

// A string value read whole, terminated, whatever its length. 1: read into text; 0: it is
// missing; -1: it is there but cannot be read as a string.
int QueryString(HKEY key, const char* name, CString& text) {
    std::vector<char> buffer(511);
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(buffer.size());
        const LONG rc = ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (rc == ERROR_MORE_DATA) {
            // Longer than the buffer: read it again into one that holds it and its terminator.
            buffer.assign(static_cast<size_t>(size) + 1, '\0');
            continue;
        }
        if (rc == ERROR_FILE_NOT_FOUND) return 0;
        if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return -1;
        size_t length = size < buffer.size() ? size : buffer.size();
        // The stored bytes need not end with a NUL.
        while (length > 0 && buffer[length - 1] == '\0') --length;
        text = CString(buffer.data(), static_cast<int>(length));
        text = CString(text.c_str());  // ends at an inner NUL as a C string would
        return 1;
    }
    return -1;
}

void WriteString(HKEY key, const char* name, const char* text) {
    // The terminating NUL is part of a REG_SZ value's data.
    ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                     static_cast<DWORD>(::lstrlenA(text) + 1));
}

void WriteDword(HKEY key, const char* name, DWORD number) {
    ::RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

// 1: the value was read into number; 0: it is missing; -1: it is there but not a 4-byte number.
int QueryDword(HKEY key, const char* name, DWORD& number) {
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG rc = ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (rc == ERROR_FILE_NOT_FOUND) return 0;
    if (rc != ERROR_SUCCESS || size != sizeof value) return -1;
    number = value;
    return 1;
}

}  // namespace

CString ProgramFolder() {
    char path[512] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, 511);
    CString full(path, static_cast<int>(length));
    return full.Left(full.ReverseFind('\\') + 1);
}

void AppSettings::Load(const CString& programFolder) {
    ReadString("DefaultGlib", defaultGlib, nullptr);
    if (defaultGlib.IsEmpty()) defaultGlib.Format("%s%s", programFolder.c_str(), "glib\\tallyv.glb");
    ReadDword("BackupDocuments", backupsOn, 1);
    ReadDword("NumBackups", numBackups, 4);
    ReadString("TutorialPath", tutorialPath, "D:\\Tutorial\\tuttoc.pdf");
    // Which ODBC driver class serves each exchange file type; a text that names no class is left
    // as the person wrote it and the Microsoft driver serves.
    for (int fileKind : {0, 1}) {
        CString text;
        ReadString(OdbcDriverSettingName(fileKind), text,
                          OdbcDriverClassText(DefaultOdbcDriverClass(fileKind)));
        SetOdbcDriverClass(fileKind, OdbcDriverClassOfSetting(fileKind, text));
    }
}

void AppSettings::ReadString(const char* name, CString& text, const char* defaultText) {
    text.Empty();
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SubKey("\\Settings"), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    switch (QueryString(key, name, text)) {
    case 1:
        break;
    case 0:
        if (defaultText) {
            WriteString(key, name, defaultText);
            text = defaultText;
        }
        break;
    default:
        // A value of another kind is the person's: used as the default, not overwritten.
        if (defaultText) text = defaultText;
        break;
    }
    ::RegCloseKey(key);
}

void AppSettings::ReadDword(const char* name, DWORD& number, DWORD defaultNumber) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SubKey("\\Settings"), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) {
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, SubKey("\\Settings"), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_READ | KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
            WriteDword(key, name, defaultNumber);
            ::RegCloseKey(key);
        }
        number = defaultNumber;
        return;
    }
    switch (QueryDword(key, name, number)) {
    case 1:
        break;
    case 0:
        WriteDword(key, name, defaultNumber);
        number = defaultNumber;
        break;
    default:
        // A value of another kind is the person's: used as the default, not overwritten.
        number = defaultNumber;
        break;
    }
    ::RegCloseKey(key);
}

BOOL AppSettings::HasOnlineDocs(const CString& programFolder) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, SubKey("\\Components"), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        DWORD installed = 0;
        const int read = QueryDword(key, "OnlineDocs", installed);
        ::RegCloseKey(key);
        if (read == 1) return installed != 0 ? TRUE : FALSE;
    }
    const CString folder = programFolder + "book\\";
    const CString documents = folder + "toc.pdf";
    if (!tv::FileExists(documents)) return FALSE;
    char program[MAX_PATH] = {};
    const INT_PTR found = reinterpret_cast<INT_PTR>(::FindExecutableA(documents, folder, program));
    return found > 32 ? TRUE : FALSE;
}

void RestoreHostWindowPos(const ABCFlowApplication& host) {
    char saved[64] = {};
    tv::GetPrivateProfileString(tv::kWindowLocationsSection, tv::kHostWindowKey, "0,0,0,0", saved, sizeof saved,
                                tv::kWindowLocationsFile);
    const HostWindowPlacement p = DecideHostWindowPlacement(saved, ::GetSystemMetrics(SM_CXSCREEN),
                                                            ::GetSystemMetrics(SM_CYSCREEN));
    switch (p.action) {
    case HostWindowPlacement::Leave:
        break;
    case HostWindowPlacement::Place:
        host.SetLeft(p.x);
        host.SetTop(p.y);
        host.SetWidth(p.width);
        host.SetHeight(p.height);
        break;
    case HostWindowPlacement::Maximize:
        host.Maximize();
        break;
    }
}

void SaveHostWindowPos(const ABCFlowApplication& host, HWND hostWindow) {
    // A minimised window's place is not one to open at next time: the last one saved stays.
    if (hostWindow && ::IsIconic(hostWindow)) return;
    const long left = host.GetLeft();
    const long top = host.GetTop();
    const long right = host.GetRight();
    const long bottom = host.GetBottom();
    tv::WritePrivateProfileString(tv::kWindowLocationsSection, tv::kHostWindowKey,
                                  FormatHostWindowPos(left, top, right, bottom), tv::kWindowLocationsFile);
}
