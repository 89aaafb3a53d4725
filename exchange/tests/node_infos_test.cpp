#include "exchange/node_infos.h"

#include <gtest/gtest.h>

#include "chart/node_symbols.h"
#include "exchange/export_filter.h"

namespace {

// Names are matched exactly, so a row whose name differs only in case is another node's.
TEST(NodeInfos, MatchingIsByExactName) {
    const SActivityInfo row("Drill", "1", "5", "min", "999", "", "None", "None", "", "0", "0", "", 0, "", 0);
    ExportFilter filter(1);
    ACTIVITY_NODE drill(2), lower(3);
    drill.name = "Drill";
    lower.name = "drill";
    EXPECT_TRUE(SActivityInfo(&drill, &filter).Matches(row));
    EXPECT_FALSE(SActivityInfo(&lower, &filter).Matches(row));
}

// With General clear a node's record carries no name: such rows are written nameless and an
// import matches no named row with it.
TEST(NodeInfos, GeneralClearGivesNamelessRecords) {
    ExportFilter filter(1);
    filter.SetAllActivity(0);
    filter.SetActivityCost(1);
    filter.SetEntityGeneral(0);
    filter.SetResourceGeneral(0);
    filter.SetStorageGeneral(0);
    ACTIVITY_NODE activity(2);
    ENTITY_NODE entity(1);
    RESOURCE_NODE resource(3);
    STORAGE_NODE storage(4);
    for (SYMBOL* node : {static_cast<SYMBOL*>(&activity), static_cast<SYMBOL*>(&entity),
                         static_cast<SYMBOL*>(&resource), static_cast<SYMBOL*>(&storage)}) {
        node->name = "Named";
    }
    const SActivityInfo activityRecord(&activity, &filter);
    EXPECT_STREQ(activityRecord.name, "");
    EXPECT_STREQ(activityRecord.activityCost, "0");
    EXPECT_FALSE(activityRecord.Matches(SActivityInfo("Named", "", "", "", "", "", "", "", "", "", "", "", 0, "", 0)));
    EXPECT_STREQ(SEntityInfo(&entity, &filter).name, "");
    EXPECT_STREQ(SResourceInfo(&resource, &filter).name, "");
    EXPECT_STREQ(SStorageInfo(&storage, &filter).name, "");
}

// Numbers a spreadsheet hands back with a decimal point are cut to whole ones in the columns
// that hold counts; other columns keep their text.
TEST(NodeInfos, RowsReadWithWholeCounts) {
    const SActivityInfo activity("A", "3.0", "2.5", "min", "3.5", "-1.9", "None", "None", "", "1.5", "0", "", 0, "", 0);
    EXPECT_STREQ(activity.capacity, "3");
    EXPECT_STREQ(activity.inputQueueCap, "3");
    EXPECT_STREQ(activity.outputQueueCap, "-1");
    EXPECT_STREQ(activity.activityTime, "2.5");
    EXPECT_STREQ(activity.activityCost, "1.5");
    EXPECT_STREQ(SActivityInfo("A", "three", "", "", "", "", "", "", "", "", "", "", 0, "", 0).capacity, "three");
    EXPECT_STREQ(SResourceInfo("R", "2.0", "", "50.5", "", "", "", "", "", "", "", 0).quantity, "2");
    EXPECT_STREQ(SResourceInfo("R", "2.0", "", "50.5", "", "", "", "", "", "", "", 0).percentage, "50.5");
    EXPECT_STREQ(SStorageInfo("S", "10.0", "FIFO", "").capacity, "10");
}

// A storage record takes the General columns of a loaded row whatever its flags, the action
// logic only with its flag.
TEST(NodeInfos, StorageCopiesGeneralAlways) {
    ExportFilter filter(1);
    filter.SetStorageGeneral(0);
    filter.SetStorageActionLogic(0);
    STORAGE_NODE storage(4);
    storage.logic = "old";
    SStorageInfo record(&storage, &filter);
    record.CopyValues(SStorageInfo("Bin", "5", "LIFO", "new"));
    EXPECT_STREQ(record.name, "Bin");
    EXPECT_STREQ(record.capacity, "5");
    EXPECT_STREQ(record.queOrder, "LIFO");
    EXPECT_STREQ(record.actionLogic, "");
    filter.SetStorageActionLogic(1);
    SStorageInfo withLogic(&storage, &filter);
    withLogic.CopyValues(SStorageInfo("Bin", "5", "LIFO", "new"));
    withLogic.UpdateSymbol();
    EXPECT_STREQ(storage.logic, "new");
    EXPECT_STREQ(storage.capacity, "999");
}

}  // namespace
