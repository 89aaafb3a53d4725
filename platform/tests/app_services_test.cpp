#include "platform/app_services.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/cfile.h"
#include "platform/testing/recording_services.h"

TEST(AppServicesTest, DefaultShowsNothingAndHasNoChart) {
    AppServices& services = tv::Services();
    EXPECT_EQ(services.GetActiveChart(), nullptr);
    EXPECT_EQ(services.HostMessageBox("text", tv::mb::kYesNo, "caption"), 0);
    EXPECT_EQ(services.AppMessageBox("text", tv::mb::kOk, "caption"), 0);
    EXPECT_EQ(services.GetEventWindowHandle(), 0u);
    EXPECT_EQ(services.GetHostMainWindowHandle(), 0u);
    EXPECT_TRUE(services.GetDefaultGlibPath().IsEmpty());
    services.ProgressStep();
    services.ProgressStep(5);
    services.ReportFileException(CFileException(CFileException::diskFull, "C:\\a.qvd"));
}

TEST(AppServicesTest, InstallAndRestore) {
    AppServices& before = tv::Services();
    RecordingServices recording;
    {
        ScopedServices scope(recording);
        EXPECT_EQ(&tv::Services(), &recording);
        RecordingServices inner;
        {
            ScopedServices nested(inner);
            EXPECT_EQ(&tv::Services(), &inner);
        }
        EXPECT_EQ(&tv::Services(), &recording);
    }
    EXPECT_EQ(&tv::Services(), &before);
    tv::InstallServices(&recording);
    EXPECT_EQ(&tv::Services(), &recording);
    tv::InstallServices(nullptr);
    EXPECT_EQ(&tv::Services(), &before);
}

TEST(AppServicesTest, RecordingKeepsBoxesAndAnswersFromScript) {
    RecordingServices rec;
    ScopedServices scope(rec);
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
    EXPECT_EQ(rec.boxes[1].caption, "");
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"HostMessageBox", "AppMessageBox"}));
}

TEST(AppServicesTest, ProgressStepNeverThrowsAndRecordsCounts) {
    RecordingServices rec;
    rec.progressThrows = true;
    EXPECT_NO_THROW(rec.ProgressStep(3));
    EXPECT_NO_THROW(rec.ProgressStep());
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
    EXPECT_EQ(rec.fileExceptionNames, std::vector<std::string>{"C:\\Charts\\Flow.qvd"});
}

TEST(AppServicesTest, CauseTextsByCode) {
    const char* const expected[] = {
        "No error occurred",
        "An unspecified error occurred",
        "The file could not be located",
        "All or part of the path is invalid",
        "The permitted number of open files was exceeded",
        "The file could not be accessed",
        "There was an attempt to use an invalid file handle",
        "The current working directory cannot be removed",
        "There are no more directory entries",
        "There was an error trying to set the file pointer",
        "There was a hardware error",
        "SHARE.EXE was not loaded, or a shared region was locked",
        "There was an attempt to lock a region that was already locked",
        "The disk is full",
        "The end of file was reached",
    };
    for (int code = 0; code <= 14; ++code) EXPECT_STREQ(CFileException::CauseText(code), expected[code]) << code;
    EXPECT_EQ(CFileException::endOfFile, 14);
    EXPECT_EQ(CFileException::sharingViolation, 11);
    for (int code : {-1, 15, 1000}) EXPECT_STREQ(CFileException::CauseText(code), "Unknown Error") << code;
}
