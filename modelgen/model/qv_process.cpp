#include "modelgen/model/qv_process.h"

void QV_PROCESS::AddRouting(QV_ROUTING* routing) {
    if (!routing) return;
    if (routings.GetCount() == 0) routing->SetNewBlock();
    routings.Add(routing);
}

void QV_PROCESS::Write(MODEL_FILE& file) const {
    file.WriteShort(entity);
    file.WriteShort(entityKind);
    file.WriteShort(location);
    file.WriteLogic(logic);
    routings.Write(file);
    file.WriteByte(0);
    file.WriteByte(0);
}
