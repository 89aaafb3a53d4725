/*
 * Runs small CWinApp classes through Run or AfxWinMain and checks when idle work happens and which
 * exit code comes out. The apps steer the loop themselves: they post the quit message, or a
 * harmless one to start another idle pass, from within OnIdle or InitInstance. A loop without such
 * a message would wait for ever.
 */
#include "platform/win32/winui/win_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/winui/tests/probe_dialog.h"
#include "platform/win32/winui/wnd.h"

namespace {

// Records the idle counts between messages; the third idle pass ends the loop.
class IdleApp : public CWinApp {
public:
    IdleApp() : CWinApp("Idle Probe") {}
    // Starts with one empty pass, so back() is valid at the first OnIdle.
    std::vector<std::vector<LONG>> passes{{}};
    int quitAfterPasses = 3;
    BOOL OnIdle(LONG count) override {
        passes.back().push_back(count);
        // Asks for more at counts 0 and 1 and declines at 2, so a pass reads 0, 1, 2.
        BOOL more = count < 2;
        if (!more) {
            if (static_cast<int>(passes.size()) == quitAfterPasses) {
                ::PostQuitMessage(17);
            } else {
                // WM_NULL does nothing by itself, but it wakes the waiting loop, and the counts
                // start again at 0 in the new pass.
                passes.emplace_back();
                ::PostThreadMessageA(::GetCurrentThreadId(), WM_NULL, 0, 0);
            }
        }
        return more;
    }
};

TEST(WinAppTest, IdleRunsWithRisingCountsAfterEachMessageUntilItDeclinesAndQuitEndsTheLoop) {
    IdleApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.Run(), 17);
    ASSERT_EQ(app.passes.size(), 3u);
    for (const auto& pass : app.passes) EXPECT_EQ(pass, (std::vector<LONG>{0, 1, 2}));
}

TEST(WinAppTest, AFailedStartEndsWithAFailureEvenWhenExitInstanceSaysZero) {
    struct FailingApp : CWinApp {
        BOOL InitInstance() override { return FALSE; }
        int ExitInstance() override { return exitCode; }
        int exitCode = 0;
    } app;
    // Zero would read as success, so a failed start turns it into 1; a code other than zero, such
    // as the 3 below, is kept.
    EXPECT_EQ(AfxWinMain(app, "failing.exe"), 1);
    app.exitCode = 3;
    EXPECT_EQ(AfxWinMain(app, "failing.exe"), 3);
}

TEST(WinAppTest, ModelessDialogGetsKeyboardNavigationFromTheLoop) {
    struct TabApp : CWinApp {
        ProbeDialog dlg;
        HWND focusAfterTab = nullptr;
        BOOL OnIdle(LONG count) override {
            // The first idle pass creates the dialog and posts the Tab. Returning FALSE lets the
            // loop fetch that key, and the idle pass after it finds the dialog there and reads the
            // focus.
            if (count == 0 && !dlg.m_hWnd) {
                dlg.Create(IDD_PROBE);
                dlg.ShowWindow(SW_SHOW);
                ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_TEXT));
                ::PostMessageA(::GetDlgItem(dlg.m_hWnd, IDC_TEXT), WM_KEYDOWN, VK_TAB, 0);
                return FALSE;
            }
            if (count == 0) {
                focusAfterTab = ::GetFocus();
                ::PostQuitMessage(0);
            }
            return FALSE;
        }
    } app;
    app.Run();
    // The dialog manager moved the focus on to the next tab stop.
    EXPECT_EQ(app.focusAfterTab, ::GetDlgItem(app.dlg.m_hWnd, IDC_NUMBER));
    EXPECT_EQ(AfxGetApp(), &app);
}

TEST(WinAppTest, IdleZeroOfTheBaseDiscardsTemporaryWrappers) {
    CWinApp app;
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "t", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    CWnd* temp = CWnd::FromHandle(hwnd);
    EXPECT_EQ(CWnd::FromHandle(hwnd), temp);
    // The base wants one more call after count 0 and none after count 1.
    EXPECT_TRUE(app.OnIdle(0));
    EXPECT_FALSE(app.OnIdle(1));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    ::DestroyWindow(hwnd);
}

}  // namespace

namespace {

class StartingApp : public CWinApp {
public:
    explicit StartingApp(bool start) : start_(start) {}
    CWnd frame;
    std::string seenCommandLine;
    bool exited = false;
    BOOL InitInstance() override {
        seenCommandLine = m_lpCmdLine;
        // Created even when the start is going to fail, so that the test can see AfxWinMain
        // destroy it.
        frame.CreateEx(0, nullptr, "main", WS_POPUP, 0, 0, 20, 20, nullptr);
        m_pMainWnd = &frame;
        // Posted before the loop begins, so Run ends at its first look at the queue and 3 becomes
        // the exit code.
        if (start_) ::PostQuitMessage(3);
        return start_;
    }
    int ExitInstance() override {
        exited = true;
        return start_ ? CWinApp::ExitInstance() : 9;
    }

private:
    bool start_;
};

TEST(WinAppTest, AfxWinMainRunsTheLoopOrDestroysTheMainWindowWhenInitialisationFails) {
    StartingApp failing(false);
    EXPECT_EQ(AfxWinMain(failing, "prog.exe /x"), 9);
    EXPECT_EQ(failing.seenCommandLine, "prog.exe /x");
    EXPECT_EQ(failing.frame.m_hWnd, nullptr);
    EXPECT_TRUE(failing.exited);

    StartingApp running(true);
    EXPECT_EQ(AfxWinMain(running, nullptr), 3);
    EXPECT_TRUE(running.exited);
    // After a normal run the window is left standing; it goes with its object.
    EXPECT_NE(running.frame.m_hWnd, nullptr);
}

}  // namespace
