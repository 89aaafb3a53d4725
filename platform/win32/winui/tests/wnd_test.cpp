/*
 * Checks how CWnd objects and real windows are tied together: which handler a message reaches, and
 * what becomes of the window or the object when the other one goes. The notification tests share a
 * dialog whose handlers append to one list, and the tests then search that list. The others follow
 * a window that was subclassed, created or attached, because the three differ in what the object's
 * end does to it.
 */
#include "platform/win32/winui/wnd.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/winui/callback_guard.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/tests/probe_dialog.h"
#include "platform/win32/winui/testing/callback_errors.h"

namespace {

struct Seen {
    UINT code;
    UINT id;
};

class NotificationTest : public ::testing::Test {
protected:
    // The handlers are connected once the dialog exists. Showing it and filling the list can
    // already raise notifications, so the record is cleared last and a test starts from nothing.
    void SetUp() override {
        ASSERT_TRUE(dlg.Create(IDD_PROBE));
        dlg.ShowWindow(SW_SHOW);
        const UINT codes[][2] = {{EN_CHANGE, IDC_TEXT},      {EN_UPDATE, IDC_TEXT},      {EN_KILLFOCUS, IDC_TEXT},
                                 {CBN_SELCHANGE, IDC_COMBO_LIST}, {CBN_KILLFOCUS, IDC_COMBO_EDIT}, {LBN_SELCHANGE, IDC_LIST},
                                 {LBN_DBLCLK, IDC_LIST},     {BN_CLICKED, IDC_CHECK}};
        for (const auto& c : codes) {
            UINT code = c[0], id = c[1];
            // code and id are captured by value because they are gone after this turn of the loop,
            // long before the handler runs.
            dlg.OnControlNotify(code, id, [this, code, id] { seen.push_back({code, id}); });
        }
        SendDlgItemMessageA(dlg.m_hWnd, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
        SendDlgItemMessageA(dlg.m_hWnd, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
        seen.clear();
    }
    // Both parts must match. CBN_SELCHANGE and LBN_SELCHANGE have the same value, 1, so the code
    // alone could not tell the combo box from the list.
    bool Saw(UINT code, UINT id) const {
        for (const Seen& s : seen) {
            if (s.code == code && s.id == id) return true;
        }
        return false;
    }
    HWND Item(int id) const { return ::GetDlgItem(dlg.m_hWnd, id); }
    ProbeDialog dlg;
    std::vector<Seen> seen;
};

TEST_F(NotificationTest, RealControlActionsReachTheirHandlers) {
    ::SetFocus(Item(IDC_TEXT));
    ::SetWindowTextA(Item(IDC_TEXT), "edited");
    // Setting the text makes the edit send both notifications before the call returns, so no
    // messages need pumping.
    EXPECT_TRUE(Saw(EN_UPDATE, IDC_TEXT));
    EXPECT_TRUE(Saw(EN_CHANGE, IDC_TEXT));
    ::SetFocus(Item(IDC_COMBO_EDIT));
    EXPECT_TRUE(Saw(EN_KILLFOCUS, IDC_TEXT));
    ::SetFocus(Item(IDC_TEXT));
    EXPECT_TRUE(Saw(CBN_KILLFOCUS, IDC_COMBO_EDIT));
    ::SendMessageA(Item(IDC_CHECK), BM_CLICK, 0, 0);
    EXPECT_TRUE(Saw(BN_CLICKED, IDC_CHECK));
}

TEST_F(NotificationTest, MouseAndKeyboardOnListsReachTheirHandlers) {
    // The point (5, 3) lies in the first row, which is why the selection is expected at index 0.
    HWND list = Item(IDC_LIST);
    ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
    ::SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
    EXPECT_TRUE(Saw(LBN_SELCHANGE, IDC_LIST));
    EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    ::SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 3));
    ::SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
    EXPECT_TRUE(Saw(LBN_DBLCLK, IDC_LIST));

    // The dialog starts with "beta", item 1 of three, so Down still has "gamma" to move to and the
    // selection really changes.
    HWND combo = Item(IDC_COMBO_LIST);
    ::SetFocus(combo);
    ::SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(Saw(CBN_SELCHANGE, IDC_COMBO_LIST));
}

TEST_F(NotificationTest, NotificationsGoOnlyToTheHandlerOfTheirCodeAndControl) {
    const Seen sent[] = {{CBN_SELCHANGE, IDC_COMBO_LIST}, {LBN_SELCHANGE, IDC_LIST}, {LBN_DBLCLK, IDC_LIST},
                         {LBN_DBLCLK, IDC_COMBO_LIST} /* no handler */, {EN_CHANGE, IDC_NUMBER} /* no handler */};
    for (const Seen& s : sent) {
        // Built as a control would send it: the id in the low word of wParam, the code in the high
        // word and the control's handle in lParam.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(s.id, s.code), reinterpret_cast<LPARAM>(Item(static_cast<int>(s.id))));
    }
    // Five are sent and two of them have no handler for their pair of code and control, which
    // leaves three.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(Saw(CBN_SELCHANGE, IDC_COMBO_LIST));
    EXPECT_TRUE(Saw(LBN_SELCHANGE, IDC_LIST));
    EXPECT_TRUE(Saw(LBN_DBLCLK, IDC_LIST));
}

TEST_F(NotificationTest, AnExceptionInAHandlerIsReportedAndTheWindowGoesOn) {
    std::vector<std::string> reports;
    // Collects the reports for as long as the object lives. The exception must be caught before it
    // reaches the system's code that called the window procedure.
    tv::win::testing::CallbackErrorsTo reporter(
        [&](const char* where, const char* what) { reports.push_back(std::string(where) + ": " + what); });
    dlg.OnControlNotify(BN_CLICKED, IDC_THROW, [] { throw std::runtime_error("handler failed"); });
    ::SendMessageA(Item(IDC_THROW), BM_CLICK, 0, 0);
    ::SendMessageA(Item(IDC_CHECK), BM_CLICK, 0, 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("handler failed"), std::string::npos);
    // This click came after the exception, so it shows that messages are still being handed out.
    EXPECT_TRUE(Saw(BN_CLICKED, IDC_CHECK));
    EXPECT_TRUE(dlg.IsWindow());
}

class SubclassedEdit : public CWnd {
public:
    std::vector<UINT> chars;
    // Sees a message before the control does, and the base call passes it on. An 'x' returns
    // before both the record and that call, so it is neither noted nor typed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR && wParam == 'x') return 0;  // swallowed
        if (message == WM_CHAR) chars.push_back(static_cast<UINT>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(WndTest, SubclassingSeesMessagesFirstAndPassesTheRestToTheControl) {
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROBE));
    {
        SubclassedEdit edit;
        ASSERT_TRUE(edit.SubclassDlgItem(IDC_TEXT, &dlg));
        EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, IDC_TEXT)), &edit);
        ::SetWindowTextA(edit.m_hWnd, "");
        // Of a, x and b the x is dropped, leaving "ab" in the control and two entries in chars.
        for (char ch : std::string("axb")) edit.SendMessage(WM_CHAR, static_cast<WPARAM>(ch), 1);
        EXPECT_STREQ(edit.GetWindowText(), "ab");
        EXPECT_EQ(edit.chars.size(), 2u);
    }
    // The object is gone; the control lives on with its own procedure.
    HWND control = ::GetDlgItem(dlg.m_hWnd, IDC_TEXT);
    EXPECT_EQ(CWnd::FromHandlePermanent(control), nullptr);
    ::SendMessageA(control, WM_CHAR, 'x', 1);
    // With the object gone nothing swallows the x, so it is added to the "ab" typed earlier.
    EXPECT_STREQ(dlg.GetDlgItemText(IDC_TEXT), "abx");
}

TEST(WndTest, CreatedWindowIsLetGoWhenDestroyedAndDestroyedWithItsObject) {
    struct Counting : CWnd {
        // Points to a counter outside the object, raised when its window has been destroyed.
        int* ncDestroyed;
        explicit Counting(int* n) : ncDestroyed(n) {}
        void PostNcDestroy() override { ++*ncDestroyed; }
    };
    int ncDestroyed = 0;
    HWND hwnd = nullptr;
    {
        Counting wnd(&ncDestroyed);
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 10, 10, nullptr));
        hwnd = wnd.m_hWnd;
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);
        wnd.OnMessage(WM_USER + 5, [](WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 2); });
        // The handler's result travels back through SendMessage: 21 * 2 = 42.
        EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 21), 42);
        ASSERT_TRUE(wnd.DestroyWindow());
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        EXPECT_EQ(ncDestroyed, 1);
        // The same object can take a new window once the old one is destroyed. This one is left
        // open, so the end of the scope has to destroy it.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "again", WS_POPUP, 0, 0, 10, 10, nullptr));
        hwnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(WndTest, AttachedWindowSurvivesItsObject) {
    HWND hwnd = ::CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    {
        CWnd wnd;
        // Attaching only ties the object to a window made elsewhere, so the object's end must let
        // go of it without destroying it.
        ASSERT_TRUE(wnd.Attach(hwnd));
        CWnd other;
        EXPECT_FALSE(other.Attach(hwnd));  // one object per window
        EXPECT_EQ(CWnd::FromHandle(hwnd), &wnd);
    }
    EXPECT_TRUE(::IsWindow(hwnd));
    // With no permanent object left, FromHandle supplies a temporary wrapper, which is discarded
    // below before the window goes.
    CWnd* temp = CWnd::FromHandle(hwnd);
    ASSERT_NE(temp, nullptr);
    EXPECT_STREQ(temp->GetWindowText(), "host");
    CWnd::DeleteTempMap();
    ::DestroyWindow(hwnd);
}

}  // namespace

namespace {

TEST(WndTest, HiddenWindowOfARegisteredClassHandlesPostedMessages) {
    const char* cls = AfxRegisterWndClass(CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW);
    ASSERT_NE(cls, nullptr);
    // Compares the pointers, not the text: equal styles must give back the very same name.
    EXPECT_EQ(AfxRegisterWndClass(CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW), cls);  // registered once
    CWnd events;
    int handled = 0;
    events.OnMessage(WM_USER + 1, [&](WPARAM, LPARAM) {
        ++handled;
        return LRESULT(0);
    });
    ASSERT_TRUE(events.CreateEx(0, cls, "__ZEL__EventWnd", WS_POPUP, 0, 0, 10, 10, ::GetDesktopWindow()));
    // The search goes by class and title, so the window is found although it was created without
    // WS_VISIBLE.
    EXPECT_EQ(::FindWindowA(cls, "__ZEL__EventWnd"), events.m_hWnd);
    EXPECT_FALSE(events.IsWindowVisible());
    events.PostMessage(WM_USER + 1);
    events.PostMessage(WM_USER + 2);  // no handler: default processing
    // Posted messages merely wait in the queue; handled stays 0 until they are pumped here.
    tv::win::testing::PumpWaitingMessages();
    EXPECT_EQ(handled, 1);
}

}  // namespace
