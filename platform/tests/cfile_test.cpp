/*
 * Pins down how CFile behaves on real files, with Windows-style paths and the same cause codes
 * expected on each platform. Tests in the fixture prepare and check contents through TempFolder's
 * streams as well, so CFile is not judged by its own reading alone. Open reports failure by its
 * answer and an optional error object, while the constructor and the other operations throw a
 * CFileException pointer, which ThrownCause turns into a number, -1 when nothing was thrown. The
 * last tests need no folder.
 */
#include "platform/cfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#if !defined(_WIN32)
#include <unistd.h>
#endif
#include <string>

#include "platform/os/system.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/thrown_cause.h"

namespace {

// Each test gets a new fixture and so an empty folder, removed only after the test's local files
// are gone.
class CFileTest : public ::testing::Test {
protected:
    TempFolder dir;
};

}  // namespace

TEST_F(CFileTest, OpenFailuresGiveCauseAndName) {
    dir.Write("present.bin", "x");
    // A missing name in an existing folder is fileNotFound. A missing folder on the way, a file
    // used as a folder and an empty path are all badPath.
    struct Case {
        std::string path;
        std::uint32_t flags;
        int cause;
    } cases[] = {
        {dir.Path("missing.qvd"), CFile::modeRead, CFileException::fileNotFound},
        {dir.Path("no-folder\\missing.qvd"), CFile::modeRead, CFileException::badPath},
        {dir.Path("no-folder\\new.qvd"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
        {dir.Path(""), CFile::modeRead, CFileException::accessDenied},  // the folder itself
        {dir.Path("present.bin\\below"), CFile::modeRead, CFileException::badPath},
        {"", CFile::modeRead, CFileException::badPath},
    };
    for (const auto& c : cases) {
        // New objects each round, so that nothing left by an earlier failure can pass for this
        // one's result.
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error)) << c.path;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.m_cause, c.cause) << c.path;
        EXPECT_EQ(error.m_strFileName, c.path.c_str());
    }
    std::string name;
    // The constructor takes no error object, so the same failure arrives as a throw.
    EXPECT_EQ(ThrownCause([&] { CFile f(dir.Path("missing.qvd").c_str(), CFile::modeRead | CFile::typeBinary); }, &name),
              CFileException::fileNotFound);
    EXPECT_EQ(name, dir.Path("missing.qvd"));
}

TEST_F(CFileTest, ReadWriteSeekAndLength) {
    const std::string path = dir.Path("data.bin");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary);
        f.Write("0123456789", 10);
        EXPECT_EQ(f.GetPosition(), 10);
        EXPECT_EQ(f.Seek(2, CFile::begin), 2);
        // Overwrites in place: 0123456789 becomes 01ab456789, still ten bytes long.
        f.Write("ab", 2);
        // The end is at 10, so -1 gives 9, and 3 on from there gives 12.
        EXPECT_EQ(f.Seek(-1, CFile::end), 9);
        EXPECT_EQ(f.Seek(3, CFile::current), 12);  // past the end is allowed; the gap reads as zeros
        f.Write("Z", 1);
        // Z lies at offset 12 after a gap at 10 and 11, which makes 13 bytes.
        EXPECT_EQ(f.GetLength(), 13);
        f.Flush();
        f.Close();
        EXPECT_FALSE(f.IsOpen());
    }
    // The length is given because the text contains zero bytes, where a string built from the
    // literal alone would stop.
    EXPECT_EQ(dir.Read("data.bin"), std::string("01ab456789\0\0Z", 13));

    CFile f(path.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
    char buffer[32] = {};
    EXPECT_EQ(f.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "01ab");
    // Past the end: the bytes that are there, then nothing.
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 9u);
    // The reads took 4 and then 9 of the 13 bytes; running out is a count of 0, not an exception.
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(f.Read(buffer, 0), 0u);
    EXPECT_EQ(ThrownCause([&] { f.Seek(-1, CFile::begin); }), CFileException::badSeek);
    // The refused seek must not move the position from the end, where the reads left it.
    EXPECT_EQ(f.GetPosition(), 13);
    // A file opened for reading refuses writes.
    EXPECT_EQ(ThrownCause([&] { f.Write("x", 1); }), CFileException::accessDenied);
}

TEST_F(CFileTest, CreateTruncatesUnlessNoTruncate) {
    const std::string path = dir.Path("keep.bin");
    dir.Write("keep.bin", "old contents");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(f.GetLength(), 12);
        // Without this the write would start at 0 and replace the first letter.
        f.SeekToEnd();
        f.Write("!", 1);
    }
    EXPECT_EQ(dir.Read("keep.bin"), "old contents!");
    {
        // Opening alone empties the file; nothing has to be written.
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(f.GetLength(), 0);
    }
    EXPECT_EQ(dir.Read("keep.bin"), "");
    // Without modeCreate a missing file is not made.
    EXPECT_EQ(ThrownCause([&] { CFile f(dir.Path("none.bin").c_str(), CFile::modeWrite); }), CFileException::fileNotFound);
    // The failed open must not leave an empty file behind.
    EXPECT_FALSE(dir.Exists("none.bin"));
}

TEST_F(CFileTest, SetLengthCutsAndExtends) {
    dir.Write("len.bin", "abcdef");
    CFile f(dir.Path("len.bin").c_str(), CFile::modeReadWrite);
    f.SetLength(3);
    EXPECT_EQ(f.GetLength(), 3);
    // Growing again must bring zeros, not the d and e that were cut off.
    f.SetLength(5);
    f.Close();
    EXPECT_EQ(dir.Read("len.bin"), std::string("abc\0\0", 5));
}

TEST_F(CFileTest, RemoveAndRename) {
    std::string name;
    EXPECT_EQ(ThrownCause([&] { CFile::Remove(dir.Path("gone.qv_").c_str()); }, &name), CFileException::fileNotFound);
    // The exception carries the path as the caller gave it, backslash included.
    EXPECT_EQ(name, dir.Path("gone.qv_"));
    EXPECT_EQ(ThrownCause([&] { CFile::Remove(""); }), CFileException::badPath);
    dir.Write("a.txt", "A");
    dir.Write("b.txt", "B");
    // Windows does not rename onto an existing file.
    EXPECT_EQ(ThrownCause([&] { CFile::Rename(dir.Path("a.txt").c_str(), dir.Path("b.txt").c_str()); }),
              CFileException::accessDenied);
    EXPECT_EQ(ThrownCause([&] { CFile::Rename(dir.Path("x.txt").c_str(), dir.Path("y.txt").c_str()); }),
              CFileException::fileNotFound);
    // The target is free now, so the rename works, which also shows that the refused one left
    // a.txt in place.
    EXPECT_EQ(ThrownCause([&] { CFile::Rename(dir.Path("a.txt").c_str(), dir.Path("c.txt").c_str()); }), -1);
    EXPECT_EQ(dir.List(), "b.txt c.txt");
    EXPECT_EQ(ThrownCause([&] { CFile::Remove(dir.Path("c.txt").c_str()); }), -1);
    // With an empty name the path is the folder itself. Remove refuses it, and b.txt inside must
    // survive.
    EXPECT_EQ(ThrownCause([&] { CFile::Remove(dir.Path("").c_str()); }), CFileException::accessDenied);
    EXPECT_EQ(dir.List(), "b.txt");
}

TEST_F(CFileTest, StatusOfFilesAndFolders) {
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(dir.Path("missing").c_str(), status));
    EXPECT_FALSE(CFile::GetStatus("", status));
    EXPECT_FALSE(tv::FileExists(dir.Path("missing").c_str()));

    dir.Write("size.qv_", std::string(5000, 'x'));
    // The file was written just before, so its time may lie up to 60 seconds back; 2 seconds ahead
    // are let through too.
    const std::int64_t before = tv::Now();
    ASSERT_TRUE(tv::GetFileStatus(dir.Path("size.qv_").c_str(), status));
    EXPECT_EQ(status.m_size, 5000);
    // Compared as a whole, so any further attribute bit would fail the test.
    EXPECT_EQ(status.m_attribute, static_cast<std::uint32_t>(CFileStatus::archive));
    EXPECT_LE(status.m_mtime.GetTime(), before + 2);
    EXPECT_GE(status.m_mtime.GetTime(), before - 60);
    const std::string full = status.m_szFullName;
    ASSERT_GE(full.size(), 3u);
    // A drive letter is expected on each platform, so the name has the Windows form even where
    // paths have no drives.
    EXPECT_EQ(full.substr(1, 2), ":\\");
    // Nine characters: the backslash and the eight of size.qv_.
    EXPECT_EQ(full.substr(full.size() - 9), "\\size.qv_");

    ASSERT_TRUE(CFile::GetStatus(dir.Path().c_str(), status));
    EXPECT_EQ(status.m_attribute, static_cast<std::uint32_t>(CFileStatus::directory));
    EXPECT_EQ(status.m_size, 0);
    EXPECT_TRUE(tv::FileExists(dir.Path().c_str()));
    dir.SetReadOnly("size.qv_");
    ASSERT_TRUE(CFile::GetStatus(dir.Path("size.qv_").c_str(), status));
    // Read-only joins the archive bit and does not replace it.
    EXPECT_EQ(status.m_attribute, static_cast<std::uint32_t>(CFileStatus::archive | CFileStatus::readOnly));
}

TEST_F(CFileTest, FailedOpenLeavesObjectReusable) {
    CFile f;
    EXPECT_FALSE(f.Open(dir.Path("missing").c_str(), CFile::modeRead));
    // No file is open after the failure, so the read is refused with a cause of its own.
    EXPECT_EQ(ThrownCause([&] { char c; f.Read(&c, 1); }), CFileException::invalidFile);
    EXPECT_TRUE(f.Open(dir.Path("new").c_str(), CFile::modeCreate | CFile::modeWrite));
    f.Write("n", 1);
    // Open on an open file closes the first.
    EXPECT_TRUE(f.Open(dir.Path("new").c_str(), CFile::modeRead));
    char c = 0;
    // The byte written through the first opening is there, so closing it by a second Open loses
    // nothing.
    EXPECT_EQ(f.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'n');
}

#if !defined(_WIN32)
// Linux gives a device that is always full.
TEST(CFilePosixTest, WriteThatCannotCompleteThrowsDiskFull) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // Opening the device succeeds; only the write fails, and the failure must come out of Write
    // itself, not of a later close.
    CFile f("/dev/full", CFile::modeWrite);
    std::string name;
    EXPECT_EQ(ThrownCause([&] { f.Write("x", 1); }, &name), CFileException::diskFull);
    EXPECT_EQ(name, "/dev/full");
}

#endif

TEST(CFileExceptionTest, EachCauseHasItsOwnTextAndOthersAreUnknown) {
    // The last three rows lie outside the known codes: -1, 15 (one past endOfFile) and 1000.
    const struct {
        int cause;
        const char* text;
    } cases[] = {
        {CFileException::none, "No error occurred"},
        {CFileException::fileNotFound, "The file could not be located"},
        {CFileException::badPath, "All or part of the path is invalid"},
        {CFileException::sharingViolation, "SHARE.EXE was not loaded, or a shared region was locked"},
        {CFileException::diskFull, "The disk is full"},
        {CFileException::endOfFile, "The end of file was reached"},
        {-1, "Unknown Error"},
        {CFileException::endOfFile + 1, "Unknown Error"},
        {1000, "Unknown Error"},
    };
    for (const auto& c : cases) EXPECT_STREQ(CFileException::CauseText(c.cause), c.text) << c.cause;
    // The table above goes by names and would not notice if the codes were renumbered; these two
    // checks do.
    EXPECT_EQ(CFileException::endOfFile, 14);
    EXPECT_EQ(CFileException::sharingViolation, 11);
    // No two causes read alike, so a message tells them apart.
    std::set<std::string> texts;
    // Walks the whole range, so codes missing from the table are checked too; second is false when
    // the text was already in the set.
    for (int code = CFileException::none; code <= CFileException::endOfFile; ++code) {
        EXPECT_TRUE(texts.insert(CFileException::CauseText(code)).second) << code;
    }
}
