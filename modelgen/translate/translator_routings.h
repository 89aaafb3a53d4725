// Helpers of the routing visits (the visits themselves are TRANSLATOR members in translator_routings.cpp).
#pragma once

#include "foundation/geometry.h"
#include "foundation/plist.h"

// A copy of the last point of the list, or (0, 0) for an empty list.
LPOINT LastPointOrOrigin(const PLIST<LPOINT>& points);

// The points of a routing that has none: one list shared by all, not one made and destroyed for
// every routing without points.
extern const PLIST<LPOINT> kNoPoints;
inline const PLIST<LPOINT>& NoPoints() { return kNoPoints; }
