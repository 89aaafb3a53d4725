/*
 * Writes background graphics, each starting with a 14-byte head that the base class stores. A
 * bitmap is completed by the base class itself, with corners, size and file name. The derived
 * classes call the base Write first and then append their own part: two points, a counted point
 * list, or a text with its font.
 */
#include "modelgen/model/qv_background_graphic.h"

#include "modelgen/model/model_file.h"

// Width and height are the corner differences cut to 16 bits: corners (10, 20) and (110, 70) give
// 100 and 50.
QV_BACKGROUND_GRAPHIC::QV_BACKGROUND_GRAPHIC(std::uint8_t kind, const char* fileName, const LRECT& rectangle)
    : QV_ELEMENT(BACKGROUND_GRAPHIC),
      kind(kind),
      pointCount(2),
      points(new LPOINT[2]{rectangle.first, rectangle.second}),
      fileName(fileName),
      width(static_cast<std::uint16_t>(rectangle.second.x - rectangle.first.x)),
      height(static_cast<std::uint16_t>(rectangle.second.y - rectangle.first.y)) {}

QV_BACKGROUND_GRAPHIC::QV_BACKGROUND_GRAPHIC(std::uint8_t kind, std::uint8_t param1, std::uint8_t param2,
                                             std::int32_t param3, int param4, std::int32_t param5, int param6)
    : QV_ELEMENT(BACKGROUND_GRAPHIC),
      kind(kind),
      param1(param1),
      param2(param2),
      param3(param3),
      param4(param4),
      param5(param5),
      param6(param6) {}

void QV_BACKGROUND_GRAPHIC::Write(MODEL_FILE& file) const {
    if (kind == kBitmap) {
        // The kind and 13 zeros fill the same 14 bytes that the other kinds use for their
        // parameters.
        file.Take(14 + 2 * kPointSize + 4 + MODEL_FILE::StringSize(fileName))
            .Byte(kind)
            .Zeros(13)
            .Point(points[0])
            .Point(points[1])
            .Short(width)
            .Short(height)
            .String(fileName);
        return;
    }
    // 1 + 1 + 1 + 4 + 1 + 4 + 2 = 14 bytes. Only the low byte of param4 and the low 16 bits of
    // param6 are kept, so a param4 of 300 is written as 44.
    file.Take(14)
        .Byte(kind)
        .Byte(param1)
        .Byte(param2)
        .Long(param3)
        .Byte(static_cast<std::uint8_t>(param4 & 0xFF))
        .Long(param5)
        .Short(static_cast<std::uint16_t>(param6 & 0xFFFF));
}

QV_BG_STANDARD::QV_BG_STANDARD(std::uint8_t kind, std::uint8_t param1, std::uint8_t param2, std::int32_t param3,
                               int param4, std::int32_t param5, int param6, const LPOINT& first, const LPOINT& second)
    : QV_BACKGROUND_GRAPHIC(kind, param1, param2, param3, param4, param5, param6) {
    pointCount = 2;
    // The base constructor used here sets no points, so they are supplied afterwards; Write reads
    // both.
    points.reset(new LPOINT[2]{first, second});
}

void QV_BG_STANDARD::Write(MODEL_FILE& file) const {
    QV_BACKGROUND_GRAPHIC::Write(file);
    file.Take(2 * kPointSize).Point(points[0]).Point(points[1]);
}

// Takes pointArray over, so it must come from new[] and the caller must not delete it. A null
// array forces the count to 0, whatever count says, and Write then stores just a zero count after
// the head.
QV_BG_POLY::QV_BG_POLY(std::uint8_t kind, std::uint8_t param1, std::uint8_t param2, std::int32_t param3, int param4,
                       std::int32_t param5, int param6, std::uint32_t count, LPOINT* pointArray)
    : QV_BACKGROUND_GRAPHIC(kind, param1, param2, param3, param4, param5, param6) {
    points.reset(pointArray);
    pointCount = pointArray ? count : 0;
}

void QV_BG_POLY::Write(MODEL_FILE& file) const {
    QV_BACKGROUND_GRAPHIC::Write(file);
    file.WritePoints(points.get(), pointCount);
}

QV_BG_TEXT::QV_BG_TEXT(const tv::TextFont& font, const char* text, const LRECT& rect, std::int32_t colour, int setting)
    : QV_BACKGROUND_GRAPHIC(6, 0, 0, 0, 0, 0, 0), font(font), text(text), rect(rect), colour(colour), setting(setting) {}

void QV_BG_TEXT::Write(MODEL_FILE& file) const {
    QV_BACKGROUND_GRAPHIC::Write(file);
    // The 10 is two longs and two bytes; the 20 is everything from the colour on. A text of 5
    // characters gives 16 + 60 + 7 + 10 + 16 + 20 = 129 bytes after the head. StringSize also
    // vouches for the second, separate store of the length near the end, which is cut to 16 bits.
    const std::size_t size = 2 * kPointSize + kLogFontSize + MODEL_FILE::StringSize(text) + 10 + 2 * kPointSize + 20;
    file.Take(size)
        .Point(rect.first)
        .Point(rect.second)
        .Font(font)
        .String(text)
        .Long(0x00FFFFFF)
        .Long(0x00FFFFFF)
        .Byte(1)
        .Byte(1)
        .Point(rect.first)
        .Point(rect.second)
        .Long(colour)
        .Short(1)
        .Short(static_cast<std::uint16_t>(setting & 0xFFFF))
        .Float(1.0f)
        .Short(static_cast<std::uint16_t>(text.GetLength()))
        .Short(2)
        .Short(1)
        .Short(0);
}
