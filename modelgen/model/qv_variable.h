// QV_VARIABLE: a global variable of the model under its exact name, optionally shown as a
// counter on the layout.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "modelgen/model/qv_element.h"

class QV_VARIABLE : public QV_ELEMENT {
public:
    QV_VARIABLE(const char* name, std::uint16_t dataType, std::uint16_t statistics, const char* initialValue);

    CString GetName() const override { return name; }
    void Write(MODEL_FILE& file) const override;

    // Shows the variable as a counter from corner, width by height.
    void SetDisplay(const LPOINT& corner, std::int32_t width, std::int32_t height);

    CString name;
    std::uint16_t dataType;
    CString initialValue;
    std::uint16_t statistics;
    std::uint16_t displayed = 0;
    LPOINT displayFirst;
    LPOINT displaySecond;
};
