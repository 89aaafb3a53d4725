#include "platform/os/text_metrics.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace tv {

TextExtent MeasureText(const TextFont& font, const std::string& text) {
    LOGFONTA logFont{};
    logFont.lfHeight = font.height;
    logFont.lfWidth = font.width;
    logFont.lfEscapement = font.escapement;
    logFont.lfOrientation = font.orientation;
    logFont.lfWeight = font.weight;
    logFont.lfItalic = font.italic;
    logFont.lfUnderline = font.underline;
    logFont.lfStrikeOut = font.strikeOut;
    logFont.lfCharSet = font.charSet;
    logFont.lfOutPrecision = font.outPrecision;
    logFont.lfClipPrecision = font.clipPrecision;
    logFont.lfQuality = font.quality;
    logFont.lfPitchAndFamily = font.pitchAndFamily;
    std::memcpy(logFont.lfFaceName, font.faceName, sizeof logFont.lfFaceName);
    logFont.lfFaceName[sizeof logFont.lfFaceName - 1] = '\0';

    TextExtent extent;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return extent;
    HFONT created = CreateFontIndirectA(&logFont);
    HGDIOBJ previous = created ? SelectObject(dc, created) : nullptr;
    SIZE size{};
    if (GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size)) {
        extent.cx = size.cx;
        extent.cy = size.cy;
    }
    if (previous) SelectObject(dc, previous);
    if (created) DeleteObject(created);
    DeleteDC(dc);
    return extent;
}

std::string WideToAnsi(const char16_t* text, std::size_t count) {
    if (count == 0) return {};
    // No best fit: a character the code page lacks is "?", not a look-alike letter.
    const auto* wide = reinterpret_cast<const wchar_t*>(text);
    const int units = static_cast<int>(count);
    const int needed = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, units, nullptr, 0, "?", nullptr);
    if (needed <= 0) return std::string(count, '?');
    std::string result(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, units, result.data(), needed, "?", nullptr);
    return result;
}

}  // namespace tv
