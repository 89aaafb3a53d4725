/*
 * Fills the About box and reads the version strings it shows. OnInitDialog sets the heading font,
 * lets CCorbelinApp::GetVersionText replace the control's text, and copies the outcome back to the
 * control through DoDataExchange. The strings come from the version resource of the running
 * program's own file.
 */
#include "app/win32/about_dlg.h"

#include <vector>

#include "app/win32/corbelin_app.h"
#include "app/version_text.h"
#include "platform/win32/winui/data_exchange.h"
#include "resources/about_dlg_ids.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() {
    if (headingFont) ::DeleteObject(headingFont);
    if (textFont) ::DeleteObject(textFont);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    HDC dc = ::GetDC(m_hWnd);
    // A negative height asks for character height without internal leading; 12 points at 96 dots
    // an inch give -16.
    const int height = -::MulDiv(12, dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96, 72);
    if (dc) ::ReleaseDC(m_hWnd, dc);
    headingFont = ::CreateFontA(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial Bold");
    if (headingFont) ::SendDlgItemMessageA(m_hWnd, IDC_ABOUT_HEADING, WM_SETFONT, reinterpret_cast<WPARAM>(headingFont), TRUE);
    // Without a version resource the control keeps its own text.
    versionText = GetDlgItemText(IDC_ABOUT_VERSION);
    if (CCorbelinApp* app = CCorbelinApp::Get()) app->GetVersionText(versionText);
    UpdateData(FALSE);
    return TRUE;
}

void CAboutDlg::DoDataExchange(CDataExchange* dx) { DDX_Text(dx, IDC_ABOUT_VERSION, versionText); }

std::unique_ptr<BYTE[]> CCorbelinApp::LoadVersionBlock() {
    char path[512] = {};
    // The limit of 511 leaves the last zeroed byte as the path's terminator.
    if (::GetModuleFileNameA(nullptr, path, 511) == 0) return nullptr;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path, &ignored);
    if (size == 0) return nullptr;
    std::unique_ptr<BYTE[]> block(new BYTE[size]);
    if (!::GetFileVersionInfoA(path, 0, size, block.get())) return nullptr;
    return block;
}

BOOL CCorbelinApp::GetVersionText(CString& text) {
    // VerQueryValueA returns pointers into this block, so it must outlive the composing below. On
    // failure the caller's text stays untouched.
    std::unique_ptr<BYTE[]> block = LoadVersionBlock();
    if (!block) return FALSE;
    BYTE* data = block.get();
    text = ComposeVersionText([data](const char* name) {
        CString key = CString(kVersionStringBlock) + name;
        void* value = nullptr;
        UINT length = 0;
        // An empty result makes ComposeVersionText drop the part and its separator.
        if (!::VerQueryValueA(data, key, &value, &length) || !value || length == 0) return CString();
        // The length counts the terminator when there is one; never read past it.
        const char* chars = static_cast<const char*>(value);
        UINT used = 0;
        while (used < length && chars[used]) ++used;
        return CString(chars, static_cast<int>(used));
    });
    return TRUE;
}
