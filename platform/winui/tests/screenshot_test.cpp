// Screenshots of the test display: a picture taken is a fresh one, and a grab that fails is
// reported as failed even when an older picture lies at the same place.
#include "platform/winui/testing/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const std::string kShotDir = TV_SHOT_DIR;

// Returns at most the first 64 bytes, enough to compare a file's signature. A file that can't be
// opened gives an empty string.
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

// A failed ASSERT_NE leaves only this helper, so the calling test records the failure but runs on.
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
    // A popup's size includes its border, so the crop built from this window's rectangle is
    // 200x120+100+100.
    HWND window = ::CreateWindowExA(0, "STATIC", "picture", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 200, 120,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    ::UpdateWindow(window);
    EXPECT_TRUE(tv::win::testing::TakeScreenshot(shot.c_str(), TV_DISPLAY_FILE, window));
    ::DestroyWindow(window);
    // A PNG starts with byte 0x89 and "PNG"; the older text would give "an o" here.
    EXPECT_EQ(Read(shot).substr(0, 4), "\x89PNG");
}

TEST(Screenshot, AFailedGrabIsAFailureAndLeavesNoOlderPictureBehind) {
    const std::string noServer = kShotDir + "/no_such_display";
    // TakeScreenshot turns this note into display ":999", so the failure comes from the grab
    // itself, after ShootOnce has deleted the older picture.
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
        // Written anew for each case, since the previous call deleted it and Exists would
        // otherwise prove nothing. With no note, TakeScreenshot deletes it before returning,
        // without trying a grab.
        Write(shot, "an older picture");
        EXPECT_FALSE(tv::win::testing::TakeScreenshot(shot.c_str(), c.displayFile.c_str())) << c.what;
        EXPECT_FALSE(Exists(shot)) << c.what;
    }
}

}  // namespace
