/*
 * Registers the array's name as given and writes a fixed record, in which the size appears twice.
 */
#include "modelgen/model/qv_array.h"

#include "modelgen/model/model_file.h"

QV_ARRAY::QV_ARRAY(const char* name, std::uint16_t size, std::uint16_t dataType)
    : QV_ELEMENT(ARRAY), size(size), dataType(dataType) {
    // The parameter hides the field, hence this->name.
    RegisterExactName(this->name, CString(name));
}

void QV_ARRAY::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteShort(1);
    file.WriteShort(size);
    file.WriteShort(1);
    file.WriteShort(0);
    file.WriteShort(size);
    file.WriteShort(dataType);
}
