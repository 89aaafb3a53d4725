// QV_PROCESS: what happens to an entity at a location, and its routings onward.
#pragma once

#include <cstdint>

#include "modelgen/model/elem_list.h"
#include "modelgen/model/qv_routing.h"

class QV_PROCESS : public QV_ELEMENT {
public:
    // Entity 0: any entity.
    QV_PROCESS(std::uint16_t entity, std::uint16_t location)
        : QV_ELEMENT(PROCESS), entity(entity), location(location), entityKind(entity != 0 ? 1 : 3) {}

    void Write(MODEL_FILE& file) const override;
    void PrefetchParts(int depth) const override;
    // Its logic and routings come from the arena it was made in.
    bool FreedWithArena() const override { return madeInArena; }

    // The first routing of a process starts a new block. A process made in an arena takes
    // routings made in the same arena.
    void AddRouting(QV_ROUTING* routing);

    MLOGIC logic;
    std::uint16_t entity;
    std::uint16_t location;
    std::uint16_t entityKind;
    ELEM_LIST<QV_ROUTING> routings;
};
