// QV_ENTITY: a kind of entity that flows through the model, with its pictures.
#pragma once

#include <cstdint>

#include "modelgen/model/elem_list.h"
#include "modelgen/model/qv_graphic.h"

class QV_ENTITY : public QV_ELEMENT {
public:
    // Draws an index number (the entity number); an empty name becomes Entity<n>.
    QV_ENTITY(const char* name, int statistics, int builtIn);

    CString GetName() const override { return name; }
    void Write(MODEL_FILE& file) const override;

    void AddGraphic(QV_GRAPHIC* graphic) { graphics.Add(graphic); }

    std::uint16_t index;  // not written
    CString name;
    int statistics;  // not written
    ELEM_LIST<QV_GRAPHIC> graphics;
    int builtIn;  // not written
};
