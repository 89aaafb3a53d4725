// QV_GENERAL: the model's general element: run settings, graphics library and the model's
// initialization logic. Written first, right after the file header.
#pragma once

#include <cstdint>

#include "modelgen/model/mlogic.h"
#include "modelgen/model/qv_element.h"

class QV_GENERAL : public QV_ELEMENT {
public:
    QV_GENERAL(const char* text, const char* runLength, const char* warmupName, const char* replications,
               std::uint16_t timeUnit, std::uint16_t setting, int showAnimation, const char* graphicsLibrary,
               const char* folder);

    void Write(MODEL_FILE& file) const override;

    CString text;
    CString runLength;
    CString warmupName;
    CString replications;
    CString graphicsLibrary;
    CString folder;  // kept for the translator, not written
    std::uint16_t timeUnit;
    std::uint16_t setting;
    MLOGIC initLogic;
    MLOGIC secondLogic;  // never filled: always an empty text in the file
    int showAnimation;
};
