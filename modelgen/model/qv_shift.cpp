/*
 * Writes a shift assignment as three lists followed by its priorities.
 */
#include "modelgen/model/qv_shift.h"

void QV_SHIFT_FILE::Write(MODEL_FILE& out) const {
    out.WriteShort(file);
    out.WriteString(text);
}

void QV_SHIFT_LOCATION::Write(MODEL_FILE& out) const {
    out.WriteShort(location);
    out.WriteShort(0);
}

void QV_SHIFT_RESOURCE::Write(MODEL_FILE& out) const {
    out.WriteShort(resource);
    out.WriteString(text);
}

void QV_SHIFT::SetPriorities(const char* first, const char* second, const char* third, const char* fourth) {
    priorities[0] = first;
    priorities[1] = second;
    priorities[2] = third;
    priorities[3] = fourth;
}

void QV_SHIFT::Write(MODEL_FILE& file) const {
    // Locations and resources go before the files, unlike the order in which the class declares
    // them.
    locations.Write(file);
    resources.Write(file);
    files.Write(file);
    // All four strings are written, empty ones too, so the record keeps its four places.
    for (const CString& priority : priorities) file.WriteString(priority);
    file.WriteShortFill(0, 4);
    file.WriteByte(0);
}
