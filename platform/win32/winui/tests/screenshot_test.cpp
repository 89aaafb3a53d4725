// Screenshots of the test display: a picture taken is a fresh one, and a grab that fails is
// reported as failed even when an older picture lies at the same place.
#include "platform/win32/winui/testing/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

const std::string kShotDir = TV_SHOT_DIR;

std::string Read(const std::string& unixPath) {
    std::string text;
    if (FILE* f = std::fopen(("Z:" + unixPath).c_str(), "rb")) {
        char buffer[64];
        const size_t n = std::fread(buffer, 1, sizeof buffer, f);
        text.assign(buffer, n);
        std::fclose(f);
    }
    return text;
}

void Write(const std::string& unixPath, const std::string& text) {
    ::CreateDirectoryA(("Z:" + kShotDir).c_str(), nullptr);
    FILE* f = std::fopen(("Z:" + unixPath).c_str(), "wb");
    ASSERT_NE(f, nullptr) << unixPath;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

bool Exists(const std::string& unixPath) { return ::GetFileAttributesA(("Z:" + unixPath).c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(Screenshot, APictureOfAShownWindowReplacesAnOlderOne) {
    const std::string shot = kShotDir + "/screenshot_window.png";
    Write(shot, "an older picture");
    HWND window = ::CreateWindowExA(0, "STATIC", "picture", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 200, 120,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ::UpdateWindow(window);
    EXPECT_TRUE(tv::win::testing::TakeScreenshot(shot.c_str(), TV_DISPLAY_FILE, window));
    ::DestroyWindow(window);
    EXPECT_EQ(Read(shot).substr(0, 4), "\x89PNG");
}

// Width and height from a PNG's header.
std::pair<long, long> PngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(0, 4, "\x89PNG") != 0) return {-1, -1};
    auto word = [&](size_t at) {
        long value = 0;
        for (size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(png[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

// Paints itself in two colours only when asked to (no background brush), as a dialog paints its
// controls some time after it is shown.
LRESULT CALLBACK TwoColours(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message != WM_PAINT) return ::DefWindowProcA(window, message, wp, lp);
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    RECT r;
    ::GetClientRect(window, &r);
    HBRUSH red = ::CreateSolidBrush(RGB(200, 0, 0)), blue = ::CreateSolidBrush(RGB(0, 0, 200));
    RECT left = r, right = r;
    left.right = right.left = r.right / 2;
    ::FillRect(dc, &left, red);
    ::FillRect(dc, &right, blue);
    ::DeleteObject(red);
    ::DeleteObject(blue);
    ::EndPaint(window, &paint);
    return 0;
}

TEST(Screenshot, WaitsForAWindowToPaintAndGivesItsSize) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TwoColours;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "ScreenshotTwoColours";
    ::RegisterClassA(&wc);
    // Into a folder not made yet, as on a test's first picture in a fresh build tree.
    const std::string folder = kShotDir + "/painted";
    const std::string shot = folder + "/screenshot_painted.png";
    ::DeleteFileA(("Z:" + shot).c_str());
    ::RemoveDirectoryA(("Z:" + folder).c_str());
    // Shown, but nothing painted yet: the picture must wait for it.
    HWND window = ::CreateWindowExA(0, wc.lpszClassName, "painted", WS_POPUP | WS_VISIBLE, 150, 130, 233, 111, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    std::string why;
    EXPECT_TRUE(tv::win::testing::TakeScreenshot(shot.c_str(), TV_DISPLAY_FILE, window, &why)) << why;
    EXPECT_EQ(why, "");
    ::DestroyWindow(window);
    EXPECT_EQ(PngSize(Read(shot)), std::make_pair(233L, 111L));
}

// A picture that cannot show the window as a person sees it is refused, naming the window and why.
TEST(Screenshot, APictureThatCannotShowTheWindowIsRefusedWithTheReason) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    struct Case {
        const char* caption;
        DWORD style;
        int x;
        const char* reason;
    } cases[] = {
        {"flat", WS_POPUP | WS_VISIBLE, 100, "one flat colour"},
        {"hidden", WS_POPUP | WS_BORDER, 100, "not shown"},
        {"half off", WS_POPUP | WS_VISIBLE | WS_BORDER, width - 60, "reaches beyond the display"},
    };
    for (const Case& c : cases) {
        // A static control without text paints its background only: one colour.
        HWND window = ::CreateWindowExA(0, "STATIC", c.caption, c.style | SS_WHITERECT, c.x, 100, 120, 80, nullptr,
                                        nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr) << c.caption;
        std::string why;
        const std::string shot = kShotDir + "/screenshot_refused.png";
        EXPECT_FALSE(tv::win::testing::TakeScreenshot(shot.c_str(), TV_DISPLAY_FILE, window, &why)) << c.caption;
        EXPECT_NE(why.find(std::string("window \"") + c.caption + "\""), std::string::npos) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        ::DestroyWindow(window);
    }
}

TEST(Screenshot, AFailedGrabIsAFailureAndLeavesNoOlderPictureBehind) {
    const std::string noServer = kShotDir + "/no_such_display";
    Write(noServer, "999\n");
    struct Case {
        const char* what;
        std::string displayFile;
    } cases[] = {
        {"a display no X server answers", noServer},
        {"no note of the display", kShotDir + "/no_display_note"},
    };
    for (const Case& c : cases) {
        const std::string shot = kShotDir + "/screenshot_failed.png";
        Write(shot, "an older picture");
        std::string why;
        EXPECT_FALSE(tv::win::testing::TakeScreenshot(shot.c_str(), c.displayFile.c_str(), nullptr, &why)) << c.what;
        EXPECT_FALSE(Exists(shot)) << c.what;
        EXPECT_NE(why.find("no picture of the display"), std::string::npos) << why;
    }
}

}  // namespace
