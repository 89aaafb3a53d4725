// DAILY_ITEM: one interval of a daily arrival pattern (start and end time, quantity), kept
// sorted by its start time.
#pragma once

#include "foundation/time_values.h"
#include "platform/cstring.h"

class DAILY_ITEM {
public:
    DAILY_ITEM() = default;
    DAILY_ITEM(const DAILY_ITEM&) = default;
    DAILY_ITEM& operator=(const DAILY_ITEM&) = default;
    virtual ~DAILY_ITEM() = default;

    bool IsEqual(const DAILY_ITEM& other) const { return from.ReadMinutes() == other.from.ReadMinutes(); }
    bool IsLess(const DAILY_ITEM& other) const { return from.ReadMinutes() < other.from.ReadMinutes(); }
    // "8:00am - 9:00am, 1".
    CString ToString() const;
    // The next interval of the same length (its end capped at 11:59pm), same quantity.
    DAILY_ITEM* Clone() const;

    CString quantity = "1";
    TIME_AMPM from{"8:00", 0};
    TIME_AMPM to{"9:00", 0};
};
