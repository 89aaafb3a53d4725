// QV_MACRO: a named text of the model, optionally shown to the user with a prompt.
#pragma once

#include <cstdint>

#include "modelgen/model/mlogic.h"
#include "modelgen/model/qv_element.h"

class QV_MACRO : public QV_ELEMENT {
public:
    // Draws an index number; an empty name becomes Macro<n>.
    QV_MACRO(const char* name, const char* text, const char* prompt);

    void Write(MODEL_FILE& file) const override;

    std::uint16_t index;  // not written; the macro's number among macros
    CString name;
    MLOGIC text;
    CString prompt;
};
