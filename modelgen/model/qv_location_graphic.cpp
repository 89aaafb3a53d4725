#include "modelgen/model/qv_location_graphic.h"

#include "modelgen/model/model_file.h"
#include "modelgen/model/record_blocks.h"

QV_COUNTER_LG::QV_COUNTER_LG(const LPOINT& position)
    : QV_LOCATION_GRAPHIC(position, 45, 20), first(position), second(position.x + 45, position.y + 20) {}

void QV_COUNTER_LG::Write(MODEL_FILE& file) const { WriteCounterBlock(file, first, second, 1); }

void QV_ENTITY_SPOT_LG::Write(MODEL_FILE& file) const {
    file.WriteShort(7);
    file.WritePoint(position);
}

void GRAPHIC_FRAME::Write(MODEL_FILE& file) const {
    file.WriteLong(firstColour);
    file.WriteLong(secondColour);
    file.WriteByte(firstByte);
    file.WriteByte(secondByte);
}

QV_TEXT_LG::QV_TEXT_LG(const LPOINT& position, const char* text, std::uint16_t width, std::uint16_t height,
                       std::uint16_t textStyle)
    : QV_LOCATION_GRAPHIC(position, width, height),
      text(text),
      textStyle(textStyle),
      first(position),
      second(position.x + width, position.y + height) {}

void QV_TEXT_LG::Write(MODEL_FILE& file) const {
    file.WriteShort(5);
    file.WriteLogFont(StandardFont());
    file.WriteString(text);
    frame.Write(file);
    file.WritePoint(first);
    file.WritePoint(second);
    file.WriteLong(0);
    file.WriteShort(textStyle);
    file.WriteShort(0);
    file.WriteLong(0);
    file.WriteCount(static_cast<std::size_t>(text.GetLength()), "characters in one text");
    file.WriteShort(2);
    file.WriteShort(1);
    file.WriteShort(0);
}
