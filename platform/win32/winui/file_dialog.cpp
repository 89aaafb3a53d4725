/*
 * Shows the system's open or save dialog and splits the chosen path. The constructor copies its
 * texts into strings the object owns; DoModal points m_ofn at them just before the call, and the
 * dialog writes the path into m_file. The name functions cut their parts from that path, so call
 * them after DoModal has returned IDOK.
 */
#include "platform/win32/winui/file_dialog.h"

#include "platform/win32/winui/win_app.h"
#include "platform/win32/winui/wnd.h"

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_open(openFileDialog), m_parent(parent) {
    m_file.assign(MAX_PATH * 4, '\0');
    // Overwrites the front of the buffer without shortening it: a 10-character name leaves all
    // 1040 bytes in place.
    if (fileName) m_file.replace(0, std::string(fileName).size(), fileName);
    if (filter) {
        m_filter = filter;
        for (char& ch : m_filter) {
            if (ch == '|') ch = '\0';
        }
        // Each text and pattern now ends in a NUL; this extra one ends the list.
        m_filter.push_back('\0');
    }
    if (defaultExt) m_defExt = defaultExt;
    m_ofn = {};
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
    CWnd* owner = m_parent ? m_parent : AfxGetMainWnd();
    m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
    BOOL ok = m_open ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const {
    CString path = GetPathName();
    int slash = path.ReverseFind('\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString CFileDialog::GetFileExt() const {
    // Searching the name, not the path, keeps folder dots out: C:\v1.2\readme has no extension.
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}
