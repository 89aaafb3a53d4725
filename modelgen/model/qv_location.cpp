/*
 * Names a location and writes its record in one of two shapes. Without graphics it is a single
 * block; with them the name and count come first, then each graphic's own record, then the first
 * graphic's position and size. Both shapes end in the same capacity fields.
 */
#include "modelgen/model/qv_location.h"

#include <cassert>

QV_LOCATION::QV_LOCATION(ELEM_CHARS name, ELEM_CHARS capacity, std::uint16_t firstSetting, std::uint16_t secondSetting)
    : QV_ELEMENT(LOCATION), index(pIndexNumbers(LOCATION)), firstSetting(firstSetting), secondSetting(secondSetting) {
    this->capacity.Assign(capacity.chars, capacity.size);
    // A duplicate name throws here, after the index number was drawn, so that number stays used.
    MakeElementName(this->name, name, "Location", pNameCounters(LOCATION));
}

void QV_LOCATION::AddGraphic(QV_LOCATION_GRAPHIC* graphic) {
    // A location left to its arena does not run its graphics' destructors, so a graphic holding
    // outside memory would leak it.
    assert(!graphic || !madeInArena || graphic->FreedWithArena());
    graphics.Add(graphic);
}

namespace {

// The fields after the graphics: the capacity and the settings. Inline, so that the block keeps
// its position in a register.
[[gnu::always_inline]] inline void PutCapacityFields(MODEL_FILE::Block& block, const QV_LOCATION& location) {
    // The nine shorts are the 18 bytes that both callers add to the capacity's text size in Take.
    block.Chars(location.capacity.c_str(), location.capacity.Size())
        .Short(0)
        .Short(0)
        .Short(1)
        .Short(location.secondSetting)
        .Short(1)
        .Short(1)
        .Short(location.firstSetting)
        .Short(1)
        .Short(0);
}

}  // namespace

void QV_LOCATION::PrefetchParts(int depth) const {
    if (depth == 1) graphics.PrefetchNear(sizeof(QV_TEXT_LG));
}

void QV_LOCATION::Write(MODEL_FILE& file) const {
    graphics.PrefetchFirst();
    // The fields between the graphics in a block each: a location without graphics is one.
    const std::size_t nameSize = MODEL_FILE::TextSize(name.Size());
    if (graphics.GetCount() == 0) {
        MODEL_FILE::Block block = file.Take(nameSize + 12 + MODEL_FILE::TextSize(capacity.Size()) + 18);
        block.Chars(name.c_str(), name.Size()).Zeros(10).Short(0);
        PutCapacityFields(block, *this);
        return;
    }
    const std::uint16_t count = graphics.CheckedCount();
    file.Take(nameSize + 14).Chars(name.c_str(), name.Size()).Zeros(10).Short(1).Short(count);
    graphics.WriteEach(file);
    // The count is not zero here, so index 0 exists.
    const QV_LOCATION_GRAPHIC& first = *graphics.GetAt(0);
    MODEL_FILE::Block block = file.Take(kPointSize + 6 + MODEL_FILE::TextSize(capacity.Size()) + 18);
    block.Point(first.position).Short(first.width).Short(first.height).Short(0);
    PutCapacityFields(block, *this);
}
