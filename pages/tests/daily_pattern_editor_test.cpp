/*
 * Exercises the editing of daily arrival intervals through a test list box, with no dialog. A test
 * fills days of the arrival, opens the editor on the box, writes into the editor's fields as a
 * user would type, then reads back the box lines, the selection and the stored pattern. Typed text
 * reaches the day only when the editor stores it, on a resort, a choice in the list or a day
 * switch. The shown day holds a pointer to the box, which closing or switching away clears.
 */
#include "pages/daily_pattern_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/conn_symbols.h"
#include "foundation/testing/test_list_box.h"

using tv::testing::BoxLines;
using tv::testing::TestListBox;

namespace {

// One interval of test input, with 0 for morning and 1 for afternoon beside each time. Leaving out
// the quantity gives "1", so the line of such an interval ends in ", 1".
struct Interval {
    const char* from;
    int fromPm;
    const char* to;
    int toPm;
    const char* quantity = "1";
};

class DailyPatternEditorTest : public ::testing::Test {
protected:
    // Adds to what the day already holds, so a test that reuses a day must empty it first. The
    // intervals need not be given in time order.
    void Fill(int day, std::vector<Interval> intervals) {
        for (const Interval& i : intervals) {
            auto* item = new DAILY_ITEM;
            item->from = TIME_AMPM(i.from, i.fromPm);
            item->to = TIME_AMPM(i.to, i.toPm);
            item->quantity = i.quantity;
            arrival.pattern[day].Add(item);
        }
    }
    std::vector<std::string> Lines() { return BoxLines(box.get()); }
    int Selected() { return box.get()->GetCurSel(); }
    // What the dialog does when a time field loses the focus: the typed text is stored, then sorted and clamped.
    void TypeStart(const char* text, int pm = 0) {
        editor.Fields().from = TIME_AMPM(text, pm);
        editor.ResortAndClamp();
    }

    // The order of these members matters: the editor takes the arrival when it is built, and since
    // members are destroyed in reverse, it goes before the box and the arrival, also in tests that
    // end without Close.
    DAILY_ARV arrival{7};
    TestListBox box;
    DailyPatternEditor editor{arrival};
};

TEST_F(DailyPatternEditorTest, OpeningShowsMondayWithItsLastIntervalCurrent) {
    Fill(0, {{"8:00", 0, "9:00", 0, "2"}, {"1:00", 1, "2:30", 1}});
    editor.Open(box.get());
    EXPECT_EQ(editor.CurrentDay(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"8:00am - 9:00am, 2", "1:00pm - 2:30pm, 1"}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_STREQ(editor.Fields().from.text, "1:00");
    EXPECT_TRUE(editor.CanDelete());
    EXPECT_FALSE(editor.CanPaste());
    EXPECT_STREQ(editor.PasteText(), "&Paste day");
    editor.Close();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(arrival.pattern[0].listBox, nullptr);
}

TEST_F(DailyPatternEditorTest, AnEmptyDayShowsTheBlankIntervalAndCannotDelete) {
    editor.Open(box.get());
    EXPECT_FALSE(editor.HasInterval());
    EXPECT_FALSE(editor.CanDelete());
    EXPECT_STREQ(editor.Fields().quantity, "");
    EXPECT_STREQ(editor.Fields().from.text, "");
    EXPECT_STREQ(editor.Fields().to.text, "");
    // What a disabled field might still hand back reaches no interval.
    editor.Fields().quantity = "9";
    // With no current interval this stores nothing, and it blanks the "9" again.
    editor.ResortAndClamp();
    EXPECT_EQ(arrival.pattern[0].GetCount(), 0u);
    EXPECT_STREQ(editor.Fields().quantity, "");
}

// Each row: the day's intervals, what is typed into the current interval's start, and the day's
// lines afterwards with the selected line.
TEST_F(DailyPatternEditorTest, StoringSortsByStartAndClampsEachEndToTheNextStart) {
    // The typed start goes to the interval that is last by time, since that one is current after
    // opening. In "a morning start goes before the afternoon" this is 2:00pm to 3:00pm, although
    // it is filled first: it becomes 8:00am to 3:00pm, moves ahead of 9:00am, and its end is cut
    // to 9:00am.
    struct Row {
        const char* name;
        std::vector<Interval> day;
        const char* typedStart;
        int typedPm;
        std::vector<std::string> lines;
        int selected;
    };
    // The times compared are rewritten in their normal form, the hour padded to two places.
    const std::vector<Row> rows = {
        {"overlap clamped", {{"8:00", 0, "10:00", 0}, {"9:00", 0, "11:00", 0}}, "9:00", 0,
         {"8:00am -  9:00am, 1", " 9:00am - 11:00am, 1"}, 1},
        {"touching left alone", {{"8:00", 0, "9:00", 0}, {"9:00", 0, "10:00", 0}}, "9:00", 0,
         {"8:00am -  9:00am, 1", " 9:00am - 10:00am, 1"}, 1},
        {"moved to the front, then clamped", {{"8:00", 0, "9:00", 0}, {"9:00", 0, "10:00", 0}}, "7:30", 0,
         {"7:30am -  8:00am, 1", " 8:00am - 9:00am, 1"}, 0},
        {"normal form written", {{"8:00", 0, "9:00", 0}, {"11:00", 0, "11:30", 0}}, "10:5", 0,
         {"8:00am -  9:00am, 1", "10:05am - 11:30am, 1"}, 1},
        {"a morning start goes before the afternoon", {{"2:00", 1, "3:00", 1}, {"9:00", 0, "10:00", 0}}, "8:00", 0,
         {"8:00am -  9:00am, 1", " 9:00am - 10:00am, 1"}, 0},
        {"the same start in the afternoon stays after", {{"2:00", 1, "3:00", 1}, {"9:00", 0, "10:00", 0}}, "8:00", 1,
         {"9:00am - 10:00am, 1", " 8:00pm - 3:00pm, 1"}, 1},
        {"twelve o'clock counts as zero", {{"8:00", 0, "9:00", 0}, {"10:00", 0, "11:00", 0}}, "12:15", 0,
         {"12:15am -  8:00am, 1", " 8:00am - 9:00am, 1"}, 0},
        {"past the day's end capped", {{"8:00", 0, "9:00", 0}, {"10:00", 1, "11:00", 1}}, "25:00", 1,
         {"8:00am -  9:00am, 1", "11:59pm - 11:00pm, 1"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one arrival, so the intervals and the current index of the row before are
        // cleared, or they would leak into the next result.
        arrival.pattern[0].DeleteAll();
        arrival.pattern[0].current = -1;
        Fill(0, row.day);
        editor.Open(box.get());
        TypeStart(row.typedStart, row.typedPm);
        EXPECT_EQ(Lines(), row.lines);
        EXPECT_EQ(Selected(), row.selected);
        editor.Close();
    }
}

TEST_F(DailyPatternEditorTest, ChoosingAnIntervalPutsTheEditedOneInItsPlaceFirst) {
    Fill(0, {{"8:00", 0, "8:30", 0}, {"9:00", 0, "9:30", 0}, {"10:00", 0, "10:30", 0}});
    editor.Open(box.get());  // 10:00 current
    editor.Fields().from = TIME_AMPM("7:00", 0);  // typed, not yet stored by a focus loss
    box.get()->SetCurSel(1);            // the user clicks the 9:00 line
    // The 7:00 typed into the 10:00 interval is stored and sorted before the clicked one becomes
    // current. That moves 9:00 from index 1 to 2, so the editor has to follow the clicked
    // interval, not the clicked index.
    EXPECT_TRUE(editor.ChooseInterval());
    EXPECT_STREQ(editor.Fields().from.text, "9:00");
    EXPECT_EQ(Selected(), 2);
    // The end is still 10:30 although the next interval starts at 8:00: choosing sorts without
    // clamping.
    EXPECT_EQ(Lines()[0], "7:00am - 10:30am, 1");
    // The current line clicked again changes nothing.
    EXPECT_FALSE(editor.ChooseInterval());
}

TEST_F(DailyPatternEditorTest, NewFollowsTheCurrentIntervalCappedAtTheLastMinute) {
    struct Row {
        const char* name;
        std::vector<Interval> day;
        std::string added;
        int position;
    };
    // A new interval starts at the current end and lasts an hour unless the day ends first: from
    // 11:30pm an hour would pass midnight, so it stops at 11:59pm.
    const std::vector<Row> rows = {
        {"an hour after", {{"8:00", 0, "9:00", 0}}, " 9:00am - 10:00am, 1", 1},
        {"the end capped at 23:59", {{"11:00", 1, "11:30", 1}}, "11:30pm - 11:59pm, 1", 1},
        {"an empty day gets the default", {}, "8:00am - 9:00am, 1", 0},
        {"after an equal start", {{"8:00", 0, "9:00", 0}, {"9:00", 0, "9:15", 0}, {"7:00", 0, "8:00", 0}}, " 8:00am -  9:00am, 1", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        arrival.pattern[0].DeleteAll();
        arrival.pattern[0].current = -1;
        Fill(0, row.day);
        editor.Open(box.get());
        // The row with three intervals needs 7:00 to 8:00 current instead of the last one. The new
        // interval then starts at 8:00, the same as an existing one, and goes behind it at index
        // 2.
        if (row.day.size() == 3) {
            box.get()->SetCurSel(0);  // 7:00 to 8:00 current
            editor.ChooseInterval();
        }
        editor.NewInterval();
        // This must end the test on a mismatch, because the position is used as an index into the
        // lines next.
        ASSERT_EQ(Selected(), row.position);
        EXPECT_EQ(Lines()[static_cast<size_t>(row.position)], row.added);
        EXPECT_TRUE(editor.CanDelete());
        editor.Close();
    }
}

TEST_F(DailyPatternEditorTest, DeleteMakesTheNextIntervalCurrentOrThePreviousOneAtTheEnd) {
    Fill(0, {{"8:00", 0, "8:30", 0}, {"9:00", 0, "9:30", 0}, {"10:00", 0, "10:30", 0}});
    editor.Open(box.get());
    box.get()->SetCurSel(1);
    editor.ChooseInterval();
    // With 9:00 gone, 10:00 slides into index 1 and becomes current. Deleting that one leaves
    // nothing after it, so 8:00 at index 0 is next.
    editor.DeleteInterval();
    EXPECT_STREQ(editor.Fields().from.text, "10:00");
    EXPECT_EQ(Selected(), 1);
    editor.DeleteInterval();
    EXPECT_STREQ(editor.Fields().from.text, "8:00");
    EXPECT_EQ(Selected(), 0);
    editor.DeleteInterval();
    EXPECT_FALSE(editor.HasInterval());
    EXPECT_FALSE(editor.CanDelete());
    EXPECT_TRUE(Lines().empty());
    editor.DeleteInterval();  // nothing left: nothing happens
    EXPECT_EQ(arrival.pattern[0].GetCount(), 0u);
}

TEST_F(DailyPatternEditorTest, CopyAndPasteADay) {
    Fill(0, {{"8:00", 0, "9:00", 0, "3"}, {"1:00", 1, "2:00", 1}});
    Fill(2, {{"6:00", 0, "7:00", 0}});
    editor.Open(box.get());
    editor.CopyDay();
    EXPECT_STREQ(editor.PasteText(), "&Paste monday");
    EXPECT_FALSE(editor.CanPaste());  // not onto the day copied
    editor.SwitchDay(2);
    EXPECT_EQ(Lines(), std::vector<std::string>{"6:00am - 7:00am, 1"});
    EXPECT_TRUE(editor.CanPaste());
    // Pasting replaces the day instead of adding to it: the 6:00 interval is gone, and the last
    // pasted interval becomes current.
    editor.PasteDay();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"8:00am - 9:00am, 3", "1:00pm - 2:00pm, 1"}));
    EXPECT_EQ(Selected(), 1);
    // Copies: editing Wednesday leaves Monday.
    editor.Fields().quantity = "7";
    editor.Resort();
    EXPECT_STREQ(arrival.pattern[0].GetAt(1)->quantity, "1");
    EXPECT_STREQ(arrival.pattern[2].GetAt(1)->quantity, "7");
    editor.SwitchDay(0);
    EXPECT_FALSE(editor.CanPaste());
    editor.SwitchDay(9);  // no such day
    EXPECT_EQ(editor.CurrentDay(), 0);
    editor.Close();
    EXPECT_EQ(arrival.pattern[2].listBox, nullptr);
    EXPECT_EQ(arrival.pattern[0].listBox, nullptr);
}

TEST_F(DailyPatternEditorTest, SwitchingDaysSortsTheEditedIntervalAndBindsOnlyTheShownDay) {
    Fill(0, {{"8:00", 0, "9:00", 0}, {"10:00", 0, "11:00", 0}});
    editor.Open(box.get());
    // The switch itself has to write 7:00 into the 10:00 interval and sort it to index 0 before it
    // leaves the day.
    editor.Fields().from = TIME_AMPM("7:00", 0);
    editor.SwitchDay(6);
    EXPECT_STREQ(arrival.pattern[0].GetAt(0)->from.text, "7:00");
    EXPECT_EQ(arrival.pattern[0].listBox, nullptr);
    EXPECT_EQ(arrival.pattern[6].listBox, box.get());
    EXPECT_FALSE(editor.HasInterval());
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
