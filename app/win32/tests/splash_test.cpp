// The splash window: the built-in picture centred on the screen, or a whole "tallyv.bmp" beside the
// program, and the built-in one again for a file that is not a whole bitmap.
#include "app/win32/splash.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/tests/bitmap_fixture.h"
#include "app/win32/tests/app_fixture.h"
#include "platform/win32/winui/testing/screenshot.h"

namespace {

std::string PicturePath() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full(path);
    // The cut keeps the trailing backslash: "C:\bin\t.exe" gives "C:\bin\tallyv.bmp". With no
    // backslash, npos + 1 wraps to 0 and the bare file name is left.
    return full.substr(0, full.rfind('\\') + 1) + "tallyv.bmp";
}

class SplashTest : public ::testing::Test {
protected:
    // Deleted before each test too, since a picture left by a run that broke off would replace the
    // built-in one.
    void SetUp() override { ::DeleteFileA(PicturePath().c_str()); }
    void TearDown() override { ::DeleteFileA(PicturePath().c_str()); }
    static void WritePicture(const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a Splash is created; opening it also truncates the previous case's picture.
        std::ofstream(PicturePath(), std::ios::binary) << bytes;
    }
    static RECT Placed(const Splash& splash) {
        RECT r = {};
        ::GetWindowRect(splash.m_hWnd, &r);
        return r;
    }
};

TEST_F(SplashTest, ShowsTheBuiltInPictureCentredOnTheScreen) {
    Splash splash;
    ASSERT_NE(splash.Create(), nullptr);
    EXPECT_FALSE(splash.FromFile());
    EXPECT_EQ(splash.GetWidth(), 400);
    EXPECT_EQ(splash.GetHeight(), 300);
    const RECT r = Placed(splash);
    // Half of 400 by 300 is taken off the screen's centre: on a 1024 by 768 screen the corner is
    // at 312, 234.
    EXPECT_EQ(r.left, ::GetSystemMetrics(SM_CXSCREEN) / 2 - 200);
    EXPECT_EQ(r.top, ::GetSystemMetrics(SM_CYSCREEN) / 2 - 150);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 300);
    EXPECT_TRUE(::IsWindowVisible(splash.m_hWnd));
    EXPECT_EQ(tv::win::WindowText(splash.m_hWnd), "TallyvorenceSplash");
    EXPECT_TRUE(apptest::Shot(splash.m_hWnd, "splash.png"));
}

TEST_F(SplashTest, ShowsAWholeBitmapBesideTheProgramAndTheBuiltInOneForAnythingElse) {
    WritePicture(splashtest::BitmapFile(120, 80, 24));
    {
        Splash splash;
        ASSERT_NE(splash.Create(), nullptr);
        EXPECT_TRUE(splash.FromFile());
        EXPECT_EQ(splash.GetWidth(), 120);
        EXPECT_EQ(splash.GetHeight(), 80);
    }
    // The first case passes its length because the string would otherwise end at the zero byte. In
    // the second, 80 rows of 120 * 3 bytes need 28800, far more than the 2000 kept.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than a file header", std::string("BM\x10\x00", 4)},
        {"rows cut short", splashtest::BitmapFile(120, 80, 24).substr(0, 2000)},
        {"not a bitmap", std::string(200, 'x')},
    };
    for (const Case& c : cases) {
        WritePicture(c.bytes);
        Splash splash;
        ASSERT_NE(splash.Create(), nullptr) << c.what;
        EXPECT_FALSE(splash.FromFile()) << c.what;
        // A width of 400, not 120, shows that the built-in picture took over.
        EXPECT_EQ(splash.GetWidth(), 400) << c.what;
    }
}

}  // namespace
