// The page base under Wine: edits committed by real focus moves with one undo step each, Undo with
// the focus back and the text selected, the name rule, combo boxes bound to codes without an
// item, and what reaches the chart data file.
#include "pages/win32/ppage.h"

#include "chart/node_symbols.h"
#include "pages/win32/tests/page_fixture.h"
#include "resources/page_ids.h"

namespace {

using pagetest::PageTest;

// Checks how edits on the pages reach the symbol, the undo steps, the chart's modified mark and
// the data file. Every test starts with one activity shown in the property window and the chart
// unmodified, so a mark seen later comes from the test's own edits. The tests type, choose and
// click through the fixture, whose real focus moves set off the commits, and then compare the
// control with the symbol's field. Page objects are fetched after the symbol is shown, since
// showing another kind replaces them.
class PPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        activity = Shape<ACTIVITY_NODE>("Inspect");
        Show(activity);
        // Comes last, after the symbol has been added and shown, so that neither can leave a mark
        // for the test to find.
        chart->ClearModified();
    }
    ACTIVITY_NODE* activity = nullptr;
};

TEST_F(PPageTest, AnEditCommitsWhenLeftAndUndoPutsItBackWithTheFocusAndTextSelected) {
    PPage& general = Page(0);
    EXPECT_FALSE(Enabled(general, IDC_PAGE_UNDO));
    Type(general, IDC_ACT_CAPACITY, "3");
    EXPECT_EQ(activity->capacity, "3");
    EXPECT_TRUE(Enabled(general, IDC_PAGE_UNDO));
    EXPECT_TRUE(chart->IsModified());
    // Cleared so that the later check on the mark speaks for Undo alone and not for the typing.
    chart->ClearModified();

    Click(general, IDC_PAGE_UNDO);
    EXPECT_EQ(activity->capacity, "1");
    EXPECT_EQ(Text(general, IDC_ACT_CAPACITY), "1");
    EXPECT_EQ(::GetFocus(), Item(general, IDC_ACT_CAPACITY));
    // Neither 9 is a possible answer for a text of one character, so an unanswered EM_GETSEL fails
    // the checks; a full selection of "1" runs from 0 to 1.
    DWORD start = 9, end = 9;
    ::SendMessageA(Item(general, IDC_ACT_CAPACITY), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 1u);
    EXPECT_FALSE(Enabled(general, IDC_PAGE_UNDO));
    EXPECT_TRUE(chart->IsModified());  // the value put back is stored data too

    // Leaving the edit again records nothing that stays.
    Focus(Item(general, IDC_ACT_TIME));
    // Undo had put the focus in the capacity edit, so moving on commits the same "1" once more,
    // and a commit that changes nothing keeps no step.
    EXPECT_FALSE(general.HasUndo());
    EXPECT_FALSE(Enabled(general, IDC_PAGE_UNDO));
}

TEST_F(PPageTest, TheSameTextTypedBackMarksModifiedButKeepsNoUndoAndTwoEditsUndoOneAtATime) {
    PPage& general = Page(0);
    // The activity time is already "1": the commit marks the chart but leaves nothing to undo.
    Type(general, IDC_ACT_TIME, "1");
    EXPECT_FALSE(general.HasUndo());
    EXPECT_TRUE(chart->IsModified());

    Type(general, IDC_ACT_TIME, "5");
    Type(general, IDC_ACT_INPUT_QUEUE, "20");
    Click(general, IDC_PAGE_UNDO);
    // Undo takes the newest step first: the queue goes back to 999, the time stays 5, and its step
    // keeps the button enabled.
    EXPECT_EQ(activity->inputQueueCap, "999");
    EXPECT_EQ(activity->activityTime.value, "5");
    EXPECT_TRUE(Enabled(general, IDC_PAGE_UNDO));
}

TEST_F(PPageTest, CheckBoxesAndListsCommitAtOnceAndUndoFocusesThem) {
    PPage& general = Page(0);
    Click(general, IDC_STATS_ON);
    EXPECT_EQ(activity->statsOn, 0);
    Choose(general, IDC_ACT_TIME_UNIT, 2);
    EXPECT_EQ(activity->activityTime.unit, TIME_UNIT::HR);
    Click(general, IDC_PAGE_UNDO);
    // The steps come back in reverse order, the unit before the check box, and each puts the focus
    // on its own control.
    EXPECT_EQ(activity->activityTime.unit, TIME_UNIT::MIN);
    EXPECT_EQ(Selection(general, IDC_ACT_TIME_UNIT), 1);
    EXPECT_EQ(::GetFocus(), Item(general, IDC_ACT_TIME_UNIT));
    Click(general, IDC_PAGE_UNDO);
    EXPECT_EQ(activity->statsOn, 1);
    EXPECT_EQ(::SendMessageA(Item(general, IDC_STATS_ON), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::GetFocus(), Item(general, IDC_STATS_ON));
}

TEST_F(PPageTest, NamesAreMadeIdentifiersAndAReservedWordGetsAnUnderscoreAndTheMessage) {
    PPage& general = Page(0);
    Type(general, IDC_OBJECT_NAME, "my activity");
    EXPECT_EQ(activity->name, "my_activity");
    EXPECT_EQ(Text(general, IDC_OBJECT_NAME), "my_activity");
    EXPECT_EQ(Caption(), "Activity: my_activity");
    EXPECT_TRUE(services.boxes.empty());

    // The fixture loads the reserved words before the window is built; without them this name
    // would pass unchanged.
    Type(general, IDC_OBJECT_NAME, "ACCUM");
    EXPECT_EQ(activity->name, "ACCUM_");
    EXPECT_EQ(Text(general, IDC_OBJECT_NAME), "ACCUM_");
    EXPECT_EQ(Caption(), "Activity: ACCUM_");
    ASSERT_EQ(services.boxes.size(), 1u);
    EXPECT_EQ(services.boxes[0].caption, "Object Name Check");
    EXPECT_EQ(services.boxes[0].text, "'ACCUM' is a Tallyvorence reserved word.  An underscore been added to avoid conflicts.");
    EXPECT_TRUE(services.boxes[0].host);

    // The added underscore belongs to the same step as the typing, so one Undo goes from "ACCUM_"
    // straight to "my_activity".
    Click(general, IDC_PAGE_UNDO);
    EXPECT_EQ(activity->name, "my_activity");
    Click(general, IDC_PAGE_UNDO);
    EXPECT_EQ(activity->name, "Inspect");
}

TEST_F(PPageTest, HelpAsksForThePagesTopic) {
    Click(Page(0), IDC_PAGE_HELP);
    PPage& action = Activate(2);
    Click(action, IDC_PAGE_HELP);
    EXPECT_EQ(session.helpIds, (std::vector<int>{69, 72}));
}

TEST_F(PPageTest, AStoredCodeWithoutAnItemShowsNoSelectionAndSurvivesACommit) {
    auto* entity = Shape<ENTITY_NODE>("Parts", 3, 1);
    entity->statistics = 2;  // detailed, as stored or imported data can hold
    Show(entity);
    PPage& general = Page(0);
    // -1 is CB_ERR, no selection: the list has no item for code 2.
    EXPECT_EQ(Selection(general, IDC_ENT_STATISTICS), -1);
    // Commits another field on the same page, which must not write the empty selection over the
    // stored 2.
    Type(general, IDC_OBJECT_NAME, "Orders");
    EXPECT_EQ(entity->name, "Orders");
    EXPECT_EQ(entity->statistics, 2);
    std::unique_ptr<CHART> saved = Saved();
    EXPECT_EQ(saved->FindSymbol(entity->GetId())->AsEntityNode()->statistics, 2);
    Choose(general, IDC_ENT_STATISTICS, 0);
    EXPECT_EQ(entity->statistics, 0);
}

TEST_F(PPageTest, EditsReachTheChartDataFile) {
    PPage& general = Page(0);
    Type(general, IDC_ACT_CAPACITY, "4");
    Type(general, IDC_OBJECT_NAME, "Check");
    // Moves to the Cost tab, so the file must hold edits from two pages.
    PPage& cost = Activate(3);
    Type(cost, IDC_ACT_HOURLY_COST, "17.5");
    std::unique_ptr<CHART> saved = Saved();
    const ACTIVITY_NODE* stored = saved->FindSymbol(activity->GetId())->AsActivityNode();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->capacity, "4");
    EXPECT_EQ(stored->name, "Check");
    EXPECT_EQ(stored->hourlyCost, "17.5");
}

}  // namespace
