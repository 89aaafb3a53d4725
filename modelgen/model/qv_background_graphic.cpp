#include "modelgen/model/qv_background_graphic.h"

#include "modelgen/model/model_file.h"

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
    file.WriteByte(kind);
    if (kind == kBitmap) {
        file.WriteByteFill(0, 13);
        file.WritePoint(points[0]);
        file.WritePoint(points[1]);
        file.WriteShort(width);
        file.WriteShort(height);
        file.WriteString(fileName);
        return;
    }
    file.WriteByte(param1);
    file.WriteByte(param2);
    file.WriteLong(param3);
    file.WriteByte(static_cast<std::uint8_t>(param4 & 0xFF));
    file.WriteLong(param5);
    file.WriteShort(static_cast<std::uint16_t>(param6 & 0xFFFF));
}

QV_BG_STANDARD::QV_BG_STANDARD(std::uint8_t kind, std::uint8_t param1, std::uint8_t param2, std::int32_t param3,
                               int param4, std::int32_t param5, int param6, const LPOINT& first, const LPOINT& second)
    : QV_BACKGROUND_GRAPHIC(kind, param1, param2, param3, param4, param5, param6) {
    pointCount = 2;
    points.reset(new LPOINT[2]{first, second});
}

void QV_BG_STANDARD::Write(MODEL_FILE& file) const {
    QV_BACKGROUND_GRAPHIC::Write(file);
    file.WritePoint(points[0]);
    file.WritePoint(points[1]);
}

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
    file.WritePoint(rect.first);
    file.WritePoint(rect.second);
    file.WriteLogFont(font);
    file.WriteString(text);
    file.WriteLong(0x00FFFFFF);
    file.WriteLong(0x00FFFFFF);
    file.WriteByte(1);
    file.WriteByte(1);
    file.WritePoint(rect.first);
    file.WritePoint(rect.second);
    file.WriteLong(colour);
    file.WriteShort(1);
    file.WriteShort(static_cast<std::uint16_t>(setting & 0xFFFF));
    file.WriteFloat(1.0f);
    file.WriteCount(static_cast<std::size_t>(text.GetLength()), "characters in one text");
    file.WriteShort(2);
    file.WriteShort(1);
    file.WriteShort(0);
}
