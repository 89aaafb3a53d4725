/*
 * Tests how a page moves values between its controls and a live symbol, and what that does to undo
 * and to the chart's modified flag. A commit saves the controls into the symbol and keeps an undo
 * record if the value changed; Undo restores the field, reloads the controls and moves the focus.
 * The fixture binds the page to the first of two activities and loads the controls, so a test can
 * type a value and then commit, apply, switch or reload.
 */
#include "pages/page_core.h"

#include <gtest/gtest.h>

#include "pages/tests/fake_page.h"

namespace {

using pagetest::FakePage;
using pagetest::TestChart;

// The fixture's page shows the first activity.
class ShownPage : public ::testing::Test {
protected:
    void SetUp() override {
        first = charts.Add<ACTIVITY_NODE>(1, "Inspect");
        second = charts.Add<ACTIVITY_NODE>(2, "Pack");
        page.symbol = first;
        page.activity = first;
        // Loading first matters: a save writes each control that differs from its field, so
        // controls left empty would overwrite the name and the capacity.
        page.ApplyPage(false);
        charts.chart.ClearModified();
    }

    TestChart charts;
    ACTIVITY_NODE* first = nullptr;
    ACTIVITY_NODE* second = nullptr;
    FakePage page{nullptr};
};

TEST_F(ShownPage, TheSameTextTypedBackKeepsNoRecordButMarksTheChartModified) {
    page.Type(1002, "1");
    page.Commit(first->capacity, 1002, 1);
    EXPECT_FALSE(page.HasUndo());
    EXPECT_FALSE(page.undoEnabled);
    EXPECT_TRUE(charts.chart.IsModified());
}

TEST_F(ShownPage, OneChangeOneRecordAndUndoPutsItBackReloadsFocusesAndMarksModified) {
    page.Type(1002, "3");
    page.Commit(first->capacity, 1002, 1);
    EXPECT_EQ(first->capacity, "3");
    EXPECT_TRUE(page.HasUndo());
    EXPECT_TRUE(page.undoEnabled);
    charts.chart.ClearModified();

    page.Undo();
    EXPECT_EQ(first->capacity, "1");
    EXPECT_EQ(page.texts[1002], "1");  // every control reloaded
    EXPECT_EQ(page.focus, (std::vector<std::string>{"1002 all"}));
    EXPECT_FALSE(page.undoEnabled);
    // The value put back is a change of the stored data too.
    EXPECT_TRUE(charts.chart.IsModified());
}

TEST_F(ShownPage, TwoCommitsOneUndoLeavesTheFirstAndTheButtonEnabled) {
    page.Type(1002, "3");
    page.Commit(first->capacity, 1002, 1);
    page.Type(1001, "Check");
    page.Commit(first->name, 1001, 1);
    // Undo takes back the newest record, here the name, and the older capacity change is still
    // there to undo.
    page.Undo();
    EXPECT_EQ(first->name, "Inspect");
    EXPECT_EQ(first->capacity, "3");
    EXPECT_TRUE(page.undoEnabled);
    EXPECT_TRUE(page.HasUndo());
}

TEST_F(ShownPage, UndoingACheckBoxFocusesItWithoutSelectingText) {
    page.Tick(1051, 0);
    // The last argument decides how Undo sets the focus: 1 for a text control records "1002 all",
    // 0 here records the bare id.
    page.Commit(first->statsOn, 1051, 0);
    EXPECT_EQ(first->statsOn, 0);
    page.Undo();
    EXPECT_EQ(first->statsOn, 1);
    EXPECT_EQ(page.ints[1051], 1);
    EXPECT_EQ(page.focus, (std::vector<std::string>{"1051"}));
}

TEST_F(ShownPage, AnApplyThatChangesAFieldMarksModifiedEvenWithoutARecord) {
    page.Type(1002, "7");  // typed, its handler not yet run
    page.ApplyPage(true);
    EXPECT_EQ(first->capacity, "7");
    EXPECT_TRUE(charts.chart.IsModified());
    charts.chart.ClearModified();
    // The controls now equal the fields, so this save changes nothing and the flag stays clear.
    page.ApplyPage(true);
    EXPECT_FALSE(charts.chart.IsModified());
}

TEST_F(ShownPage, SwitchingToAnotherSymbolCommitsIntoTheOldClearsUndoAndShowsTheNew) {
    page.Type(1002, "3");
    page.Commit(first->capacity, 1002, 1);
    page.Type(1001, "Inspected");  // pending edit
    charts.chart.ClearModified();

    page.SwitchSymbol(second);
    // The pending name has to be saved while the page is still bound to the first symbol; after
    // rebinding it would land in the second one's name.
    EXPECT_EQ(first->name, "Inspected");
    EXPECT_TRUE(charts.chart.IsModified());
    EXPECT_FALSE(page.HasUndo());
    EXPECT_EQ(page.symbol, second);
    EXPECT_EQ(page.activity, second);
    EXPECT_EQ(page.texts[1001], "Pack");
    // An undo now only disables the button.
    page.undoEnabled = true;
    page.Undo();
    EXPECT_FALSE(page.undoEnabled);
    EXPECT_EQ(first->capacity, "3");
}

TEST_F(ShownPage, ReloadingKeepsTheRecordsAndDiscardsAnEditNotYetCommitted) {
    page.Type(1002, "3");
    page.Commit(first->capacity, 1002, 1);
    page.Type(1001, "typed");
    page.ReloadSymbol(first);
    EXPECT_TRUE(page.HasUndo());
    EXPECT_EQ(first->name, "Inspect");
    EXPECT_EQ(page.texts[1001], "Inspect");
}

TEST_F(ShownPage, APageWithoutAWindowOnlyRebindsWhenSwitched) {
    page.window = false;
    const int before = page.exchanges;
    page.SwitchSymbol(second);
    page.ReloadSymbol(first);
    EXPECT_EQ(page.exchanges, before);
    EXPECT_EQ(page.activity, first);
}

TEST_F(ShownPage, NothingIsExchangedWithASymbolThatIsNoLongerTheChartsOwn) {
    // The chart's own symbol under id 1 is now another one, as after a type change.
    SYMBOL* replaced = charts.chart.ReplaceSymbol(1, new STORAGE_NODE(1));
    ASSERT_EQ(replaced, first);
    page.Type(1002, "9");
    const int before = page.exchanges;
    EXPECT_FALSE(page.ApplyPage(true));
    EXPECT_FALSE(page.ApplyPage(false));
    EXPECT_EQ(page.exchanges, before);
    EXPECT_EQ(first->capacity, "1");
    // Being live goes by the symbol the chart holds, not by the id: both symbols carry id 1, and
    // only the new one counts.
    EXPECT_FALSE(IsLiveSymbol(first));
    EXPECT_TRUE(IsLiveSymbol(charts.Find(1)));
    EXPECT_FALSE(IsLiveSymbol(nullptr));
    ACTIVITY_NODE loose(5);
    EXPECT_FALSE(IsLiveSymbol(&loose));
    // ReplaceSymbol took the old activity out of the chart and returned it, so the test deletes
    // it, after the last check that reads it.
    delete replaced;
    page.activity = nullptr;
}

// An index of -1 means no selection and keeps the stored 2; otherwise the selected index wins,
// even over a stored -1.
TEST(StoredComboIndex, NoSelectionKeepsTheStoredCode) {
    EXPECT_EQ(StoredComboIndex(-1, 2), 2);
    EXPECT_EQ(StoredComboIndex(0, 2), 0);
    EXPECT_EQ(StoredComboIndex(1, -1), 1);
}

}  // namespace
