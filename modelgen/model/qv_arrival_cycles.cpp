/*
 * Names a cycle table and writes it as the name, the entries and two closing bytes.
 */
#include "modelgen/model/qv_arrival_cycles.h"

// The second text goes out before the first, the reverse of the constructor's order.
void QV_CYCLE_ENTRY::Write(MODEL_FILE& file) const {
    file.WriteString(second);
    file.WriteString(first);
}

QV_ARRIVAL_CYCLES::QV_ARRIVAL_CYCLES(const char* name) : QV_ELEMENT(ARRIVAL_CYCLES) {
    CString given(name);
    MakeElementName(this->name, given, "Attribute", pNameCounters(ARRIVAL_CYCLES));
}

void QV_ARRIVAL_CYCLES::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    entries.Write(file);
    file.WriteByte(0);
    file.WriteByte(1);
}
