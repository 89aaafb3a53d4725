// Text measuring, for the texts of chart drawings. The Windows body measures with GDI on a memory
// device context; the POSIX body is a deterministic stand-in (fixed-size cells).
#pragma once

#include <cstdint>
#include <string>

namespace tv {

// The fields of a Windows LOGFONT in its ANSI form, in their order: also the 60-byte font image
// the model file carries, written field by field.
struct TextFont {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    char faceName[32] = {};
};

struct TextExtent {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

// Width and height of the text set in the font. The stand-in gives each character a cell of
// the font's width (half its height when 0) and the height of the font (16 when 0).
TextExtent MeasureText(const TextFont& font, const std::string& text);

}  // namespace tv
