// QV_ATTRIBUTE: an attribute that every entity of the model carries.
#pragma once

#include <cstdint>

#include "modelgen/model/qv_element.h"

class QV_ATTRIBUTE : public QV_ELEMENT {
public:
    // An empty name becomes Attribute<n>.
    QV_ATTRIBUTE(const char* name, std::uint16_t classification, std::uint16_t dataType);

    CString GetName() const override { return name; }
    void Write(MODEL_FILE& file) const override;

    CString name;
    std::uint16_t classification;
    std::uint16_t dataType;
};
