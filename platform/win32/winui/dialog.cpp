/*
 * Runs template dialogs through one dialog procedure. DoModal and Create pass this as the init
 * parameter; DialogProc binds the window to that object at WM_INITDIALOG, and later messages find
 * it through the handle. DialogMessage then calls OnInitDialog or Dispatch and turns the outcome
 * into what the dialog manager expects. OnInitDialog loads the controls, and OnOK reads them back
 * before EndDialog closes or hides the dialog. m_modal steers these paths, so it is set before the
 * window is created.
 */
#include "platform/win32/winui/dialog.h"

#include "platform/win32/winui/callback_guard.h"
#include "platform/win32/winui/common_controls.h"
#include "platform/win32/winui/win_app.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    // The window of a modal dialog is left to DialogBoxParamA, which destroys it.
    if (m_hWnd && !m_modal) ::DestroyWindow(m_hWnd);
}

HWND CDialog::ParentHandle() const {
    if (m_pParentWnd) return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal() {
    tv::win::EnsureCommonControls();
    m_modal = true;
    INT_PTR result = ::DialogBoxParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_templateId), ParentHandle(),
                                       DialogProc, reinterpret_cast<LPARAM>(this));
    m_modal = false;
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    // EndDialog just hides a modeless dialog, so its handle stays and a second Create fails while
    // the window exists.
    if (m_hWnd) return FALSE;
    m_templateId = templateId;
    if (parent) m_pParentWnd = parent;
    m_modal = false;
    tv::win::EnsureCommonControls();
    HWND hwnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_templateId), ParentHandle(), DialogProc,
                                     reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr;
}

void CDialog::EndDialog(int result) {
    if (!m_hWnd) return;
    if (m_modal) {
        ::EndDialog(m_hWnd, result);
    } else {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam)) return TRUE;
    // BN_CLICKED is 0, which also lets through the IDOK and IDCANCEL the dialog manager sends for
    // Enter and Esc.
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // A modal dialog has its own message loop inside DialogBoxParamA, which handles these keys
    // already.
    if (m_modal || !m_hWnd) return FALSE;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
    return ::IsDialogMessageA(m_hWnd, msg);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The dialog manager does the default work once the dialog procedure returns FALSE.
    if (m_pfnSuper) return CWnd::DefWindowProc(message, wParam, lParam);
    return 0;
}

INT_PTR CDialog::DialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // If OnInitDialog throws, the error is reported and the dialog carries on, with TRUE
        // letting the dialog manager set the focus.
        return tv::win::GuardCallback("dialog initialisation", INT_PTR(TRUE), [&] { return INT_PTR(OnInitDialog()); });
    }
    bool defaulted = false;
    // A handler may destroy and delete this dialog: after Dispatch only locals are used.
    LRESULT result = Dispatch(message, wParam, lParam, &defaulted);
    if (defaulted) return FALSE;
    // For these messages the dialog manager takes the procedure's own return value as the answer,
    // such as the brush for WM_CTLCOLOREDIT; other results go through DWLP_MSGRESULT.
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return static_cast<INT_PTR>(result);
    default:
        break;
    }
    if (::IsWindow(hwnd)) ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object and get FALSE,
    // the default handling.
    if (!wnd && message == WM_INITDIALOG) {
        wnd = reinterpret_cast<CDialog*>(lParam);
        if (wnd) static_cast<CDialog*>(wnd)->BindHandle(hwnd);
    }
    CDialog* dialog = dynamic_cast<CDialog*>(wnd);
    if (!dialog) return FALSE;
    return dialog->DialogMessage(hwnd, message, wParam, lParam);
}
