// QV_RESOURCE: a resource of the model with its pictures, clock downtimes and resource points.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "modelgen/model/elem_list.h"
#include "modelgen/model/mlogic.h"
#include "modelgen/model/qv_graphic.h"

// A downtime of a resource by the clock.
class QV_CLOCKDT : public QV_ELEMENT {
public:
    QV_CLOCKDT(const char* frequency, const char* logicText, const char* firstTime, const char* priority);
    void Write(MODEL_FILE& file) const override;
    void PrefetchParts(int depth) const override {
        if (depth == 1) logic.Prefetch();
    }

    CString frequency;
    CString priority;
    CString firstTime;
    MLOGIC logic;
};

// A point of the layout where a resource waits.
class QV_RESOURCE_POINT : public QV_ELEMENT {
public:
    explicit QV_RESOURCE_POINT(const LPOINT& position) : QV_ELEMENT(SUB_ELEMENT), position(position) {}
    bool FreedWithArena() const override { return madeInArena; }
    void Write(MODEL_FILE& file) const override;

    LPOINT position;
};

class QV_RESOURCE : public QV_ELEMENT {
public:
    // Draws an index number (the resource number); an empty name becomes Resource<n>.
    QV_RESOURCE(const char* name, const char* units, const LPOINT& position);

    void Write(MODEL_FILE& file) const override;
    void PrefetchParts(int depth) const override;

    void AddGraphic(QV_GRAPHIC* graphic) { graphics.Add(graphic); }
    void AddDowntime(QV_CLOCKDT* downtime) { downtimes.Add(downtime); }
    void AddPoint(const LPOINT& point) { points.Add(new QV_RESOURCE_POINT(point)); }

    std::uint16_t index;  // not written
    CString name;
    CString units;
    LPOINT position;  // not written
    ELEM_LIST<QV_GRAPHIC> graphics;
    ELEM_LIST<QV_CLOCKDT> downtimes;
    ELEM_LIST<QV_RESOURCE_POINT> points;
};
