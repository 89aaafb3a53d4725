/*
 * Checks the default that shows nothing, the swapping of implementations through nested scopes,
 * and what a recording implementation sees. A ScopedSeam decides what tv::Services() answers until
 * its scope ends; the progress and file report tests call their object directly and install
 * nothing. No holder of boxes is made here, so box calls reach the Show steps.
 */
#include "platform/services/app_services.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/cfile.h"
#include "platform/testing/recording_services.h"

TEST(AppServicesTest, DefaultShowsNothing) {
    AppServices& services = tv::Services();
    // No button has the id 0, the lowest being kIdOk at 1, so the answer cannot be mistaken for a
    // press.
    EXPECT_EQ(services.HostMessageBox("text", tv::mb::kYesNo, "caption"), 0);
    EXPECT_EQ(services.AppMessageBox("text", tv::mb::kOk, "caption"), 0);
    services.ProgressStep();
    services.ProgressStep(5);
    services.ReportFileException(CFileException(CFileException::diskFull, "C:\\a.qvd"));
}

TEST(AppServicesTest, InstallAndRestore) {
    AppServices& before = tv::Services();
    RecordingServices recording;
    {
        tv::ScopedSeam<AppServices> scope(recording);
        EXPECT_EQ(&tv::Services(), &recording);
        RecordingServices inner;
        {
            tv::ScopedSeam<AppServices> nested(inner);
            EXPECT_EQ(&tv::Services(), &inner);
        }
        // The end of the inner scope brings back what it replaced, not the default.
        EXPECT_EQ(&tv::Services(), &recording);
    }
    EXPECT_EQ(&tv::Services(), &before);
    // Holds only as long as no other test leaves an implementation installed.
    EXPECT_EQ(&before, &tv::SeamDefault<AppServices>());
}

TEST(AppServicesTest, RecordingKeepsBoxesAndAnswersFromScript) {
    RecordingServices rec;
    tv::ScopedSeam<AppServices> scope(rec);
    // One answer is queued for two boxes: the first takes kIdNo, the second finds the queue empty
    // and gets kIdYes.
    rec.QueueAnswer(tv::mb::kIdNo);
    rec.defaultAnswer = tv::mb::kIdYes;
    EXPECT_EQ(tv::Services().HostMessageBox("Delete?", tv::mb::kYesNo | tv::mb::kIconQuestion, "Tallyvorence"),
              tv::mb::kIdNo);
    EXPECT_EQ(tv::Services().AppMessageBox("Again?", tv::mb::kYesNo, nullptr), tv::mb::kIdYes);
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_TRUE(rec.boxes[0].host);
    EXPECT_EQ(rec.boxes[0].text, "Delete?");
    EXPECT_EQ(rec.boxes[0].flags, tv::mb::kYesNo | tv::mb::kIconQuestion);
    EXPECT_EQ(rec.boxes[0].caption, "Tallyvorence");
    EXPECT_FALSE(rec.boxes[1].host);
    // The null caption is recorded as an empty string.
    EXPECT_EQ(rec.boxes[1].caption, "");
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"HostMessageBox", "AppMessageBox"}));
}

TEST(AppServicesTest, ProgressStepNeverThrowsAndRecordsCounts) {
    RecordingServices rec;
    rec.progressThrows = true;
    EXPECT_NO_THROW(rec.ProgressStep(3));
    EXPECT_NO_THROW(rec.ProgressStep());
    // The count is recorded before the throw, so both steps are here though both failed.
    ASSERT_EQ(rec.progressSteps.size(), 2u);
    EXPECT_EQ(rec.progressSteps[0], std::optional<std::int32_t>(3));
    EXPECT_EQ(rec.progressSteps[1], std::nullopt);
}

TEST(AppServicesTest, FileExceptionReportNamesCauseAndFile) {
    RecordingServices rec;
    rec.ReportFileException(CFileException(CFileException::fileNotFound, "C:\\Charts\\Flow.qvd"));
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_FALSE(rec.boxes[0].host);
    EXPECT_EQ(rec.boxes[0].text, "File I/O ERROR: The file could not be located\nFile name: 'C:\\Charts\\Flow.qvd'");
    EXPECT_EQ(rec.boxes[0].flags, tv::mb::kOk);
    // The name comes from the recording override, the box text above from the base class it calls.
    EXPECT_EQ(rec.fileExceptionNames, std::vector<std::string>{"C:\\Charts\\Flow.qvd"});
}
