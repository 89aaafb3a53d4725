// TRN_CONN: the translation object part shared by every connection: both ends, the model
// element made for it, its points in model coordinates and its per-instance destinations.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/plist.h"
#include "modelgen/translate/trn_symbol.h"

class CONN;
class QV_ELEMENT;
class TRANSLATOR;

// One destination of a connection for one subchart instance.
class RefDestPair {
public:
    RefDestPair(SYMBOL* dest, const PLIST<LPOINT>& points, int instance)
        : dest(dest), points(points), instance(instance) {}
    RefDestPair(const RefDestPair&) = delete;
    RefDestPair& operator=(const RefDestPair&) = delete;
    virtual ~RefDestPair() = default;

    SYMBOL* dest;
    PLIST<LPOINT> points;
    int instance;
};

// What a connection keeps of the uses of its subchart: made for the few that need it, so that
// the object of every other connection is the shorter by it.
struct TRN_CONN_USES {
    // The destinations of the uses joined to the chart around.
    PLIST<RefDestPair> refDests;
    // The ends the connection had before a use joined it to the chart around; made then.
    std::unique_ptr<RefDestPair> ownEnds;
    // A create routing's creation numbers, one per use that translates it.
    std::vector<int> creationNumbers;
};

class TRN_CONN : public TRN_SYMBOL {
public:
    // Resolves both ends: xChartInternal when a non-arrival has no source, xChartUser when a
    // connection that must end somewhere has no destination.
    explicit TRN_CONN(CONN* conn);
    TRN_CONN* AsConn() override { return this; }

    virtual void MarkMapped() { mapped = 1; }
    virtual int IsMapped() const { return mapped; }
    virtual void SetDest(SYMBOL* newDest) { dest = newDest; }

    // Connection mapping across chart levels (trn_conn_mapping.cpp).
    bool MapToParent(TRANSLATOR* child, TRANSLATOR* parent, int index, int instance);
    void MapIntoSubchart(TRANSLATOR* child, int instance);
    void AddRefDest(SYMBOL* refDest, const PLIST<LPOINT>& refPoints, int instance);
    // The destination and points of that use: those of the connection it was joined to, or for
    // a use that none took over, the connection's own.
    SYMBOL* SelectDest(int instance);
    PLIST<LPOINT>* SelectPoints(int instance);
    // The destination of a use that no connection of the chart around takes over.
    SYMBOL* OwnDest() const { return uses && uses->ownEnds ? uses->ownEnds->dest : dest; }
    // True when some use was joined to the chart around: its destination and points are chosen
    // for each use.
    bool HasEndsOfUses() const { return uses && (uses->refDests.GetCount() != 0 || uses->ownEnds); }
    // The part kept of the uses, made (a heap part) when first asked for.
    TRN_CONN_USES& Uses();
    // The creation numbers of the uses so far (none before the first).
    const std::vector<int>& CreationNumbers() const;
    // The destination of that use: that of the connection it was joined to, else the own one.
    SYMBOL* DestOfUse(int instance) const;
    // The points of the line that ends at that destination: those of the connection of the chart
    // around that a use was joined to, else the connection's own.
    const PLIST<LPOINT>& PointsInto(const SYMBOL* end) const;
    // True when one of the uses 1 to uses was joined to no connection of the chart around.
    bool HasUseWithoutPartner(int uses) const;
    // True when some use of a subchart used that many times goes where the connection's own line
    // ends: it was joined to the chart around in no use, or not in every use.
    bool ReachesOwnEnd(int uses) const { return !IsMapped() || HasUseWithoutPartner(uses); }

    // True for the routing kinds that may end nowhere (alternate, conditional, create, else,
    // percent, renege).
    static bool IsExitRouting(SYMBOL* conn);
    // The parts of this class in the arena (see MadeForRun); the kinds add their own.
    bool ConnPartsInArena() const { return conns.InArena() && !points.items && !uses; }

    SYMBOL* source = nullptr;
    SYMBOL* dest = nullptr;
    QV_ELEMENT* element = nullptr;
    // The points and the uses are heap parts: changed with HoldsHeapPart.
    PLIST<LPOINT> points;
    std::uint8_t mapped = 0;
    std::unique_ptr<TRN_CONN_USES> uses;
};
