#include "modelgen/model/qv_location.h"

#include <cassert>

QV_LOCATION::QV_LOCATION(const char* name, const char* capacity, std::uint16_t firstSetting, std::uint16_t secondSetting)
    : QV_ELEMENT(LOCATION),
      index(pIndexNumbers(LOCATION)),
      capacity(capacity),
      firstSetting(firstSetting),
      secondSetting(secondSetting) {
    MakeElementName(this->name, name, "Location", pNameCounters(LOCATION));
}

void QV_LOCATION::AddGraphic(QV_LOCATION_GRAPHIC* graphic) {
    assert(!graphic || !madeInArena || graphic->FreedWithArena());
    graphics.Add(graphic);
}

void QV_LOCATION::Write(MODEL_FILE& file) const {
    graphics.PrefetchFirst();
    const bool hasGraphics = graphics.GetCount() != 0;
    file.Take(MODEL_FILE::TextSize(name.Size()) + 12).Chars(name.c_str(), name.Size()).Zeros(10).Short(hasGraphics ? 1 : 0);
    if (hasGraphics) {
        graphics.Write(file);
        const QV_LOCATION_GRAPHIC& first = *graphics.GetAt(0);
        file.Take(kPointSize + 6).Point(first.position).Short(first.width).Short(first.height).Short(0);
    }
    file.Take(MODEL_FILE::TextSize(capacity.Size()) + 18)
        .Chars(capacity.c_str(), capacity.Size())
        .Short(0)
        .Short(0)
        .Short(1)
        .Short(secondSetting)
        .Short(1)
        .Short(1)
        .Short(firstSetting)
        .Short(1)
        .Short(0);
}
