// The background graphics of the layout, taken from the chart's drawing: bitmaps (kind 13),
// ellipses and rectangles (2, 3, 4), polygons and polylines (5, 8) and texts (6).
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry.h"
#include "modelgen/model/qv_element.h"
#include "platform/os/text_metrics.h"

class QV_BACKGROUND_GRAPHIC : public QV_ELEMENT {
public:
    static constexpr std::uint8_t kBitmap = 13;

    // A bitmap drawn from a file into the rectangle.
    QV_BACKGROUND_GRAPHIC(std::uint8_t kind, const char* fileName, const LRECT& rectangle);
    // A drawing with its style values; values wider than their field are cut to its low bits.
    QV_BACKGROUND_GRAPHIC(std::uint8_t kind, std::uint8_t param1, std::uint8_t param2, std::int32_t param3, int param4,
                          std::int32_t param5, int param6);

    void Write(MODEL_FILE& file) const override;

    std::uint8_t kind;
    std::uint8_t param1 = 0;
    std::uint8_t param2 = 0;
    std::int32_t param3 = 0;
    int param4 = 0;
    std::int32_t param5 = 0;
    int param6 = 0;
    std::uint32_t pointCount = 0;
    std::unique_ptr<LPOINT[]> points;
    CString fileName;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

class QV_BG_STANDARD : public QV_BACKGROUND_GRAPHIC {
public:
    QV_BG_STANDARD(std::uint8_t kind, std::uint8_t param1, std::uint8_t param2, std::int32_t param3, int param4,
                   std::int32_t param5, int param6, const LPOINT& first, const LPOINT& second);
    void Write(MODEL_FILE& file) const override;
};

class QV_BG_POLY : public QV_BACKGROUND_GRAPHIC {
public:
    // Takes the array (made with new[]) over.
    QV_BG_POLY(std::uint8_t kind, std::uint8_t param1, std::uint8_t param2, std::int32_t param3, int param4,
               std::int32_t param5, int param6, std::uint32_t pointCount, LPOINT* pointArray);
    void Write(MODEL_FILE& file) const override;
};

class QV_BG_TEXT : public QV_BACKGROUND_GRAPHIC {
public:
    QV_BG_TEXT(const tv::TextFont& font, const char* text, const LRECT& rect, std::int32_t colour, int setting);
    void Write(MODEL_FILE& file) const override;

    tv::TextFont font;
    CString text;
    LRECT rect;
    std::int32_t colour;
    int setting;
};
