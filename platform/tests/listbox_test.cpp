/*
 * Runs one set of list box cases against the in-memory lines and, on Windows, against the real
 * control too, so that code using tv::ListBoxLines can rely on the same behaviour from both. Each
 * test reaches its box through get() and starts with the lines a, b and c. What is pinned down is
 * order, the answers to bad indexes, and how the selection moves with its line.
 */
#include "platform/list_box_lines.h"
#include "foundation/testing/test_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tv::testing::BoxLines;
using tv::testing::TestListBox;

namespace {

// The in-memory lines and the window layer's control (under Wine) keep one contract.
enum class Kind { kMemory, kControl };

class ListBoxTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::kControl) {
            // A fatal assertion: it leaves SetUp before the missing control is used.
            ASSERT_TRUE(control.IsReal()) << "the list box control could not be created";
            lines = control.get();
        }
        for (const char* line : {"a", "b", "c"}) lines->AddString(line);
    }
    tv::ListBoxLines* get() { return lines; }

    tv::MemoryListBox memory;
    TestListBox control;
    // Points at the in-memory box unless SetUp switches it to the control.
    tv::ListBoxLines* lines = &memory;
};

#if defined(_WIN32)
INSTANTIATE_TEST_SUITE_P(Both, ListBoxTest, ::testing::Values(Kind::kMemory, Kind::kControl),
                         [](const auto& info) { return info.param == Kind::kMemory ? "memory" : "control"; });
#else
INSTANTIATE_TEST_SUITE_P(Memory, ListBoxTest, ::testing::Values(Kind::kMemory),
                         [](const auto&) { return "memory"; });
#endif

}  // namespace

TEST_P(ListBoxTest, LinesStayInTheOrderGiven) {
    EXPECT_EQ(get()->AddString("0 first by text"), 3) << "no sorting";
    EXPECT_EQ(get()->InsertString(1, "x"), 1);
    // -1 appends: five lines are there, so the new one gets index 5.
    EXPECT_EQ(get()->InsertString(-1, "end"), 5);
    EXPECT_EQ(get()->InsertString(6, "at count"), 6);
    // An index equal to the count is still good, as the line before shows; 9 with seven lines is
    // refused and adds nothing.
    EXPECT_EQ(get()->InsertString(9, "beyond"), -1);
    EXPECT_EQ(BoxLines(get()), (std::vector<std::string>{"a", "x", "b", "c", "0 first by text", "end", "at count"}));
    EXPECT_EQ(get()->GetText(7), "");
}

TEST_P(ListBoxTest, DeleteAndReset) {
    EXPECT_EQ(get()->DeleteString(1), 2) << "answers the lines left";
    // Only indexes 0 and 1 are left after the first deletion.
    EXPECT_EQ(get()->DeleteString(2), -1);
    EXPECT_EQ(BoxLines(get()), (std::vector<std::string>{"a", "c"}));
    get()->SetCurSel(1);
    get()->ResetContent();
    EXPECT_EQ(get()->GetCount(), 0);
    EXPECT_EQ(get()->GetCurSel(), -1);
}

// The selection belongs to the line "b", not to a number: it goes from 1 to 2 and back to 1 as
// lines above it come and go, and ends with the line itself.
TEST_P(ListBoxTest, SelectionFollowsItsLine) {
    tv::ListBoxLines* b = get();
    EXPECT_EQ(b->GetCurSel(), -1) << "nothing selected at first";
    EXPECT_EQ(b->SetCurSel(1), 1);
    EXPECT_EQ(b->GetCurSel(), 1);

    b->InsertString(0, "front");
    EXPECT_EQ(b->GetCurSel(), 2) << "a line inserted above moves the selection down";
    b->InsertString(3, "after");
    EXPECT_EQ(b->GetCurSel(), 2);
    b->DeleteString(0);
    EXPECT_EQ(b->GetCurSel(), 1) << "a line deleted above moves it up";
    EXPECT_EQ(b->GetText(1), "b");
    b->DeleteString(1);
    EXPECT_EQ(b->GetCurSel(), -1) << "deleting the selected line leaves none selected";

    EXPECT_EQ(b->SetCurSel(0), 0);
    EXPECT_EQ(b->SetCurSel(-1), -1);
    EXPECT_EQ(b->GetCurSel(), -1) << "-1 clears the selection";
    // The lines are now a, after and c, so 2 is the last good index.
    EXPECT_EQ(b->SetCurSel(2), 2);
    EXPECT_EQ(b->SetCurSel(7), -1);
    EXPECT_EQ(b->GetCurSel(), 2) << "a bad index leaves the selection alone";
}
