/*
 * Orders scheduled arrivals and turns them into display text. WeekNumber reads a number from the
 * free week text, and both sorting and display build on it, while equality compares the text
 * itself.
 */
#include "chart/sched_item.h"

#include <limits>

const char* OrdinalSuffix(std::int32_t n) {
    // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32
    // bits.
    const std::int64_t magnitude = n < 0 ? -static_cast<std::int64_t>(n) : n;
    // 11th, 12th, 13th, also in 111th and 212th.
    if (magnitude % 100 >= 11 && magnitude % 100 <= 13) return "th";
    switch (magnitude % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

const char* WeekdayName(std::int32_t weekday) {
    static const char* const kNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Weekday 9 gives 9 % 7 = 2, "Wed".
    return kNames[weekday < 0 ? 0 : weekday % 7];
}

// "12x" gives 12 and "x" gives 0. The limit is tested after each digit, so a long run of digits
// ends at the 32-bit maximum instead of overflowing.
std::int32_t SCHED_ITEM::WeekNumber() const {
    std::int64_t n = 0;
    for (const char* p = week; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        if (n > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(n);
}

// Quantity and logic do not count. Weeks "1" and "01" are unequal here although their numbers
// match.
bool SCHED_ITEM::IsEqual(const SCHED_ITEM& other) const {
    return week == other.week && time.ReadMinutes() == other.time.ReadMinutes() && weekday == other.weekday;
}

bool SCHED_ITEM::IsLess(const SCHED_ITEM& other) const {
    if (WeekNumber() != other.WeekNumber()) return WeekNumber() < other.WeekNumber();
    // Texts of one number ("1", "01", "x") are ordered by their text, so the order is total and a
    // schedule read back sorts as it was written.
    if (week != other.week) return week < other.week;
    if (weekday != other.weekday) return weekday < other.weekday;
    return time.ReadMinutes() < other.time.ReadMinutes();
}

// Shows the parsed number, so week "01" prints as "1st".
CString SCHED_ITEM::ToString() const {
    CString line;
    const std::int32_t n = WeekNumber();
    line.Format("%d%s %s - ", static_cast<int>(n), OrdinalSuffix(n), WeekdayName(weekday));
    line += time.ToString();
    line += ", ";
    line += quantity;
    if (!logic.IsEmpty()) line += " (action)";
    return line;
}
