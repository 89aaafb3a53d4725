#include "platform/os/clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(Clipboard, TheSystemReportsTheNtFamily) { EXPECT_FALSE(tv::IsNotWindowsNT()); }

#ifndef _WIN32
// The process clipboard keeps the system's rules; the real one is exercised under Wine by the
// entity pictures, which hold the clipboard lock.
TEST(Clipboard, ProcessClipboardKeepsTheSystemsRules) {
    tv::Clipboard& clipboard = tv::SystemClipboard();
    const std::vector<std::uint8_t> bits{1, 2, 3, 4};
    EXPECT_FALSE(clipboard.SetEnhancedMetafile(bits));  // not open
    ASSERT_TRUE(clipboard.Open(7));
    EXPECT_FALSE(clipboard.Open(8));  // one window at a time
    ASSERT_TRUE(clipboard.Empty());
    EXPECT_FALSE(clipboard.GetEnhancedMetafile());
    EXPECT_FALSE(clipboard.SetEnhancedMetafile({}));
    ASSERT_TRUE(clipboard.SetEnhancedMetafile(bits));
    clipboard.Close();

    ASSERT_TRUE(clipboard.Open(8));
    EXPECT_EQ(clipboard.GetEnhancedMetafile(), bits);
    const auto picture = clipboard.GetMetafilePicture(8);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->mappingMode, tv::kMappingAnisotropic);
    EXPECT_EQ(picture->bits, bits);
    clipboard.Empty();
    clipboard.Close();
}

TEST(Clipboard, AnInstalledClipboardTakesThePlace) {
    struct Refusing : tv::Clipboard {
        bool Open(tv::WindowHandle) override { return false; }
        void Close() override {}
        bool Empty() override { return false; }
        std::optional<std::vector<std::uint8_t>> GetEnhancedMetafile() override { return std::nullopt; }
        std::optional<tv::MetafilePicture> GetMetafilePicture(tv::WindowHandle) override { return std::nullopt; }
        bool SetEnhancedMetafile(const std::vector<std::uint8_t>&) override { return false; }
        bool SetMetafilePicture(const tv::MetafilePicture&, tv::WindowHandle) override { return false; }
    } refusing;
    tv::InstallClipboard(&refusing);
    EXPECT_FALSE(tv::SystemClipboard().Open(1));
    tv::InstallClipboard(nullptr);
    ASSERT_TRUE(tv::SystemClipboard().Open(1));
    tv::SystemClipboard().Close();
}
#endif

}  // namespace
