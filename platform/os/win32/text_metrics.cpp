/*
 * Measures the width and height of a line of text in a given font, without needing a window. The
 * font is selected into a temporary memory device context, which is destroyed again before the
 * result is returned.
 */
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
    // Ends the name even if the source fills the whole array; at most 31 characters count.
    logFont.lfFaceName[sizeof logFont.lfFaceName - 1] = '\0';

    TextExtent extent;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return extent;
    HFONT created = CreateFontIndirectA(&logFont);
    // If the font cannot be created, the text is measured in the context's default font.
    HGDIOBJ previous = created ? SelectObject(dc, created) : nullptr;
    SIZE size{};
    if (GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size)) {
        extent.cx = size.cx;
        extent.cy = size.cy;
    }
    // A font must not be deleted while selected, so the previous one goes back first.
    if (previous) SelectObject(dc, previous);
    if (created) DeleteObject(created);
    DeleteDC(dc);
    return extent;
}

}  // namespace tv
