/*
 * Exercises tv::CopyFile on files in a temporary folder. A successful copy replaces the target and
 * carries over both the bytes and the modification time. A failed one gives its cause and the file
 * at fault through an optional CFileException, and leaves the files in the folder as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/testing/temp_folder.h"

namespace {

class CopyFileTest : public ::testing::Test {
protected:
    TempFolder dir;
};

}  // namespace

TEST_F(CopyFileTest, CopiesContentsAndChangeTime) {
    std::string big;
    // Since 7 is odd, the low byte of i * 7 runs through all 256 values, NUL and line ends among
    // them; i = 37 gives 259, stored as 3.
    for (int i = 0; i < 200000; ++i) big += static_cast<char>(i * 7);
    dir.Write("chart.flo", big);
    CFileStatus before;
    ASSERT_TRUE(tv::GetFileStatus(dir.Path("chart.flo").c_str(), before));
    // The target exists already and failIfExists is false, so the old text must be replaced
    // entirely.
    dir.Write("zBk0001.fl_", "stale");
    CFileException error;
    ASSERT_TRUE(tv::CopyFile(dir.Path("chart.flo").c_str(), dir.Path("zBk0001.fl_").c_str(), false, &error));
    EXPECT_EQ(error.m_cause, CFileException::none);
    EXPECT_EQ(dir.Read("zBk0001.fl_"), big);
    CFileStatus after;
    ASSERT_TRUE(tv::GetFileStatus(dir.Path("zBk0001.fl_").c_str(), after));
    EXPECT_EQ(after.m_mtime, before.m_mtime);
}

TEST_F(CopyFileTest, FailuresNameTheFileAndLeaveNoPartialCopy) {
    dir.Write("a.qvd", "A");
    dir.Write("b.qvd", "B");
    dir.Write("locked.qvd", "L");
    dir.SetReadOnly("locked.qvd");
    struct Case {
        std::string from, to;
        bool failIfExists;
        int cause;
        std::string named;
    };
    // The file named is the one at fault: the source when it is missing, otherwise the target.
    std::vector<Case> cases = {
        {dir.Path("missing.qvd"), dir.Path("c.qvd"), false, CFileException::fileNotFound, dir.Path("missing.qvd")},
        {dir.Path("a.qvd"), dir.Path("b.qvd"), true, CFileException::accessDenied, dir.Path("b.qvd")},
        {dir.Path("a.qvd"), dir.Path("no-folder\\c.qvd"), false, CFileException::badPath, dir.Path("no-folder\\c.qvd")},
    };
#if !defined(_WIN32)
    // Windows refuses to overwrite a read-only file; Wine run as root does not, so only here.
    cases.push_back({dir.Path("a.qvd"), dir.Path("locked.qvd"), false, CFileException::accessDenied, dir.Path("locked.qvd")});
#endif
    for (const auto& c : cases) {
        CFileException error;
        EXPECT_FALSE(tv::CopyFile(c.from.c_str(), c.to.c_str(), c.failIfExists, &error)) << c.from << " " << c.to;
        EXPECT_EQ(error.m_cause, c.cause) << c.from << " " << c.to;
        EXPECT_EQ(error.m_strFileName, c.named.c_str());
    }
    // No c.qvd in the list means that no failed case left a new file behind.
    EXPECT_EQ(dir.List(), "a.qvd b.qvd locked.qvd");
    EXPECT_EQ(dir.Read("b.qvd"), "B");
    EXPECT_EQ(dir.Read("locked.qvd"), "L");
}

// The copy has to be refused before the target is truncated, or the source would be lost with it.
TEST_F(CopyFileTest, CopyOntoItselfKeepsTheFile) {
    dir.Write("self.qvd", "precious");
    EXPECT_FALSE(tv::CopyFile(dir.Path("self.qvd").c_str(), dir.Path("self.qvd").c_str(), false));
    EXPECT_EQ(dir.Read("self.qvd"), "precious");
}
