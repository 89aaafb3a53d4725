/*
 * Drives a real progress dialog through its plans and reads the texts, range and position back
 * from its controls. The fixture owns the dialog and a RecordingHost, which logs the busy calls
 * and can supply an owner window. A test calls Start, then Step as the work would, and closes the
 * dialog before starting another plan. Expected positions are sums of the plan's steps, so a
 * change to a plan changes these numbers.
 */
#include "host/win32/ui/progress_dlg.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/testing/screenshot.h"
#include "resources/progress_dlg_ids.h"

namespace {

class RecordingHost : public ProgressHost {
public:
    HWND GetParentWindow() override { return parent; }
    void SetHostBusy(bool busy) override { busyCalls.push_back(busy); }

    HWND parent = nullptr;
    std::vector<bool> busyCalls;
};

class ProgressDlgTest : public ::testing::Test {
protected:
    std::string Text(int id) const { return dlg.GetDlgItemText(id).str(); }
    // PBM_GETPOS passes through the dialog's BarProc, which first hands over a position held back.
    // The result is therefore the plan's exact position, even when the bar has not been painted
    // there.
    int Position() const { return static_cast<int>(::SendDlgItemMessageA(dlg.m_hWnd, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0)); }
    int Upper() const {
        // FALSE asks for the upper limit, and the null last argument means that no range structure
        // is filled.
        return static_cast<int>(::SendDlgItemMessageA(dlg.m_hWnd, IDC_PROGRESS_BAR, PBM_GETRANGE, FALSE, 0));
    }

    // Declared before dlg and so destroyed after it: closing the dialog in its destructor still
    // calls SetHostBusy.
    RecordingHost host;
    TTRNProgressDlg dlg{host};
};

TEST_F(ProgressDlgTest, StartShowsTheEmptyDialogWithThePlansRangeAndMarksTheHostBusy) {
    ASSERT_TRUE(dlg.Start(PM_SIMULATE));
    ASSERT_TRUE(dlg.IsOpen());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.GetWindowText(), "Tallyvorence");
    // Without a system menu the title bar offers no close box.
    EXPECT_EQ((dlg.GetStyle() & WS_SYSMENU), 0u);
    EXPECT_EQ(Text(IDC_PROGRESS_ACTION), "");
    EXPECT_EQ(Text(IDC_PROGRESS_STATUS), "");
    EXPECT_EQ(Upper(), 23100);
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(::GetCapture(), dlg.m_hWnd);
    EXPECT_EQ(host.busyCalls, std::vector<bool>{true});

    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_EQ(dlg.GetRun(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false}));
    // Closing what is closed does nothing.
    EXPECT_FALSE(dlg.DestroyWindow());
    EXPECT_EQ(host.busyCalls.size(), 2u);
}

TEST_F(ProgressDlgTest, StepsShowTheirTextsAndMoveTheBar) {
    ASSERT_TRUE(dlg.Start(PM_SIMULATE));
    dlg.Step();
    EXPECT_EQ(Text(IDC_PROGRESS_ACTION), "Saving / Translating...");
    EXPECT_EQ(Text(IDC_PROGRESS_STATUS), "Simulate Chart...");
    EXPECT_EQ(Position(), 500);
    dlg.Step();
    dlg.Step();
    dlg.Step(4);  // "Get Extents of chart..." with four items: five sub-steps of 200
    EXPECT_EQ(Text(IDC_PROGRESS_STATUS), "Get Extents of chart...");
    // The first three calls reach 1500. Step(4) then enters the counted step and moves by one of
    // its five sub-steps, 200, not by the whole 1000.
    EXPECT_EQ(Position(), 1700);

    // The screenshot a person looks at.
    std::string why;
    EXPECT_TRUE(tv::win::testing::TakeScreenshot(TV_SHOT_DIR "/progress_dialog.png", TV_DISPLAY_FILE, dlg.m_hWnd, &why))
        << why;
    dlg.DestroyWindow();
}

TEST_F(ProgressDlgTest, SaveAndSimulateRangePassesSixteenBits) {
    ASSERT_TRUE(dlg.Start(PM_SAVE_CHART));
    // Both upper ends lie above 32767, the largest signed 16-bit value, so they would not survive
    // a 16-bit range.
    EXPECT_EQ(Upper(), 35200);
    dlg.DestroyWindow();
    ASSERT_TRUE(dlg.Start(PM_DATA_SAVE_SIMULATE));
    EXPECT_EQ(Upper(), 33200);
    dlg.DestroyWindow();
}

TEST_F(ProgressDlgTest, StartWhileOpenKeepsTheRunningPlan) {
    ASSERT_TRUE(dlg.Start(PM_SAVE_CHART));
    dlg.Step();
    const int position = Position();
    // The refused start must leave the mode, range, position and busy state alone; a second busy
    // call would show in busyCalls.
    EXPECT_FALSE(dlg.Start(PM_SAVED));
    EXPECT_EQ(dlg.GetRun()->GetMode(), PM_SAVE_CHART);
    EXPECT_EQ(Upper(), 35200);
    EXPECT_EQ(Position(), position);
    EXPECT_EQ(host.busyCalls, std::vector<bool>{true});
    dlg.DestroyWindow();
    // Once closed, a new start takes the new plan.
    ASSERT_TRUE(dlg.Start(PM_SAVED));
    EXPECT_EQ(Upper(), 13500);
    dlg.DestroyWindow();
}

TEST_F(ProgressDlgTest, StepPastThePlanMovesByTheStepSize) {
    ASSERT_TRUE(dlg.Start(PM_DATA_SAVE));
    // A count of n gives n + 1 sub-steps, so 0 gives one and each call finishes a whole step. Four
    // calls thus reach the end at 10100.
    for (int i = 0; i < 4; ++i) dlg.Step(0);
    EXPECT_EQ(Position(), 10100);
    dlg.Step();
    // The bar is at its end: a step wraps it round to the start plus the step size.
    EXPECT_EQ(Position(), 10);
    EXPECT_EQ(Text(IDC_PROGRESS_STATUS), "Saving Options data...");
    dlg.DestroyWindow();

    ASSERT_TRUE(dlg.Start(PM_SIMULATE));
    // 31 whole steps bring this plan to its end at 23100; the next call wraps the bar to 10 and
    // the one after it gives 20.
    for (int i = 0; i < 31; ++i) dlg.Step(0);
    dlg.Step();
    dlg.Step();
    // 23100 reached, then two steps of 10 beyond it.
    EXPECT_EQ(Position(), 20);
    dlg.DestroyWindow();
}

// The bar's paints, counted by a window procedure put before the control's own.
WNDPROC g_barProc = nullptr;
int g_barPaints = 0;
LRESULT CALLBACK CountingBarProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) ++g_barPaints;
    // The saved procedure may be a handle rather than an address, so it has to be called through
    // CallWindowProcA.
    return ::CallWindowProcA(g_barProc, window, message, w, l);
}

TEST_F(ProgressDlgTest, HundredsOfSmallStepsPaintTheBarAtMostOncePerPixel) {
    ASSERT_TRUE(dlg.Start(PM_SIMULATE));
    HWND bar = ::GetDlgItem(dlg.m_hWnd, IDC_PROGRESS_BAR);
    RECT inside = {};
    ::GetClientRect(bar, &inside);
    g_barPaints = 0;
    // This sits above the dialog's BarProc, which still sees each message after it has been
    // counted.
    g_barProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingBarProc)));
    dlg.Step();
    dlg.Step();
    dlg.Step();
    dlg.Step(900);  // a capture of 900 objects: 901 sub-steps of one bar unit, a pixel being ninety-odd
    ASSERT_EQ(Text(IDC_PROGRESS_STATUS), "Get Extents of chart...");
    // Asking for the position also delivers a held one, so start is exact.
    const int start = Position();
    // Step(900) took the first of the 901 sub-steps; these 900 calls take the rest, so the status
    // text must not change.
    for (int i = 0; i < 900; ++i) dlg.Step();
    // Paint messages wait in the queue until it is pumped, and would otherwise be missing from the
    // count.
    tv::win::testing::PumpWaitingMessages();
    EXPECT_EQ(Text(IDC_PROGRESS_STATUS), "Get Extents of chart...");
    // For a bar 250 pixels wide the limit is 901 * 250 / 23100 = 9, plus 4, so 13 paints. The four
    // Step calls before the loop are counted too.
    EXPECT_LE(g_barPaints, 901 * inside.right / Upper() + 4);
    EXPECT_GT(Position(), start);
    ::SetWindowLongPtrA(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
    // The former window procedure is back by now, so OnDestroy removes BarProc with nothing placed
    // above it.
    dlg.DestroyWindow();
}

TEST_F(ProgressDlgTest, StepWhileClosedDoesNothing) {
    // No plan exists before Start, so both the plain and the counted call must return without
    // touching a window.
    dlg.Step();
    dlg.Step(5);
    EXPECT_FALSE(dlg.IsOpen());
    EXPECT_TRUE(host.busyCalls.empty());
}

TEST_F(ProgressDlgTest, DialogIsOwnedByTheHostWindow) {
    HWND owner = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    host.parent = owner;
    ASSERT_TRUE(dlg.Start(PM_OPEN));
    EXPECT_EQ(::GetWindow(dlg.m_hWnd, GW_OWNER), owner);
    // Closed before its owner, since destroying an owner also destroys the windows it owns.
    dlg.DestroyWindow();
    ::DestroyWindow(owner);
}

}  // namespace
