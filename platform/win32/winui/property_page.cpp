/*
 * Joins a CDialog object to the page window that the system's property sheet creates for it, and
 * turns the sheet's notifications into overridable calls. The constructor stores the object's
 * address in m_psp; PageProc gets it back at WM_INITDIALOG and binds the window, after which
 * messages go through the normal dialog path. OnNotify then calls the matching handler and
 * translates its BOOL into the answer the sheet expects.
 */
#include "platform/win32/winui/property_page.h"

#include "platform/win32/winui/message_box.h"
#include "platform/win32/winui/property_sheet.h"
#include "platform/win32/winui/win_app.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId) {
    m_psp = {};
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEA(templateId);
    m_psp.pfnDlgProc = PageProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (captionId) {
        m_caption = AfxLoadString(captionId);
        m_psp.dwFlags |= PSP_USETITLE;
        // Points into m_caption, so that string must stay unchanged for as long as a sheet may
        // read m_psp.
        m_psp.pszTitle = m_caption.c_str();
    }
}

BOOL CPropertyPage::OnSetActive() {
    if (m_firstSetActive) {
        // CPropertySheet::RemovePage sets the flag again, so a page that is added once more starts
        // over.
        m_firstSetActive = false;
        return TRUE;
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

void CPropertyPage::SetModified(BOOL changed) {
    HWND sheet = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!sheet) return;
    ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (CDialog::OnNotify(wParam, lParam, result)) return TRUE;
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case PSN_SETACTIVE:
        *result = OnSetActive() ? 0 : -1;
        return TRUE;
    // The sense is reversed here: TRUE tells the sheet to keep the page, so a failed UpdateData
    // (FALSE) is answered with TRUE.
    case PSN_KILLACTIVE:
        *result = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_QUERYCANCEL: {
        // The focused control lets go first, so its own commit runs while the page is whole.
        HWND focus = ::GetFocus();
        HWND sheet = ::GetParent(m_hWnd);
        bool inPage = focus && ::IsChild(m_hWnd, focus);
        if (inPage && sheet) ::SetFocus(sheet);
        BOOL allow = OnQueryCancel();
        // OnQueryCancel may have destroyed the control, hence the second look at the handle before
        // the focus returns.
        if (!allow && inPage && ::IsWindow(focus)) ::SetFocus(focus);
        *result = allow ? FALSE : TRUE;
        return TRUE;
    }
    case PSN_RESET:
        OnReset();
        *result = 0;
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_sheetEnded) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive before WM_INITDIALOG carry no object and fall through to DialogProc.
    if (message == WM_INITDIALOG && !CWnd::FromHandlePermanent(hwnd)) {
        // The page receives a copy of its PROPSHEETPAGE; our object travels in its lParam.
        auto* page = reinterpret_cast<CPropertyPage*>(reinterpret_cast<PROPSHEETPAGEA*>(lParam)->lParam);
        if (!page) return FALSE;
        page->BindHandle(hwnd);
        return page->DialogMessage(hwnd, message, wParam, lParam);
    }
    return CDialog::DialogProc(hwnd, message, wParam, lParam);
}
