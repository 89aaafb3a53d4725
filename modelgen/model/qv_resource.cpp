#include "modelgen/model/qv_resource.h"

QV_CLOCKDT::QV_CLOCKDT(const char* frequency, const char* logicText, const char* firstTime, const char* priority)
    : QV_ELEMENT(SUB_ELEMENT), frequency(frequency), priority(priority), firstTime(firstTime) {
    logic.AppendText(logicText);
}

void QV_CLOCKDT::Write(MODEL_FILE& file) const {
    file.WriteLogic(logic);
    file.WriteString(firstTime);
    file.WriteString(frequency);
    file.WriteString("ALL");
    file.WriteString(priority);
    file.WriteByte(0);
    file.WriteByte(0);
}

void QV_RESOURCE_POINT::Write(MODEL_FILE& file) const {
    file.WriteShort(0);
    file.WritePoint(position);
}

QV_RESOURCE::QV_RESOURCE(const char* name, const char* units, const LPOINT& position)
    : QV_ELEMENT(RESOURCE), index(pIndexNumbers(RESOURCE)), units(units), position(position) {
    CString given(name);
    MakeElementName(this->name, given, "Resource", pNameCounters(RESOURCE));
}

void QV_RESOURCE::Write(MODEL_FILE& file) const {
    file.WriteShort(0);
    file.WriteString(name);
    file.WriteShort(0);
    file.WriteString(units);
    file.WriteShort(0);
    downtimes.Write(file);
    file.WriteShortFill(0, 4);
    graphics.Write(file);
    file.WriteShortFill(0, 6);
    points.Write(file);
    file.WriteShortFill(0, 3);
    file.WriteShort(2);
    file.WriteShort(3);
    file.WriteByte(0);
    file.WriteShort(1);
    file.WriteLong(0);
    file.WriteByte(0);
}
