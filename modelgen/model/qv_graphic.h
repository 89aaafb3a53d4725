// QV_GRAPHIC: a picture of the graphics library shown for an entity or a resource.
#pragma once

#include <cstdint>

#include "modelgen/model/qv_element.h"

class QV_GRAPHIC : public QV_ELEMENT {
public:
    QV_GRAPHIC(std::uint16_t number, std::uint16_t firstSize, std::uint16_t secondSize)
        : QV_ELEMENT(SUB_ELEMENT), number(number), firstSize(firstSize), secondSize(secondSize) {}

    void Write(MODEL_FILE& file) const override;
    bool FreedWithArena() const override { return madeInArena; }

    std::uint16_t number;
    std::uint16_t firstSize;
    std::uint16_t secondSize;
};
