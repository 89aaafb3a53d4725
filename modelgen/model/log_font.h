// The font image the model file carries: the fields of a Windows LOGFONT in its ANSI form, in
// their order, so the file holds the same 60 bytes on every build.
#pragma once

#include <cstdint>

struct LOG_FONT {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

// Bytes of a font in the file.
inline constexpr std::uint32_t kLogFontSize = 60;

// The font of counters and location texts: height -12, clip precision 2, quality 2, no face name.
inline LOG_FONT StandardFont() {
    LOG_FONT font;
    font.lfHeight = -12;
    font.lfClipPrecision = 2;
    font.lfQuality = 2;
    return font;
}
