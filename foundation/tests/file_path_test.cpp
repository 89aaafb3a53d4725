/*
 * Pins down how FILE_PATH splits a path into directory, base name and extension and joins them
 * again. The directory keeps its closing backslash and the join puts a dot before the extension,
 * so the parts can be concatenated without further checks. The later tests change one object step
 * by step, and each expectation depends on the parts left by the calls before it.
 */
#include "foundation/file_path.h"

#include <gtest/gtest.h>

TEST(FilePathTest, SplitsAPathIntoItsParts) {
    struct Case {
        const char* path;
        const char* directory;
        const char* baseName;
        const char* extension;
        const char* joined;
    };
    // The last backslash ends the directory and the last dot after it starts the extension. The
    // joined path keeps its dot even when the extension is empty, so "Flow" comes back as "Flow."
    // and an empty path as ".".
    const Case cases[] = {
        {"C:\\Charts\\Flow.flo", "C:\\Charts\\", "Flow", "flo", "C:\\Charts\\Flow.flo"},
        {"Flow.flo", "", "Flow", "flo", "Flow.flo"},
        {"C:\\My.Dir\\Flow", "C:\\My.Dir\\", "Flow", "", "C:\\My.Dir\\Flow."},  // a dot in a folder is no extension
        {"C:\\Charts\\", "C:\\Charts\\", "", "", "C:\\Charts\\."},
        {"C:\\Charts\\a.b.c", "C:\\Charts\\", "a.b", "c", "C:\\Charts\\a.b.c"},
        {"\\\\server\\share\\Flow.abc", "\\\\server\\share\\", "Flow", "abc", "\\\\server\\share\\Flow.abc"},
        {"", "", "", "", "."},
    };
    for (const Case& c : cases) {
        FILE_PATH p(c.path);
        EXPECT_EQ(p.directory, c.directory) << c.path;
        EXPECT_EQ(p.baseName, c.baseName) << c.path;
        EXPECT_EQ(p.extension, c.extension) << c.path;
        EXPECT_EQ(p.GetPath(), c.joined) << c.path;
    }
}

TEST(FilePathTest, PartsAPathDoesNotSupplyKeepTheirValues) {
    FILE_PATH p("C:\\Charts\\Flow.flo");
    p.SetPath("C:\\Other\\Plan");
    EXPECT_EQ(p.GetPath(), "C:\\Other\\Plan.flo") << "no extension: the old one stays";
    p.SetPath("Next.abc");
    EXPECT_EQ(p.GetPath(), "C:\\Other\\Next.abc") << "no backslash: the old directory stays";
    // The base name is the exception to keeping old parts: a path ending in a backslash empties
    // it, while "abc" stays from the call before.
    p.SetPath("D:\\Backups\\");
    EXPECT_EQ(p.GetPath(), "D:\\Backups\\.abc") << "empty base name, old extension";
}

TEST(FilePathTest, ReplacingParts) {
    FILE_PATH p("C:\\Charts\\Flow.flo");
    p.SetExtension("qvd");
    EXPECT_EQ(p.GetPath(), "C:\\Charts\\Flow.qvd");
    // Unlike SetPath, a file name without a dot clears the extension: "qvd" is gone afterwards.
    p.SetFileName("Flow");
    EXPECT_EQ(p.extension, "");
    EXPECT_EQ(p.GetFileName(), "Flow.");
    p.SetFileName("a.b.c");
    EXPECT_EQ(p.baseName, "a.b");
    EXPECT_EQ(p.extension, "c");
    p.SetFileName("sub\\x.y");
    EXPECT_EQ(p.directory, "C:\\Charts\\") << "the directory is never touched by a file name";
    EXPECT_EQ(p.baseName, "sub\\x");
    p.SetBaseNameAndExtension("zBk0001", "qv_");
    EXPECT_EQ(p.GetPath(), "C:\\Charts\\zBk0001.qv_");
    // No closing backslash is added here and no leading dot is stripped below, hence the
    // run-together name and the double dot in the joined path.
    p.SetDirectory("C:\\NoSlash");
    p.SetExtension(".dot");
    EXPECT_EQ(p.GetPath(), "C:\\NoSlashzBk0001..dot") << "parts set directly are joined as they are";

    FILE_PATH copy(p);
    FILE_PATH assigned;
    assigned = p;
    EXPECT_EQ(copy.GetPath(), p.GetPath());
    EXPECT_EQ(assigned.GetPath(), p.GetPath());
}

TEST(FilePathTest, FolderAndDrive) {
    struct Case {
        const char* directory;
        const char* folder;
        const char* drive;
    };
    // The folder is the directory less its last character, whatever that is: "C" gives an empty
    // folder. A network directory is expected to give its server name with a single leading
    // backslash as the drive.
    const Case cases[] = {
        {"C:\\Charts\\", "C:\\Charts", "C:"},
        {"\\\\server\\share\\Charts\\", "\\\\server\\share\\Charts", "\\server"},
        {"\\\\server", "\\\\serve", "\\server"},
        {"Charts\\", "Charts", ""},
        {"C", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        FILE_PATH p;
        p.SetDirectory(c.directory);
        EXPECT_EQ(p.GetDirectory(), c.directory);
        EXPECT_EQ(p.GetFolder(), c.folder) << c.directory;
        EXPECT_EQ(p.GetDrive(), c.drive) << c.directory;
    }
}
