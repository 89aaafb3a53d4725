// Helpers of the node visits (the visits themselves are TRANSLATOR members in translator_nodes.cpp).
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "platform/cstring.h"

class ACTIVITY_NODE;
class QV_RESOURCE;
class TRANS_COMMON;

// The suffix turning a cost per hour into a cost per model time unit ("/(60*60)", "/60", "",
// "*24" for seconds, minutes, hours, days).
const char* CostPerHourSuffix(std::int32_t modelUnit);
// The centre and the bottom centre of a rectangle; a half of a width or height is taken of its
// size, so a rectangle stored with its corners swapped still has its centre inside it.
LPOINT CentreOf(const LRECT& rect);
LPOINT BottomCentreOf(const LRECT& rect);
// The unit points over a resource shape: at most two rows of six, 22 apart, centred over it.
void AddResourcePoints(QV_RESOURCE& resource, const LRECT& rect, const CString& units);
// True when the total of a place's percent routings is accepted: none at all, or 100 within
// what adding decimal fractions loses, whatever order the routings come in.
bool PercentTotalAccepted(double sum);
// True when the activity stands for a subchart that this run simulates.
bool IsSubchartActivity(const TRANS_COMMON& common, const ACTIVITY_NODE* node);
