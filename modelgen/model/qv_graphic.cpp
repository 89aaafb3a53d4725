/*
 * Writes a 38-byte record: 14 bytes of fields, then 24 zeros.
 */
#include "modelgen/model/qv_graphic.h"

#include "modelgen/model/model_file.h"

void QV_GRAPHIC::Write(MODEL_FILE& file) const {
    file.Take(38).Short(1).Short(1).Short(firstSize).Short(secondSize).Long(0).Short(number).Zeros(24);
}
