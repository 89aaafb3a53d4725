/*
 * Checks how a collection of one symbol kind is read out of a chart's mixed symbol list.
 * CountOfKind and NthOfKind pass over symbols of other kinds and number the rest from 1 in list
 * order, while SymbolOfKind goes by id and also demands the right kind. A miss gives null in both
 * lookups. The last test pins which kinds have a collection.
 */
#include "automation/symbol_collections.h"

#include <gtest/gtest.h>

#include "chart/symbol_kinds.h"

namespace tv::automation {
namespace {

class SymbolCollectionsTest : public ::testing::Test {
protected:
    // The order of these calls fixes the indexes. The entity between the two activities makes sure
    // that index 2 means the second activity, id 12, and not the second symbol.
    SymbolCollectionsTest() {
        chart.AddSymbol(new ACTIVITY_NODE(10));  // A1
        chart.AddSymbol(new ENTITY_NODE(11));    // E1
        chart.AddSymbol(new ACTIVITY_NODE(12));  // A2
        chart.AddSymbol(new RESOURCE_NODE(13));
        chart.AddSymbol(new PERIODIC_ARV(14));
        chart.AddSymbol(new GET_KEEP_RES(15));   // a resource connection without a collection
        chart.AddSymbol(new GET_FREE_RES(16));
    }
    DBChart chart{"C:\\Charts\\plant.flo", 0};
};

TEST_F(SymbolCollectionsTest, IndexesCountOneKindInListOrderFromOne) {
    EXPECT_EQ(CountOfKind(chart, SYMBOL::ST_ACTIVITY_NODE), 2);
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_ACTIVITY_NODE, 1)->GetId(), 10u);
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_ACTIVITY_NODE, 2)->GetId(), 12u);
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_ACTIVITY_NODE, 3), nullptr);
    // Indexes start at 1, so 0 and negative numbers are misses, just like 3 with two activities.
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_ACTIVITY_NODE, 0), nullptr);
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_ACTIVITY_NODE, -1), nullptr);
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_PERIODIC_ARV, 1)->GetId(), 14u);
    EXPECT_EQ(CountOfKind(chart, SYMBOL::ST_GET_FREE_RES), 1);
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_GET_FREE_RES, 1)->GetId(), 16u);
}

TEST_F(SymbolCollectionsTest, AnIndexIsTakenWholeSo65537IsNotTheFirstItem) {
    // Cut to 16 bits, 65537 would become 1 and find symbol 10, and 65536 + 2 would become 2 and
    // find symbol 12.
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_ACTIVITY_NODE, 65537), nullptr);
    EXPECT_EQ(NthOfKind(chart, SYMBOL::ST_ACTIVITY_NODE, 65536 + 2), nullptr);
}

TEST_F(SymbolCollectionsTest, AnIdFindsOnlyASymbolOfTheCollectionsKind) {
    // Symbol 13 exists but is a resource, so asking for it as an activity is a miss.
    EXPECT_EQ(SymbolOfKind(chart, SYMBOL::ST_ACTIVITY_NODE, 13), nullptr);
    EXPECT_EQ(SymbolOfKind(chart, SYMBOL::ST_RESOURCE_NODE, 13)->GetId(), 13u);
    EXPECT_EQ(SymbolOfKind(chart, SYMBOL::ST_RESOURCE_NODE, 99), nullptr);
    EXPECT_EQ(SymbolOfKind(chart, SYMBOL::ST_GET_FREE_RES, 15), nullptr);
}

TEST(SymbolCollectionKindsTest, ThirteenKindsHaveACollectionAndOnlyTheNodesGoByHostObject) {
    const std::int32_t kinds[] = {0, 1, 3, 5, 6, 10, 11, 12, 13, 15, 17, 22, 25};
    ASSERT_EQ(CollectionKinds().size(), std::size(kinds));
    // Runs past both ends of the list, 0 and 25, so a kind that gains a collection by mistake is
    // noticed as well.
    for (std::int32_t type = -1; type <= 30; ++type) {
        bool listed = std::find(std::begin(kinds), std::end(kinds), type) != std::end(kinds);
        EXPECT_EQ(HasCollection(type), listed) << type;
    }
    for (const CollectionKind& kind : CollectionKinds()) {
        bool node = kind.type == SYMBOL::ST_ENTITY_NODE || kind.type == SYMBOL::ST_ACTIVITY_NODE ||
                    kind.type == SYMBOL::ST_RESOURCE_NODE;
        // Compares both ways: the three node kinds must have the flag, and the connection and
        // routing kinds must not.
        EXPECT_EQ(kind.getsByHostObject, node) << kind.coclass;
    }
}

}  // namespace
}  // namespace tv::automation
