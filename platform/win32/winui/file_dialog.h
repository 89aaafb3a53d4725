// CFileDialog: the system's file-open or file-save dialog.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "platform/cstring.h"

class CWnd;

class CFileDialog {
public:
    // filter: pairs "description|pattern|", ending in "|" ("Excel (*.xls)|*.xls|All Files (*.*)|*.*||").
    explicit CFileDialog(BOOL openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                         CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog() = default;

    // IDOK with a file chosen, IDCANCEL otherwise (also when the dialog failed).
    virtual INT_PTR DoModal();

    CString GetPathName() const { return CString(m_file.c_str()); }
    // The name with its extension, without the folder.
    CString GetFileName() const;
    // The extension without the dot.
    CString GetFileExt() const;
    // The name without folder and extension.
    CString GetFileTitle() const;

    OPENFILENAMEA m_ofn;

private:
    BOOL m_open;
    std::string m_file;
    std::string m_filter;
    std::string m_defExt;
    CWnd* m_parent;
};
