// QV_VIEW: a named view of the model's layout.
#pragma once

#include <cstdint>

#include "modelgen/model/qv_element.h"

class QV_VIEW : public QV_ELEMENT {
public:
    // The name is used as given and not registered.
    QV_VIEW(const char* name, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
        : QV_ELEMENT(VIEW), name(name), x(x), y(y), width(width), height(height) {}

    void Write(MODEL_FILE& file) const override;

    CString name;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};
