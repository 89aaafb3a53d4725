// TRN_RESOURCE_CONN: the translation object of every resource-connection kind.
#pragma once

#include "modelgen/model/mlogic.h"
#include "modelgen/translate/trn_conn.h"

class RESOURCE_CONN;
class TRN_RES_LOGIC;

class TRN_RESOURCE_CONN : public TRN_CONN {
public:
    explicit TRN_RESOURCE_CONN(RESOURCE_CONN* conn);
    TRN_RESOURCE_CONN* AsResourceConn() override { return this; }
    // Every part in the arena (see MadeForRun): the points and the ends of the uses may not be;
    // the resource's name, copied later, is counted in when it is copied.
    bool PartsInArena() const {
        return ConnPartsInArena() && TextInPlace(resourceName);
    }

    // Finds the resource name and the logic that receives the statements from the two ends.
    // Runs after pass 0 (the ends' own objects must exist): xTransUser when an end is an entity
    // or an activity that stands for a subchart.
    void ResolveTarget();
    // One GET operand with its alternatives: " OR " between them, quantity, name, ", 200".
    // xTransUser when the chain of attached resource connections loops.
    void AppendGetAlternatives(CString& text);
    // "UpdateBeforeFree()" and "FREE" statements for this resource and its alternatives.
    void AppendFree(MLOGIC& out);
    // The first attached resource connection's object (the next alternative), or null.
    TRN_RESOURCE_CONN* NextAlternative() const;

    // Copied by ResolveTarget, with HoldsHeapPart when it takes a heap piece.
    CString resourceName;
    TRN_RES_LOGIC* target = nullptr;
};
