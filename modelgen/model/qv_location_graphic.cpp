/*
 * Builds and writes the graphics a location can show. The counter and the text fix their two
 * corners at construction from position and size and write those corners, so a later change of
 * position alone does not move what is written.
 */
#include "modelgen/model/qv_location_graphic.h"

#include "modelgen/model/model_file.h"
#include "modelgen/model/record_blocks.h"

// At (100, 50) the second corner is (145, 70).
QV_COUNTER_LG::QV_COUNTER_LG(const LPOINT& position)
    : QV_LOCATION_GRAPHIC(position, 45, 20), first(position), second(position.x + 45, position.y + 20) {}

void QV_COUNTER_LG::Write(MODEL_FILE& file) const { WriteCounterBlock(file, first, second, 1); }

void QV_ENTITY_SPOT_LG::Write(MODEL_FILE& file) const { file.Take(2 + kPointSize).Short(7).Point(position); }

void GRAPHIC_FRAME::Write(MODEL_FILE& file) const {
    file.Take(10).Long(firstColour).Long(secondColour).Byte(firstByte).Byte(secondByte);
}

QV_TEXT_LG::QV_TEXT_LG(const LPOINT& position, const char* text, std::uint16_t width, std::uint16_t height,
                       std::uint16_t textStyle)
    : QV_LOCATION_GRAPHIC(position, width, height),
      text(text),
      textStyle(textStyle),
      first(position),
      second(position.x + width, position.y + height) {}

void QV_TEXT_LG::Write(MODEL_FILE& file) const {
    file.Take(2 + kLogFontSize + MODEL_FILE::TextSize(text.Size())).Short(5).StandardFont().Chars(text.c_str(), text.Size());
    frame.Write(file);
    // The frame has written its own ten bytes in between, so this is a new block: two points, then
    // two longs and six shorts, 20 bytes.
    file.Take(2 * kPointSize + 20)
        .Point(first)
        .Point(second)
        .Long(0)
        .Short(textStyle)
        .Short(0)
        .Long(0)
        .Short(static_cast<std::uint16_t>(text.GetLength()))
        .Short(2)
        .Short(1)
        .Short(0);
}
