/*
 * Shows the progress of a long operation in a modeless dialog. Start builds the run and then the
 * window, whose OnInitDialog captures the mouse and marks the host busy. Step turns each update of
 * the run into texts and bar messages, and WM_DESTROY leads to OnDestroy, which undoes the setup.
 */
#include "host/ui/progress_dlg.h"

#include <commctrl.h>

#include "resources/progress_dlg_ids.h"

TTRNProgressDlg::TTRNProgressDlg(ProgressHost& host) : CDialog(IDD_PROGRESS), m_host(host) {
    OnMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        OnDestroy();
        return LRESULT(0);
    });
}

// Closing here lets OnDestroy run while m_run and the rest of this class still exist.
TTRNProgressDlg::~TTRNProgressDlg() { DestroyWindow(); }

BOOL TTRNProgressDlg::Start(ProgressMode mode) {
    if (IsOpen()) return FALSE;
    // Made before the window, because OnInitDialog takes the bar's range from it.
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
    return TRUE;
}

void TTRNProgressDlg::Step(std::optional<std::int32_t> count) {
    if (!IsOpen() || !m_run) return;
    const ProgressUpdate update = m_run->Step(count);
    if (update.action) SetDlgItemText(IDC_PROGRESS_ACTION, *update.action);
    if (update.status) SetDlgItemText(IDC_PROGRESS_STATUS, *update.status);
    // Past the plan there is no delta; the control moves by the step set with PBM_SETSTEP.
    if (update.stepIt) {
        SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_STEPIT, 0, 0);
    } else {
        SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_DELTAPOS, static_cast<WPARAM>(update.delta), 0);
    }
}

BOOL TTRNProgressDlg::DestroyWindow() {
    if (!IsOpen()) return FALSE;
    return CDialog::DestroyWindow();
}

void TTRNProgressDlg::OnDestroy() {
    m_run.reset();
    // Another window may have taken the capture since; only our own is released.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_host.SetHostBusy(false);
}
