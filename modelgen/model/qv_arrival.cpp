/*
 * Holds an arrival's expressions as text and writes them as one record, measured in full before
 * its room is taken.
 */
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

// The 6 covers the three shorts before the strings, the 3 the cycle and the closing zero byte.
// Measuring first means that a text too long is refused before any byte of this record is added.
void QV_ARRIVAL::Write(MODEL_FILE& file) const {
    const std::size_t size = 6 + MODEL_FILE::StringSize(frequency) + MODEL_FILE::StringSize(occurrences) +
                             MODEL_FILE::StringSize(quantity) + MODEL_FILE::StringSize(firstTime) +
                             MODEL_FILE::LogicSize(logic) + 3;
    file.Take(size)
        .Short(entity)
        .Short(1)
        .Short(location)
        .String(frequency)
        .String(occurrences)
        .String(quantity)
        .String(firstTime)
        .Logic(logic)
        .Short(cycle)
        .Byte(0);
}
