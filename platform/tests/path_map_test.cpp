// How the POSIX body maps Windows paths; the Win32 body takes them as they are.
#if !defined(_WIN32)

#include "platform/os/posix/path_map.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>


namespace {

// The drive root is shared by the whole process, so it is set for one scope and put back to the
// empty string afterwards.
struct DriveRoot {
    explicit DriveRoot(const char* root) { tv::posix::SetDriveRoot(root); }
    ~DriveRoot() { tv::posix::SetDriveRoot(""); }
};

}  // namespace

TEST(PathMapTest, WindowsPathsToNative) {
    // Without a root, Z: is the native root itself and C: becomes /c. With one, every drive, Z:
    // included, is a lower-case folder below it, and a slash at the end of the root makes no
    // difference. Paths without a drive only have their slashes turned.
    struct Case {
        const char* root;
        const char* windows;
        const char* native;
    } cases[] = {
        {"", "Z:\\tmp\\a.qvd", "/tmp/a.qvd"},
        {"", "z:", "/"},
        {"", "C:\\Charts\\Flow.flo", "/c/Charts/Flow.flo"},
        {"/srv/drives/", "C:\\Charts\\Flow.flo", "/srv/drives/c/Charts/Flow.flo"},
        {"/srv/drives", "Z:\\tmp", "/srv/drives/z/tmp"},
        {"", "glib\\tallyv.glb", "glib/tallyv.glb"},
        {"", "/already/native", "/already/native"},
        {"", "\\\\server\\share\\f.ini", "//server/share/f.ini"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        DriveRoot root(c.root);
        EXPECT_EQ(tv::posix::ToNativePath(c.windows), c.native) << c.root << " " << c.windows;
    }
}

TEST(PathMapTest, FullWindowsNames) {
    {
        DriveRoot root("");
        EXPECT_EQ(tv::posix::ToWindowsFullPath("/tmp/x/../a.qvd"), "Z:\\tmp\\a.qvd");
        // The drive letter is raised, the "." step dropped and the doubled backslash made single.
        EXPECT_EQ(tv::posix::ToWindowsFullPath("c:\\a\\.\\b\\\\c"), "C:\\a\\b\\c");
        EXPECT_EQ(tv::posix::ToWindowsFullPath("/"), "Z:\\");
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // A relative name is completed from the current folder.
        EXPECT_EQ(tv::posix::ToWindowsFullPath("rel\\f.ini"), tv::posix::ToWindowsFullPath((std::string(cwd) + "/rel/f.ini").c_str()));
    }
    // Made after the first DriveRoot is gone, whose destructor would otherwise clear this setting.
    DriveRoot root("/srv/drives");
    EXPECT_EQ(tv::posix::ToWindowsFullPath("/srv/drives/c/Charts/a.flo"), "C:\\Charts\\a.flo");
    EXPECT_EQ(tv::posix::ToWindowsFullPath("/srv/drives/c"), "C:\\");
    // The root must match whole folder names: "/srv/drivesX" merely begins with the same letters,
    // so the path falls back to Z:.
    EXPECT_EQ(tv::posix::ToWindowsFullPath("/srv/drivesX/c"), "Z:\\srv\\drivesX\\c");
}

#endif
