#include "modelgen/model/qv_graphic.h"

#include "modelgen/model/model_file.h"

void QV_GRAPHIC::Write(MODEL_FILE& file) const {
    file.WriteShort(1);
    file.WriteShort(1);
    file.WriteShort(firstSize);
    file.WriteShort(secondSize);
    file.WriteLong(0);
    file.WriteShort(number);
    file.WriteByteFill(0, 20);
    file.WriteShort(0);
    file.WriteShort(0);
}
