#include "platform/os/text_metrics.h"

#include <cstdlib>

namespace tv {

TextExtent MeasureText(const TextFont& font, const std::string& text) {
    const std::int64_t height = font.height == 0 ? 16 : std::llabs(font.height);
    const std::int64_t cell = font.width == 0 ? (height + 1) / 2 : std::llabs(font.width);
    const std::int64_t width = cell * static_cast<std::int64_t>(text.size());
    TextExtent extent;
    extent.cx = static_cast<std::int32_t>(width > INT32_MAX ? INT32_MAX : width);
    extent.cy = static_cast<std::int32_t>(height > INT32_MAX ? INT32_MAX : height);
    return extent;
}

namespace {

// Code page 1252 at 0x80-0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kHighRow[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ToAnsi(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (int i = 0; i < 32; ++i) {
        if (kHighRow[i] != 0 && kHighRow[i] == unit) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string WideToAnsi(const char16_t* text, std::size_t count) {
    std::string result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t unit = text[i];
        // A surrogate pair is one character the code page cannot hold.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
        result.push_back(ToAnsi(unit));
    }
    return result;
}

}  // namespace tv
