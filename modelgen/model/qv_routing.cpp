#include "modelgen/model/qv_routing.h"

#include "modelgen/model/model_file.h"

QV_ROUTING::QV_ROUTING(std::uint16_t destination, const PLIST<LPOINT>& points, std::uint16_t rule)
    : QV_ELEMENT(SUB_ELEMENT), destination(destination), path(points), rule(rule) {}

void QV_ROUTING::Write(MODEL_FILE& file) const {
    file.WriteShort(destination);
    file.WriteString(condition);
    file.WriteShort(0);
    file.WriteDouble(probability);
    file.WriteShortFill(0, 5);
    file.WriteShort(0);
    file.WriteShort(3);
    file.WritePointList(path);
    file.WriteLogic(logic);
    file.WriteString(quantity);
    file.WriteByte(moveLogicFlag);
    file.WriteShort(rule);
    file.WriteByteFill(0, 2);
    file.WriteByte(newBlock);
}
