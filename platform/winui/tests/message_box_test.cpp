/*
 * Checks string-table lookup and message boxes by having an answerer respond to each box, then
 * reading back the caption and text it recorded. The caption is compared before and after the test
 * makes a named CWinApp.
 */
#include "platform/winui/message_box.h"

#include <gtest/gtest.h>

#include "platform/winui/testing/modal_driver.h"
#include "platform/winui/tests/fixtures/test_dialog_ids.h"
#include "platform/winui/win_app.h"

using tv::win::testing::MessageBoxAnswerer;

namespace {

TEST(MessageBoxTest, TextFromTheStringTableWithTheApplicationsNameAsCaption) {
    EXPECT_STREQ(AfxLoadString(IDS_PROBE), "Probe text from the table");
    EXPECT_STREQ(AfxLoadString(9999), "");
    {
        MessageBoxAnswerer answerer(IDYES);
        EXPECT_EQ(AfxMessageBox(IDS_PROBE, MB_YESNO), IDYES);
        // Stops the test here on a wrong count, because the next lines index element 0.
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

}  // namespace
