// Blocks of bytes that several records share.
#pragma once

#include <cstdint>

class LPOINT;
class MODEL_FILE;

// The record of a counter display (a location's counter, a displayed variable) between two
// corners, with the record's flag byte.
void WriteCounterBlock(MODEL_FILE& file, const LPOINT& first, const LPOINT& second, std::uint8_t flag);
