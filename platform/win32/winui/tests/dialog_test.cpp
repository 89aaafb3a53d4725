/*
 * Takes dialogs through their modal and modeless lives and checks return codes, saved fields and
 * what is left of the window. DoModal blocks, so each modal test that opens a dialog sets up a
 * ModalScript first; its timer acts from inside the loop, and the results are read after DoModal
 * returns. The last two tests cover an exception thrown during initialisation and an object that
 * deletes itself while its own button click is being handled.
 */
#include "platform/win32/winui/dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/winui/callback_guard.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/tests/probe_dialog.h"
#include "platform/win32/winui/testing/callback_errors.h"

using tv::win::testing::MessageBoxAnswerer;
using tv::win::testing::ModalScript;

namespace {

TEST(DialogTest, ModalOkSavesTheControlsAndReturnsIdok) {
    ProbeDialog dlg;
    // Declared after dlg, so it is destroyed first and its timers cannot outlive the dialog it
    // refers to.
    ModalScript script([&] {
        dlg.SetDlgItemText(IDC_TEXT, "from the user");
        dlg.SetDlgItemText(IDC_NUMBER, "12");
        ::SendMessageA(::GetDlgItem(dlg.m_hWnd, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(script.Ran());
    // The watchdog ends dialogs with IDABORT; this confirms that the click closed the dialog in
    // time.
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_STREQ(dlg.text, "from the user");
    EXPECT_EQ(dlg.number, 12);
    // The object outlives its window: the handle is cleared while the fields keep what was saved.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(DialogTest, ModalCancelAndEscapeLeaveTheFields) {
    for (bool escape : {false, true}) {
        ProbeDialog dlg;
        ModalScript script([&] {
            dlg.SetDlgItemText(IDC_TEXT, "discarded");
            if (escape) {
                // This is the command the dialog manager sends for Escape, delivered without a key
                // press.
                dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            } else {
                ::SendMessageA(::GetDlgItem(dlg.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
            }
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_STREQ(dlg.text, "start");
    }
}

TEST(DialogTest, OkWithABadNumberKeepsTheDialogOpen) {
    ProbeDialog dlg;
    bool stillOpen = false;
    // The box opens inside the script's SendMessage, which returns only once the answerer's own
    // timer has closed it.
    MessageBoxAnswerer answerer;
    ModalScript script([&] {
        dlg.SetDlgItemText(IDC_NUMBER, "seven");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Has to be read inside the script, as the window is gone after DoModal. OK left the
        // dialog running, so the script then ends it itself.
        stillOpen = ::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd);
        ::EndDialog(dlg.m_hWnd, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "Please enter an integer.");
}

TEST(DialogTest, MissingTemplateFails) {
    CDialog modal(4321);
    EXPECT_EQ(modal.DoModal(), -1);
    CDialog modeless(4321);
    EXPECT_FALSE(modeless.Create(4321));
}

TEST(DialogTest, ModelessDialogIsDestroyedWithItsObject) {
    // Kept outside the block so the window can still be asked about once dlg is gone.
    HWND hwnd = nullptr;
    {
        ProbeDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_PROBE));
        hwnd = dlg.m_hWnd;
        EXPECT_TRUE(dlg.initialised);
        dlg.OnOK();  // a modeless dialog is only hidden
        EXPECT_TRUE(::IsWindow(hwnd));
        EXPECT_FALSE(::IsWindowVisible(hwnd));
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

}  // namespace

namespace {

TEST(DialogTest, AnExceptionDuringInitialisationIsReportedAndTheDialogStillRuns) {
    struct Throwing : ProbeDialog {
        BOOL OnInitDialog() override {
            // The base runs first, so the controls are already filled when the exception leaves
            // this override.
            ProbeDialog::OnInitDialog();
            throw std::runtime_error("init failed");
        }
    } dlg;
    std::vector<std::string> reports;
    tv::win::testing::CallbackErrorsTo reporter([&](const char*, const char* what) { reports.push_back(what); });
    ModalScript script([&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
    // IDCANCEL comes from the script's command, which shows that the loop kept handling messages
    // after the exception.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_EQ(reports, std::vector<std::string>{"init failed"});
}

}  // namespace

namespace {

TEST(DialogTest, ModelessDialogMayDeleteItselfWhenItsOwnButtonDestroysIt) {
    struct SelfDeleting : ProbeDialog {
        // Points outside the object, because a member could not be read after the deletion.
        bool* deleted;
        explicit SelfDeleting(bool* d) : deleted(d) {
            // DestroyWindow leads to PostNcDestroy before it returns, so the code that called this
            // handler gets control back when the object no longer exists.
            OnControlNotify(BN_CLICKED, IDC_THROW, [this] { DestroyWindow(); });
        }
        void PostNcDestroy() override {
            *deleted = true;
            delete this;
        }
    };
    bool deleted = false;
    // Must come from new and is not deleted here, since PostNcDestroy does that. After the click
    // only the copied hwnd may be used.
    auto* dlg = new SelfDeleting(&deleted);
    ASSERT_TRUE(dlg->Create(IDD_PROBE));
    HWND hwnd = dlg->m_hWnd;
    ::SendMessageA(::GetDlgItem(hwnd, IDC_THROW), BM_CLICK, 0, 0);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hwnd));
    // The handle must no longer lead to the deleted object.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

}  // namespace
