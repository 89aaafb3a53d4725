/*
 * Checks the rules behind the activity and action pages without opening a window. The batching
 * tests feed code pairs and sizes straight to the rule functions. The mapping tests build a small
 * chart, let RefreshMappingEntries derive the entries from the lines at an activity, and then
 * alter the chart or an entry to see what a refresh or the control states make of it.
 */
#include "pages/activity_rules.h"

#include <gtest/gtest.h>

#include "chart/symbol_kinds.h"
#include "pages/action_rules.h"
#include "pages/tests/fake_page.h"

namespace {

using pagetest::TestChart;

TEST(BatchingRules, SizesShowForBatchAndTheQueueNotesForTheirSides) {
    struct Case {
        int before, after;
        // The expected flags run size before, size after, queue note before, queue note after:
        // codes 1 and 0 show the size and the note on the before side alone.
        BatchingView view;
    } cases[] = {
        {0, 0, {false, false, false, false}},
        {1, 0, {true, false, true, false}},
        {2, 2, {false, false, true, false}},  // unbatch after needs no output queue
        {3, 3, {false, false, true, true}},
        {0, 1, {false, true, false, true}},
        {7, -1, {false, false, false, false}},  // codes without an item
    };
    // The codes are streamed so that a failure names its pair.
    for (const Case& c : cases) EXPECT_EQ(BatchingRules(c.before, c.after), c.view) << c.before << "," << c.after;
}

TEST(BatchingRules, BatchWithAnEmptySizeGetsOneAndAnythingElseIsLeft) {
    CString size;
    EXPECT_TRUE(DefaultBatchSize(1, size));
    EXPECT_EQ(size, "1");
    size = "4";
    EXPECT_FALSE(DefaultBatchSize(1, size));
    EXPECT_EQ(size, "4");
    CString empty;
    EXPECT_FALSE(DefaultBatchSize(0, empty));
    EXPECT_FALSE(DefaultBatchSize(3, empty));
    EXPECT_TRUE(empty.IsEmpty());
}

class MappingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Activity 1 gets two lines: percentage routing 10 to activity 2, and resource connection
        // 11 from resource 3. The entry counts in the tests below rest on these.
        activity = charts.Add<ACTIVITY_NODE>(1, "Assemble");
        charts.Add<ACTIVITY_NODE>(2, "Ship");
        charts.Add<RESOURCE_NODE>(3, "Clerk");
        charts.Line(charts.Add<PERCENT_RTG>(10, "Order"), 1, 2);
        charts.Line(charts.Add<GET_FREE_RES>(11, "uses"), 3, 1);
    }
    TestChart charts;
    ACTIVITY_NODE* activity = nullptr;
};

TEST_F(MappingTest, OneEntryPerLineWithTheResourceForAResourceConnection) {
    RefreshMappingEntries(*activity);
    ASSERT_EQ(activity->mapping.GetCount(), 2u);
    const MAP_ITEM* line = activity->mapping.GetAt(0);
    // A routing's entry carries the line's own id, 10, while the resource entry below carries the
    // id of the resource node, 3, and not that of connection 11.
    EXPECT_EQ(line->entityId, 10);
    EXPECT_EQ(line->viaResource, 0);
    EXPECT_EQ(line->ToString(), "Order -> Order");
    const MAP_ITEM* resource = activity->mapping.GetAt(1);
    EXPECT_EQ(resource->entityId, 3);
    EXPECT_EQ(resource->viaResource, 1);
    EXPECT_EQ(MappingControlStates(*line), (MappingControls{false, true}));
    EXPECT_EQ(MappingControlStates(*resource), (MappingControls{true, true}));
    // Changed through the list because resource is a pointer to const; it points at the same
    // entry, so the next check sees the new value.
    activity->mapping.GetAt(1)->enabled = 0;
    EXPECT_EQ(MappingControlStates(*resource), (MappingControls{true, false}));
}

TEST_F(MappingTest, KeptEntriesKeepTheirNamesAndAnEntryWhoseLineWentDisappears) {
    RefreshMappingEntries(*activity);
    // A name typed by the user has to survive the second refresh, which shows that the entry is
    // kept and not built anew from its line.
    activity->mapping.GetAt(0)->newName = "Parcel";
    charts.chart.DeleteSymbol(charts.Find(11));
    RefreshMappingEntries(*activity);
    ASSERT_EQ(activity->mapping.GetCount(), 1u);
    EXPECT_EQ(activity->mapping.GetAt(0)->newName, "Parcel");
    EXPECT_EQ(activity->mapping.GetAt(0)->flag, 1);
}

TEST_F(MappingTest, ALineThatCannotBeResolvedIsSkipped) {
    // A resource connection between two activities has no resource to map.
    charts.Add<ACTIVITY_NODE>(4, "Other");
    // Three lines now touch activity 1, yet the count stays at 2.
    charts.Line(charts.Add<FREE_RES>(12), 1, 4);
    RefreshMappingEntries(*activity);
    EXPECT_EQ(activity->mapping.GetCount(), 2u);
    MAP_ITEM gone;
    // A cleared flag turns both controls off; the entry kept in the test above has it at 1.
    gone.flag = 0;
    EXPECT_EQ(MappingControlStates(gone), (MappingControls{false, false}));
}

TEST(ActionRules, HelpAndEditabilityFollowTheKind) {
    PERCENT_RTG routing(1);
    CONT_ARV arrival(2);
    ACTIVITY_NODE activity(3);
    STORAGE_NODE storage(4);
    ENTITY_NODE entity(5);
    ORDERED_ARV ordered(6);
    SCHED_ARV scheduled(7);
    EXPECT_EQ(ActionHelpId(&routing), 11);
    EXPECT_EQ(ActionHelpId(&arrival), 11);
    EXPECT_EQ(ActionHelpId(&activity), 72);
    EXPECT_EQ(ActionHelpId(&storage), 72);
    EXPECT_EQ(ActionHelpId(&entity), -2);
    EXPECT_EQ(ActionHelpId(nullptr), -2);
    EXPECT_TRUE(ActionLogicEditable(&arrival));
    EXPECT_TRUE(ActionLogicEditable(&activity));
    // Ordered and scheduled arrivals are refused although the CONT_ARV above is accepted, so being
    // an arrival does not decide it.
    EXPECT_FALSE(ActionLogicEditable(&ordered));
    EXPECT_FALSE(ActionLogicEditable(&scheduled));
}

}  // namespace
