// QV_LOCATION: a place of the model where entities wait or are processed, with its graphics.
#pragma once

#include <cstdint>

#include "modelgen/model/elem_list.h"
#include "modelgen/model/qv_location_graphic.h"

class QV_LOCATION : public QV_ELEMENT {
public:
    // Draws an index number (the location number); an empty name becomes Location<n>.
    QV_LOCATION(ELEM_CHARS name, ELEM_CHARS capacity, std::uint16_t firstSetting, std::uint16_t secondSetting);

    CString GetName() const override { return CString(name.c_str(), name.GetLength()); }
    void Write(MODEL_FILE& file) const override;
    void PrefetchParts(int depth) const override;
    // Its texts and graphics come from the arena it was made in.
    bool FreedWithArena() const override { return madeInArena; }

    // A location made in an arena takes graphics made in the same arena.
    void AddGraphic(QV_LOCATION_GRAPHIC* graphic);

    ELEM_TEXT name;
    ELEM_TEXT capacity;
    std::uint16_t index;  // not written
    std::uint16_t firstSetting;
    std::uint16_t secondSetting;
    ELEM_LIST<QV_LOCATION_GRAPHIC> graphics;
};
