// READ_VISITOR: the chart data file's visitor opened for reading. The whole file is taken into
// memory when the visitor is made; a file that cannot be read makes the first read fail.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/write_visitor.h"

class READ_VISITOR : public WRITE_VISITOR {
public:
    explicit READ_VISITOR(const char* fileName);
    // Reads bytes already in memory; fileName only names them in messages.
    READ_VISITOR(const char* fileName, std::vector<std::uint8_t> bytes);
};
