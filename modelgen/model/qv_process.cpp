/*
 * Gathers a process's routings and writes them behind its entity, location and logic.
 */
#include "modelgen/model/qv_process.h"

#include <cassert>

void QV_PROCESS::AddRouting(QV_ROUTING* routing) {
    if (!routing) return;
    assert(!madeInArena || routing->FreedWithArena());
    // Checked before the routing joins the list, while the count is still 0 for the first one.
    if (routings.GetCount() == 0) routing->SetNewBlock();
    routings.Add(routing);
}

void QV_PROCESS::PrefetchParts(int depth) const {
    if (depth == 1) {
        logic.Prefetch();
        routings.PrefetchNear(sizeof(QV_ROUTING));
    } else {
        routings.PrefetchNearParts(1);
    }
}

void QV_PROCESS::Write(MODEL_FILE& file) const {
    routings.PrefetchFirst();
    const std::size_t logicSize = MODEL_FILE::LogicSize(logic);
    const std::uint16_t count = routings.CheckedCount();
    // Six bytes for the three shorts, two for the count of routings after the logic.
    file.Take(6 + logicSize + 2).Short(entity).Short(entityKind).Short(location).Logic(logic).Short(count);
    routings.WriteEach(file);
    file.Take(2).Byte(0).Byte(0);
}
