/*
 * Checks that a ClipboardKeeper takes the clipboard's contents when it is made and puts them back
 * when its scope ends, and that the clipboard behind tv::SystemClipboard keeps the rules this
 * rests on. The keeper tests install a recording fake through ScopedSeam and compare its ordered
 * log of calls. The later tests go through tv::SystemClipboard itself, with one set of cases for
 * Windows and another for other systems. That clipboard outlives a single test, so the tests that
 * fill it empty and close it at their end.
 */
#include "platform/os/clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


#ifdef _WIN32
#include <windows.h>

#include <cstring>
#endif

namespace {

using Bits = std::vector<std::uint8_t>;

// A clipboard that records the keeper's calls and holds what it is given.
class KeepingClipboard : public tv::Clipboard {
public:
    // The window is logged even when the open is refused, so a failed attempt shows as a lone
    // "Open 5".
    bool Open(tv::WindowHandle owner) override {
        calls.push_back("Open " + std::to_string(owner));
        return opens;
    }
    void Close() override { calls.push_back("Close"); }
    bool Empty() override { return true; }
    std::optional<Bits> GetEnhancedMetafile() override { return std::nullopt; }
    std::optional<tv::MetafilePicture> GetMetafilePicture(tv::WindowHandle) override { return std::nullopt; }
    bool SetEnhancedMetafile(const Bits&) override { return false; }
    bool SetMetafilePicture(const tv::MetafilePicture&, tv::WindowHandle) override { return false; }
    // Hands out a copy and leaves held as it is. An unreadable clipboard answers nullopt, which
    // differs from an empty list of formats.
    std::optional<std::vector<tv::KeptFormat>> TakeContents() override {
        calls.push_back("Take");
        return readable ? std::optional<std::vector<tv::KeptFormat>>(held) : std::nullopt;
    }
    // Logs only how many formats came back; their bytes are checked through held.
    bool PutContents(const std::vector<tv::KeptFormat>& kept) override {
        calls.push_back("Put " + std::to_string(kept.size()));
        held = kept;
        return true;
    }

    bool opens = true;
    bool readable = true;
    // Two formats with different bytes, so a full return logs "Put 2" and the second entry can be
    // checked by its format and contents.
    std::vector<tv::KeptFormat> held{{1, {'t', 0}}, {0xC123, {1, 2, 3}}};
    std::vector<std::string> calls;
};

class ClipboardKeeperTest : public ::testing::Test {
protected:
    KeepingClipboard clipboard;
    // Declared after clipboard and so destroyed before it: the seam never outlasts the object it
    // refers to.
    tv::ScopedSeam<tv::Clipboard> installed{clipboard};
};

// The constructor opens, takes and closes, and the destructor opens with the same window, puts and
// closes. The clipboard is therefore not held open in between, when the program needs it.
TEST_F(ClipboardKeeperTest, TheOutermostKeeperTakesTheContentsAndPutsThemBackThroughItsWindow) {
    {
        tv::ClipboardKeeper outer(9);
        EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"Open 9", "Take", "Close"}));
        // With held emptied, the two formats checked at the end can only have come from the
        // keeper's put.
        clipboard.held.clear();  // the program's own use
        {
            // Window 5 never reaches the log: the count is read after inner is destroyed, so
            // neither its constructor nor its destructor called the clipboard.
            tv::ClipboardKeeper inner(5);
        }
        EXPECT_EQ(clipboard.calls.size(), 3u) << "a keeper inside another keeps nothing of its own";
    }
    EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"Open 9", "Take", "Close", "Open 9", "Put 2", "Close"}));
    ASSERT_EQ(clipboard.held.size(), 2u);
    EXPECT_EQ(clipboard.held[1].format, 0xC123u);
    EXPECT_EQ(clipboard.held[1].bytes, (Bits{1, 2, 3}));
}

TEST_F(ClipboardKeeperTest, WhatCouldNotBeTakenIsNotPutBack) {
    // Each failed step rules out the later ones. Window 0 is not even tried, a refused Open is not
    // followed by Close, and a failed Take still is, because the clipboard was open by then. None
    // of the cases may log a Put.
    struct Case {
        const char* what;
        tv::WindowHandle window;
        bool opens, readable;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"no window to open it with", 0, true, true, {}},
        {"held open by another program", 5, false, true, {"Open 5"}},
        {"a clipboard that keeps nothing", 5, true, false, {"Open 5", "Take", "Close"}},
    };
    for (const Case& c : cases) {
        clipboard.calls.clear();
        clipboard.opens = c.opens;
        clipboard.readable = c.readable;
        { tv::ClipboardKeeper keeper(c.window); }
        // Compared after the keeper is destroyed, so a call made by its destructor would show as
        // well.
        EXPECT_EQ(clipboard.calls, c.calls) << c.what;
    }
}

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
    // An empty list of bytes is refused even though the clipboard is open and emptied.
    EXPECT_FALSE(clipboard.SetEnhancedMetafile({}));
    ASSERT_TRUE(clipboard.SetEnhancedMetafile(bits));
    clipboard.Close();

    // Window 8 gets in now that window 7 has closed, and the contents outlive the change of
    // window.
    ASSERT_TRUE(clipboard.Open(8));
    EXPECT_EQ(clipboard.GetEnhancedMetafile(), bits);
    // Only an enhanced metafile was stored; the picture is made from it on request and carries the
    // same bits.
    const auto picture = clipboard.GetMetafilePicture(8);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->mappingMode, tv::kMappingAnisotropic);
    EXPECT_EQ(picture->bits, bits);
    clipboard.Empty();
    clipboard.Close();
}

TEST(Clipboard, AnInstalledClipboardTakesThePlace) {
    // TakeContents and PutContents are not overridden, which compiles only because the base class
    // gives them bodies.
    struct Refusing : tv::Clipboard {
        bool Open(tv::WindowHandle) override { return false; }
        void Close() override {}
        bool Empty() override { return false; }
        std::optional<std::vector<std::uint8_t>> GetEnhancedMetafile() override { return std::nullopt; }
        std::optional<tv::MetafilePicture> GetMetafilePicture(tv::WindowHandle) override { return std::nullopt; }
        bool SetEnhancedMetafile(const std::vector<std::uint8_t>&) override { return false; }
        bool SetMetafilePicture(const tv::MetafilePicture&, tv::WindowHandle) override { return false; }
    } refusing;
    {
        tv::ScopedSeam<tv::Clipboard> installed(refusing);
        EXPECT_FALSE(tv::SystemClipboard().Open(1));
    }
    // The seam ended with the block, so the same call that was just refused now reaches the
    // process clipboard.
    ASSERT_TRUE(tv::SystemClipboard().Open(1));
    tv::SystemClipboard().Close();
}

TEST(Clipboard, ProcessClipboardGetsItsPictureBackAfterTheProgramsUse) {
    tv::Clipboard& clipboard = tv::SystemClipboard();
    // The two extents differ, so a mix-up of x and y would fail, and the bits differ from those
    // the program writes below.
    const tv::MetafilePicture persons{tv::kMappingAnisotropic, 2540, 1270, {9, 8, 7}};
    ASSERT_TRUE(clipboard.Open(3));
    ASSERT_TRUE(clipboard.Empty());
    ASSERT_TRUE(clipboard.SetMetafilePicture(persons, 3));
    clipboard.Close();
    {
        tv::ClipboardKeeper keeper(3);
        ASSERT_TRUE(clipboard.Open(3));
        clipboard.Empty();
        clipboard.SetEnhancedMetafile({1, 2, 3, 4});
        // Closed before the block ends, since the keeper opens the clipboard itself to put the
        // contents back.
        clipboard.Close();
    }
    ASSERT_TRUE(clipboard.Open(3));
    const auto picture = clipboard.GetMetafilePicture(3);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->xExtent, 2540);
    EXPECT_EQ(picture->yExtent, 1270);
    EXPECT_EQ(picture->bits, persons.bits);
    EXPECT_EQ(clipboard.GetEnhancedMetafile(), persons.bits) << "the program's metafile is gone";
    clipboard.Empty();
    clipboard.Close();
}
#else
// The system clipboard: text, a private format and an enhanced metafile come back as they were
// after the program emptied it and put its own picture there.
TEST(Clipboard, TheSystemClipboardGetsTheFormatsItCanReadBack) {
    // SetClipboardData fails after EmptyClipboard if the clipboard was opened without a window, so
    // a real one is made. It is never shown.
    HWND window = ::CreateWindowA("STATIC", "keeper", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const UINT privateFormat = ::RegisterClipboardFormatA("Tallyvorence keeper test");
    // The zero in the middle would expose a copy that stops at the first NUL.
    const Bits privateBytes{1, 2, 3, 0, 255};
    // The first call, with no buffer, only answers the size; the second fills the bytes.
    auto bitsOf = [](HENHMETAFILE metafile) {
        Bits bits(::GetEnhMetaFileBits(metafile, 0, nullptr));
        ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
        return bits;
    };
    HDC recording = ::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ::Rectangle(recording, 0, 0, 40, 20);
    HENHMETAFILE picture = ::CloseEnhMetaFile(recording);
    const Bits pictureBits = bitsOf(picture);
    // A second, different drawing stands for the program's own. Only its bytes are used later, so
    // the handle is deleted at once.
    recording = ::CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ::Ellipse(recording, 0, 0, 30, 30);
    HENHMETAFILE programs = ::CloseEnhMetaFile(recording);
    const Bits programsBits = bitsOf(programs);
    ::DeleteEnhMetaFile(programs);
    // Were the two equal, the last check would pass even if nothing had been put back.
    ASSERT_NE(programsBits, pictureBits);
    // On success the system owns the block, so it is not freed here. The clipboard requires
    // movable memory.
    auto put = [](UINT format, const void* data, std::size_t size) {
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(::GlobalLock(block), data, size);
        ::GlobalUnlock(block);
        ASSERT_NE(::SetClipboardData(format, block), nullptr) << format;
    };
    ASSERT_TRUE(::OpenClipboard(window));
    ::EmptyClipboard();
    // 17 characters and the terminating NUL.
    put(CF_TEXT, "the person's text", 18);
    put(privateFormat, privateBytes.data(), privateBytes.size());
    // The system owns picture from here on; its bytes were copied to pictureBits beforehand.
    ASSERT_NE(::SetClipboardData(CF_ENHMETAFILE, picture), nullptr);
    ::CloseClipboard();
    {
        tv::ClipboardKeeper keeper(reinterpret_cast<tv::WindowHandle>(window));
        tv::Clipboard& clipboard = tv::SystemClipboard();
        ASSERT_TRUE(clipboard.Open(reinterpret_cast<tv::WindowHandle>(window)));
        clipboard.Empty();
        ASSERT_TRUE(clipboard.SetEnhancedMetafile(programsBits));
        clipboard.Close();
        ASSERT_TRUE(::OpenClipboard(window));
        // Shows that the program's use really removed the text, so the text found later came from
        // the keeper.
        EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
        ::CloseClipboard();
    }
    ASSERT_TRUE(::OpenClipboard(window));
    // Handles from GetClipboardData stay the clipboard's: they are locked and unlocked but not
    // freed.
    auto text = static_cast<const char*>(::GlobalLock(::GetClipboardData(CF_TEXT)));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "the person's text");
    ::GlobalUnlock(::GetClipboardData(CF_TEXT));
    HGLOBAL privateBlock = ::GetClipboardData(privateFormat);
    ASSERT_NE(privateBlock, nullptr);
    // GlobalSize may answer more than was asked for, so the size is a lower bound and only the
    // first five bytes are compared.
    ASSERT_GE(::GlobalSize(privateBlock), privateBytes.size());
    const auto* bytes = static_cast<const std::uint8_t*>(::GlobalLock(privateBlock));
    EXPECT_EQ(Bits(bytes, bytes + privateBytes.size()), privateBytes);
    ::GlobalUnlock(privateBlock);
    auto kept = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(bitsOf(kept), pictureBits);
    ::EmptyClipboard();
    ::CloseClipboard();
    ::DestroyWindow(window);
}
#endif

}  // namespace
