// TRN_ROUTE: the translation object of every routing kind.
#pragma once

#include "modelgen/translate/logic_fragments.h"
#include "modelgen/translate/trn_conn.h"

class PLACE_NODE;
class QV_LOCATION;
class QV_PROCESS;
class ROUTE;
class TRANSLATOR;

// The routing an alternate hangs on, followed through alternates of alternates; the routing
// itself when it is no alternate; null when the chain ends at no routing or comes round again.
SYMBOL* MainRoutingOf(SYMBOL* route);

class TRN_ROUTE : public TRN_CONN {
public:
    explicit TRN_ROUTE(ROUTE* route);
    TRN_ROUTE* AsRoute() override { return this; }
    // Every part in the arena (see MadeForRun): the logic texts are; the points, the uses (with
    // their creation numbers) and the action logic's text may not be. A part added here must be
    // counted in.
    bool PartsInArena() const { return ConnPartsInArena() && TextInPlace(moveLogic.text); }
    void SetDest(SYMBOL* newDest) override;

    // The input location of the destination place, or fallback without one.
    QV_LOCATION* GetEntryLocation(QV_LOCATION* fallback) const;
    // Move, cost, attached resource connections and alternates, exit statements, all assembled
    // into the logic of element (which the caller has set).
    void BuildMoveLogic(TRANSLATOR* translator);

    ROUTE* route;
    TRN_MOVE_LOGIC moveLogic;
    PLACE_NODE* sourcePlace = nullptr;
    PLACE_NODE* destPlace = nullptr;
    QV_PROCESS* exitProcess = nullptr;
};
