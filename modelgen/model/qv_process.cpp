#include "modelgen/model/qv_process.h"

#include <cassert>

void QV_PROCESS::AddRouting(QV_ROUTING* routing) {
    if (!routing) return;
    assert(!madeInArena || routing->FreedWithArena());
    if (routings.GetCount() == 0) routing->SetNewBlock();
    routings.Add(routing);
}

void QV_PROCESS::Write(MODEL_FILE& file) const {
    routings.PrefetchFirst();
    file.Take(6 + MODEL_FILE::LogicSize(logic)).Short(entity).Short(entityKind).Short(location).Logic(logic);
    routings.Write(file);
    file.Take(2).Byte(0).Byte(0);
}
