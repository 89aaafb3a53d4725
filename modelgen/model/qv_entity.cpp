/*
 * Names an entity through the register, so a duplicate throws, and writes its record: name, eight
 * zero bytes, the graphics list, four fixed shorts.
 */
#include "modelgen/model/qv_entity.h"

QV_ENTITY::QV_ENTITY(const char* name, int statistics, int builtIn)
    : QV_ELEMENT(ENTITY), index(pIndexNumbers(ENTITY)), statistics(statistics), builtIn(builtIn) {
    CString given(name);
    MakeElementName(this->name, given, "Entity", pNameCounters(ENTITY));
}

void QV_ENTITY::Write(MODEL_FILE& file) const {
    file.Take(MODEL_FILE::StringSize(name) + 8).String(name).Zeros(8);
    graphics.Write(file);
    file.Take(8).Short(30).Short(0).Short(0).Short(2);
}
