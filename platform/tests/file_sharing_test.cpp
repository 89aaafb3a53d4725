// Sharing modes as Windows enforces them between handles, mirrored by the POSIX body.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/safe_file_writer.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/thrown_cause.h"

namespace {

// Each test starts with a fresh chart.qvd that no handle holds.
class FileSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("chart.qvd", "contents");
        path = dir.Path("chart.qvd");
    }
    // Opens the file once more while the caller holds it and answers the cause, which stays none
    // on success. The second handle closes on return, so it cannot disturb the next case.
    int SecondOpen(std::uint32_t flags) {
        CFile second;
        CFileException error;
        second.Open(path.c_str(), flags, &error);
        return error.m_cause;
    }
    TempFolder dir;
    std::string path;
};

}  // namespace

TEST_F(FileSharingTest, SecondOpenFollowsTheSharingOfTheFirst) {
    using F = CFile;
    // Both directions must agree: the first handle's sharing has to allow the second's access, and
    // the second's sharing has to allow the access the first already has. Two readers that deny
    // writing get along; a writer after such a reader does not.
    struct Case {
        std::uint32_t first, second;
        int cause;
    } cases[] = {
        {F::modeRead | F::shareExclusive, F::modeRead | F::shareDenyNone, CFileException::sharingViolation},
        {F::modeWrite | F::shareExclusive, F::modeRead | F::shareDenyNone, CFileException::sharingViolation},
        {F::modeRead | F::shareDenyWrite, F::modeRead | F::shareDenyWrite, CFileException::none},
        {F::modeRead | F::shareDenyWrite, F::modeReadWrite | F::shareDenyNone, CFileException::sharingViolation},
        // The second may not deny what the first already does.
        {F::modeReadWrite | F::shareDenyNone, F::modeRead | F::shareDenyWrite, CFileException::sharingViolation},
        {F::modeReadWrite | F::shareDenyNone, F::modeRead | F::shareDenyNone, CFileException::none},
        {F::modeRead | F::shareDenyNone, F::modeCreate | F::modeWrite | F::shareExclusive, CFileException::sharingViolation},
    };
    for (const auto& c : cases) {
        // Closed at the end of each pass, so every case starts with the file free.
        CFile first(path.c_str(), c.first);
        EXPECT_EQ(SecondOpen(c.second), c.cause) << std::hex << c.first << " then " << c.second;
    }
    // Refused creates truncate nothing, and closing the first frees the file.
    EXPECT_EQ(dir.Read("chart.qvd"), "contents");
    // An exclusive open succeeds only when no other handle is left.
    EXPECT_EQ(SecondOpen(CFile::modeReadWrite | CFile::shareExclusive), CFileException::none);
}

TEST_F(FileSharingTest, HeldFileIsNeitherRemovedNorRenamed) {
    {
        CFile held(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
        // shareDenyNone shares reading and writing but not deletion, so even this holder blocks
        // both removing and renaming.
        EXPECT_EQ(ThrownCause([&] { CFile::Remove(path.c_str()); }), CFileException::sharingViolation);
        EXPECT_EQ(ThrownCause([&] { CFile::Rename(path.c_str(), dir.Path("moved.qvd").c_str()); }),
                  CFileException::sharingViolation);
    }
    EXPECT_EQ(dir.List(), "chart.qvd");
    // With held closed the same removal goes through; -1 means nothing was thrown.
    EXPECT_EQ(ThrownCause([&] { CFile::Remove(path.c_str()); }), -1);
}

TEST_F(FileSharingTest, HeldTargetIsNotReplaced) {
    CFile held(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    tv::SafeFileWriter w(path.c_str());
    // Does not throw although the target is held: the conflict comes up only at Commit, when the
    // target would be replaced.
    w.Write("new", 3);
    EXPECT_EQ(ThrownCause([&] { w.Commit(); }), CFileException::accessDenied);
    held.Close();
    EXPECT_EQ(dir.Read("chart.qvd"), "contents");
    // The writer is still in scope here, so the failed Commit itself has left nothing beside the
    // target.
    EXPECT_EQ(dir.List(), "chart.qvd");
}

TEST_F(FileSharingTest, CopyFollowsTheSharingOfHeldFiles) {
    using F = CFile;
    dir.Write("target.qv_", "old");
    const std::string target = dir.Path("target.qv_");
    // A source can be copied while its holder shares reading, even one that has it open for
    // writing, so the copy may not deny writing to the source. A target needs a holder that shares
    // writing: shareDenyNone lets the copy through, shareDenyWrite does not.
    struct Case {
        bool holdSource;
        std::uint32_t flags;
        int cause;
    } cases[] = {
        {true, F::modeRead | F::shareExclusive, CFileException::sharingViolation},
        {true, F::modeRead | F::shareDenyWrite, CFileException::none},
        {true, F::modeReadWrite | F::shareDenyNone, CFileException::none},
        {false, F::modeRead | F::shareDenyNone, CFileException::none},
        {false, F::modeRead | F::shareDenyWrite, CFileException::sharingViolation},
    };
    for (const auto& c : cases) {
        CFile held(c.holdSource ? path.c_str() : target.c_str(), c.flags);
        CFileException error;
        tv::CopyFile(path.c_str(), target.c_str(), false, &error);
        EXPECT_EQ(error.m_cause, c.cause) << c.holdSource << " " << std::hex << c.flags;
    }
}
