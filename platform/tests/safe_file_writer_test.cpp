#include "platform/safe_file_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/thrown_cause.h"

namespace {

class SafeFileWriterTest : public ::testing::Test {
protected:
    TempFolder dir;
};

}  // namespace

TEST_F(SafeFileWriterTest, CommitReplacesTargetAndLeavesNoTemporary) {
    dir.Write("chart.qvd", "old");
    const std::string target = dir.Path("chart.qvd");
    tv::SafeFileWriter w(target.c_str());
    w.Write("new contents", 12);
    // Until the commit the target keeps its old contents.
    EXPECT_EQ(dir.Read("chart.qvd"), "old");
    EXPECT_EQ(w.GetFilePath(), target.c_str());
    w.Commit();
    EXPECT_EQ(dir.Read("chart.qvd"), "new contents");
    EXPECT_EQ(dir.List(), "chart.qvd");
}

TEST_F(SafeFileWriterTest, CreatesMissingTarget) {
    tv::SafeFileWriter w;
    ASSERT_TRUE(w.Open(dir.Path("fresh.qvd").c_str()));
    w.Write("abc", 3);
    w.Seek(0, CFile::begin);
    w.Write("X", 1);
    w.Commit();
    EXPECT_EQ(dir.Read("fresh.qvd"), "Xbc");
    EXPECT_EQ(dir.List(), "fresh.qvd");
}

// The room set aside for an expected length is a hint: the file holds what was written, whether
// that is the expected length, less (a shorter save) or more, and an abandoned one leaves the old file.
TEST_F(SafeFileWriterTest, ExpectedLengthKeepsTheBytesWritten) {
    const std::string big(300000, 'b');
    struct Case {
        std::int64_t expected;
        std::size_t written;
    } cases[] = {{300000, 300000}, {300000, 12}, {12, 300000}, {1 << 24, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        dir.Write("chart.qvd", "old");
        tv::SafeFileWriter w(dir.Path("chart.qvd").c_str(), c.expected);
        w.Write(big.data(), static_cast<std::uint32_t>(c.written));
        EXPECT_EQ(w.GetLength(), static_cast<std::int64_t>(c.written));
        w.Commit();
        EXPECT_EQ(dir.Read("chart.qvd"), big.substr(0, c.written));
        EXPECT_EQ(dir.List(), "chart.qvd");
    }
    dir.Write("chart.qvd", "old");
    {
        tv::SafeFileWriter w(dir.Path("chart.qvd").c_str(), 1 << 20);
        w.Write(big.data(), 100);
    }
    EXPECT_EQ(dir.Read("chart.qvd"), "old");
    EXPECT_EQ(dir.List(), "chart.qvd");
}

TEST_F(SafeFileWriterTest, AbandonAndDestructionKeepOldTarget) {
    dir.Write("chart.qvd", "old");
    {
        tv::SafeFileWriter w(dir.Path("chart.qvd").c_str());
        w.Write("half", 4);
        // A failure while writing: the writer goes out of scope without Commit.
    }
    EXPECT_EQ(dir.List(), "chart.qvd");
    EXPECT_EQ(dir.Read("chart.qvd"), "old");
    tv::SafeFileWriter w(dir.Path("chart.qvd").c_str());
    w.Write("half", 4);
    w.Abandon();
    EXPECT_FALSE(w.IsOpen());
    EXPECT_EQ(dir.List(), "chart.qvd");
    EXPECT_EQ(ThrownCause([&] { w.Commit(); }), CFileException::invalidFile);
    EXPECT_EQ(dir.Read("chart.qvd"), "old");
}

TEST_F(SafeFileWriterTest, FailedCommitKeepsOldTargetAndNamesIt) {
    // A folder in the target's place cannot be replaced.
    dir.MakeFolder("chart.qvd");
    const std::string target = dir.Path("chart.qvd");
    tv::SafeFileWriter w(target.c_str());
    w.Write("data", 4);
    std::string reported;
    EXPECT_EQ(ThrownCause([&] { w.Commit(); }, &reported), CFileException::accessDenied);
    EXPECT_EQ(reported, target);
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(w.GetTempPath().IsEmpty());
    EXPECT_EQ(dir.List(), "chart.qvd");
    CFileStatus st;
    ASSERT_TRUE(tv::GetFileStatus(target.c_str(), st));
    EXPECT_NE(st.m_attribute & CFileStatus::directory, 0u);
}

TEST_F(SafeFileWriterTest, OpenFailureNamesTarget) {
    const std::string target = dir.Path("no-folder\\chart.qvd");
    tv::SafeFileWriter w;
    CFileException error;
    EXPECT_FALSE(w.Open(target.c_str(), CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::badPath);
    EXPECT_EQ(error.m_strFileName, target.c_str());
    std::string name;
    EXPECT_EQ(ThrownCause([&] { tv::SafeFileWriter thrown(target.c_str()); }, &name), CFileException::badPath);
    EXPECT_EQ(name, target);
}

// A caller may close the temporary and fill it by name (a copy made by another writer); the
// commit then opens it again to flush it, without truncating it.
TEST_F(SafeFileWriterTest, CommitsTemporaryClosedAndWrittenByName) {
    dir.Write("book.xls", "old");
    const std::string target = dir.Path("book.xls");
    tv::SafeFileWriter w(target.c_str());
    w.Close();
    {
        CFile copy(w.GetTempPath(), CFile::modeWrite | CFile::typeBinary);
        copy.Write("copied in", 9);
        copy.Close();
    }
    w.Commit();
    EXPECT_EQ(dir.Read("book.xls"), "copied in");
    EXPECT_EQ(dir.List(), "book.xls");
    EXPECT_TRUE(w.GetTempPath().IsEmpty());
}

TEST_F(SafeFileWriterTest, ClosedTemporaryGoneFailsCommitNamingTarget) {
    dir.Write("book.xls", "old");
    const std::string target = dir.Path("book.xls");
    tv::SafeFileWriter w(target.c_str());
    w.Close();
    CFile::Remove(w.GetTempPath());
    std::string reported;
    EXPECT_EQ(ThrownCause([&] { w.Commit(); }, &reported), CFileException::fileNotFound);
    EXPECT_EQ(reported, target);
    EXPECT_EQ(dir.Read("book.xls"), "old");
    EXPECT_EQ(dir.List(), "book.xls");
}
