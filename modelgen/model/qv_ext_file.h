// QV_EXT_FILE: an external file the model reads or writes; other elements refer to it by its
// index number.
#pragma once

#include <cstdint>

#include "modelgen/model/mlogic.h"
#include "modelgen/model/qv_element.h"

class QV_EXT_FILE : public QV_ELEMENT {
public:
    // Draws an index number; the name is used as given and not registered.
    QV_EXT_FILE(std::uint16_t kind, const char* name, const char* fileName, const char* text);

    void Write(MODEL_FILE& file) const override;

    std::uint16_t kind;
    CString name;
    CString fileName;
    CString text;
    MLOGIC logic;
    std::uint16_t index;  // not written
};
