/*
 * Checks the text, ordering and copying of the schedule items that arrivals hold. Small items are
 * built in memory and compared by their display line, so the expected strings fix the spacing as
 * well as the values. The ordering tests then add the same items to an arrival's schedule in
 * different sequences, because the list sorts on insertion and must end up the same each time.
 */
#include "chart/conn_symbols.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The last argument selects the half of the day: 0 is am and 1 is pm.
SCHED_ITEM Sched(const char* week, int weekday, const char* time, int afternoon) {
    SCHED_ITEM item;
    item.week = week;
    item.weekday = weekday;
    item.time = TIME_AMPM(time, afternoon);
    return item;
}

// Weekdays count from 0 for Monday to 6 for Sunday. The time's text is shown as stored, so the
// leading blank of " 9:30" yields two blanks after the dash. Any logic text on the item adds
// "(action)" without showing the logic itself.
TEST(SchedItem, DefaultsAndLine) {
    SCHED_ITEM item;
    EXPECT_STREQ(item.quantity, "1");
    EXPECT_STREQ(item.week, "1");
    EXPECT_STREQ(item.ToString(), "1st Mon - 8:00am, 1");
    item.logic = "INC n";
    item.quantity = "5";
    item.weekday = 6;
    item.time = TIME_AMPM(" 9:30", 1);
    EXPECT_STREQ(item.ToString(), "1st Sun -  9:30pm, 5 (action)");
}

// The week is free text read by its leading digits: "07b" counts as 7, while "x" and "-2" count as
// 0. Numbers ending in 11, 12 or 13 take "th" even above a hundred, so 111 gives "111th" but 101
// gives "101st".
TEST(SchedItem, OrdinalsAndWeekdays) {
    const struct {
        const char* week;
        const char* prefix;
    } cases[] = {
        {"1", "1st"},     {"2", "2nd"},     {"3", "3rd"},     {"4", "4th"},   {"11", "11th"}, {"12", "12th"},
        {"13", "13th"},   {"21", "21st"},   {"22", "22nd"},   {"23", "23rd"}, {"0", "0th"},   {"101", "101st"},
        {"111", "111th"}, {"112", "112th"}, {"213", "213th"}, {"x", "0th"},   {"07b", "7th"}, {"-2", "0th"},
    };
    for (const auto& c : cases) {
        SCHED_ITEM item;
        item.week = c.week;
        // Takes one character more than the prefix, so the blank right after the suffix is checked
        // too.
        EXPECT_EQ(item.ToString().Left(static_cast<int>(strlen(c.prefix)) + 1), CString(c.prefix) + " ") << c.week;
    }
    // Days past 6 wrap round, 9 giving Wed as 9 - 7 = 2, but negative ones become Mon instead of
    // counting back. The smallest int is written as a subtraction because 2147483648 does not fit
    // in an int.
    const struct {
        int weekday;
        const char* name;
    } days[] = {{0, "Mon"}, {3, "Thu"}, {6, "Sun"}, {7, "Mon"}, {9, "Wed"}, {-1, "Mon"}, {-2147483647 - 1, "Mon"}};
    for (const auto& d : days) EXPECT_STREQ(WeekdayName(d.weekday), d.name) << d.weekday;
}

TEST(SchedItem, OrdersByWeekNumberThenWeekdayThenTime) {
    const SCHED_ITEM week2Mon = Sched("2", 0, "8:00", 0);
    const SCHED_ITEM week1Sun = Sched("1", 6, "9:00", 1);
    const SCHED_ITEM week1Mon = Sched("1", 0, "9:00", 1);
    const SCHED_ITEM week1MonEarly = Sched("1", 0, "7:00", 0);
    EXPECT_TRUE(week1Sun.IsLess(week2Mon));
    EXPECT_FALSE(week2Mon.IsLess(week1Sun));
    EXPECT_TRUE(week1Mon.IsLess(week1Sun));
    EXPECT_TRUE(week1MonEarly.IsLess(week1Mon));
    EXPECT_FALSE(week1Mon.IsLess(week1Mon));
    // Times compare by value, so "09:00" equals "9:00", whereas the week texts "01" and "1" are
    // kept apart below.
    EXPECT_TRUE(week1Mon.IsEqual(Sched("1", 0, "09:00", 1)));
    EXPECT_FALSE(week1Mon.IsEqual(week1MonEarly));
    // Week texts that read alike but differ are ordered by their text, never left unordered:
    // otherwise the order of a schedule would depend on the order its items were added in.
    const SCHED_ITEM padded = Sched("01", 6, "7:00", 0);
    EXPECT_TRUE(padded.IsLess(week1Mon));
    EXPECT_FALSE(week1Mon.IsLess(padded));
    EXPECT_FALSE(week1Mon.IsEqual(padded));
    const SCHED_ITEM noNumber = Sched("", 3, "7:00", 0);
    const SCHED_ITEM text = Sched("week", 0, "7:00", 0);
    const SCHED_ITEM items[] = {week2Mon, week1Sun, week1Mon, padded, noNumber, text, week1MonEarly};
    std::vector<CString> firstOrder;
    // Each pass starts adding one item further on: rotation 2 begins with items[2] and wraps round
    // to items[1].
    for (int rotation = 0; rotation < 7; ++rotation) {
        SCHED_ARV sorted(1);
        for (int i = 0; i < 7; ++i) sorted.schedule.Add(new SCHED_ITEM(items[(i + rotation) % 7]));
        std::vector<CString> order;
        // The week text is appended because the line alone cannot tell "01" from "1", both shown
        // as "1st".
        for (std::uint32_t i = 0; i < sorted.schedule.GetCount(); ++i) order.push_back(sorted.schedule.GetAt(i)->ToString() + sorted.schedule.GetAt(i)->week);
        if (rotation == 0) firstOrder = order;
        EXPECT_EQ(order, firstOrder) << "added from item " << rotation;
    }

    SCHED_ARV arrival(1);
    arrival.schedule.Add(new SCHED_ITEM(week2Mon));
    arrival.schedule.Add(new SCHED_ITEM(week1Sun));
    EXPECT_STREQ(arrival.schedule.GetAt(0)->week, "1");
}

// Clone does not return an equal item but the following interval of the same length: 8:00am to
// 9:00am yields 9:00am to 10:00am. The caller owns the result.
TEST(DailyItem, LineOrderAndNextInterval) {
    DAILY_ITEM item;
    EXPECT_STREQ(item.ToString(), "8:00am - 9:00am, 1");
    std::unique_ptr<DAILY_ITEM> next(item.Clone());
    EXPECT_STREQ(next->ToString(), "9:00am - 10:00am, 1");
    EXPECT_TRUE(item.IsLess(*next));
    EXPECT_FALSE(next->IsLess(item));

    // The new interval starts at the old end and adds the old length. 10:00pm to 11:30pm lasts 90
    // minutes, which would run past midnight, so the end is held at 11:59pm. 9:00am to 8:00am
    // counts as minus one hour and so ends at 7:00am. The quantity is carried over.
    const struct {
        const char* from;
        int fromPm;
        const char* to;
        int toPm;
        const char* line;
    } cases[] = {
        {"10:00", 1, "11:30", 1, "11:30pm - 11:59pm, 3"},  // capped at the day's end
        {"11:00", 1, "1:00", 0, "1:00am - 11:59pm, 3"},    // an interval running backwards
        {"9:00", 0, "8:00", 0, "8:00am -  7:00am, 3"},
        {"12:00", 0, "12:00", 0, "12:00am - 12:00am, 3"},
    };
    for (const auto& c : cases) {
        DAILY_ITEM interval;
        interval.quantity = "3";
        interval.from = TIME_AMPM(c.from, c.fromPm);
        interval.to = TIME_AMPM(c.to, c.toPm);
        std::unique_ptr<DAILY_ITEM> following(interval.Clone());
        EXPECT_STREQ(following->ToString(), c.line) << c.from;
    }
}

}  // namespace
