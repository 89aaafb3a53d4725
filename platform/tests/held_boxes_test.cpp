/*
 * Checks what happens to message boxes while a HeldBoxes is in scope: each is answered without
 * being shown and kept for later reading. The answer and the decision whether a box reports a
 * failure both come from its flags alone. Holders nest, the innermost one collects, and once the
 * last is gone the boxes reach the installed services again.
 */
#include "platform/services/held_boxes.h"

#include <gtest/gtest.h>

#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "platform/testing/recording_services.h"

namespace {

// Combined with kYesNo below to show that the default button does not sway the answer.
constexpr std::uint32_t kDefaultSecond = 0x100;  // MB_DEFBUTTON2

TEST(HeldBoxesTest, AHiddenProgramDeclinesEveryQuestionAndAcknowledgesTheRest) {
    struct Case {
        std::uint32_t flags;
        int answer;
        bool failure;
    };
    // The answer is the one that commits to least: Cancel where there is one, otherwise No or
    // Abort, and OK when it is the only button. Only an OK box without the information icon is a
    // failure; kOkCancel with the stop icon is still a question.
    const Case cases[] = {
        {tv::mb::kOk, tv::mb::kIdOk, true},
        {tv::mb::kOk | tv::mb::kIconStop, tv::mb::kIdOk, true},
        {tv::mb::kOk | tv::mb::kIconExclamation, tv::mb::kIdOk, true},
        {tv::mb::kOk | tv::mb::kIconInformation, tv::mb::kIdOk, false},
        {tv::mb::kYesNo | tv::mb::kIconQuestion, tv::mb::kIdNo, false},
        {tv::mb::kYesNo | kDefaultSecond, tv::mb::kIdNo, false},
        {tv::mb::kYesNoCancel, tv::mb::kIdCancel, false},
        {tv::mb::kOkCancel | tv::mb::kIconStop, tv::mb::kIdCancel, false},
        {tv::mb::kRetryCancel, tv::mb::kIdCancel, false},
        {tv::mb::kAbortRetryIgnore, tv::mb::kIdAbort, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tv::UnseenAnswer(c.flags), c.answer) << std::hex << c.flags;
        EXPECT_EQ(tv::ReportsFailure(c.flags), c.failure) << std::hex << c.flags;
    }
}

TEST(HeldBoxesTest, WhileHeldNoRouteShowsABoxAndEachFailureTextIsKeptOnce) {
    RecordingServices recording;
    tv::ScopedSeam<AppServices> installed(recording);
    {
        tv::HeldBoxes held;
        EXPECT_EQ(tv::Services().AppMessageBox("Disk full.", tv::mb::kOk, nullptr), tv::mb::kIdOk);
        EXPECT_EQ(tv::Services().HostMessageBox("Try again?", tv::mb::kYesNo, "Tallyvorence"), tv::mb::kIdNo);
        tv::Services().ReportFileException(CFileException(CFileException::diskFull, "C:\\a.qvd"));
        tv::Services().AppMessageBox("Done.", tv::mb::kOk | tv::mb::kIconInformation, nullptr);
        tv::Services().HostMessageBox("Disk full.", tv::mb::kOk | tv::mb::kIconStop, nullptr);
        EXPECT_EQ(held.Boxes().size(), 5u);
        // Five boxes were held but only two lines remain. "Disk full." came by two routes and is
        // kept once, while the question and the information box are left out.
        EXPECT_EQ(held.FailureText(), "Disk full.\n" + tv::FileExceptionText(CFileException(CFileException::diskFull, "C:\\a.qvd")));
        {
            // A call inside the call holds its own boxes.
            tv::HeldBoxes inner;
            tv::Services().AppMessageBox("Inner.", tv::mb::kOk, nullptr);
            EXPECT_EQ(inner.FailureText(), "Inner.");
        }
        // "Inner." went to the inner holder only, so the outer count is still 5.
        EXPECT_EQ(held.Boxes().size(), 5u);
        EXPECT_EQ(tv::HeldBoxes::Current(), &held);
    }
    EXPECT_EQ(tv::HeldBoxes::Current(), nullptr);
    // None of the held boxes got through to the services underneath.
    EXPECT_TRUE(recording.boxes.empty());
    tv::Services().AppMessageBox("Shown.", tv::mb::kOk, nullptr);
    ASSERT_EQ(recording.boxes.size(), 1u);
    EXPECT_EQ(recording.boxes[0].text, "Shown.");
}

}  // namespace
