/*
 * Exercises LBSLIST, a list bound to a box that also keeps its elements in sorted order. Tests
 * edit the current element in place, which can leave it out of order, and then call an operation
 * that has to put it back: resorting, changing the selection, deleting or detaching. Positions
 * shift during a resort, so the tests identify elements by tag and not by index. Elements are
 * added in ascending order, so each list starts out sorted.
 */
#include "foundation/lbslist.h"
#include "foundation/testing/test_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tv::testing::BoxLines;
using tv::testing::TestListBox;

namespace {

// A daily interval reduced to its start minute; the tag tells equal starts apart.
struct Interval {
    int from = 480;
    int tag = 0;

    Interval() = default;
    Interval(int start, int t) : from(start), tag(t) {}
    // Equality and order look at the start alone, so two intervals with different tags can be
    // equal and their relative order shows where an insertion went.
    bool IsEqual(const Interval& other) const { return from == other.from; }
    bool IsLess(const Interval& other) const { return from < other.from; }
    CString ToString() const {
        CString s;
        s.Format("%d#%d", from, tag);
        return s;
    }
    // The next interval of an hour.
    Interval* Clone() const { return new Interval(from + 60, tag + 100); }
};

class SortedBoundListTest : public ::testing::Test {
protected:
    // Starts 100, 200, ... with tags 0, 1, ...
    void Fill(int n) {
        for (int i = 0; i < n; ++i) list.Add(new Interval(100 * (i + 1), i));
    }
    std::vector<int> Tags() const {
        std::vector<int> tags;
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) tags.push_back(list.GetAt(i)->tag);
        return tags;
    }
    void ExpectBoxInStep() { tv::testing::ExpectBoxInStep(list, box.get()); }
    void Click(int line) { tv::testing::ClickLine(list, box.get(), line); }

    TestListBox box;
    LBSLIST<Interval> list;
};

}  // namespace

TEST_F(SortedBoundListTest, AddNewPutsTheCloneInItsSortedPlace) {
    list.AttachListBox(box.get());
    EXPECT_EQ(list.AddNew(), 0) << "an empty day gets the default interval";
    EXPECT_EQ(list.GetCurrent()->from, 480);
    list.Add(new Interval(540, 7));  // equal to the clone to come
    list.Add(new Interval(900, 8));
    list.AttachListBox(box.get());
    Click(0);
    // The clone of 480#0 is 540#100. It goes behind the equal 540#7 and ahead of 900#8, which is
    // position 2.
    EXPECT_EQ(list.AddNew(), 2) << "after the interval with the same start";
    EXPECT_EQ(Tags(), (std::vector<int>{0, 7, 100, 8}));
    ExpectBoxInStep();
}

TEST_F(SortedBoundListTest, ResortCurrentMovesTheElementAndItsLine) {
    Fill(4);
    list.current = 0;
    list.AttachListBox(box.get());
    // The starts are now 350, 200, 300, 400. Resorting moves the first behind 300, to position 2,
    // and current moves along with it.
    list.GetCurrent()->from = 350;
    EXPECT_EQ(list.ResortCurrent(), 1);
    EXPECT_EQ(list.current, 2);
    EXPECT_EQ(list.GetCurrent()->tag, 0);
    EXPECT_EQ(Tags(), (std::vector<int>{1, 2, 0, 3}));
    ExpectBoxInStep();

    Click(-1);
    // The result tells whether the element moved: 1 above, and 0 here, where there is no current
    // element to move.
    EXPECT_EQ(list.ResortCurrent(), 0);
}

// Each click is made after the current element was edited to a new start; the element the user
// clicked must end up current, wherever the resort moved the lines.
TEST_F(SortedBoundListTest, SelectionChangeFollowsTheClickedElementAcrossAResort) {
    struct Case {
        const char* what;
        std::int32_t current;
        int newStart;
        int clicked;
        int expectedTag;  // -1: none
    };
    const Case cases[] = {
        {"current at 1 resorts to 5, line 4 clicked", 1, 650, 4, 4},
        {"current moves back past the clicked line", 5, 150, 3, 3},
        {"clicked line before both places", 4, 250, 0, 0},
        {"clicked line after both places", 1, 350, 6, 6},
        {"the current line itself, unmoved", 2, 300, 2, 2},
        {"the current line itself, moved down", 1, 650, 1, 1},
        {"the current line itself, moved up", 5, 150, 5, 5},
        {"no line", 3, 50, -1, -1},
    };
    for (const Case& c : cases) {
        list.DetachListBox();
        list.DeleteAll();
        Fill(7);
        list.current = c.current;
        // The box is filled before the edit, so the clicked line number refers to the old order.
        list.AttachListBox(box.get());
        list.GetCurrent()->from = c.newStart;
        Click(c.clicked);
        if (c.expectedTag < 0) {
            EXPECT_EQ(list.current, -1) << c.what;
        } else {
            ASSERT_NE(list.GetCurrent(), nullptr) << c.what;
            EXPECT_EQ(list.GetCurrent()->tag, c.expectedTag) << c.what;
        }
        ExpectBoxInStep();
    }
}

TEST_F(SortedBoundListTest, DeleteCurrentResortsFirst) {
    Fill(3);
    list.current = 0;
    list.AttachListBox(box.get());
    list.GetCurrent()->from = 1000;  // now belongs last
    list.DeleteCurrent();
    EXPECT_EQ(Tags(), (std::vector<int>{1, 2}));
    // The tags left would be 1 and 2 even without a resort. Current shows the order of steps:
    // deleting at position 0 would leave it at 0, while deleting at position 2 leaves 1.
    EXPECT_EQ(list.current, 1) << "the last went, so the one before is current";
    ExpectBoxInStep();
}

TEST_F(SortedBoundListTest, DetachResortsTheCurrentElement) {
    Fill(3);
    list.current = 2;
    list.AttachListBox(box.get());
    // The edit changes 300 to 10, so the element must move from position 2 to 0. Detaching is the
    // last chance to do that before the binding is gone.
    list.GetCurrent()->from = 10;
    list.DetachListBox();
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(Tags(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(box.get()->GetCount(), 0);
}
