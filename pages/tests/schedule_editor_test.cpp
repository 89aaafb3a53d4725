/*
 * Checks the test for a schedule's week text and the editor that keeps a schedule sorted in a list
 * box. The editor works on the current entry: it is changed in place, and a resort then puts it in
 * order and keeps it selected.
 */
#include "pages/schedule_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/conn_symbols.h"
#include "foundation/testing/test_list_box.h"

using tv::testing::BoxLines;
using tv::testing::TestListBox;

namespace {

TEST(ScheduleWeekTest, ALeadingWholeNumberFromOneTo999999) {
    struct Row {
        const char* text;
        bool accepted;
    };
    // Digits must come first: "12a" is read as 12, but " 5" is refused for its space.
    const Row rows[] = {{"1", true},      {"999999", true}, {"12a", true},     {"0", false},  {"1000000", false},
                        {"abc", false},   {"", false},      {" 5", false},     {"-3", false}, {"99999999999999", false},
                        {"007", true}};
    for (const Row& row : rows) EXPECT_EQ(IsScheduleWeek(row.text), row.accepted) << row.text;
    EXPECT_FALSE(IsScheduleWeek(nullptr));
}

TEST(ScheduleEditorTest, AnEmptyScheduleOpensWithTheDefaultEntryThatCannotBeDeleted) {
    SCHED_ARV arrival(5);
    TestListBox box;
    ScheduleEditor editor(arrival);
    editor.Open(box.get());
    ASSERT_NE(editor.Current(), nullptr);
    EXPECT_EQ(BoxLines(box.get()), std::vector<std::string>{"1st Mon - 8:00am, 1"});
    EXPECT_FALSE(editor.CanDelete());
    // Refused by the call itself, not only by CanDelete.
    editor.DeleteEntry();
    EXPECT_EQ(arrival.schedule.GetCount(), 1u);

    editor.NewEntry();  // a copy after the equal one
    EXPECT_TRUE(editor.CanDelete());
    editor.Current()->week = "3";
    // Weekday 4 shows as Fri, so days count from 0 for Monday.
    editor.Current()->weekday = 4;
    editor.Resort();
    editor.NewEntry();
    // The copy of the 3rd Fri entry sorts in between once its week is 2, and stays current at
    // position 1.
    editor.Current()->week = "2";
    editor.Resort();
    EXPECT_EQ(BoxLines(box.get()),
              (std::vector<std::string>{"1st Mon - 8:00am, 1", "2nd Fri - 8:00am, 1", "3rd Fri - 8:00am, 1"}));
    EXPECT_EQ(box.get()->GetCurSel(), 1);
    box.get()->SetCurSel(0);
    editor.Choose();
    EXPECT_STREQ(editor.Current()->week, "1");
    editor.DeleteEntry();
    EXPECT_STREQ(editor.Current()->week, "2");
    editor.Close();
    EXPECT_EQ(arrival.schedule.listBox, nullptr);
    EXPECT_TRUE(BoxLines(box.get()).empty());
    EXPECT_FALSE(editor.IsOpen());
}

}  // namespace
