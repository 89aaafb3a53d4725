/*
 * Exercises LBLIST, an owning list with a current position that can mirror its elements as text
 * lines in a list box. The fixture holds one list and one box: a test fills the list, may set
 * current, attaches the box, then clicks a line or calls a list operation. Elements put in with
 * Add are followed by an attach, since attaching is what fills the box and settles the current
 * element. Copying and assigning carry over the elements and current, but not the binding to a
 * box.
 */
#include "foundation/lblist.h"
#include "foundation/testing/test_list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tv::testing::BoxLines;
using tv::testing::TestListBox;

namespace {

// ToString and Clone both mark their results, so a test can tell a box line (<a>) from a name (a),
// and a clone made by AddNew (a') from a plain copy (a).
struct Item {
    CString name = "default";
    std::int32_t flag = 1;

    Item() = default;
    Item(const char* text, std::int32_t f = 1) : name(text), flag(f) {}
    CString ToString() const { return "<" + name + ">"; }
    Item* Clone() const { return new Item(name + "'", flag); }
    std::int32_t GetFlag() const { return flag; }
};

class BoundListTest : public ::testing::Test {
protected:
    void Fill(std::initializer_list<const char*> names) {
        for (const char* n : names) list.Add(new Item(n));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (std::uint32_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->name.str());
        return names;
    }
    void ExpectBoxInStep() { tv::testing::ExpectBoxInStep(list, box.get()); }
    void Click(int line) { tv::testing::ClickLine(list, box.get(), line); }

    // Members are destroyed in reverse order, so the box must stay declared before the list: a
    // list still bound at the end of a test then goes before its box does.
    TestListBox box;
    LBLIST<Item> list;
};

}  // namespace

TEST_F(BoundListTest, AttachingFillsTheBoxAndPicksACurrentElement) {
    Fill({"a", "b", "c"});
    list.AttachListBox(box.get());
    EXPECT_EQ(list.current, 2) << "without a current element the last one becomes current";
    ExpectBoxInStep();

    list.current = 1;
    // Attaching the same box again refills it, and a current element that is already set is kept.
    list.AttachListBox(box.get());
    EXPECT_EQ(list.current, 1);
    ExpectBoxInStep();

    LBLIST<Item> empty;
    TestListBox other;
    // A line left from earlier use has to go even though the empty list has nothing to put in its
    // place.
    other.get()->AddString("stale");
    empty.AttachListBox(other.get());
    EXPECT_EQ(empty.current, -1);
    EXPECT_EQ(other.get()->GetCount(), 0);
    EXPECT_EQ(other.get()->GetCurSel(), -1);
}

TEST_F(BoundListTest, BindingASecondBoxEmptiesTheFirst) {
    Fill({"a", "b"});
    list.AttachListBox(box.get());
    TestListBox second;
    list.AttachListBox(second.get());
    EXPECT_EQ(box.get()->GetCount(), 0);
    EXPECT_EQ(BoxLines(second.get()), (std::vector<std::string>{"<a>", "<b>"}));
    EXPECT_EQ(list.listBox, second.get());

    list.DetachListBox();
    EXPECT_EQ(list.listBox, nullptr);
    EXPECT_EQ(second.get()->GetCount(), 0);
    EXPECT_EQ(list.current, 1) << "unbinding leaves the current element";
}

TEST_F(BoundListTest, AddNewAppendsACloneOrADefaultElement) {
    // Binding while the list is empty leaves no current element, so the AddNew below has nothing
    // to clone and makes a default element.
    list.AttachListBox(box.get());
    EXPECT_EQ(list.AddNew(), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"default"}));
    ExpectBoxInStep();

    list.Add(new Item("b"));
    list.Add(new Item("c"));
    // The second attach brings the lines for b and c into the box; current stays at 0 or is set
    // there by the click, so AddNew clones "default".
    list.AttachListBox(box.get());
    Click(0);
    EXPECT_EQ(list.AddNew(), 3) << "the clone goes to the end, not beside its original";
    EXPECT_EQ(Names(), (std::vector<std::string>{"default", "b", "c", "default'"}));
    ExpectBoxInStep();

    LBLIST<Item> unbound;
    EXPECT_EQ(unbound.AddNew(), 0);
    // The result "default'" shows that the second call cloned the first element, so AddNew makes
    // its new element current without a box too.
    EXPECT_EQ(unbound.AddNew(), 1);
    EXPECT_EQ(unbound.GetAt(1)->name, "default'");
}

TEST_F(BoundListTest, DeleteCurrentKeepsAPositionInRange) {
    struct Case {
        std::int32_t current;
        std::vector<std::string> left;
        std::int32_t newCurrent;
    };
    const Case cases[] = {
        {2, {"a", "b"}, 1},       // the last: the one before becomes current
        {0, {"b", "c"}, 0},       // the next one moves into place
        {1, {"a", "c"}, 1},
        {-1, {"a", "b", "c"}, -1},  // no current element: nothing happens
    };
    for (const Case& c : cases) {
        // The box is let go before the elements are replaced and bound again once current is set.
        // On the first pass nothing is bound yet, so detaching an unbound list must do no harm.
        list.DetachListBox();
        list.DeleteAll();
        Fill({"a", "b", "c"});
        list.current = c.current;
        list.AttachListBox(box.get());
        // Attaching has just turned -1 into 2, the last element, so having no current element
        // needs a click on no line.
        if (c.current < 0) Click(-1);
        list.DeleteCurrent();
        EXPECT_EQ(Names(), c.left) << "current " << c.current;
        EXPECT_EQ(list.current, c.newCurrent);
        ExpectBoxInStep();
    }

    list.DeleteAll();
    list.current = -1;
    Fill({"only"});
    // Attaching makes the only element current, so the deletion empties the list and current has
    // to drop to -1 instead of staying at 0.
    list.AttachListBox(box.get());
    list.DeleteCurrent();
    EXPECT_EQ(list.current, -1);
    EXPECT_EQ(list.GetCount(), 0u);
    ExpectBoxInStep();
}

TEST_F(BoundListTest, MovingAllowedOnlyWithinTheList) {
    Fill({"a", "b", "c"});
    struct Case {
        std::int32_t current;
        bool up;
        bool down;
    };
    // A position outside the list, -1 or 3 for three elements, allows neither direction, so the
    // end checks alone are not enough.
    for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}, Case{-1, false, false},
                          Case{3, false, false}}) {
        list.current = c.current;
        EXPECT_EQ(list.CanMoveUp(), c.up) << "current " << c.current;
        EXPECT_EQ(list.CanMoveDown(), c.down) << "current " << c.current;
    }
    list.current = 0;
    list.MoveUp();
    list.current = 2;
    list.MoveDown();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"})) << "disallowed moves change nothing";
}

TEST_F(BoundListTest, MovedElementStaysCurrentWithOrWithoutABox) {
    for (bool bound : {false, true}) {
        LBLIST<Item> moving;
        for (const char* n : {"a", "b", "c"}) moving.Add(new Item(n));
        moving.current = 1;
        if (bound) moving.AttachListBox(box.get());
        // From a, b, c with b current, this gives a, c, b; the two moves up then give a, b, c and
        // b, a, c, with current going 2, 1, 0.
        moving.MoveDown();
        EXPECT_EQ(moving.current, 2);
        EXPECT_EQ(moving.GetCurrent()->name, "b");
        moving.MoveUp();
        moving.MoveUp();
        EXPECT_EQ(moving.current, 0);
        EXPECT_EQ(moving.GetAt(0)->name, "b");
        EXPECT_EQ(moving.GetAt(1)->name, "a");
        if (bound) {
            EXPECT_EQ(BoxLines(box.get()), (std::vector<std::string>{"<b>", "<a>", "<c>"}));
            EXPECT_EQ(box.get()->GetCurSel(), 0);
            // The list ends with this pass while the fixture's box lives on, so the binding is
            // undone first.
            moving.DetachListBox();
        }
    }
}

TEST_F(BoundListTest, SelectionChangeRewritesTheEditedElementAndMovesCurrent) {
    Fill({"a", "b", "c"});
    list.AttachListBox(box.get());
    Click(0);
    // Changing the element does not touch its line; the list rewrites that line when the selection
    // moves away from it.
    list.GetCurrent()->name = "edited";
    Click(2);
    EXPECT_EQ(list.current, 2);
    EXPECT_EQ(BoxLines(box.get())[0], "<edited>") << "the element left behind shows its new text";
    ExpectBoxInStep();

    Click(-1);
    EXPECT_EQ(list.current, -1);
    EXPECT_EQ(list.GetCurrent(), nullptr);
    ExpectBoxInStep();

    LBLIST<Item> unbound;
    unbound.Add(new Item("x"));
    unbound.current = 0;
    // With no box to ask, current must stay as it was and not fall back to -1.
    unbound.OnSelChange();
    EXPECT_EQ(unbound.current, 0) << "without a box there is no selection to follow";
}

TEST_F(BoundListTest, RefreshCurrentRewritesOnlyItsLine) {
    Fill({"a", "b", "c"});
    list.current = 1;
    list.AttachListBox(box.get());
    list.GetAt(1)->name = "B";
    list.GetAt(2)->name = "not shown yet";
    list.RefreshCurrent();
    EXPECT_EQ(BoxLines(box.get()), (std::vector<std::string>{"<a>", "<B>", "<c>"}));
    EXPECT_EQ(box.get()->GetCurSel(), 1);
}

TEST_F(BoundListTest, CurrentFlag) {
    list.Add(new Item("user", 1));
    list.Add(new Item("built in", 0));
    // Add leaves current at -1. The result 0 is also what an element with flag 0 gives, so a
    // caller cannot tell the two apart by the flag alone.
    EXPECT_EQ(list.GetCurrentFlag(), 0) << "no current element";
    list.current = 0;
    EXPECT_EQ(list.GetCurrentFlag(), 1);
    list.current = 1;
    EXPECT_EQ(list.GetCurrentFlag(), 0);
}

namespace {
// An element whose flag is the address of its text, as the parameter list's is.
struct TextFlagged {
    CString value = "1.5";
    CString ToString() const { return value; }
    TextFlagged* Clone() const { return new TextFlagged(*this); }
    const char* GetFlag() const { return value; }
};
}  // namespace

TEST(BoundListFlagTest, APointerFlagIsKeptAtFullWidth) {
    LBLIST<TextFlagged> params;
    params.AddNew();
    const char* text = params.GetCurrent()->value;
    // The comparison is of addresses, not text. A result type narrower than a pointer would cut
    // off the upper half on a 64-bit platform and fail here.
    EXPECT_EQ(params.GetCurrentFlag(), reinterpret_cast<std::intptr_t>(text));
    EXPECT_NE(params.GetCurrentFlag(), 0);
}

TEST_F(BoundListTest, CopiesAreNotBoundToTheSourceBox) {
    Fill({"a", "b"});
    list.current = 0;
    list.AttachListBox(box.get());
    {
        LBLIST<Item> copy(list);
        EXPECT_EQ(copy.listBox, nullptr);
        EXPECT_EQ(copy.current, 0);
        ASSERT_EQ(copy.GetCount(), 2u);
        EXPECT_NE(copy.GetAt(0), list.GetAt(0));
        TestListBox other;
        copy.AttachListBox(other.get());
        copy.AddNew();
        // The second box is declared after the copy and so destroyed before it; the copy has to
        // let go of it first.
        copy.DetachListBox();
    }
    ExpectBoxInStep();  // the source's box was not touched through the copy

    LBLIST<Item> source;
    source.Add(new Item("x"));
    source.Add(new Item("y"));
    source.Add(new Item("z"));
    source.current = 2;
    // Clone would have added a quote to each name, so the plain x, y, z below show that assignment
    // copies elements without calling Clone. The bound box must follow: its lines and selection
    // change with the new elements.
    list = source;
    EXPECT_EQ(list.listBox, box.get()) << "the target keeps its own box";
    EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(list.current, 2);
    ExpectBoxInStep();

    LBLIST<Item> unbound;
    unbound = list;
    EXPECT_EQ(unbound.listBox, nullptr) << "assignment does not bind to the source's box";
    EXPECT_EQ(unbound.current, 2);
    LBLIST<Item>& alias = list;
    // Self-assignment must not delete the elements before copying them, nor disturb the bound box.
    list = alias;
    EXPECT_EQ(Names(), (std::vector<std::string>{"x", "y", "z"}));
    ExpectBoxInStep();
}
