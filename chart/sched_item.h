// SCHED_ITEM: one scheduled arrival (week, weekday, clock time, quantity and action logic),
// kept sorted by week number, weekday and time.
#pragma once

#include <cstdint>

#include "foundation/time_values.h"
#include "platform/cstring.h"

class SCHED_ITEM {
public:
    SCHED_ITEM() = default;
    SCHED_ITEM(const SCHED_ITEM&) = default;
    SCHED_ITEM& operator=(const SCHED_ITEM&) = default;
    virtual ~SCHED_ITEM() = default;

    // Same week text, time and weekday.
    bool IsEqual(const SCHED_ITEM& other) const;
    // By week number, then (same week text) weekday, then time.
    bool IsLess(const SCHED_ITEM& other) const;
    // "1st Mon - 8:00am, 1", followed by " (action)" when there is action logic.
    CString ToString() const;
    SCHED_ITEM* Clone() const { return new SCHED_ITEM(*this); }

    // The week text's leading digits as a number, 0 without any.
    std::int32_t WeekNumber() const;

    CString quantity = "1";
    CString week = "1";
    CString logic;
    TIME_AMPM time{"8:00", 0};
    // 0 Monday to 6 Sunday.
    std::int32_t weekday = 0;
};

// "st", "nd", "rd" or "th" for a number.
const char* OrdinalSuffix(std::int32_t n);
// "Mon" to "Sun"; a weekday past 6 counts modulo 7, a negative one as Monday.
const char* WeekdayName(std::int32_t weekday);
