// Bitmap files built field by field for the splash picture's tests and fuzz seeds.
#pragma once

#include <cstdint>
#include <string>

namespace splashtest {

inline void Put16(std::string& s, std::size_t at, std::uint32_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

inline void Put32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A whole file: 14-byte file header, a 40-byte (or 12-byte core) header, a full colour table for
// 8 bits or fewer, and rows padded to 32 bits. Offsets of the fields the tests change:
// file size 2, header size 14, width 18, height 22, planes 26, bits 28, compression 30, used 46.
inline std::string BitmapFile(std::int32_t width, std::int32_t height, int bits, bool core = false) {
    const std::uint32_t header = core ? 12 : 40;
    const std::uint32_t colours = bits <= 8 ? 1u << bits : 0;
    const std::uint32_t entry = core ? 3 : 4;
    const std::uint32_t rows = static_cast<std::uint32_t>(height < 0 ? -height : height);
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
    const std::uint32_t dib = header + colours * entry + stride * rows;
    std::string s(14 + dib, '\0');
    s[0] = 'B';
    s[1] = 'M';
    Put32(s, 2, 14 + dib);
    Put32(s, 10, 14 + header + colours * entry);
    Put32(s, 14, header);
    if (core) {
        Put16(s, 18, static_cast<std::uint32_t>(width));
        Put16(s, 20, static_cast<std::uint32_t>(height));
        Put16(s, 22, 1);
        Put16(s, 24, bits);
    } else {
        Put32(s, 18, static_cast<std::uint32_t>(width));
        Put32(s, 22, static_cast<std::uint32_t>(height));
        Put16(s, 26, 1);
        Put16(s, 28, bits);
    }
    for (std::uint32_t i = 0; i < colours; ++i) s[14 + header + i * entry] = static_cast<char>(i);
    return s;
}

}  // namespace splashtest
