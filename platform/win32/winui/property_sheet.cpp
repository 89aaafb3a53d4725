/*
 * Wraps the system's modeless property sheet and builds a modal run on top of it. Create copies
 * the pages' descriptions into one array and calls PropertySheetA, during which SheetCallback
 * finds the object through g_creating, sets the styles and subclasses the window. DoModal calls
 * Create, disables the owner and pumps messages until ModalRunEnded, then destroys the window.
 * EndDialog, called from inside that loop, presses the sheet's OK or Cancel and records the result
 * if the pages agree.
 */
#include "platform/win32/winui/property_sheet.h"

#include "platform/win32/winui/callback_guard.h"
#include "platform/win32/winui/common_controls.h"
#include "platform/win32/winui/win_app.h"

namespace {
// The system's sheet callback carries no context; sheets are created one at a time on one thread.
CPropertySheet* g_creating = nullptr;
}  // namespace

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent), m_caption(caption ? caption : "") {
    m_psh = {};
    m_psh.dwSize = sizeof m_psh;
    // Until the window exists nStartPage also serves as the active index, which GetActiveIndex and
    // SetActivePage read and write.
    m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet() {
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page) return;
    // The page is listed before the window is asked to take it; if that fails, the list and the
    // page's back pointer are restored.
    page->m_sheet = this;
    m_pages.push_back(page);
    if (!m_hWnd) return;
    HPROPSHEETPAGE handle = ::CreatePropertySheetPageA(&page->m_psp);
    if (!handle || !PropSheet_AddPage(m_hWnd, handle)) {
        // A handle the sheet did not accept still belongs to this code and must be freed here. An
        // accepted one is freed by the sheet.
        if (handle) ::DestroyPropertySheetPage(handle);
        m_pages.pop_back();
        page->m_sheet = nullptr;
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    // The window drops its page first, while index still means the same page in both the window
    // and m_pages.
    if (m_hWnd) PropSheet_RemovePage(m_hWnd, index, nullptr);
    m_pages.erase(m_pages.begin() + index);
    page->m_sheet = nullptr;
    page->m_firstSetActive = true;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == page) return static_cast<int>(i);
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd) return static_cast<int>(m_psh.nStartPage);
    HWND current = PropSheet_GetCurrentPageHwnd(m_hWnd);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        // A page that was never shown has a null m_hWnd, so a null current page must not be
        // compared with it.
        if (current && m_pages[i]->m_hWnd == current) return static_cast<int>(i);
    }
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    return PropSheet_SetCurSel(m_hWnd, nullptr, index);
}

CTabCtrl* CPropertySheet::GetTabControl() {
    if (!m_hWnd) return nullptr;
    HWND tab = PropSheet_GetTabControl(m_hWnd);
    // Subclassed rather than attached, so the object lets go when the control is destroyed.
    if (m_tab.m_hWnd != tab) {
        m_tab.Detach();
        if (!m_tab.SubclassWindow(tab)) return nullptr;
    }
    return &m_tab;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
    // A second Create during PropertySheetA would replace g_creating and the callback would serve
    // the wrong sheet.
    if (m_hWnd || g_creating) return FALSE;
    tv::win::EnsureCommonControls();
    if (parent) m_pParentWnd = parent;
    m_style = style == static_cast<DWORD>(-1) ? (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE) : style;
    m_exStyle = exStyle;

    // PropertySheetA wants the page structures side by side in memory, so they are copied. The
    // array lives only until Create returns, which is why ppsp is cleared after the call.
    std::vector<PROPSHEETPAGEA> pages;
    for (CPropertyPage* page : m_pages) {
        page->m_sheetEnded = false;
        pages.push_back(page->m_psp);
    }
    HWND parentHwnd = m_pParentWnd ? m_pParentWnd->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
    // Added to the flags already in m_psh, so what a caller set there before Create is kept.
    // PSH_MODELESS makes PropertySheetA return the window at once.
    m_psh.dwFlags |= PSH_MODELESS | PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.hwndParent = parentHwnd;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_caption.c_str();
    m_psh.nPages = static_cast<UINT>(pages.size());
    m_psh.ppsp = pages.data();
    m_psh.pfnCallback = SheetCallback;

    g_creating = this;
    INT_PTR result = ::PropertySheetA(&m_psh);
    g_creating = nullptr;
    m_psh.ppsp = nullptr;
    // m_hWnd is set by the callback's SubclassWindow. A window that came up without being
    // subclassed is destroyed, since this object could not control it.
    if (result == 0 || result == -1 || !m_hWnd) {
        if (result != 0 && result != -1 && !m_hWnd) ::DestroyWindow(reinterpret_cast<HWND>(result));
        return FALSE;
    }
    m_ownsWindow = true;
    return TRUE;
}

int CALLBACK CPropertySheet::SheetCallback(HWND hwnd, UINT message, LPARAM lParam) {
    CPropertySheet* sheet = g_creating;
    if (!sheet) return 0;
    if (message == PSCB_PRECREATE && lParam) {
        // The template may be the extended form; its style sits at a different place.
        auto* words = reinterpret_cast<WORD*>(lParam);
        // An extended template starts with version 1 and the signature 0xFFFF, then a help id, so
        // its extended style is the third DWORD and its style the fourth. The plain form has the
        // style first. DS_SETFONT says that font fields follow the header, so it is added whatever
        // style was asked for.
        bool extended = words[0] == 1 && words[1] == 0xFFFF;
        if (extended) {
            auto* dwords = reinterpret_cast<DWORD*>(lParam);
            dwords[2] = sheet->m_exStyle;
            dwords[3] = sheet->m_style | DS_SETFONT;
        } else {
            auto* dlg = reinterpret_cast<DLGTEMPLATE*>(lParam);
            dlg->style = sheet->m_style | DS_SETFONT;
            dlg->dwExtendedStyle = sheet->m_exStyle;
        }
    } else if (message == PSCB_INITIALIZED) {
        // From here m_hWnd is valid, so OnInitDialog can use the window although PropertySheetA
        // has not returned.
        if (!sheet->SubclassWindow(hwnd)) return 0;
        tv::win::GuardCallback("property sheet initialisation", 0, [&] {
            sheet->HideStandardButtons();
            sheet->OnInitDialog();
            return 0;
        });
    }
    return 0;
}

void CPropertySheet::HideStandardButtons() {
    const int buttons[] = {IDOK, IDCANCEL, 0x3021 /* Apply */, IDHELP};
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // Starts at the bottom edge and rises to the highest button found. With a client height of 300
    // and buttons at 270 the sheet loses 300 - 270 - 4 = 26 pixels; with no buttons the sum is -4
    // and the size stays.
    LONG top = client.bottom;
    for (int id : buttons) {
        HWND button = ::GetDlgItem(m_hWnd, id);
        if (!button) continue;
        RECT r;
        ::GetWindowRect(button, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        if (r.top < top) top = r.top;
        ::ShowWindow(button, SW_HIDE);
        ::EnableWindow(button, FALSE);
    }
    // Shrink by the button row, keeping a small margin under the tabs.
    LONG shrink = client.bottom - top - 4;
    if (shrink <= 0) return;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top - shrink,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
    if (!m_hWnd) return FALSE;
    // Messages for other windows are left alone, so the sheet's keyboard handling applies only to
    // itself and its descendants.
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
    return PropSheet_IsDialogMessage(m_hWnd, msg);
}

INT_PTR CPropertySheet::DoModal() {
    if (m_hWnd || m_modal) return -1;
    m_modal = true;
    m_ended = false;
    // Esc, the close box and a vanished window leave this value as it is; only EndDialog replaces
    // it.
    m_modalResult = IDCANCEL;
    if (!Create(m_pParentWnd)) {
        m_modal = false;
        return -1;
    }
    // A copy, because m_hWnd may change when the window is destroyed inside the loop, and the
    // clean-up still has to test the handle.
    HWND hwnd = m_hWnd;
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    // An owner that was already disabled, say by an outer modal loop, is left so and is not
    // enabled at the end.
    bool reenable = owner && ::IsWindowEnabled(owner);
    if (reenable) ::EnableWindow(owner, FALSE);

    MSG msg;
    while (!ModalRunEnded()) {
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // The program is quitting: leave the quit for the outer loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1) break;
        // Must come before PropSheet_IsDialogMessage, which would otherwise take Enter for the
        // sheet rather than for the page's button.
        if (PressPageDefault(&msg)) continue;
        if (::IsWindow(hwnd) && PropSheet_IsDialogMessage(hwnd, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }

    // Set before DestroyWindow, whose focus changes would otherwise reach the pages' command
    // handlers. Create clears it for the next run.
    for (CPropertyPage* page : m_pages) page->m_sheetEnded = true;
    // The owner takes the activation back before the sheet goes, so it does not fall elsewhere.
    if (reenable) ::EnableWindow(owner, TRUE);
    if (owner && ::IsWindow(hwnd) && ::GetActiveWindow() == hwnd) ::SetActiveWindow(owner);
    if (::IsWindow(hwnd)) DestroyWindow();
    m_modal = false;
    return m_modalResult;
}

bool CPropertySheet::ModalRunEnded() const {
    // A modeless system sheet says it is done by having no current page; a dialog ended from
    // outside (EndDialog on its window) is hidden.
    return m_ended || !m_hWnd || !::IsWindow(m_hWnd) || !::IsWindowVisible(m_hWnd) || !PropSheet_GetCurrentPageHwnd(m_hWnd);
}

BOOL CPropertySheet::EndDialog(int result) {
    if (!m_modal || !m_hWnd) return FALSE;
    // A run that is already over keeps its first result; this call's value is dropped.
    if (ModalRunEnded()) return TRUE;
    // Sent, not posted (as the system macro does), so the outcome is known here.
    ::SendMessageA(m_hWnd, PSM_PRESSBUTTON, result == IDOK ? PSBTN_OK : PSBTN_CANCEL, 0);
    // No current page means that the pages agreed. After a refusal the page is still there, the
    // result stays untouched and the caller gets FALSE. Any value but IDOK goes out as Cancel yet
    // is returned by DoModal unchanged: EndDialog(7) makes it return 7.
    if (!PropSheet_GetCurrentPageHwnd(m_hWnd)) {
        m_modalResult = result;
        m_ended = true;
    }
    return m_ended ? TRUE : FALSE;
}

bool CPropertySheet::PressPageDefault(const MSG* msg) {
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN || !m_hWnd) return false;
    CPropertyPage* page = GetActivePage();
    HWND focus = ::GetFocus();
    // With the focus outside the page, for example on the tabs, Enter is left to the sheet.
    if (!page || !page->m_hWnd || !focus || !::IsChild(page->m_hWnd, focus)) return false;
    LRESULT wants = ::SendMessageA(focus, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(msg));
    if (wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    HWND button = nullptr;
    // A focused push button wins over the page's default button.
    if (wants & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        button = focus;
    } else {
        LRESULT def = ::SendMessageA(page->m_hWnd, DM_GETDEFID, 0, 0);
        if (HIWORD(def) == DC_HASDEFID) button = ::GetDlgItem(page->m_hWnd, LOWORD(def));
    }
    // Enter is used up even when there is nothing to click, so it does not go on to the sheet's
    // own hidden buttons.
    if (!button || !::IsWindowEnabled(button) || !::IsWindowVisible(button)) return true;
    // As a click would: the focused control lets go (and commits) first.
    if (focus != button) ::SetFocus(button);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    return true;
}
