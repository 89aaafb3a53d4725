/*
 * Runs the progress window from opening to closing and keeps its bar in step with a ProgressRun.
 * Start makes the run and then the window, whose OnInitDialog takes the mouse, marks the host busy
 * and sets the bar up. Step sends the run's texts to the dialog at once, but its position passes
 * through m_shown, which may hold it back; BarProc delivers a held position when the bar is asked
 * for it. Closing ends in OnDestroy, which undoes what OnInitDialog did.
 */
#include "host/win32/ui/progress_dlg.h"

#include <commctrl.h>

#include "resources/progress_dlg_ids.h"

TTRNProgressDlg::TTRNProgressDlg(ProgressHost& host) : CDialog(IDD_PROGRESS), m_host(host) {
    // Hooked to the message rather than to DestroyWindow, so the cleanup also runs when the window
    // goes down with its owner.
    OnMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        OnDestroy();
        return LRESULT(0);
    });
}

// Closed here, while m_host and the other members that OnDestroy uses still exist.
TTRNProgressDlg::~TTRNProgressDlg() { DestroyWindow(); }

BOOL TTRNProgressDlg::Start(ProgressMode mode) {
    if (IsOpen()) return FALSE;
    // The run must exist before Create, because OnInitDialog reads the bar's upper end from it.
    m_run = std::make_unique<ProgressRun>(mode);
    if (!Create()) {
        m_run.reset();
        return FALSE;
    }
    return TRUE;
}

BOOL TTRNProgressDlg::Create() {
    HWND parent = m_host.GetParentWindow();
    m_pParentWnd = parent ? CWnd::FromHandle(parent) : nullptr;
    const BOOL made = CDialog::Create(IDD_PROGRESS, m_pParentWnd);
    m_pParentWnd = nullptr;  // a temporary wrapper, not to be kept
    return made;
}

BOOL TTRNProgressDlg::OnInitDialog() {
    ::SetCapture(m_hWnd);
    m_host.SetHostBusy(true);
    SetDlgItemText(IDC_PROGRESS_ACTION, "");
    SetDlgItemText(IDC_PROGRESS_STATUS, "");
    const std::int32_t upper = m_run ? m_run->GetUpper() : 100;
    // 32-bit range: the save-and-simulate plans run past 32767.
    SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETRANGE32, ProgressRun::kLower, upper);
    SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETSTEP, ProgressRun::kStepSize, 0);
    SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETPOS, 0, 0);
    m_bar = ::GetDlgItem(m_hWnd, IDC_PROGRESS_BAR);
    RECT inside = {};
    if (m_bar) ::GetClientRect(m_bar, &inside);
    // The bar's width in pixels lets the model tell which moves can be seen; without a bar the
    // width is 0.
    m_shown = std::make_unique<ProgressBarModel>(ProgressRun::kLower, upper, inside.right - inside.left);
    if (m_bar) ::SetWindowSubclass(m_bar, &TTRNProgressDlg::BarProc, 0, reinterpret_cast<DWORD_PTR>(this));
    return TRUE;
}

void TTRNProgressDlg::Step(std::optional<std::int32_t> count) {
    if (!IsOpen() || !m_run) return;
    const ProgressUpdate update = m_run->Step(count);
    if (update.action) SetDlgItemText(IDC_PROGRESS_ACTION, *update.action);
    if (update.status) SetDlgItemText(IDC_PROGRESS_STATUS, *update.status);
    if (!m_shown) return;
    // No value means that the bar is not to be moved now. The texts above have been set all the
    // same.
    if (const std::optional<std::int32_t> position = m_shown->Follow(update, ::GetTickCount()))
        ::SendMessageA(m_bar, PBM_SETPOS, static_cast<WPARAM>(*position), 0);
}

BOOL TTRNProgressDlg::DestroyWindow() {
    if (!IsOpen()) return FALSE;
    return CDialog::DestroyWindow();
}

// Whoever asks the bar where it stands gets the position it has not been given yet.
LRESULT CALLBACK TTRNProgressDlg::BarProc(HWND bar, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
    auto* dialog = reinterpret_cast<TTRNProgressDlg*>(self);
    if (message == PBM_GETPOS && dialog->m_shown) {
        // The held position goes straight to the control's own procedure, before the PBM_GETPOS
        // below is answered, so the answer includes it.
        if (const std::optional<std::int32_t> pending = dialog->m_shown->TakePending())
            ::DefSubclassProc(bar, PBM_SETPOS, static_cast<WPARAM>(*pending), 0);
    } else if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(bar, &TTRNProgressDlg::BarProc, 0);
    }
    return ::DefSubclassProc(bar, message, w, l);
}

void TTRNProgressDlg::OnDestroy() {
    m_run.reset();
    m_shown.reset();
    // A parent gets WM_DESTROY before its children are destroyed, so the bar is still a window
    // here.
    if (m_bar) ::RemoveWindowSubclass(m_bar, &TTRNProgressDlg::BarProc, 0);
    m_bar = nullptr;
    // The capture is released only if the dialog still has it; another window may have taken it
    // meanwhile.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_host.SetHostBusy(false);
}
