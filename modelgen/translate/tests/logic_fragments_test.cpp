/*
 * Checks the order in which the logic blocks of a place and a route are joined, and which model
 * element each line ends in. Blocks are first filled with distinct words, so the assembled logic
 * can be read back as a list. The place tests run AssembleLogic on a place wired by the
 * PlaceAssembly fixture, with varying queue capacities and after-activity codes. The route test
 * builds its route by hand and runs BuildMoveLogic with the shared subchart table swapped for its
 * own.
 */
#include "modelgen/translate/logic_fragments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/tests/chart_builder.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trans_common.h"
#include "modelgen/translate/subcharts.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_route.h"
#include "modelgen/model/tests/mlogic_lines.h"

namespace {

using V = std::vector<std::string>;

// Fills each block of a place with its own name, so the assembled order shows.
void Label(TRN_OP_LOGIC& op) {
    op.entryLogic << "entry";
    op.beforeBatchLogic << "beforeBatch";
    op.beforeUngroupLogic << "beforeUngroup";
    op.getLogic << "get";
    op.afterGetLogic << "afterGet";
    op.createLogic << "create";
    op.pickupLogic << "pickup";
    op.detachLogic << "detach";
    op.attachLogic << "attach";
    op.loadLogic << "load";
    op.activityTimeLogic << "time";
    op.freeLogic << "free";
    op.unloadLogic << "unload";
    op.creationLogic << "creation";
    op.afterBatchLogic << "afterBatch";
    op.afterUngroupLogic << "afterUngroup";
    op.matchLogic << "match";
    op.routingBlockLogic << "block";
}

class PlaceAssembly : public ::testing::Test {
protected:
    // The builder takes the chart, so chart has to stay declared before build: members are
    // constructed in declaration order.
    PlaceAssembly() : chart("C:\\Charts\\plant.flo"), build(chart) {}

    // The place's elements are the fixture's own members, so a test can read their logic after
    // AssembleLogic. All five pointers are set in every case; the capacities and the
    // after-activity code decide which of them receive lines.
    TRN_PLACE_NODE* Place(const char* inQueue, const char* outQueue, int after) {
        activity = build.Node<ACTIVITY_NODE>("Work");
        activity->inputQueueCap = inQueue;
        activity->outputQueueCap = outQueue;
        activity->afterActivity = after;
        activity->logic = "USER";
        auto* place = new TRN_PLACE_NODE(activity);
        activity->trnObject = place;
        Label(place->opLogic);
        place->process = &process;
        place->inQueueProcess = &queueProcess;
        place->inQueueRouting = &queueRouting;
        place->exitProcess = &exitProcess;
        place->ungroupAfterProcess = &ungroupProcess;
        return place;
    }

    CHART chart;
    ChartBuilder build;
    ACTIVITY_NODE* activity = nullptr;
    QV_PROCESS process{0, 1};
    QV_PROCESS queueProcess{0, 2};
    QV_PROCESS exitProcess{0, 3};
    QV_PROCESS ungroupProcess{0, 4};
    QV_ROUTING queueRouting{1, PLIST<LPOINT>(), 1};
};

TEST_F(PlaceAssembly, WithAnInputQueueTheGetsGoToTheQueueRouting) {
    Place("999", "5", 0)->AssembleLogic();
    EXPECT_EQ(Lines(queueProcess.logic), (V{"entry", "beforeBatch"}));
    // A zero-time move follows the gets here; without an input queue they stand between load and
    // USER in the own process.
    EXPECT_EQ(Lines(queueRouting.logic), (V{"get", "afterGet", "MOVE FOR 0"}));
    // With an output queue the routing-block statements go with the routings, into the queue's process.
    EXPECT_EQ(Lines(process.logic), (V{"create", "pickup", "detach", "attach", "load", "USER", "time", "free",
                                       "unload", "creation", "match"}));
    EXPECT_EQ(Lines(exitProcess.logic), (V{"afterBatch", "block"}));
}

TEST_F(PlaceAssembly, WithoutAnInputQueueEverythingGoesToTheOwnProcess) {
    Place("0", "0", 0)->AssembleLogic();
    EXPECT_TRUE(queueProcess.logic.IsEmpty());
    EXPECT_TRUE(queueRouting.logic.IsEmpty());
    EXPECT_EQ(Lines(process.logic), (V{"entry", "create", "pickup", "detach", "attach", "load", "get", "afterGet",
                                       "USER", "time", "free", "unload", "creation", "match", "block"}));
    // The exit process is wired but stays empty: the output capacity of 0 decides, not the
    // pointer.
    EXPECT_TRUE(exitProcess.logic.IsEmpty());
}

TEST_F(PlaceAssembly, UnbatchAfterTheWorkMovesTheTailToTheUngroupProcess) {
    Place("0", "5", 2)->AssembleLogic();
    EXPECT_EQ(Lines(process.logic), (V{"entry", "create", "pickup", "detach", "attach", "load", "get", "afterGet",
                                       "USER", "time", "free", "unload", "creation", "afterBatch"}));
    // Code 2 takes match along as well, so afterBatch is the last line left in the own process.
    // The exit process gets nothing, although the output capacity is 5 as in the input queue test.
    EXPECT_EQ(Lines(ungroupProcess.logic), (V{"afterUngroup", "match", "block"}));
    EXPECT_TRUE(exitProcess.logic.IsEmpty());
}

TEST_F(PlaceAssembly, AMissingElementIsAnErrorNamingThePlace) {
    TRN_PLACE_NODE* place = Place("999", "0", 0);
    // Capacity 999 makes the assembly need this routing, so the null has to end in an exception
    // that carries the activity.
    place->inQueueRouting = nullptr;
    try {
        place->AssembleLogic();
        ADD_FAILURE() << "no error";
    } catch (const xChartInternal& error) {
        EXPECT_EQ(error.symbol, activity);
        EXPECT_NE(error.message.Find("Work"), -1);
    }
}

// The move and cost lines are written straight into the element's logic where no later use
// of the chart assembles the routing again, and kept in blocks where one does: the same lines.
TEST(RouteAssembly, MoveLogicOrder) {
    // 0 runs without a subchart table, 1 with a single use, and 2 with another use after instance
    // 1.
    for (const int uses : {0, 1, 2}) {
        SCOPED_TRACE(uses);
        CHART chart("C:\\Charts\\plant.flo");
        ChartBuilder build(chart);
        auto* from = build.Node<ACTIVITY_NODE>("From");
        from->inputQueueCap = "0";
        auto* to = build.Node<ACTIVITY_NODE>("To");
        auto* route = build.Line<MERGE_RTG>(from, to);
        route->logic = "USER";
        route->moveTime = TIME_UNIT("2", TIME_UNIT::MIN);
        route->costPerMove = "3.5";
        auto* source = new TRN_PLACE_NODE(from);
        from->trnObject = source;
        // The exit logic belongs to the place the route leaves, yet it must land in the route's
        // element, between the user logic and the move.
        source->exitLogic << "exit";
        auto* object = new TRN_ROUTE(route);
        route->trnObject = object;
        object->moveLogic.getLogic << "get";
        object->moveLogic.renameLogic << "rename";
        object->moveLogic.freeLogic << "free";
        object->moveLogic.subchartEntryLogic << "entry";
        QV_ROUTING routing(1, PLIST<LPOINT>(), 1);
        object->element = &routing;
        // The chart as the subchart of index 1, used that many times (no table for none).
        SubchartTable table;
        if (uses > 0) {
            auto* used = new Subchart(nullptr);
            table.AddSubchart(used);
            for (int i = 0; i < uses; ++i) used->NextInstance();
        }
        // The table is local to this pass of the loop, so the old pointer is put back before the
        // ASSERT below can leave the function.
        SubchartTable* const before = TRANS_COMMON::Get().subcharts;
        TRANS_COMMON::Get().subcharts = uses > 0 ? &table : nullptr;
        CHILD_TRANSLATOR translator(nullptr, nullptr, "");
        translator.SetIndexValue(1);
        translator.SetInstance(1);
        object->BuildMoveLogic(&translator);
        TRANS_COMMON::Get().subcharts = before;
        const V lines = Lines(routing.logic);
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[0], "get");
        EXPECT_EQ(lines[1], "rename");
        EXPECT_EQ(lines[2], "USER");
        EXPECT_EQ(lines[3], "exit");
        // Only the start is compared: rfind from position 0 gives 0 when the line begins with MOVE
        // FOR 2, whatever follows.
        EXPECT_EQ(lines[4].rfind("MOVE FOR 2", 0), 0u) << lines[4];
        EXPECT_EQ(lines[5], "free");
        EXPECT_EQ(lines[6], "INC Cost, 3.5");
        EXPECT_EQ(lines[7], "entry");
        // The routing lives on the stack, so it is unhooked before the delete could reach it.
        object->element = nullptr;
        delete object;
        delete source;
        // The chart is still alive here and must not be left with pointers to deleted objects.
        route->trnObject = nullptr;
        from->trnObject = nullptr;
    }
}

}  // namespace
