/*
 * Builds and writes resources with their downtimes and points. A resource's record nests its lists
 * in a fixed order, downtimes, graphics, then points, with fixed runs of bytes around them. The
 * sizes given to Take are summed by hand, so a field added to a chain needs its bytes added there
 * too.
 */
#include "modelgen/model/qv_resource.h"

QV_CLOCKDT::QV_CLOCKDT(const char* frequency, const char* logicText, const char* firstTime, const char* priority)
    : QV_ELEMENT(SUB_ELEMENT), frequency(frequency), priority(priority), firstTime(firstTime) {
    logic.AppendText(logicText);
}

void QV_CLOCKDT::Write(MODEL_FILE& file) const {
    // The 5 covers ALL, its three letters and two bytes more; the last 2 are the closing zero
    // bytes.
    const std::size_t size = MODEL_FILE::LogicSize(logic) + MODEL_FILE::StringSize(firstTime) +
                             MODEL_FILE::StringSize(frequency) + 5 + MODEL_FILE::StringSize(priority) + 2;
    file.Take(size)
        .Logic(logic)
        .String(firstTime)
        .String(frequency)
        .Chars("ALL", 3)
        .String(priority)
        .Byte(0)
        .Byte(0);
}

void QV_RESOURCE_POINT::Write(MODEL_FILE& file) const { file.Take(2 + kPointSize).Short(0).Point(position); }

QV_RESOURCE::QV_RESOURCE(const char* name, const char* units, const LPOINT& position)
    : QV_ELEMENT(RESOURCE), index(pIndexNumbers(RESOURCE)), units(units), position(position) {
    CString given(name);
    MakeElementName(this->name, given, "Resource", pNameCounters(RESOURCE));
}

void QV_RESOURCE::PrefetchParts(int depth) const {
    if (depth == 1) {
        downtimes.PrefetchNear(sizeof(QV_CLOCKDT));
        graphics.PrefetchNear(sizeof(QV_GRAPHIC));
        points.PrefetchNear(sizeof(QV_RESOURCE_POINT));
    } else {
        // Downtimes alone pass the call on: at depth 1 each fetches its logic.
        downtimes.PrefetchNearParts(1);
    }
}

void QV_RESOURCE::Write(MODEL_FILE& file) const {
    file.Take(2 + MODEL_FILE::StringSize(name) + 2 + MODEL_FILE::StringSize(units) + 2)
        .Short(0)
        .String(name)
        .Short(0)
        .String(units)
        .Short(0);
    downtimes.Write(file);
    file.Take(8).Zeros(8);
    graphics.Write(file);
    file.Take(12).Zeros(12);
    points.Write(file);
    // The fields add up to 6 + 2 + 2 + 1 + 2 + 4 + 1 = 18 bytes.
    file.Take(18).Zeros(6).Short(2).Short(3).Byte(0).Short(1).Long(0).Byte(0);
}
