// QV_SCENARIO: a scenario of the model: values for a run of consecutive macros (scenario
// parameters), and whether the scenario is run.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/plist.h"
#include "modelgen/model/qv_element.h"

struct QV_SCENPARAM {
    std::uint16_t macro;  // index number of the macro the value is for
    CString value;
};

class QV_SCENARIO : public QV_ELEMENT {
public:
    // Draws an index number; an empty name becomes Scenario<n>. The i-th value is for the macro
    // numbered firstMacro + i.
    QV_SCENARIO(const char* name, const std::vector<CString>& values, bool enabled, std::uint16_t firstMacro);

    void Write(MODEL_FILE& file) const override;

    std::uint16_t index;  // not written
    CString name;
    PLIST<QV_SCENPARAM> params;
    std::uint8_t enabled;
};
