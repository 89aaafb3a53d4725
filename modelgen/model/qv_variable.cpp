/*
 * Registers a variable under its name and writes its record, with a counter block in the middle
 * when it is displayed.
 */
#include "modelgen/model/qv_variable.h"

#include "modelgen/model/model_file.h"
#include "modelgen/model/record_blocks.h"

QV_VARIABLE::QV_VARIABLE(const char* name, std::uint16_t dataType, std::uint16_t statistics, const char* initialValue)
    : QV_ELEMENT(VARIABLE), dataType(dataType), initialValue(initialValue), statistics(statistics) {
    RegisterExactName(this->name, CString(name));
}

void QV_VARIABLE::SetDisplay(const LPOINT& corner, std::int32_t width, std::int32_t height) {
    displayed = 1;
    displayFirst = corner;
    // Corner (100, 50) with width 40 and height 20 gives the opposite corner (140, 70).
    displaySecond = LPOINT(corner.x + width, corner.y + height);
}

void QV_VARIABLE::Write(MODEL_FILE& file) const {
    file.Take(MODEL_FILE::StringSize(name) + MODEL_FILE::StringSize(initialValue) + 4)
        .String(name)
        .String(initialValue)
        .Short(0)
        .Short(displayed);
    // The displayed short written just before tells whether this block is present; data type 2
    // sets the block's flag byte to 1.
    if (displayed != 0) WriteCounterBlock(file, displayFirst, displaySecond, dataType == 2 ? 1 : 0);
    file.Take(4).Short(dataType).Short(statistics);
}
