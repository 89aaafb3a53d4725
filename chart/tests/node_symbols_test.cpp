/*
 * Checks the values that new node symbols start with, and the entries that map an entity or
 * resource id to a new name. A mapping entry finds the name through its owner, an activity that
 * has been added to a chart, so the fixture builds that chart before each test. Entries without an
 * owner, or with an id the chart lacks, fall back to a placeholder name.
 */
#include "chart/node_symbols.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/route_symbols.h"

namespace {

TEST(NodeSymbols, NewNodesHaveTheirDefaults) {
    ACTIVITY_NODE activity(1);
    EXPECT_STREQ(activity.capacity, "1");
    EXPECT_STREQ(activity.inputQueueCap, "999");
    EXPECT_STREQ(activity.outputQueueCap, "0");
    EXPECT_EQ(activity.hasInputQueue, 1);
    EXPECT_EQ(activity.hasOutputQueue, 0);
    EXPECT_EQ(activity.statsOn, 1);
    EXPECT_STREQ(activity.activityTime.value, "1");
    EXPECT_EQ(activity.activityTime.unit, TIME_UNIT::MIN);
    EXPECT_TRUE(activity.maxWaitTime.value.IsEmpty());
    EXPECT_EQ(activity.simulateSubChart, 1);
    EXPECT_EQ(activity.animateSubChart, 1);
    EXPECT_STREQ(activity.activityCost, "0");
    EXPECT_EQ(activity.quantity, 1);
    EXPECT_EQ(activity.quantityCopy, 1);
    EXPECT_EQ(activity.mapping.GetCount(), 0u);

    STORAGE_NODE storage(2);
    EXPECT_STREQ(storage.capacity, "999");
    EXPECT_EQ(storage.queueOrder, 0);
    EXPECT_EQ(storage.statsOn, 1);
    // STORAGE_NODE declares a capacity of its own that hides the one in PLACE_NODE. The two are
    // separate fields with different defaults, "999" and "1".
    EXPECT_STREQ(storage.PLACE_NODE::capacity, "1");

    RESOURCE_NODE resource(3);
    EXPECT_STREQ(resource.quantity, "1");
    EXPECT_STREQ(resource.percentage, "100");
    EXPECT_TRUE(resource.timeBetween.value.IsEmpty());
    EXPECT_EQ(resource.timeBetween.unit, TIME_UNIT::MIN);
    EXPECT_TRUE(resource.interruptionTime.value.IsEmpty());
    EXPECT_EQ(resource.availType, 0);

    ENTITY_NODE entity(4);
    EXPECT_EQ(entity.statistics, 1);
    EXPECT_STREQ(entity.initialCost, "0");
    EXPECT_STREQ(entity.waitingCost, "0");
    EXPECT_TRUE(entity.graphic.IsEmpty());
    EXPECT_EQ(entity.glibInfo.id, 0);
    EXPECT_EQ(entity.glibInfo.width, 0);
}

// An activity in a chart with an entity "Widget", a resource "Clerk" and an unnamed entity.
class MappingChart : public ::testing::Test {
protected:
    // The activity must be in the chart before entries are made with it, because the names are
    // looked up among the chart's symbols.
    void SetUp() override {
        activity = new ACTIVITY_NODE(1);
        chart.AddSymbol(activity);
        auto* widget = new ENTITY_NODE(2);
        widget->name = "Widget";
        chart.AddSymbol(widget);
        auto* clerk = new RESOURCE_NODE(3);
        clerk->name = "Clerk";
        chart.AddSymbol(clerk);
        chart.AddSymbol(new ENTITY_NODE(4));
    }
    CHART chart{"C:\\Charts\\map.flo"};
    ACTIVITY_NODE* activity = nullptr;
};

TEST_F(MappingChart, EntityNamesAndLinesOfMappings) {
    const struct {
        std::int32_t id;
        int viaResource;
        int enabled;
        const char* newName;
        const char* line;
    } cases[] = {
        {2, 0, 1, "Widget", "Widget -> Widget"},
        {3, 1, 0, "", "Clerk -> (no mapping)"},
        {3, 1, 1, "Clerk", "Clerk -> Clerk"},
        {4, 0, 1, "", "(No Name) -> "},
        {99, 0, 1, "", "(No Name) -> "},
    };
    // An enabled entry starts with the symbol's own name as its new name: id 3 gives "Clerk ->
    // Clerk". Disabled, it stays empty and shows "(no mapping)". Id 4 exists without a name and id
    // 99 does not exist, yet both read the same.
    for (const auto& c : cases) {
        MAP_ITEM item(activity, c.id, c.viaResource, c.enabled);
        EXPECT_STREQ(item.newName, c.newName) << c.id;
        EXPECT_STREQ(item.ToString(), c.line) << c.id;
        EXPECT_EQ(item.flag, 1);
    }
    MAP_ITEM ownerless;
    EXPECT_STREQ(ownerless.GetEntityName(), "(No Name)");
    EXPECT_EQ(ownerless.enabled, 1);
}

TEST_F(MappingChart, CopiesTakeEverythingButTheOwnerAndCloneIsADefaultEntry) {
    MAP_ITEM item(activity, 2, 0, 1);
    item.newName = "Part";
    item.flag = 0;
    MAP_ITEM copy(item);
    // A copy belongs to no activity until it is given one.
    EXPECT_EQ(copy.owner, nullptr);
    EXPECT_EQ(copy.entityId, 2);
    EXPECT_STREQ(copy.newName, "Part");
    EXPECT_EQ(copy.flag, 0);
    // Clone hands over a new object that the caller must delete, and it carries none of the item's
    // values.
    std::unique_ptr<MAP_ITEM> fresh(item.Clone());
    EXPECT_EQ(fresh->entityId, 0);
    EXPECT_TRUE(fresh->newName.IsEmpty());
    EXPECT_EQ(fresh->GetFlag(), 1);
}

}  // namespace
