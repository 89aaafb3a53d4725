// TRN_ROUTE: the translation object of every routing kind.
#pragma once

#include <vector>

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
    // Every part in the arena (see MadeForRun): the logic texts are; the points, the ends of the
    // uses, the action logic's text and the creation numbers may not be. A part added here must
    // be counted in.
    bool PartsInArena() const {
        return conns.InArena() && !points.items && !refDests.items && !ownEnds && TextInPlace(moveLogic.text) &&
               creationNumbers.capacity() == 0;
    }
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
    // A create routing's creation numbers, one per use that translates it; added with HoldsHeapPart.
    std::vector<int> creationNumbers;
};
