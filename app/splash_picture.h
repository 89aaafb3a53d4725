// The splash window's picture: a packed device-independent bitmap (header, colour table, pixel
// bits in one buffer), read from "tallyv.bmp" beside the program when that file is a whole,
// plain bitmap, else the built-in one; and where on the screen it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a checked packed DIB holds.
struct DibLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;        // positive; the rows may run either way in the file
    std::uint32_t headerSize = 0;
    std::uint32_t colourCount = 0;  // entries of the colour table
    std::size_t bitsOffset = 0;     // from the start of the DIB, after the colour table
    std::size_t bitsSize = 0;       // bytes of pixel rows
};

// True when the buffer holds a whole uncompressed DIB: a known header size (12, 40, 52, 56, 108,
// 124) that fits, a positive width, a height other than 0, one plane, 1, 4, 8, 16, 24 or 32 bits
// a pixel, no compression (bit fields only with their masks inside the header), a colour table
// of at most 2^bits entries for 8 bits or fewer, and the table and every row inside the buffer.
bool CheckPackedDib(const std::uint8_t* dib, std::size_t size, DibLayout* layout = nullptr);

// The packed DIB of a bitmap file's bytes: the file starts with "BM", its size field covers the
// 14-byte file header and a DIB header and no more than the bytes there are, and the DIB it
// holds passes CheckPackedDib. Empty otherwise.
std::vector<std::uint8_t> PackedDibOfFile(const std::uint8_t* data, std::size_t size);

// Reads a bitmap file (a Windows path) and gives its packed DIB; empty when the file is missing,
// unreadable or fails the checks.
std::vector<std::uint8_t> ReadPictureFile(const char* path);

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The picture's top-left corner centred on the screen (halves rounded down separately).
ScreenPoint SplashOrigin(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight);
