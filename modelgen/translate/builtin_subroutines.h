// The subroutines every generated model carries, in the simulator's logic language; the logic
// the translator generates calls them by name. Made from one static table, in table order.
#pragma once

#include <cstdint>

class MODEL;

struct BuiltInSubroutineWord {
    // A start is followed by its parameters, then its logic lines, then an end; the table ends
    // after the last end.
    enum Mark : std::int32_t { TABLE_END = -1, END = -2, PARAM = -3, START = -4, LINE = 0 };

    std::int32_t mark;
    std::uint16_t type;  // return type of a start, type of a parameter: 0 none, 2 integer, 4 real
    const char* text;    // name of a start or parameter, or one logic line
};

extern const BuiltInSubroutineWord BuiltInSubroutineTable[];

// Adds one QV_SUBROUTINE per table entry to the model, with its parameters and one logic line
// per text. A chart element of the same name makes the constructor throw xDuplicateName.
void AddBuiltInSubroutines(MODEL& model);
