#include "modelgen/model/qv_routing.h"

#include "modelgen/model/model_file.h"

QV_ROUTING::QV_ROUTING(std::uint16_t destination, const PLIST<LPOINT>& points, std::uint16_t rule)
    : QV_ELEMENT(SUB_ELEMENT), destination(destination), path(points), rule(rule) {}

void QV_ROUTING::Write(MODEL_FILE& file) const {
    // The whole record in one block: its strings, points and logic measured first.
    const std::size_t size = 2 + MODEL_FILE::StringSize(condition) + 24 + MODEL_FILE::PointListSize(path) +
                             MODEL_FILE::LogicSize(logic) + MODEL_FILE::StringSize(quantity) + 6;
    file.Take(size)
        .Short(destination)
        .String(condition)
        .Short(0)
        .Double(probability)
        .Zeros(10)
        .Short(0)
        .Short(3)
        .PointList(path)
        .Logic(logic)
        .String(quantity)
        .Byte(moveLogicFlag)
        .Short(rule)
        .Zeros(2)
        .Byte(newBlock);
}
