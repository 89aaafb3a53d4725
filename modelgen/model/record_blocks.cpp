/*
 * Writes a counter record in which the two corners and the flag byte are the parts that vary.
 */
#include "modelgen/model/record_blocks.h"

#include "modelgen/model/model_file.h"

void WriteCounterBlock(MODEL_FILE& file, const LPOINT& first, const LPOINT& second, std::uint8_t flag) {
    // The 16 is 4 + 2 + 4 + 4 + 1 + 1, the fields between the font and the first point; the 3 is
    // the flag byte and the closing short.
    file.Take(2 + kLogFontSize + 16 + 2 * kPointSize + 3)
        .Short(4)
        .StandardFont()
        .Long(0)
        .Short(5)
        .Long(0x00FFFFFF)
        .Long(0x00FFFFFF)
        .Byte(1)
        .Byte(2)
        .Point(first)
        .Point(second)
        .Byte(flag)
        .Short(0);
}
