// ROUTING_CHECK: whether the routings linked to one activity may be used together, side by side
// (input and output), by a table of the kinds each kind refuses beside it.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/symbol.h"
#include "foundation/list_exceptions.h"
#include "platform/cstring.h"

class TRN_PLACE_NODE;

// One row: a routing kind and, for each side, the bits of the kinds it refuses beside it.
struct RoutingCombination {
    std::int32_t kind;
    std::uint32_t inputMask;
    std::uint32_t outputMask;
};

// The bit of a routing kind in the masks; 0 for a kind without one (merge, or no routing).
std::uint32_t RoutingKindBit(std::int32_t kind);
// True when the line starts at the node: its translation's source, or, before the line has a
// translation, its own start (the mapping across chart levels moves ends, never starts).
bool LeavesFrom(CONN* conn, const SYMBOL* node);
// "Percent", "Create", ... ; "<Unknown Routing Type>" for any other code.
const char* RoutingTypeName(std::int32_t kind);

// The routing kinds of one side of an activity, in the order met. An activity has a few
// routings, so they sit in place and the check of every activity makes no heap piece.
class RoutingKindList {
public:
    void Add(SYMBOL::SYMBOL_TYPE kind) {
        if (count < kInPlace) {
            inPlace[count] = kind;
        } else {
            more.push_back(kind);
        }
        ++count;
    }
    std::uint32_t GetCount() const { return count; }
    // X_LIST_OUTOFBOUNDS past the last, as the other lists.
    SYMBOL::SYMBOL_TYPE GetAt(std::uint32_t position) const {
        if (position >= count) throw new X_LIST_OUTOFBOUNDS;
        return position < kInPlace ? inPlace[position] : more[position - kInPlace];
    }

private:
    static constexpr std::uint32_t kInPlace = 8;
    SYMBOL::SYMBOL_TYPE inPlace[kInPlace] = {};
    std::uint32_t count = 0;
    std::vector<SYMBOL::SYMBOL_TYPE> more;
};

class ROUTING_CHECK {
public:
    enum Side { INPUT = 0, OUTPUT = 1 };
    using KindList = RoutingKindList;

    explicit ROUTING_CHECK(TRN_PLACE_NODE* activity) : activity(activity) {}

    // True when the activity's routings form an allowed combination; otherwise message holds
    // the reason. The input side is checked first; the first refusal ends the check.
    bool CheckRoutingCombinations(CString& message);

    // The kinds of the routings linked to the activity, split by the side of the activity
    // they are on; a routing from the activity to itself counts once, as an output.
    void CollectRoutingKinds(KindList& inputs, KindList& outputs) const;

    // One side's kinds against each other, for the activity of that name.
    static bool CheckRoutingSide(const char* activityName, int side, const KindList& kinds, CString& message);
    // Whether other may stand beside kind on that side; a kind without a row allows everything.
    static bool IsCombinationAllowed(int side, std::int32_t kind, std::int32_t other);

private:
    static const RoutingCombination* FindCombinationRow(std::int32_t kind);
    static bool KindAllowedByMask(std::int32_t kind, std::uint32_t mask);

    TRN_PLACE_NODE* activity;
};
