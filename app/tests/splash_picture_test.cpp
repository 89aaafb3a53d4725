/*
 * Checks the splash picture code from the bytes of a BMP file to the picture's place on the
 * screen. BitmapFile builds whole files in memory, which go through PackedDibOfFile or, without
 * their file header, CheckPackedDib; the refusal cases then spoil a good file in one way at a
 * time. ReadPictureFile gets the same kind of bytes from a temporary folder, and SplashOrigin is
 * tried with plain numbers. A refusal shows as false or as an empty result.
 */
#include "app/splash_picture.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/tests/bitmap_fixture.h"
#include "platform/testing/temp_folder.h"

using splashtest::BitmapFile;
using splashtest::Put16;
using splashtest::Put32;

namespace {

// PackedDibOfFile refuses by returning nothing, so any bytes at all count as acceptance.
bool Accepted(const std::string& file) {
    return !PackedDibOfFile(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()).empty();
}

TEST(SplashPicture, AcceptsWholePlainBitmaps) {
    // A row of 33 pixels at 1 bit needs 5 bytes and is padded to 8, since BMP rows fill multiples
    // of 4; a height of -4 means four rows stored from the top.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"8 bits, 400 x 300", BitmapFile(400, 300, 8)},
        {"1 bit, odd width", BitmapFile(33, 7, 1)},
        {"4 bits", BitmapFile(5, 5, 4)},
        {"24 bits", BitmapFile(3, 2, 24)},
        {"32 bits, rows from the top", BitmapFile(4, -4, 32)},
        {"core header, 8 bits", BitmapFile(16, 16, 8, true)},
        {"trailing bytes after the size the header names", BitmapFile(2, 2, 24) + std::string(10, 'x')},
    };
    for (const Case& c : cases) EXPECT_TRUE(Accepted(c.file)) << c.what;

    const std::string file = BitmapFile(400, 300, 8);
    DibLayout layout;
    // The check starts at the info header, so pointer and length both skip the 14-byte file
    // header.
    ASSERT_TRUE(CheckPackedDib(reinterpret_cast<const std::uint8_t*>(file.data()) + 14, file.size() - 14, &layout));
    EXPECT_EQ(layout.width, 400);
    EXPECT_EQ(layout.height, 300);
    EXPECT_EQ(layout.colourCount, 256u);
    // The 256 colours take 4 bytes each after the 40-byte header.
    EXPECT_EQ(layout.bitsOffset, 40u + 1024u);
    EXPECT_EQ(layout.bitsSize, 400u * 300u);
}

TEST(SplashPicture, RefusesAnythingElse) {
    using Edit = std::function<void(std::string&)>;
    // The cases that cut the file to 60 and 154 bytes also rewrite the size field at offset 2, so
    // that a stale size is not what refuses them. At 154 bytes, 100 are left after both headers
    // for a colour table of 1024.
    struct Case {
        const char* what;
        Edit edit;
    } cases[] = {
        {"shorter than a file header", [](std::string& s) { s.resize(13); }},
        {"no BM", [](std::string& s) { s[1] = 'A'; }},
        {"size field past the file", [](std::string& s) { Put32(s, 2, static_cast<std::uint32_t>(s.size() + 1)); }},
        {"size field short of a header", [](std::string& s) { Put32(s, 2, 20); }},
        {"size field cuts the rows", [](std::string& s) { Put32(s, 2, static_cast<std::uint32_t>(s.size() - 1)); }},
        {"unknown header size", [](std::string& s) { Put32(s, 14, 20); }},
        {"header larger than the file", [](std::string& s) { Put32(s, 14, 124); s.resize(60); Put32(s, 2, 60); }},
        {"width 0", [](std::string& s) { Put32(s, 18, 0); }},
        {"negative width", [](std::string& s) { Put32(s, 18, 0xFFFFFFF0u); }},
        {"height 0", [](std::string& s) { Put32(s, 22, 0); }},
        {"two planes", [](std::string& s) { Put16(s, 26, 2); }},
        {"3 bits a pixel", [](std::string& s) { Put16(s, 28, 3); }},
        {"run-length compressed", [](std::string& s) { Put32(s, 30, 1); }},
        {"bit fields without masks in the header", [](std::string& s) { Put32(s, 30, 3); }},
        {"more colours than 8 bits can use", [](std::string& s) { Put32(s, 46, 257); }},
        {"huge picture", [](std::string& s) { Put32(s, 18, 0x7FFFFFFF); Put32(s, 22, 0x7FFFFFFF); }},
        {"colour table past the bytes", [](std::string& s) { s.resize(14 + 40 + 100); Put32(s, 2, 154); }},
    };
    for (const Case& c : cases) {
        std::string file = BitmapFile(16, 16, 8);
        // Shows that the file was good before the edit, so the refusal below comes from the edit
        // alone.
        ASSERT_TRUE(Accepted(file));
        c.edit(file);
        EXPECT_FALSE(Accepted(file)) << c.what;
    }
    EXPECT_FALSE(CheckPackedDib(nullptr, 100));
    EXPECT_TRUE(PackedDibOfFile(nullptr, 0).empty());
}

TEST(SplashPicture, ReadsTheFileOnlyWhenItIsWhole) {
    TempFolder folder;
    const std::string good = BitmapFile(20, 10, 8);
    folder.Write("tallyv.bmp", good);
    const std::vector<std::uint8_t> dib = ReadPictureFile(folder.Path("tallyv.bmp").c_str());
    ASSERT_EQ(dib.size(), good.size() - 14);
    EXPECT_EQ(std::string(dib.begin(), dib.end()), good.substr(14));

    folder.Write("short.bmp", good.substr(0, 13));
    EXPECT_TRUE(ReadPictureFile(folder.Path("short.bmp").c_str()).empty());
    // The header still describes ten full rows, but the last 5 bytes of them are gone.
    folder.Write("cut.bmp", good.substr(0, good.size() - 5));
    EXPECT_TRUE(ReadPictureFile(folder.Path("cut.bmp").c_str()).empty());
    EXPECT_TRUE(ReadPictureFile(folder.Path("missing.bmp").c_str()).empty());
}

TEST(SplashPicture, IsCentredOnTheScreen) {
    // The expected values halve screen and picture separately, each rounded down: 1024 / 2 - 401 /
    // 2 is 512 - 200 = 312, where (1024 - 401) / 2 would give 311. A picture larger than the
    // screen gets a negative origin.
    struct Case {
        int screenW, screenH, w, h, x, y;
    } cases[] = {
        {1024, 768, 400, 300, 312, 234},
        {1024, 768, 401, 301, 312, 234},
        {1023, 767, 400, 300, 311, 233},
        {640, 480, 800, 600, -80, -60},
    };
    for (const Case& c : cases) {
        const ScreenPoint p = SplashOrigin(c.screenW, c.screenH, c.w, c.h);
        EXPECT_EQ(p.x, c.x) << c.w;
        EXPECT_EQ(p.y, c.y) << c.h;
    }
}

}  // namespace
