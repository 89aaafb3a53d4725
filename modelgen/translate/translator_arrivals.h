// Helpers of the arrival visits (the visits themselves are TRANSLATOR members in
// translator_arrivals.cpp): the intervals of a daily arrival pattern, and the elements an arrival
// enters by.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/daily_item.h"
#include "foundation/lbslist.h"
#include "platform/cstring.h"

class QV_ENTITY;
class TRN_ARRIVAL;
class TRN_PLACE_NODE;

// One interval of a daily pattern, in minutes from the start of the week.
struct DailyInterval {
    DailyInterval(int day, const DAILY_ITEM& item);

    CString quantity;
    int startMinute;
    int endMinute;
    CString startHours;    // "%-10.4lf" of the start in hours
    CString endHours;      // the same of the end
    CString startMinutes;  // "%-10.4lf" of the start minute
};

// The intervals of the seven days of a pattern, day by day, each day's in its list's order.
class DailyPatternIterator {
public:
    explicit DailyPatternIterator(const LBSLIST<DAILY_ITEM>* pattern) : pattern(pattern) {}
    // The next interval, or null after the last day.
    std::unique_ptr<DailyInterval> Next();

private:
    const LBSLIST<DAILY_ITEM>* pattern;
    int day = 0;
    std::uint32_t index = 0;
};

// The entity element an arrival starts at, and the place it enters; a user error naming the
// arrival when they are missing (an arrival into a subchart activity that no connection of the
// subchart takes up, for one).
QV_ENTITY& ArrivalEntity(TRN_ARRIVAL& arrival);
TRN_PLACE_NODE& ArrivalPlace(TRN_ARRIVAL& arrival);
// The index number of the location an arrival's entities enter.
std::uint16_t ArrivalEntryIndex(TRN_ARRIVAL& arrival);
