// Test helper: the lines of a piece of model logic, for comparing with what a test expects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modelgen/model/mlogic.h"

inline std::vector<std::string> Lines(const MLOGIC& logic) {
    std::vector<std::string> lines;
    for (std::uint32_t i = 0; i < logic.GetCount(); ++i) lines.emplace_back(logic.Line(i).c_str());
    return lines;
}
