// TTRNProgressDlg: the modeless dialog through which opening, saving, translating and simulating
// show their progress: a section name, a step name and a bar. The work calls Step at fixed points;
// the progress plan of the mode decides the texts and the bar's movement. While it is open the
// host is marked busy and the dialog holds the mouse.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "host/progress_bar.h"
#include "host/progress_plan.h"
#include "platform/win32/winui/dialog.h"

// What the dialog needs of the application: its parent and the host's busy state.
class ProgressHost {
public:
    virtual ~ProgressHost() = default;
    // The host's main window; null for none.
    virtual HWND GetParentWindow() = 0;
    virtual void SetHostBusy(bool busy) = 0;
};

class TTRNProgressDlg : public CDialog {
public:
    // host is not owned and must outlive the dialog.
    explicit TTRNProgressDlg(ProgressHost& host);
    ~TTRNProgressDlg() override;

    // Opens the dialog with the plan of the mode; FALSE, leaving the running plan alone, while the
    // dialog is open (and when the window cannot be made).
    BOOL Start(ProgressMode mode);
    // The next step or sub-step; a count gives a counted step that many items. Nothing while closed.
    void Step(std::optional<std::int32_t> count = std::nullopt);
    // Closes the dialog; nothing when it is not open.
    BOOL DestroyWindow() override;
    // Creates the modeless dialog with the host's main window as parent.
    virtual BOOL Create();

    bool IsOpen() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }
    // The plan's state; null while closed.
    const ProgressRun* GetRun() const { return m_run.get(); }

    BOOL OnInitDialog() override;

private:
    void OnDestroy();
    static LRESULT CALLBACK BarProc(HWND bar, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self);

    ProgressHost& m_host;
    std::unique_ptr<ProgressRun> m_run;
    // What the bar shows; it is told a position only when a person would see the difference.
    std::unique_ptr<ProgressBarModel> m_shown;
    HWND m_bar = nullptr;
};
