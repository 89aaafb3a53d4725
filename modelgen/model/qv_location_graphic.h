// The graphics a location carries on the layout: a counter, a spot where entities are shown,
// a text in a frame. The location's record uses the place and size of its first graphic.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "modelgen/model/elem_parts.h"
#include "modelgen/model/qv_element.h"

class QV_LOCATION_GRAPHIC : public QV_ELEMENT {
public:
    QV_LOCATION_GRAPHIC(const LPOINT& position, std::uint16_t width, std::uint16_t height)
        : QV_ELEMENT(SUB_ELEMENT), position(position), width(width), height(height) {}
    bool FreedWithArena() const final { return madeInArena; }

    LPOINT position;
    std::uint16_t width;
    std::uint16_t height;
};

class QV_COUNTER_LG : public QV_LOCATION_GRAPHIC {
public:
    explicit QV_COUNTER_LG(const LPOINT& position);
    void Write(MODEL_FILE& file) const override;

    LPOINT first;
    LPOINT second;
};

class QV_ENTITY_SPOT_LG : public QV_LOCATION_GRAPHIC {
public:
    explicit QV_ENTITY_SPOT_LG(const LPOINT& position) : QV_LOCATION_GRAPHIC(position, 40, 40) {}
    void Write(MODEL_FILE& file) const override;
};

// The frame around a location's text; its owner sets it right after making the text.
struct GRAPHIC_FRAME {
    void Set(std::int32_t first, std::int32_t second, std::uint8_t secondByteValue, std::uint8_t firstByteValue) {
        firstColour = first;
        secondColour = second;
        secondByte = secondByteValue;
        firstByte = firstByteValue;
    }
    void Write(MODEL_FILE& file) const;

    std::int32_t firstColour = 0;
    std::int32_t secondColour = 0;
    std::uint8_t firstByte = 0;
    std::uint8_t secondByte = 0;
};

class QV_TEXT_LG : public QV_LOCATION_GRAPHIC {
public:
    QV_TEXT_LG(const LPOINT& position, const char* text, std::uint16_t width, std::uint16_t height,
               std::uint16_t textStyle);
    void Write(MODEL_FILE& file) const override;

    ELEM_TEXT text;
    std::uint16_t textStyle;
    LPOINT first;
    LPOINT second;
    GRAPHIC_FRAME frame;
};
