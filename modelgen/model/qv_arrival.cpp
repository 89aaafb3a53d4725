#include "modelgen/model/qv_arrival.h"

#include "modelgen/model/model_file.h"

QV_ARRIVAL::QV_ARRIVAL(const char* entityName, std::uint16_t entity, std::uint16_t location, const char* frequency,
                       const char* occurrences, const char* quantity, const char* firstTime)
    : QV_ELEMENT(ARRIVAL),
      entity(entity),
      location(location),
      frequency(frequency),
      occurrences(occurrences),
      quantity(quantity),
      firstTime(firstTime) {
    logic << CString("Name = ") + entityName << kLineMarker;
}

void QV_ARRIVAL::Write(MODEL_FILE& file) const {
    file.WriteShort(entity);
    file.WriteShort(1);
    file.WriteShort(location);
    file.WriteString(frequency);
    file.WriteString(occurrences);
    file.WriteString(quantity);
    file.WriteString(firstTime);
    file.WriteLogic(logic);
    file.WriteShort(cycle);
    file.WriteByte(0);
}
