#include "modelgen/model/qv_entity.h"

QV_ENTITY::QV_ENTITY(const char* name, int statistics, int builtIn)
    : QV_ELEMENT(ENTITY), index(pIndexNumbers(ENTITY)), statistics(statistics), builtIn(builtIn) {
    CString given(name);
    MakeElementName(this->name, given, "Entity", pNameCounters(ENTITY));
}

void QV_ENTITY::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteShortFill(0, 4);
    graphics.Write(file);
    file.WriteShort(30);
    file.WriteShort(0);
    file.WriteShort(0);
    file.WriteShort(2);
}
