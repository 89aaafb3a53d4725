/*
 * Lets a MessageBoxAnswerer press a button and record what a box showed, then compares that record
 * with the call that raised the box. The first test looks at the caption before and after a
 * CWinApp exists. The second adds a HeldBoxes while the answerer is waiting, so an empty record
 * shows that no box came up.
 */
#include "platform/win32/winui/message_box.h"

#include <gtest/gtest.h>

#include "platform/services/held_boxes.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/tests/fixtures/test_dialog_ids.h"
#include "platform/win32/winui/win_app.h"
#include "platform/win32/winui/wnd.h"

using tv::win::testing::MessageBoxAnswerer;

namespace {

TEST(MessageBoxTest, TextFromTheStringTableWithTheApplicationsNameAsCaption) {
    EXPECT_STREQ(AfxLoadString(IDS_PROBE), "Probe text from the table");
    EXPECT_STREQ(AfxLoadString(9999), "");
    {
        MessageBoxAnswerer answerer(IDYES);
        EXPECT_EQ(AfxMessageBox(IDS_PROBE, MB_YESNO), IDYES);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_EQ(answerer.Seen()[0].caption, "Tallyvorence");
        EXPECT_EQ(answerer.Seen()[0].text, "Probe text from the table");
    }
    CWinApp app("Named App");
    MessageBoxAnswerer answerer;
    EXPECT_EQ(AfxMessageBox("plain"), IDOK);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].caption, "Named App");
}

// While boxes are held nothing is shown, by AfxMessageBox or a window's own box: each is kept and
// answered as a program nobody sees answers.
TEST(MessageBoxTest, WhileBoxesAreHeldNoneIsShown) {
    MessageBoxAnswerer answerer(IDYES);
    tv::HeldBoxes held;
    // The answer is IDNO although the answerer would have pressed IDYES, so it comes from the
    // holder.
    EXPECT_EQ(AfxMessageBox("Overwrite?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(IDS_PROBE, MB_OK), IDOK);
    CWnd none;
    EXPECT_EQ(none.MessageBox("Disk full.", "Tallyvorence", MB_OK | MB_ICONSTOP), IDOK);
    EXPECT_TRUE(answerer.Seen().empty());
    // The question leaves no trace here; the two MB_OK boxes do, joined by a newline in the order
    // they were raised.
    EXPECT_EQ(held.FailureText(), "Probe text from the table\nDisk full.");
}

}  // namespace
