// QV_ARRIVAL: how entities of a kind enter the model at a location.
#pragma once

#include <cstdint>

#include "modelgen/model/mlogic.h"
#include "modelgen/model/qv_element.h"

class QV_ARRIVAL : public QV_ELEMENT {
public:
    // The logic starts with the line "Name = <entity name>"; later logic goes on its own lines.
    QV_ARRIVAL(const char* entityName, std::uint16_t entity, std::uint16_t location, const char* frequency,
               const char* occurrences, const char* quantity, const char* firstTime);

    void Write(MODEL_FILE& file) const override;
    void PrefetchParts(int depth) const override {
        if (depth == 1) logic.Prefetch();
    }

    std::uint16_t entity;
    std::uint16_t location;
    CString frequency;
    CString occurrences;
    CString quantity;
    CString firstTime;
    std::uint16_t cycle = 0;  // the cycle table of a daily-pattern arrival
    MLOGIC logic;
};
