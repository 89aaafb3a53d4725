#include "modelgen/model/qv_location.h"

QV_LOCATION::QV_LOCATION(const char* name, const char* capacity, std::uint16_t firstSetting, std::uint16_t secondSetting)
    : QV_ELEMENT(LOCATION),
      index(pIndexNumbers(LOCATION)),
      capacity(capacity),
      firstSetting(firstSetting),
      secondSetting(secondSetting) {
    CString given(name);
    MakeElementName(this->name, given, "Location", pNameCounters(LOCATION));
}

void QV_LOCATION::Write(MODEL_FILE& file) const {
    file.WriteString(name);
    file.WriteByteFill(0, 8);
    file.WriteShort(0);
    if (graphics.GetCount() == 0) {
        file.WriteShort(0);
    } else {
        file.WriteShort(1);
        graphics.Write(file);
        const QV_LOCATION_GRAPHIC& first = *graphics.GetAt(0);
        file.WritePoint(first.position);
        file.WriteShort(first.width);
        file.WriteShort(first.height);
        file.WriteShort(0);
    }
    file.WriteString(capacity);
    file.WriteShort(0);
    file.WriteShort(0);
    file.WriteShort(1);
    file.WriteShort(secondSetting);
    file.WriteShort(1);
    file.WriteShort(1);
    file.WriteShort(firstSetting);
    file.WriteShort(1);
    file.WriteShort(0);
}
