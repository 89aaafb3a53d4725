// QV_ARRAY: a one-dimensional array of the model, under its exact name.
#pragma once

#include <cstdint>

#include "modelgen/model/qv_element.h"

class QV_ARRAY : public QV_ELEMENT {
public:
    QV_ARRAY(const char* name, std::uint16_t size, std::uint16_t dataType);

    void Write(MODEL_FILE& file) const override;

    CString name;
    std::uint16_t size;
    std::uint16_t dataType;
};
