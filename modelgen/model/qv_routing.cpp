/*
 * Writes a routing's record in one block, and can fetch its logic and path into the cache ahead of
 * that.
 */
#include "modelgen/model/qv_routing.h"

#include "modelgen/model/model_file.h"
#include "modelgen/model/prefetch_lines.h"

QV_ROUTING::QV_ROUTING(std::uint16_t destination, const PLIST<LPOINT>& points, std::uint16_t rule)
    : QV_ELEMENT(SUB_ELEMENT), destination(destination), path(points), rule(rule) {}

void QV_ROUTING::PrefetchParts(int depth) const {
    if (depth != 1) return;
    logic.Prefetch();
    // An empty path has no points to fetch.
    if (path.GetCount() != 0) tv::PrefetchLines(path.Data(), path.GetCount() * sizeof(LPOINT));
}

void QV_ROUTING::Write(MODEL_FILE& file) const {
    // The whole record in one block: its strings, points and logic measured first.
    const std::size_t size = 2 + MODEL_FILE::TextSize(condition.Size()) + 24 +
                             MODEL_FILE::PointsSize(path.GetCount()) + MODEL_FILE::LogicSize(logic) +
                             MODEL_FILE::TextSize(quantity.Size()) + 6;
    // The sum follows the order of the fields: 24 is 2 + 8 + 10 + 2 + 2, from the short after the
    // condition to the 3, and the last 6 is 1 + 2 + 2 + 1, from the move logic flag to the new
    // block flag.
    file.Take(size)
        .Short(destination)
        .Chars(condition.c_str(), condition.Size())
        .Short(0)
        .Double(probability)
        .Zeros(10)
        .Short(0)
        .Short(3)
        .Points(path.Data(), path.GetCount())
        .Logic(logic)
        .Chars(quantity.c_str(), quantity.Size())
        .Byte(moveLogicFlag)
        .Short(rule)
        .Zeros(2)
        .Byte(newBlock);
}
