/*
 * Drives modeless property sheets and mini frames through real windows and checks what their pages
 * are told, and in which order. Both pages write to one shared log, which a test clears before a
 * step so that the comparison covers that step alone. A page's allowLeave flag decides whether a
 * tab change may go ahead. The last test looks at how a frame answers its close box.
 */
#include "platform/win32/winui/property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/winui/data_exchange.h"
#include "platform/win32/winui/mini_frame_wnd.h"
#include "platform/win32/winui/tests/fixtures/test_dialog_ids.h"

namespace {

class TracingPage : public CPropertyPage {
public:
    TracingPage(UINT id, std::vector<std::string>* log, const char* name) : CPropertyPage(id), log_(log), name_(name) {}
    CString value;
    bool allowLeave = true;
    BOOL OnInitDialog() override {
        log_->push_back(name_ + " init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        log_->push_back(name_ + " active");
        return CPropertyPage::OnSetActive();
    }
    // With allowLeave false the && stops before the base call, so the controls are not copied into
    // value either.
    BOOL OnKillActive() override {
        log_->push_back(name_ + " leave");
        return allowLeave && CPropertyPage::OnKillActive();
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_PAGE_EDIT, value); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

class PropertySheetTest : public ::testing::Test {
protected:
    // Declared ahead of the pages that are given its address, so it exists before them and
    // outlives them.
    std::vector<std::string> log;
    TracingPage one{IDD_PAGE_ONE, &log, "one"};
    TracingPage two{IDD_PAGE_TWO, &log, "two"};
};

TEST_F(PropertySheetTest, ModelessChildSheetInAMiniFrameHidesTheStandardButtons) {
    CMiniFrameWnd frame;
    RECT r = {50, 50, 450, 350};
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, r));
    EXPECT_TRUE(frame.GetExStyle() & WS_EX_TOOLWINDOW);
    CPropertySheet sheet;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    // Set before Create, because the page loads its fields while it is being initialised.
    one.value = "first";
    ASSERT_TRUE(sheet.Create(&frame, WS_CHILD | WS_VISIBLE | WS_SYSMENU, 0));
    EXPECT_EQ(::GetParent(sheet.m_hWnd), frame.m_hWnd);
    EXPECT_TRUE(sheet.GetStyle() & WS_CHILD);
    for (int id : {IDOK, IDCANCEL, IDHELP}) {
        HWND button = ::GetDlgItem(sheet.m_hWnd, id);
        // The sheet may lack a button altogether; one that does exist must not be visible.
        if (button) {
            EXPECT_FALSE(::IsWindowVisible(button)) << id;
        }
    }
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The second page is absent from the log: a page is initialised when it is first activated,
    // not when the sheet is created.
    EXPECT_EQ(log, (std::vector<std::string>{"one init", "one active"}));
    EXPECT_STREQ(one.GetDlgItemText(IDC_PAGE_EDIT), "first");
    ASSERT_NE(sheet.GetTabControl(), nullptr);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 2);
}

TEST_F(PropertySheetTest, ChangingTabsAsksTheOldPageAndActivatesTheNew) {
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    ASSERT_TRUE(sheet.Create());
    one.SetDlgItemText(IDC_PAGE_EDIT, "typed");
    log.clear();
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActivePage(), &two);
    EXPECT_STREQ(one.value, "typed");  // the base leave copies the controls
    EXPECT_EQ(log, (std::vector<std::string>{"one leave", "two init", "two active"}));

    // A refusal stops the change after the question, so "two leave" stands alone and the first
    // page hears nothing of the attempt.
    two.allowLeave = false;
    log.clear();
    sheet.SetActivePage(&one);
    EXPECT_EQ(sheet.GetActivePage(), &two);
    EXPECT_EQ(log, (std::vector<std::string>{"two leave"}));

    two.allowLeave = true;
    one.value = "reloaded";
    sheet.SetActivePage(0);
    EXPECT_STREQ(one.GetDlgItemText(IDC_PAGE_EDIT), "reloaded");  // later activations load the fields
}

TEST_F(PropertySheetTest, PagesAddedAndRemovedAfterCreation) {
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&one);
    ASSERT_TRUE(sheet.Create());
    sheet.AddPage(&two);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 2);
    // Removing the page in front must take its tab along and move the second page down to index 0.
    sheet.RemovePage(&one);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0), &two);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 1);

    // Destroying the sheet lets go of every window it and its pages were bound to.
    HWND tab = sheet.GetTabControl()->m_hWnd;
    // Read before the sheet is destroyed, because two.m_hWnd is null afterwards and the lookups
    // below need the old handles.
    HWND page = two.m_hWnd;
    ASSERT_TRUE(sheet.DestroyWindow());
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(tab), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(page), nullptr);
    EXPECT_EQ(two.m_hWnd, nullptr);
}

TEST(MiniFrameWndTest, CloseBoxRunsOnClose) {
    struct HidingFrame : CMiniFrameWnd {
        // Replaces the base reaction, so the window must still exist after closing and merely be
        // hidden. The plain frame below keeps the base reaction, which destroys the window.
        void OnClose() override { ShowWindow(SW_HIDE); }
    } frame;
    RECT r = {10, 10, 200, 100};
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, r));
    // Sent as a click on the close box would send it; default processing turns SC_CLOSE into
    // WM_CLOSE, which leads to OnClose.
    frame.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(frame.IsWindow());
    EXPECT_FALSE(frame.IsWindowVisible());
    CMiniFrameWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "Plain", WS_POPUP | WS_CAPTION | WS_SYSMENU, r));
    plain.SendMessage(WM_CLOSE);
    EXPECT_EQ(plain.m_hWnd, nullptr);
}

}  // namespace
