// A property sheet run modally over an owner, without standard buttons, ended by its pages' own
// "&Close", by Esc, by the close box or by a watchdog; the pages hear how it ended.
#include "platform/win32/winui/property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/winui/data_exchange.h"
#include "platform/win32/winui/mini_frame_wnd.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/tests/fixtures/test_dialog_ids.h"

using tv::win::testing::MessageBoxAnswerer;
using tv::win::testing::ModalScript;
using tv::win::testing::ModalSteps;
using tv::win::testing::PostKey;
using tv::win::testing::PostText;

namespace {

// A page like the definition sheets' pages: its edit commits when it loses the focus, its
// "&Close" (the OK id) ends the sheet once its controls are stored.
class ClosingPage : public CPropertyPage {
public:
    // The commit hangs on EN_KILLFOCUS, so the log shows where losing the focus falls between the
    // other events. The handler captures this and writes through log, so the page must stay where
    // it is and the log must outlive it.
    ClosingPage(std::vector<std::string>* log, const char* name) : CPropertyPage(IDD_PAGE_CLOSE), log_(log), name_(name) {
        OnControlNotify(EN_KILLFOCUS, IDC_PAGE_EDIT, [this] {
            text = GetDlgItemText(IDC_PAGE_EDIT);
            Log("commit " + text.str());
        });
    }
    CString text;
    int number = 1;
    // A zero-based position in the radio group: 1 stands for IDC_RADIO_B.
    int radio = 1;
    CString lines;
    bool allowCancel = true;
    bool allowApply = true;

    // IDC_PAGE_EDIT is left out on purpose of the exchange: text is filled by the focus handler
    // alone, so its value shows whether a commit took place.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_NUMBER, number);
        DDX_Radio(dx, IDC_RADIO_A, radio);
        DDX_Text(dx, IDC_TEXT, lines);
    }
    // Logs "close" before the exchange, so a failed UpdateData leaves that entry standing alone.
    // EndDialog asks the pages to apply before it returns, which puts their "apply" entries ahead
    // of "ended", or ahead of "kept" when one of them refuses.
    void OnOK() override {
        Log("close");
        if (!UpdateData(TRUE)) return;
        Log(GetSheet()->EndDialog(IDOK) ? "ended" : "kept");
    }
    BOOL OnApply() override {
        Log("apply");
        return allowApply;
    }
    BOOL OnQueryCancel() override {
        Log("query cancel");
        return allowCancel;
    }
    void OnReset() override { Log("reset"); }

private:
    void Log(const std::string& what) { log_->push_back(name_ + " " + what); }
    std::vector<std::string>* log_;
    std::string name_;
};

// Holds a visible owner and a sheet with two pages, ready for DoModal. The first page added has
// index 0 and is the one in front when the run starts; the second gets a window once a test
// switches to it.
class ModalPropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RECT r = {20, 20, 420, 320};
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, r));
        sheet.AddPage(&first);
        sheet.AddPage(&second);
    }
    HWND Item(CPropertyPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }

    // Declared before the pages because they keep its address: members are destroyed in reverse
    // order, so the log outlives them. In the same way the owner comes before the sheet that is
    // given its address.
    std::vector<std::string> log;
    CMiniFrameWnd owner;
    CPropertySheet sheet{"Modal", &owner};
    ClosingPage first{&log, "first"};
    ClosingPage second{&log, "second"};
};

TEST_F(ModalPropertySheetTest, ThePagesCloseEndsTheRunThroughApplyAndTheOwnerIsDisabledMeanwhile) {
    // Each flag starts at the value the test would reject, so a script that never ran cannot pass
    // unnoticed.
    bool ownerEnabled = true, buttonsHidden = false, ownedByOwner = false;
    // The script has to be in place before DoModal, which does not return until the sheet has
    // ended; its body runs inside that modal run.
    ModalScript script([&] {
        ownerEnabled = owner.IsWindowEnabled();
        ownedByOwner = ::GetWindow(sheet.m_hWnd, GW_OWNER) == owner.m_hWnd;
        buttonsHidden = true;
        for (int id : {IDOK, IDCANCEL, IDHELP}) {
            HWND button = ::GetDlgItem(sheet.m_hWnd, id);
            // A button that does not exist counts as hidden; one that exists and is visible clears
            // the flag.
            if (button && ::IsWindowVisible(button)) buttonsHidden = false;
        }
        // Visiting the second page creates it, and going back puts the first page's button in
        // front for the click.
        sheet.SetActivePage(1);
        sheet.SetActivePage(0);
        ::SendMessageA(Item(first, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(ownedByOwner);
    EXPECT_TRUE(buttonsHidden);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_FALSE(sheet.IsModal());
    // Both pages exist by then, so both apply; no reset.
    // The click takes the focus from the edit, which commits.
    EXPECT_EQ(log, (std::vector<std::string>{"first commit ", "first close", "first apply", "second apply", "first ended"}));
}

TEST_F(ModalPropertySheetTest, AFailedExchangeOrARefusedApplyKeepsTheSheetOpen) {
    // The failed number exchange raises a message box inside the modal run; without an answerer it
    // would wait there for a person.
    MessageBoxAnswerer answerer;
    bool openAfterBadNumber = false, openAfterRefusal = false;
    // Each later step first looks at what the click of the step before it left behind.
    ModalSteps steps({[&] {
                          first.SetDlgItemText(IDC_NUMBER, "letters");
                          ::SendMessageA(Item(first, IDOK), BM_CLICK, 0, 0);
                      },
                      [&] {
                          openAfterBadNumber = ::IsWindowVisible(sheet.m_hWnd) != FALSE;
                          // Now the exchange succeeds, so the page's refusal to apply is the one
                          // thing left that can keep the sheet open.
                          first.SetDlgItemText(IDC_NUMBER, "12");
                          first.allowApply = false;
                          ::SendMessageA(Item(first, IDOK), BM_CLICK, 0, 0);
                      },
                      [&] {
                          openAfterRefusal = ::IsWindowVisible(sheet.m_hWnd) != FALSE;
                          first.allowApply = true;
                          ::SendMessageA(Item(first, IDOK), BM_CLICK, 0, 0);
                      }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_TRUE(openAfterBadNumber);
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "Please enter an integer.");
    EXPECT_EQ(first.number, 12);
    // The focus leaves the edit at the first click, hence a single commit. After it, "close" alone
    // is the failed exchange, "close, apply, kept" the refusal and "close, apply, ended" the
    // success. The second page was never shown and is not asked.
    EXPECT_EQ(log, (std::vector<std::string>{"first commit ", "first close", "first close", "first apply", "first kept", "first close",
                                             "first apply", "first ended"}));
}

TEST_F(ModalPropertySheetTest, EscLetsTheFocusedEditCommitBeforeTheSheetAsksToCancel) {
    bool openAfterRefusal = false, focusBack = false;
    ModalSteps steps({[&] {
                          ::SetFocus(Item(first, IDC_PAGE_EDIT));
                          PostText("typed");
                      },
                      [&] {
                          // Refusing the first Esc shows that the commit comes before the
                          // question: the text is already stored although the sheet stays open.
                          first.allowCancel = false;
                          PostKey(VK_ESCAPE);
                      },
                      [&] {
                          openAfterRefusal = ::IsWindowVisible(sheet.m_hWnd) != FALSE;
                          // The edit must have the focus again after the refusal. That is why the
                          // second Esc makes it commit once more, giving two "commit typed"
                          // entries.
                          focusBack = ::GetFocus() == Item(first, IDC_PAGE_EDIT);
                          first.allowCancel = true;
                          PostKey(VK_ESCAPE);
                      }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_TRUE(focusBack);
    EXPECT_STREQ(first.text, "typed");
    // The second page was never shown: it has no window and hears nothing. Once ended, the edit
    // losing the focus to the closing windows commits nothing more.
    EXPECT_EQ(log, (std::vector<std::string>{"first commit typed", "first query cancel", "first commit typed",
                                             "first query cancel", "first reset"}));
}

TEST_F(ModalPropertySheetTest, TheCloseBoxCancelsAndEveryShownPageIsReset) {
    ModalScript script([&] {
        sheet.SetActivePage(1);
        sheet.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.WatchdogFired());
    // The page in front is the one asked; the reset then reaches both, in page order.
    EXPECT_EQ(log, (std::vector<std::string>{"second query cancel", "first reset", "second reset"}));
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalPropertySheetTest, EnterClicksThePagesDefaultButtonButAMultiLineEditKeepsIt) {
    // The focus starts in the page's edit, so moving it to IDC_TEXT causes the empty first commit
    // in the log. The first Enter becomes a line break between "one" and "two"; the second, in a
    // single-line edit, presses the default button.
    ModalSteps steps({[&] {
                          ::SetFocus(Item(first, IDC_TEXT));
                          PostText("one");
                          PostKey(VK_RETURN);
                      },
                      [&] { PostText("two"); },
                      [&] {
                          ::SetFocus(Item(first, IDC_PAGE_EDIT));
                          PostText("name");
                          PostKey(VK_RETURN);
                      }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(steps.WatchdogFired());
    EXPECT_STREQ(first.lines, "one\r\ntwo");
    // As a click: the edit lets go (and commits) before "&Close" runs.
    EXPECT_EQ(log, (std::vector<std::string>{"first commit ", "first commit name", "first close", "first apply", "first ended"}));
}

TEST_F(ModalPropertySheetTest, AnEndDialogFromOutsideEndsTheRunAndEndDialogOutsideARunDoesNothing) {
    // No run is under way yet, so there is nothing to end and the call reports FALSE.
    EXPECT_FALSE(sheet.EndDialog(IDOK));
    // Ending the window through the Win32 call bypasses the sheet's own EndDialog. The code
    // IDABORT is not passed on: DoModal gives IDCANCEL.
    ModalScript script([&] { ::EndDialog(sheet.m_hWnd, IDABORT); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // The same sheet runs again.
    ModalScript again([&] { sheet.EndDialog(IDCANCEL); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(again.WatchdogFired());
}

TEST_F(ModalPropertySheetTest, RadioGroupExchangesThePositionOfItsCheckedButton) {
    // -2 is neither a button's position nor the -1 that means no button, so a value left unset is
    // noticed.
    int loaded = -2, afterClick = -2, none = -2;
    std::vector<int> checks;
    ModalScript script([&] {
        for (int id : {IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C}) checks.push_back(static_cast<int>(::SendMessageA(Item(first, id), BM_GETCHECK, 0, 0)));
        ::SendMessageA(Item(first, IDC_RADIO_C), BM_CLICK, 0, 0);
        for (int id : {IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C}) checks.push_back(static_cast<int>(::SendMessageA(Item(first, id), BM_GETCHECK, 0, 0)));
        // TRUE copies the controls into the fields and FALSE the fields into the controls. The
        // click on C has to be fetched this way before radio can show it.
        first.UpdateData(TRUE);
        afterClick = first.radio;
        first.radio = 7;  // no such button: all cleared
        first.UpdateData(FALSE);
        first.UpdateData(TRUE);
        none = first.radio;
        loaded = static_cast<int>(::SendMessageA(Item(first, IDC_CHECK), BM_GETCHECK, 0, 0));
        sheet.EndDialog(IDCANCEL);
    });
    first.radio = 1;
    sheet.DoModal();
    // The first three states come from loading radio = 1, which checks B; the last three follow
    // the click on C, position 2 when counting from A as 0.
    EXPECT_EQ(checks, (std::vector<int>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_CHECKED}));
    EXPECT_EQ(afterClick, 2);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(loaded, BST_UNCHECKED);  // the next group is left alone
}

}  // namespace
