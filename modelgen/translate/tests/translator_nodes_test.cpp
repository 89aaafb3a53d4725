/*
 * Checks how the shapes of a chart become locations, processes, routings, entities, resources and
 * initialisation lines, and how subcharts are merged into the same model. Most tests draw a chart
 * through a builder, translate it (Generate for the fixture's chart, Translate for one made in a
 * loop) and then look the elements up by name, index or model order. Processes and routings refer
 * to a location by its index, so the tests find the places first and compare through them. Charts
 * that must be refused are judged by the error they raise: its message, and in places its caption,
 * shape or stage.
 */
#include "modelgen/translate/translator_nodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modelgen/graphics/tests/emf_builder.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_arrival_cycles.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_resource.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/tests/translation_run.h"

namespace {

using Strings = std::vector<std::string>;

// The locations made for a shape: their names begin with the shape's.
std::vector<QV_LOCATION*> LocationsOf(const std::vector<QV_LOCATION*>& all, const char* shape) {
    // Find gives 0 when the name starts with the shape's name, which also takes in the queues,
    // such as Drill_inQ. A second shape called Drill2 would match too, so a chart searched this
    // way needs names that do not begin alike. The order of the input is kept, and callers index
    // by it.
    std::vector<QV_LOCATION*> made;
    for (QV_LOCATION* location : all) {
        if (location->GetName().Find(shape) == 0) made.push_back(location);
    }
    return made;
}

// Copies the names into plain strings so that a whole list can be compared at once, with its
// order.
Strings NamesOf(const std::vector<QV_LOCATION*>& locations) {
    Strings names;
    for (QV_LOCATION* location : locations) names.emplace_back(location->name.c_str());
    return names;
}

// The processes at a location, in model order.
std::vector<QV_PROCESS*> ProcessesAt(const std::vector<QV_PROCESS*>& all, const QV_LOCATION* location) {
    std::vector<QV_PROCESS*> at;
    for (QV_PROCESS* process : all) {
        if (process->location == location->index) at.push_back(process);
    }
    return at;
}

TEST(NodeHelpers, CostSuffixFollowsTheModelUnit) {
    // The suffix is put behind an hourly cost as text and turns it into a cost per model time
    // unit: 12 an hour becomes 12/60 in a model that runs in minutes and 12*24 in one that runs in
    // days.
    EXPECT_STREQ(CostPerHourSuffix(GENERAL_OPTIONS::MODEL_SECONDS), "/(60*60)");
    EXPECT_STREQ(CostPerHourSuffix(GENERAL_OPTIONS::MODEL_MINUTES), "/60");
    EXPECT_STREQ(CostPerHourSuffix(GENERAL_OPTIONS::MODEL_HOURS), "");
    EXPECT_STREQ(CostPerHourSuffix(GENERAL_OPTIONS::MODEL_DAYS), "*24");
}

TEST(NodeHelpers, CentresOfRectangles) {
    // Width 61 and height 51 are odd on purpose: the halves are cut to 30 and 25, which gives 100
    // + 30 = 130 and 200 + 25 = 225.
    const LRECT rect(100, 200, 161, 251);
    EXPECT_EQ(CentreOf(rect).x, 130);
    EXPECT_EQ(CentreOf(rect).y, 225);
    EXPECT_EQ(BottomCentreOf(rect).y, 251);
    // Corners stored the other way round keep the centre inside the shape.
    const LRECT swapped(161, 251, 100, 200);
    EXPECT_EQ(CentreOf(swapped).x, 191);
}

TEST(NodeHelpers, PercentTotals) {
    // A total of 0 must pass, since that is the sum for an activity with no percent routings at
    // all.
    EXPECT_TRUE(PercentTotalAccepted(0.0));
    EXPECT_TRUE(PercentTotalAccepted(100.0));
    // The same three shares added in different orders can miss 100 by a rounding error, so the
    // test needs a tolerance, but one narrow enough to refuse 99.9 and 100.1.
    EXPECT_TRUE(PercentTotalAccepted(33.4 + 33.3 + 33.3));
    EXPECT_TRUE(PercentTotalAccepted(33.3 + 33.3 + 33.4));
    EXPECT_FALSE(PercentTotalAccepted(60.0));
    EXPECT_FALSE(PercentTotalAccepted(99.9));
    EXPECT_FALSE(PercentTotalAccepted(100.1));
}

TEST(NodeHelpers, ResourcePointsStandInRowsOverTheShape) {
    struct Case {
        const char* units;
        std::vector<std::pair<int, int>> points;  // relative to (centre x, top)
    };
    // One unit stands alone over the centre. Seven units fill a row of six, from -48 to 62 in
    // steps of 22, and the seventh starts the next row at -48 and 22 lower, at -20 instead of -42.
    // Zero, negative or non-numeric units give no points.
    const Case cases[] = {
        {"1", {{0, -21}}},
        {"7", {{-48, -42}, {-26, -42}, {-4, -42}, {18, -42}, {40, -42}, {62, -42}, {-48, -20}}},
        {"0", {}},
        {"abc", {}},
        {"-3", {}},
    };
    const LRECT rect(100, 200, 160, 240);
    for (const Case& c : cases) {
        // The resource is made here without a translation, so the test sets up the element
        // counters itself. The used names are cleared because every row makes a resource called R
        // again.
        QV_ELEMENT::InitCounters();
        ClearUsedNames();
        QV_RESOURCE resource("R", c.units, LPOINT(0, 0));
        AddResourcePoints(resource, rect, c.units);
        ASSERT_EQ(resource.points.GetCount(), c.points.size()) << c.units;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // 130 is the centre of the shape, halfway between 100 and 160, and 200 is its top
            // edge.
            EXPECT_EQ(resource.points.GetAt(i)->position.x, 130 + c.points[i].first) << c.units << " point " << i;
            EXPECT_EQ(resource.points.GetAt(i)->position.y, 200 + c.points[i].second) << c.units << " point " << i;
        }
        QV_ELEMENT::FreeCounters();
    }
    QV_ELEMENT::InitCounters();
    ClearUsedNames();
    QV_RESOURCE many("R", "13", LPOINT(0, 0));
    AddResourcePoints(many, rect, "13");
    // The number of points stops at 12, two full rows, however many units the resource has.
    EXPECT_EQ(many.points.GetCount(), 12u);
    QV_ELEMENT::FreeCounters();
}

class NodeTranslation : public TranslationRun {};

TEST_F(NodeTranslation, ActivityElementsComeInTheirOrder) {
    ACTIVITY_NODE* drill = build.Node<ACTIVITY_NODE>("Drill", LRECT(100, 100, 160, 140));
    // With a capacity above 1 and both queue capacities set, the activity gets all three places:
    // input queue, its own location and output queue.
    drill->capacity = "5";
    drill->inputQueueCap = "10";
    drill->outputQueueCap = "4";
    drill->hourlyCost = "12";
    drill->activityCost = "3";
    drill->logic = "x = 1";
    Generate();

    const std::vector<QV_LOCATION*> locations = LocationsOf(Elements<QV_LOCATION>(QV_ELEMENT::LOCATION), "Drill");
    // Besides the names this fixes the order in which the places are made. It also guards the
    // indexing below, since an ASSERT ends the test when the count is wrong.
    ASSERT_EQ(NamesOf(locations), (Strings{"Drill_inQ", "Drill", "Drill_outQ"}));
    EXPECT_EQ(locations[0]->capacity, "10");
    EXPECT_EQ(locations[1]->capacity, "5");
    EXPECT_EQ(locations[2]->capacity, "4");
    EXPECT_EQ(locations[0]->index + 1, locations[1]->index);
    // Model coordinates: the chart's origin (0, 130) is added.
    ASSERT_EQ(locations[0]->graphics.GetCount(), 1u);
    // The input queue stands up and to the left of the shape: 100 - 22 = 78, and 100 - 20 + 130 =
    // 210.
    EXPECT_EQ(locations[0]->graphics.GetAt(0)->position.x, 78);
    EXPECT_EQ(locations[0]->graphics.GetAt(0)->position.y, 210);
    ASSERT_EQ(locations[1]->graphics.GetCount(), 2u);  // the spot, then the counter below it
    // The spot is at the centre of the shape, (130, 120), so its y is 120 + 130 = 250. The counter
    // hangs at the bottom edge, 140 + 130 = 270, and 22 to the left of the centre, 130 - 22 = 108.
    EXPECT_EQ(locations[1]->graphics.GetAt(0)->position.x, 130);
    EXPECT_EQ(locations[1]->graphics.GetAt(0)->position.y, 250);
    EXPECT_EQ(locations[1]->graphics.GetAt(1)->position.x, 108);
    EXPECT_EQ(locations[1]->graphics.GetAt(1)->position.y, 270);
    // The output queue is placed from the right edge: 160 - 22 = 138.
    EXPECT_EQ(locations[2]->graphics.GetAt(0)->position.x, 138);

    const std::vector<QV_PROCESS*> processes = Elements<QV_PROCESS>(QV_ELEMENT::PROCESS);
    const std::vector<QV_PROCESS*> queue = ProcessesAt(processes, locations[0]);
    const std::vector<QV_PROCESS*> own = ProcessesAt(processes, locations[1]);
    const std::vector<QV_PROCESS*> out = ProcessesAt(processes, locations[2]);
    ASSERT_EQ(queue.size(), 1u);
    ASSERT_EQ(own.size(), 1u);
    ASSERT_EQ(out.size(), 1u);
    // From the queue into the activity, from the activity to its output queue, and out to the
    // run's exit from there.
    ASSERT_EQ(queue[0]->routings.GetCount(), 1u);
    EXPECT_EQ(queue[0]->routings.GetAt(0)->destination, locations[1]->index);
    EXPECT_EQ(Lines(queue[0]->routings.GetAt(0)->logic), (Strings{"MOVE FOR 0"}));
    ASSERT_EQ(own[0]->routings.GetCount(), 1u);
    EXPECT_EQ(own[0]->routings.GetAt(0)->destination, locations[2]->index);
    ASSERT_EQ(out[0]->routings.GetCount(), 1u);
    // No line leaves Drill on the chart, so its last place is routed to the general exit;
    // otherwise entities would have nowhere to go.
    EXPECT_EQ(out[0]->routings.GetAt(0)->destination, Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "_Exit_Route_")->index);
    EXPECT_EQ(Lines(out[0]->routings.GetAt(0)->logic), (Strings{"MOVE FOR 0"}));
    // The user's own logic comes first, then the activity time, then the cost charged for each
    // use.
    EXPECT_EQ(Lines(own[0]->logic), (Strings{"x = 1", "ActTime(1)", "INC Cost, Act_CostPerUse[Location()]"}));

    // The hourly cost takes the suffix of a model in minutes, giving 12/60, while the cost per use
    // does not depend on time and stays 3.
    EXPECT_EQ(InitLines("Act_"), (Strings{"Act_CostPerMinute[Drill] = 12/60", "Act_CostPerUse[Drill] = 3"}));
}

TEST_F(NodeTranslation, APickupRoutingInGivesAPickupQueue) {
    ACTIVITY_NODE* source = build.Node<ACTIVITY_NODE>("Src");
    ACTIVITY_NODE* pack = build.Node<ACTIVITY_NODE>("Pack");
    // The line runs from Src to Pack, and the extra queue belongs to its target, not to its
    // source.
    build.Line<PICKUP_RTG>(source, pack);
    Generate();
    const std::vector<QV_LOCATION*> locations = LocationsOf(Elements<QV_LOCATION>(QV_ELEMENT::LOCATION), "Pack");
    // The pickup queue follows the activity's own place. There is no Pack_outQ, because no output
    // queue capacity was set, unlike for Drill above.
    ASSERT_EQ(NamesOf(locations), (Strings{"Pack_inQ", "Pack", "Pack_PickupQ"}));
    EXPECT_EQ(locations[2]->capacity, "INF");
    EXPECT_EQ(locations[1]->index + 1, locations[2]->index);
    EXPECT_EQ(ProcessesAt(Elements<QV_PROCESS>(QV_ELEMENT::PROCESS), locations[2]).size(), 1u);
}

TEST_F(NodeTranslation, CapacityAndInputQueueChooseGraphicsAndEntry) {
    struct Case {
        const char* capacity;
        const char* inputQueue;
        std::uint32_t graphics;
        bool queue;
    };
    // Capacities 1, 0 and empty give the spot alone, while 5, 10 and INF add the counter. An input
    // queue of 0 or an empty one makes no queue, so entities go straight to the activity.
    const Case cases[] = {
        {"1", "999", 1, true}, {"", "999", 1, true}, {"0", "999", 1, true},
        {"5", "0", 2, false},  {"INF", "", 2, false}, {"10", "999", 2, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHART> one = NewChart();
        ChartBuilder chartBuild(*one);
        ACTIVITY_NODE* pack = chartBuild.Node<ACTIVITY_NODE>("Pack");
        pack->capacity = c.capacity;
        pack->inputQueueCap = c.inputQueue;
        Translate(*one);
        const std::vector<QV_LOCATION*> locations = LocationsOf(Elements<QV_LOCATION>(QV_ELEMENT::LOCATION), "Pack");
        ASSERT_EQ(locations.size(), c.queue ? 2u : 1u) << c.capacity << "/" << c.inputQueue;
        // No output queue is made in these charts, so the last location is the activity's own,
        // with or without an input queue before it.
        EXPECT_EQ(locations.back()->graphics.GetCount(), c.graphics) << c.capacity;
        // The model is let go before the next row translates a chart that uses the name Pack
        // again.
        model.reset();
    }
}

TEST_F(NodeTranslation, BatchingBeforeAndAfter) {
    ACTIVITY_NODE* sort = build.Node<ACTIVITY_NODE>("Sort");
    sort->beforeActivity = 2;  // unbatch
    sort->afterActivity = 1;   // batch
    sort->afterBatchSize = "6";
    // Batching after the activity is done at the output queue, so Sort is given one. Wrap below
    // has none, and its unbatching is done at the activity's own location.
    sort->outputQueueCap = "8";
    ACTIVITY_NODE* wrap = build.Node<ACTIVITY_NODE>("Wrap");
    wrap->beforeActivity = 1;
    wrap->beforeBatchSize = "4";
    wrap->afterActivity = 2;
    Generate();

    const std::vector<QV_PROCESS*> processes = Elements<QV_PROCESS>(QV_ELEMENT::PROCESS);
    QV_LOCATION* sortQueue = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Sort_inQ");
    QV_LOCATION* sortOut = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Sort_outQ");
    const std::vector<QV_PROCESS*> atSortQueue = ProcessesAt(processes, sortQueue);
    // The queue's process, then the unbatch process, whose routing leads into the activity.
    ASSERT_EQ(atSortQueue.size(), 2u);
    // Unbatching needs two processes at one place. The first splits the batch and has no routing;
    // the second updates the pieces and carries the routing onward, so their order matters.
    EXPECT_EQ(Lines(atSortQueue[0]->logic), (Strings{"DoUngroup()"}));
    EXPECT_EQ(atSortQueue[0]->routings.GetCount(), 0u);
    EXPECT_EQ(Lines(atSortQueue[1]->logic), (Strings{"UpdateAfterUngroup()"}));
    EXPECT_EQ(atSortQueue[1]->routings.GetCount(), 1u);
    const std::vector<QV_PROCESS*> atSortOut = ProcessesAt(processes, sortOut);
    ASSERT_EQ(atSortOut.size(), 1u);
    // The batch size stands in the statement as the text the shape holds, here 6, and the load
    // status is reset right after.
    EXPECT_EQ(Lines(atSortOut[0]->logic), (Strings{"DoGroup(6)", "LoadStatus = 0"}));

    QV_LOCATION* wrapQueue = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Wrap_inQ");
    QV_LOCATION* wrapOwn = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Wrap");
    EXPECT_EQ(Lines(ProcessesAt(processes, wrapQueue)[0]->logic), (Strings{"DoGroup(4)", "LoadStatus = 0"}));
    const std::vector<QV_PROCESS*> atWrap = ProcessesAt(processes, wrapOwn);
    // The activity's process ends with the unbatch; the after-unbatch process leaves by the exit.
    ASSERT_EQ(atWrap.size(), 2u);
    // The empty first line is the activity's logic, which Wrap leaves blank; in Drill's process
    // the user's statement stands at the same position.
    EXPECT_EQ(Lines(atWrap[0]->logic),
              (Strings{"", "ActTime(1)", "INC Cost, Act_CostPerUse[Location()]", "DoUngroup()"}));
    EXPECT_EQ(Lines(atWrap[1]->logic), (Strings{"UpdateAfterUngroup()"}));
    EXPECT_EQ(atWrap[0]->routings.GetCount(), 0u);
    EXPECT_EQ(atWrap[1]->routings.GetCount(), 1u);
}

// Rebatching groups by the rebatch quantity on both sides, but with a different statement after.
TEST_F(NodeTranslation, RebatchingBeforeAndAfter) {
    ACTIVITY_NODE* mix = build.Node<ACTIVITY_NODE>("Mix");
    // No batch size is set on either side. The quantity is the name ReBatchQty inside the
    // statement, so the check that refuses a batch without a quantity must let rebatching through.
    mix->beforeActivity = ACTIVITY_NODE::REBATCH;
    mix->afterActivity = ACTIVITY_NODE::REBATCH;
    mix->outputQueueCap = "5";
    Generate();

    const std::vector<QV_PROCESS*> processes = Elements<QV_PROCESS>(QV_ELEMENT::PROCESS);
    const std::vector<QV_PROCESS*> atQueue =
        ProcessesAt(processes, Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Mix_inQ"));
    ASSERT_EQ(atQueue.size(), 1u);
    EXPECT_EQ(Lines(atQueue[0]->logic), (Strings{"DoGroup(ReBatchQty)", "LoadStatus = 0"}));
    const std::vector<QV_PROCESS*> atOut =
        ProcessesAt(processes, Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Mix_outQ"));
    ASSERT_EQ(atOut.size(), 1u);
    EXPECT_EQ(Lines(atOut[0]->logic), (Strings{"GROUP(ReBatchQty)", "LoadStatus = 0"}));
}

TEST_F(NodeTranslation, InvalidActivitiesStopTheRun) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can capture nothing; they draw
        // everything through the builder they are handed.
        void (*setUp)(ChartBuilder&);
        // A piece of the expected text, not the whole: the percent row, for one, stops before the
        // chart's name.
        const char* message;
    };
    const Case cases[] = {
        {"attach and detach",
         [](ChartBuilder& b) {
             ACTIVITY_NODE* a = b.Node<ACTIVITY_NODE>("Join");
             ACTIVITY_NODE* other = b.Node<ACTIVITY_NODE>("Other");
             b.Line<ATTACH_RTG>(a, other);
             b.Line<DETACH_RTG>(other, a);
         },
         "Error: You cannot use an attach and detach routing from the same activity"},
        {"percent routings short of 100",
         [](ChartBuilder& b) {
             ACTIVITY_NODE* a = b.Node<ACTIVITY_NODE>("Split");
             ACTIVITY_NODE* other = b.Node<ACTIVITY_NODE>("Other");
             // One routing with 60 percent leaves 40 percent of the entities without a way out.
             b.Line<PERCENT_RTG>(a, other)->percentage = "60";
         },
         "Percent routings do not add up to 100%\nSymbol = Split\nChart = "},
        {"batch without a quantity",
         [](ChartBuilder& b) { b.Node<ACTIVITY_NODE>("Lot")->beforeActivity = 1; },
         "Invalid batch settings at Lot:\n\nA batch quantity must be specified."},
        {"unbatch before an activity fed continuously",
         [](ChartBuilder& b) {
             ENTITY_NODE* part = b.Node<ENTITY_NODE>("Part");
             ACTIVITY_NODE* a = b.Node<ACTIVITY_NODE>("Feed");
             // Unbatching before the activity is done at its input queue, as for Sort above, and a
             // continuous arrival leaves this activity without one.
             a->beforeActivity = 2;
             b.Line<CONT_ARV>(part, a);
         },
         "Invalid batch settings at Feed:\n\nAn input queue is required."},
        {"two renege routings out",
         [](ChartBuilder& b) {
             ACTIVITY_NODE* a = b.Node<ACTIVITY_NODE>("Wait");
             ACTIVITY_NODE* other = b.Node<ACTIVITY_NODE>("Other");
             b.Line<RENEGE_RTG>(a, other);
             b.Line<RENEGE_RTG>(a, other);
         },
         "Invalid connection at Wait:\n\nThe Renege routing may only be used once at this activity."},
        {"an input queue name taken",
         [](ChartBuilder& b) {
             // Cut brings its own input queue called Cut_inQ, so a storage drawn under that very
             // name collides with it.
             b.Node<ACTIVITY_NODE>("Cut");
             b.Node<STORAGE_NODE>("Cut_inQ");
         },
         "The name 'Cut_inQ' is already in use by another symbol.\nPlease choose a different name."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHART> one = NewChart();
        ChartBuilder chartBuild(*one);
        c.setUp(chartBuild);
        try {
            Translate(*one);
            // ADD_FAILURE records the failure but lets the loop go on, so one row that is wrongly
            // accepted does not hide the others.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const xTransInternal& error) {
            // Find gives -1 when the text is absent. The two error types keep their text in
            // different places, ReportText() here and message below, and a row may raise either.
            EXPECT_NE(error.ReportText().Find(c.message), -1) << c.what << ": " << error.ReportText().c_str();
            // Activities are checked when their elements are made.
            EXPECT_STREQ(error.passName, "Node translation") << c.what;
            EXPECT_STREQ(error.stageName, "Places") << c.what;
        } catch (const xChartBase& error) {
            EXPECT_NE(error.message.Find(c.message), -1) << c.what << ": " << error.message.c_str();
            EXPECT_EQ(error.caption, "Tallyvorence") << c.what;
        }
        model.reset();
    }
}

// Unnamed, a shape's elements got made-up names ("Location1") and its queues names that a
// second unnamed shape repeats ("_inQ"); the shape is named by its kind and id instead.
TEST_F(NodeTranslation, AShapeWithoutANameIsRefusedBeforeAnythingIsMade) {
    struct Case {
        const char* what;
        // Returns the shape so that the error can be compared with it and its id. The lambdas name
        // NODE* as their return type because one returning ACTIVITY_NODE* would not convert to
        // this pointer type.
        NODE* (*add)(ChartBuilder&);
        const char* kind;
    };
    const Case cases[] = {
        {"activity", [](ChartBuilder& b) -> NODE* { return b.Node<ACTIVITY_NODE>(""); }, "An activity"},
        {"storage", [](ChartBuilder& b) -> NODE* { return b.Node<STORAGE_NODE>(""); }, "A storage"},
        {"resource", [](ChartBuilder& b) -> NODE* { return b.Node<RESOURCE_NODE>(""); }, "A resource"},
        {"entity", [](ChartBuilder& b) -> NODE* { return b.Node<ENTITY_NODE>(""); }, "An entity"},
        {"name of blanks only", [](ChartBuilder& b) -> NODE* { return b.Node<ACTIVITY_NODE>("\t\r\n"); },
         "An activity"},
        // Refused for its name before its submodel file is looked for.
        {"submodel activity",
         [](ChartBuilder& b) -> NODE* {
             ACTIVITY_NODE* use = b.Node<ACTIVITY_NODE>("");
             // The file does not exist, so an error about the file instead of the name would show
             // that the checks run in the wrong order.
             use->subChart = "missing";
             use->simulateSubChart = 1;
             return use;
         },
         "An activity"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHART> one = NewChart();
        ChartBuilder chartBuild(*one);
        // An ordinary arrival into a named activity, so that the unnamed shape is the one thing to
        // refuse.
        chartBuild.Line<PERIODIC_ARV>(chartBuild.Node<ENTITY_NODE>("Part"), chartBuild.Node<ACTIVITY_NODE>("Drill"));
        NODE* unnamed = c.add(chartBuild);
        try {
            Translate(*one);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const xChartBase& error) {
            // The whole message is compared, because the id in it is the user's only hint in the
            // text to which shape is meant.
            EXPECT_EQ(std::string(error.message.c_str()),
                      std::string(c.kind) + " (shape id " + std::to_string(unnamed->GetId()) +
                          ") has no name.\nPlease give it a name.")
                << c.what;
            EXPECT_EQ(error.caption, "Tallyvorence") << c.what;
            // The error also carries the shape itself, since it belongs to the chart being
            // translated.
            EXPECT_EQ(error.symbol, unnamed) << c.what;
        }
        // The refusal must come before the model file is written, so no half-made model is left in
        // the folder.
        EXPECT_FALSE(folder.Exists("plant.MOD")) << c.what;
        model.reset();
    }
    // Lines and link shapes make no element of their own name: they may stay unnamed.
    build.Line<PERIODIC_ARV>(build.Node<ENTITY_NODE>("Part"), build.Node<ACTIVITY_NODE>("Drill"));
    build.Node<LINK_NODE>("");
    Generate();
    EXPECT_FALSE(model->NameExists("Location1", QV_ELEMENT::LOCATION));
}

TEST_F(NodeTranslation, PercentRoutingsAddUpInEitherOrder) {
    // Percentages are added up as floating point numbers, so the same shares drawn in another
    // order can end a hair off 100. Both orders must translate, as must the plain 60 and 40.
    for (const auto& order : {std::vector<const char*>{"33.3", "33.3", "33.4"}, {"33.4", "33.3", "33.3"}, {"60", "40"}}) {
        std::unique_ptr<CHART> one = NewChart();
        ChartBuilder chartBuild(*one);
        ACTIVITY_NODE* split = chartBuild.Node<ACTIVITY_NODE>("Split");
        int outlet = 0;
        for (const char* share : order) {
            // Every share leads to a storage of its own, and the counter keeps their names apart:
            // Out1, Out2, Out3.
            const std::string name = "Out" + std::to_string(++outlet);
            chartBuild.Line<PERCENT_RTG>(split, chartBuild.Node<STORAGE_NODE>(name.c_str()))->percentage = share;
        }
        try {
            Translate(*one);
        } catch (const xChartBase& error) {
            ADD_FAILURE() << order[0] << ": " << error.message.c_str();
        }
        model.reset();
    }
}

TEST_F(NodeTranslation, StorageHasTwoProcessesAndItsQueueOrder) {
    struct Case {
        std::int32_t queueOrder;
        std::uint16_t firstSetting;
    };
    STORAGE_NODE* none = build.Node<STORAGE_NODE>("Bin", LRECT(10, 20, 50, 60));
    // Storages show their switches from one upward in the location: statsOn 0 appears as
    // secondSetting 1 below.
    none->statsOn = 0;
    build.Node<STORAGE_NODE>("Fifo")->queueOrder = 1;
    build.Node<STORAGE_NODE>("Lifo")->queueOrder = 2;
    Generate();
    // The queue order is written one higher than the shape stores it: 0 becomes 1, 1 becomes 2 and
    // 2 becomes 3.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}};
    const char* names[] = {"Bin", "Fifo", "Lifo"};
    for (int i = 0; i < 3; ++i) {
        QV_LOCATION* location = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, names[i]);
        EXPECT_EQ(location->firstSetting, cases[i].firstSetting) << names[i];
        EXPECT_EQ(location->capacity, "999");
    }
    QV_LOCATION* bin = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Bin");
    EXPECT_EQ(bin->secondSetting, 1);
    ASSERT_EQ(bin->graphics.GetCount(), 1u);
    // The centre of the shape is (30, 40), and the chart's origin adds 130 to y, which gives 190.
    EXPECT_EQ(bin->graphics.GetAt(0)->position.x, 30);
    EXPECT_EQ(bin->graphics.GetAt(0)->position.y, 190);
    const std::vector<QV_PROCESS*> at = ProcessesAt(Elements<QV_PROCESS>(QV_ELEMENT::PROCESS), bin);
    ASSERT_EQ(at.size(), 2u);
    // The first process waits for no time and has no routing; the second one holds the routings
    // out of the storage.
    EXPECT_EQ(Lines(at[0]->logic), (Strings{"WAIT 0"}));
    EXPECT_EQ(at[0]->routings.GetCount(), 0u);
    EXPECT_EQ(at[1]->routings.GetCount(), 1u);  // the default exit
}

TEST_F(NodeTranslation, EntitiesAndTheirLines) {
    ENTITY_NODE* none = build.Node<ENTITY_NODE>("Quiet");
    none->statistics = 0;
    ENTITY_NODE* costly = build.Node<ENTITY_NODE>("Order");
    costly->statistics = 2;
    costly->initialCost = "5";
    costly->waitingCost = "2.5";
    costly->quantity = 7;
    // The unit has to be set before Generate, as the cost suffix is chosen during translation.
    chart.options.timeUnit = GENERAL_OPTIONS::MODEL_SECONDS;
    Generate();
    QV_ENTITY* quiet = Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Quiet");
    QV_ENTITY* order = Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Order");
    // Here 0 is written as 1 while 2 stays 2, so this is not the shift by one that storages use.
    EXPECT_EQ(quiet->statistics, 1);
    EXPECT_EQ(order->statistics, 2);
    EXPECT_EQ(quiet->index + 1, order->index);
    // The graphic line is written for both entities: Quiet keeps the shape's starting quantity of
    // 1 and Order has 7.
    EXPECT_EQ(InitLines("Ent_InitialGraphic["), (Strings{"Ent_InitialGraphic[Quiet] = 1", "Ent_InitialGraphic[Order] = 7"}));
    EXPECT_EQ(InitLines("Ent_InitialCost["), (Strings{"Ent_InitialCost[Order] = 5"}));
    // The suffix follows the model's unit, seconds, whatever the name on the left says. Quiet has
    // no cost set and gets no line.
    EXPECT_EQ(InitLines("Ent_CostPerMinute["), (Strings{"Ent_CostPerMinute[Order] = 2.5/(60*60)"}));
    EXPECT_EQ(InitLines("Ent_Statistics[Order]"), (Strings{"Ent_Statistics[Order] = 1"}));
    EXPECT_TRUE(InitLines("Ent_Statistics[Quiet]").empty());
    // The shape keeps what the user gave it.
    EXPECT_EQ(costly->quantity, 7);
}

TEST_F(NodeTranslation, ResourcesWithDowntime) {
    struct Case {
        const char* name;
        std::int32_t availType;
        const char* percentage;
        const char* between;
        bool downtime;
        const char* frequency;
        const char* logic;
        const char* firstTime;
    };
    // Availability 90 gives 5 / (1 - 90/100) = 50 minutes between stops that last about 5, so
    // roughly a tenth of the time is lost. At 100 or more there is no downtime. At 0 the resource
    // stops at time 0 for 50000 hours. Type 1 uses the entered times instead, and an empty time
    // between stops means no downtime, even though an interruption time is set.
    const Case cases[] = {
        {"Full", 0, "100", "", false, "", "", ""},
        {"Over", 0, "120", "", false, "", "", ""},
        {"Most", 0, "90", "", true, "E(5 / (1-90/100)) min", "WAIT L(5,1) min", ""},
        {"Never", 0, "0", "", true, "E(5 / (1-0/100)) min", "WAIT 50000 HR", "0"},
        {"Timed", 1, "", "2", true, "2", "WAIT 30", ""},
        {"Untimed", 1, "", "", false, "", "", ""},
    };
    for (const Case& c : cases) {
        RESOURCE_NODE* resource = build.Node<RESOURCE_NODE>(c.name);
        resource->availType = c.availType;
        resource->percentage = c.percentage;
        resource->timeBetween = TIME_UNIT(c.between, TIME_UNIT::MIN);
        resource->interruptionTime = TIME_UNIT("30", TIME_UNIT::MIN);
        resource->hourlyCost = "";
    }
    Generate();
    std::vector<QV_RESOURCE*> resources = Elements<QV_RESOURCE>(QV_ELEMENT::RESOURCE);
    // Resources come out in the order they were drawn, so entry i belongs to row i; the size check
    // keeps that pairing valid.
    ASSERT_EQ(resources.size(), std::size(cases));
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(resources[i]->name, c.name);
        ASSERT_EQ(resources[i]->downtimes.GetCount(), c.downtime ? 1u : 0u) << c.name;
        // Rows without a downtime have no entry 0 to read.
        if (!c.downtime) continue;
        QV_CLOCKDT* downtime = resources[i]->downtimes.GetAt(0);
        EXPECT_EQ(downtime->frequency, c.frequency) << c.name;
        EXPECT_EQ(Lines(downtime->logic), (Strings{c.logic})) << c.name;
        EXPECT_EQ(downtime->firstTime, c.firstTime) << c.name;
        EXPECT_EQ(downtime->priority, "99");
    }
    // Both cost lines are written whatever the costs hold.
    EXPECT_EQ(InitLines("Res_CostPerMinute[Full]"), (Strings{"Res_CostPerMinute[Full] = /60"}));
    EXPECT_EQ(InitLines("Res_CostPerUse[Full]"), (Strings{"Res_CostPerUse[Full] = 0"}));
}

}  // namespace

namespace {

// Activities that stand for a subchart saved beside the chart.
class SubchartUse : public TranslationRun {
protected:
    // Saves a subchart of that name (its data file and an empty metafile) built by fill.
    template <class F>
    void SaveSubchart(const char* name, F fill) {
        // The chart object ends with this function, so the translation has to read the subchart
        // back from the folder. Both files share one base name, as in cell.flo and cell.emf.
        CHART sub(folder.Path(std::string(name) + ".flo").c_str());
        ChartBuilder subBuild(sub);
        fill(subBuild);
        sub.SaveData();
        folder.Write(std::string(name) + ".emf", EmfBuilder().Bytes());
    }

    ACTIVITY_NODE* Use(const char* activity, const char* subchart) {
        ACTIVITY_NODE* node = build.Node<ACTIVITY_NODE>(activity);
        // The name goes in without folder or extension: "cell" here finds the cell.flo that
        // SaveSubchart wrote.
        node->subChart = subchart;
        node->simulateSubChart = 1;
        return node;
    }

    static void DailyArrival(ChartBuilder& b, const char* entity, const char* place) {
        DAILY_ARV* arrival = b.Line<DAILY_ARV>(b.Node<ENTITY_NODE>(entity), b.Node<ACTIVITY_NODE>(place));
        // One item in the first slot of the pattern is enough to give the arrival a cycle table,
        // which the test below counts.
        DAILY_ITEM* item = new DAILY_ITEM;
        arrival->pattern[0].Add(item);
    }
};

TEST_F(SubchartUse, UsedTwiceMadeOnceWithItsOwnCycleTable) {
    SaveSubchart("cell", [](ChartBuilder& b) { DailyArrival(b, "Blank", "Press"); });
    DailyArrival(build, "Part", "Drill");
    Use("CellA", "cell");
    Use("CellB", "cell");
    Generate();

    int presses = 0;
    for (QV_LOCATION* location : Elements<QV_LOCATION>(QV_ELEMENT::LOCATION)) {
        if (location->name == "Press") ++presses;
    }
    EXPECT_EQ(presses, 1);
    const std::vector<QV_ARRIVAL_CYCLES*> tables = Elements<QV_ARRIVAL_CYCLES>(QV_ELEMENT::ARRIVAL_CYCLES);
    // One table comes from the main chart and one from the subchart; using the cell twice must not
    // add a third.
    ASSERT_EQ(tables.size(), 2u);
    // Each weekly arrival names its own table, whichever chart level it comes from.
    const std::uint16_t part = Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Part")->index;
    const std::uint16_t blank = Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Blank")->index;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> cycles;
    for (QV_ARRIVAL* arrival : Elements<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL)) {
        // Arrivals of other entities are left out, so that the comparison below sees just the two
        // weekly ones.
        if (arrival->entity == part || arrival->entity == blank) cycles.emplace_back(arrival->entity, arrival->cycle);
    }
    // The cycle is a table number that counts from 1. The main chart's table is number 1 and the
    // subchart's number 2; if the subchart started counting afresh, Blank would wrongly point to
    // Part's table.
    EXPECT_EQ(cycles, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{part, 1}, {blank, 2}}));
    // The subchart activities are none of the model's locations.
    EXPECT_FALSE(model->NameExists("CellA", QV_ELEMENT::LOCATION));
    EXPECT_TRUE(chart.GetSymbol(chart.GetSymbolCount() - 1)->trnObject == nullptr);
}

TEST_F(SubchartUse, ASubchartThatUsesItselfIsRefused) {
    SaveSubchart("loop", [](ChartBuilder& b) {
        ACTIVITY_NODE* again = b.Node<ACTIVITY_NODE>("Again");
        // The activity inside loop names loop again. Unless that is refused, putting the subchart
        // in place of the activity would never end.
        again->subChart = "loop";
    });
    Use("Outer", "loop");
    const xChartBase error = GenerateFails();
    EXPECT_NE(error.message.Find("The submodel \"loop\" uses itself"), -1) << error.message.c_str();
}

TEST_F(SubchartUse, AnArrivalIntoASubchartNoConnectionTakesUpIsRefused) {
    SaveSubchart("cell", [](ChartBuilder& b) { b.Node<ACTIVITY_NODE>("Press"); });
    // The subchart holds Press and nothing that links it to the outside, so the arrival drawn to
    // Cell has no place to lead to.
    build.Line<PERIODIC_ARV>(build.Node<ENTITY_NODE>("Part"), Use("Cell", "cell"), "");
    const xChartBase error = GenerateFails();
    EXPECT_NE(error.message.Find("no connection of the submodel takes it up"), -1) << error.message.c_str();
    EXPECT_EQ(error.caption, "Tallyvorence");
}

// Nothing in the model would carry the signal's statements: it would vanish without a word.
TEST_F(SubchartUse, AnOrderSignalFromASubchartActivityIsRefused) {
    SaveSubchart("cell", [](ChartBuilder& b) { b.Node<ACTIVITY_NODE>("Press"); });
    ENTITY_NODE* part = build.Node<ENTITY_NODE>("Part");
    ORDERED_ARV* ordered = build.Line<ORDERED_ARV>(part, build.Node<ACTIVITY_NODE>("Drill"));
    // The signal ends on the arrival line itself, not on a shape; it is the start, the submodel
    // activity, that makes it invalid.
    build.Line<ORDER_SIG>(Use("Cell", "cell"), ordered);
    const xChartBase error = GenerateFails();
    EXPECT_NE(error.message.Find("Order signals may not start at a submodel activity."), -1) << error.message.c_str();
}

// A shape of the submodel is not the main chart's: its kind and id tell the user which it is.
TEST_F(SubchartUse, AnUnnamedShapeInASubchartIsRefusedByItsKindAndId) {
    SaveSubchart("cell", [](ChartBuilder& b) {
        b.Node<ACTIVITY_NODE>("Press");
        b.Node<STORAGE_NODE>("");
    });
    Use("Cell", "cell");
    const xChartBase error = GenerateFails();
    // Ids count within the subchart: Press is shape 1 and the unnamed storage is shape 2.
    EXPECT_EQ(std::string(error.message.c_str()), "A storage (shape id 2) has no name.\nPlease give it a name.");
    // The shape is not on the main chart, so the error gives no pointer to it and leaves the
    // number in symbolId.
    EXPECT_EQ(error.symbol, nullptr);
    EXPECT_EQ(error.symbolId, 2u);
}

TEST_F(SubchartUse, SubchartsDisabledMakeOrdinaryActivities) {
    chart.options.disableSubprocesses = 1;
    // There is no subchart called missing. The run must succeed all the same, because the chart's
    // option overrides the switch that Use sets on the activity.
    Use("Cell", "missing");
    Generate();
    EXPECT_TRUE(model->NameExists("Cell", QV_ELEMENT::LOCATION));
}

}  // namespace

namespace {

class EntityGraphics : public TranslationRun {};

TEST_F(EntityGraphics, TheRunsLibraryNumbersPicturesWithoutChangingTheShapes) {
    // The library holds just three letters; for this test it is enough that the file is there.
    folder.Write("default.glb", "LIB");
    graphics.defaultGlibPath = folder.Path("default.glb").c_str();
    chart.options.glib.useCustom = 1;
    ENTITY_NODE* first = build.Node<ENTITY_NODE>("Part");
    ENTITY_NODE* second = build.Node<ENTITY_NODE>("Box");
    first->quantity = 3;
    first->quantityCopy = 4;
    // Runs twice on the same chart. If the first run stored its picture numbers in the shapes, the
    // quantities checked below would change.
    for (int run = 0; run < 2; ++run) {
        Generate();
        // With the library in use the pictures are numbered 21 and 22 in the order of the shapes,
        // and the quantity of 3 given to Part plays no role.
        EXPECT_EQ(InitLines("Ent_InitialGraphic["),
                  (Strings{"Ent_InitialGraphic[Part] = 21", "Ent_InitialGraphic[Box] = 22"}))
            << "run " << run;
        EXPECT_EQ(first->quantity, 3);
        EXPECT_EQ(first->quantityCopy, 4);
        EXPECT_EQ(second->quantity, 1);
    }
}

}  // namespace
