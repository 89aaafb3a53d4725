/*
 * Keeps the run settings as they are given and writes them as one record. Values from the members
 * stand between constants, and nothing in the record labels a field, so a field is known only by
 * its place: adding, dropping or resizing one write shifts everything after it.
 */
#include "modelgen/model/qv_general.h"

#include "modelgen/model/model_file.h"
#include "modelgen/model/window_colour.h"

QV_GENERAL::QV_GENERAL(const char* text, const char* runLength, const char* warmupName, const char* replications,
                       std::uint16_t timeUnit, std::uint16_t setting, int showAnimation, const char* graphicsLibrary,
                       const char* folder)
    : QV_ELEMENT(GENERAL),
      text(text),
      runLength(runLength),
      warmupName(warmupName),
      replications(replications),
      graphicsLibrary(graphicsLibrary),
      folder(folder),
      timeUnit(timeUnit),
      setting(setting),
      showAnimation(showAnimation) {}

void QV_GENERAL::Write(MODEL_FILE& file) const {
    file.WriteString(text);
    file.WriteShort(0);
    file.WriteString(runLength);
    file.WriteString(warmupName);
    file.WriteByteFill(0, 8);
    file.WriteString(graphicsLibrary);
    // Written after the graphics library, although the constructor takes it before.
    file.WriteString(replications);
    file.WriteShort(0);
    file.WriteShort(timeUnit);
    file.WriteShort(4);
    file.WriteShort(setting);
    file.WriteByte(0);
    file.WriteByte(0);
    // Stored inverted: showAnimation 0 writes 1, and 1 writes 0.
    file.WriteByte(showAnimation == 0 ? 1 : 0);
    file.WriteByteFill(0, 4);
    file.WriteShort(1);
    // Asked for when the record is written, not kept in the element.
    file.WriteLong(static_cast<std::int32_t>(tv::ModelWindowColour()));
    file.WriteShort(10);
    file.WriteShort(0);
    file.WriteLogic(initLogic);
    file.WriteLogic(secondLogic);
    file.WriteShort(1);
    file.WriteShort(15);
    file.WriteLong(0);
    file.WriteLong(255);
    file.WriteDouble(0.01);
    file.WriteDouble(2.0);
    file.WriteByte(0);
    file.WriteLongFill(0, 5);
    file.WriteFloat(1.0f);
    file.WriteShort(0);
    file.WriteShort(0);
}
