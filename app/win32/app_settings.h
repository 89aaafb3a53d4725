// The program's settings under HKEY_CURRENT_USER\SOFTWARE\KESTRAVO\Tallyvorence\3.0\Settings (a
// missing value is written back with its default), the online-documents flag, and the host
// window's place in the window locations.
#pragma once

#include <windows.h>

#include "platform/cstring.h"

class ABCFlowApplication;

class AppSettings {
public:
    // Reads every setting, among them the ODBC driver class of each exchange file type.
    // programFolder ends in "\".
    void Load(const CString& programFolder);

    const CString& GetTutorialPath() const { return tutorialPath; }
    const CString& GetDefaultGlib() const { return defaultGlib; }
    DWORD GetBackupsOn() const { return backupsOn; }
    DWORD GetNumBackups() const { return numBackups; }

    // One value of the settings key; a missing one is written with the default (none for a null
    // default text), one of another kind is used as the default and left as it is.
    static void ReadString(const char* name, CString& text, const char* defaultText);
    static void ReadDword(const char* name, DWORD& number, DWORD defaultNumber);
    // Whether the online documents are installed: the local machine's "Components" flag, else a
    // viewer for the documents in the program's folder.
    static BOOL HasOnlineDocs(const CString& programFolder);

private:
    CString tutorialPath;
    CString defaultGlib;
    DWORD backupsOn = 1;
    DWORD numBackups = 4;
};

// The folder of the running program, ending in "\".
CString ProgramFolder();

// The host window placed where it was last saved (maximised when that does not fit the screen),
// and its place saved; a minimised window's place is not saved.
void RestoreHostWindowPos(const ABCFlowApplication& host);
void SaveHostWindowPos(const ABCFlowApplication& host, HWND hostWindow);
