/*
 * Names a subroutine and writes its record, with the parameters, a name and a data type each,
 * nested between its body and its return type.
 */
#include "modelgen/model/qv_subroutine.h"

void QV_PARAM::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteShort(dataType);
}

QV_SUBROUTINE::QV_SUBROUTINE(const char* name, std::uint16_t returnType) : QV_ELEMENT(SUBROUTINE), returnType(returnType) {
    CString given(name);
    MakeElementName(this->name, given, "Subroutine", pNameCounters(SUBROUTINE));
}

void QV_SUBROUTINE::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteLogic(logic);
    params.Write(file);
    file.WriteShort(returnType);
}
