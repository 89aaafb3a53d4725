// ReservedWords: the reserved words of the simulator's model language, which no name of a chart
// element, attribute or variable may be; looked up without regard to case (NAME_TABLE::Find).
#pragma once

#include "chart/name_table.h"

// The program-wide table, empty until LoadReservedWords fills it.
extern NAME_TABLE ReservedWords;

// The built-in list, in its order, ended by an empty text.
extern const char* const kReservedWordList[];

// Adds every word of the built-in list that the table does not hold yet, so a second call adds
// nothing.
void LoadReservedWords();
