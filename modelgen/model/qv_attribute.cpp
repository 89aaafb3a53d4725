/*
 * Settles the attribute's name once, at construction, so that GetName and Write give the same one,
 * generated or given.
 */
#include "modelgen/model/qv_attribute.h"

#include "modelgen/model/model_file.h"

QV_ATTRIBUTE::QV_ATTRIBUTE(const char* name, std::uint16_t classification, std::uint16_t dataType)
    : QV_ELEMENT(ATTRIBUTE), classification(classification), dataType(dataType) {
    CString given(name);
    // Numbered from the ATTRIBUTE counters, apart from the cycle tables' names.
    MakeElementName(this->name, given, "Attribute", pNameCounters(ATTRIBUTE));
}

void QV_ATTRIBUTE::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteShort(0);
    file.WriteShort(classification);
    file.WriteShort(dataType);
}
