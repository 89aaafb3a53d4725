/*
 * Builds small charts in which an order signal runs from an activity to an ordered arrival or an
 * ordered routing, translates them, and compares the generated model logic as text. The fixture
 * supplies a chart with Part arriving at Drill by order and a Stock place that sends the signals;
 * a test adds its signal, calls Generate and then reads processes, routings and arrivals out of
 * the model. The table-driven tests build a separate chart per case, pass it to Translate and
 * reset the shared model before the next case. Expected statements contain element indexes, so
 * they are put together after translation, when those indexes can be looked up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/route_symbols.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_routing.h"
#include "modelgen/translate/tests/translation_run.h"

namespace {

using Strings = std::vector<std::string>;

// The symbols are default member initializers, so they exist before the constructor body sets
// their fields, and part and drill must stay declared ahead of ordered, which joins them. The body
// gives Stock no input queue and the arrival a lead time of 2 hours, which is where the closing
// "2, 60" of the expected IssueOrder calls comes from.
class OrderSignalTranslation : public TranslationRun {
protected:
    OrderSignalTranslation() {
        stock->inputQueueCap = "0";
        ordered->leadTime = TIME_UNIT("2", TIME_UNIT::HR);
    }

    // The logic of the routings that leave the place's own process.
    std::vector<Strings> ExitLogic(const char* place) const {
        // The result has one inner list per routing, so a comparison with a single-element vector
        // also checks that the place has exactly one way out. Processes are matched by location
        // index, and place must name a location of the translated model because the pointer is
        // used at once.
        std::vector<Strings> logic;
        const QV_LOCATION* location = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, place);
        for (QV_PROCESS* process : Elements<QV_PROCESS>(QV_ELEMENT::PROCESS)) {
            if (process->location != location->index) continue;
            for (std::uint32_t i = 0; i < process->routings.GetCount(); ++i) {
                logic.push_back(Lines(process->routings.GetAt(i)->logic));
            }
        }
        return logic;
    }

    // Gives an element's index as it appears in the generated statements. A type other than ENTITY
    // is looked up as a location, so other kinds of element need a branch of their own.
    std::string Number(int type, const char* name) const {
        if (type == QV_ELEMENT::ENTITY) return std::to_string(Named<QV_ENTITY>(type, name)->index);
        return std::to_string(Named<QV_LOCATION>(type, name)->index);
    }

    ENTITY_NODE* part = build.Node<ENTITY_NODE>("Part");
    ACTIVITY_NODE* drill = build.Node<ACTIVITY_NODE>("Drill");
    ACTIVITY_NODE* stock = build.Node<ACTIVITY_NODE>("Stock");
    ORDERED_ARV* ordered = build.Line<ORDERED_ARV>(part, drill);
};

// The signal's fields can be traced into the text: it is the chart's first signal, its reorder
// level is 5 and its quantity 10, giving OrderTest(1, 5, 10), and the same 10 is the third
// argument of IssueOrder. The order goes to Drill_inQ, the queue in front of the activity the
// arrival leads to.
TEST_F(OrderSignalTranslation, ToAnOrderedArrival) {
    ORDER_SIG* signal = build.Line<ORDER_SIG>(stock, ordered);
    signal->reorderLevel = "5";
    signal->orderQuantity = "10";
    signal->orderAtStart = 0;
    Generate();
    const std::string issue = "  ACTIVATE IssueOrder(" + Number(QV_ELEMENT::ENTITY, "Part") + ", " +
                              Number(QV_ELEMENT::LOCATION, "Drill_inQ") + ", 10, 2, 60)";
    // Without an input queue the statements go with the entities that leave the place.
    EXPECT_EQ(ExitLogic("Stock"), (std::vector<Strings>{{"IF OrderTest(1, 5, 10) THEN", issue, "MOVE FOR 0"}}));
    // With orderAtStart at 0 nothing is ordered up front, so no arrival record for Part may
    // appear; its entities come from IssueOrder alone.
    for (QV_ARRIVAL* arrival : Elements<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL)) {
        EXPECT_NE(arrival->entity, Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Part")->index);
    }
}

TEST_F(OrderSignalTranslation, OrderAtStartAddsAnArrivalAndAQueueTakesTheStatements) {
    // Replaces the fixture's capacity of "0", so Stock gets an input queue and the signal's
    // statements move to the routing that leaves it. The signal's reorderLevel and orderAtStart
    // are left at their defaults, which the expectations show as a 0 in OrderTest and as an order
    // at the start.
    stock->inputQueueCap = "20";
    ORDER_SIG* signal = build.Line<ORDER_SIG>(stock, ordered);
    signal->orderQuantity = "4";
    ordered->logic = "Colour = 3";
    Generate();
    const QV_LOCATION* queue = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Stock_inQ");
    std::vector<Strings> logic;
    for (QV_PROCESS* process : Elements<QV_PROCESS>(QV_ELEMENT::PROCESS)) {
        // A queue process with more or fewer than one routing is passed over, so an unexpected
        // extra routing shows up below as a missing entry in logic.
        if (process->location == queue->index && process->routings.GetCount() == 1) {
            logic.push_back(Lines(process->routings.GetAt(0)->logic));
        }
    }
    const std::string issue = "  ACTIVATE IssueOrder(" + Number(QV_ELEMENT::ENTITY, "Part") + ", " +
                              Number(QV_ELEMENT::LOCATION, "Drill_inQ") + ", 4, 2, 60)";
    EXPECT_EQ(logic, (std::vector<Strings>{{"IF OrderTest(1, 0, 4) THEN", issue, "MOVE FOR 0"}}));
    // Stock's own exit keeps its plain move, which proves the statements were moved to the queue
    // and not written in both places.
    EXPECT_EQ(ExitLogic("Stock"), (std::vector<Strings>{{"MOVE FOR 0"}}));
    std::vector<QV_ARRIVAL*> started;
    for (QV_ARRIVAL* arrival : Elements<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL)) {
        if (arrival->entity == Named<QV_ENTITY>(QV_ELEMENT::ENTITY, "Part")->index) started.push_back(arrival);
    }
    // Stops the test here if the count is wrong, since the checks below index started[0].
    ASSERT_EQ(started.size(), 1u);
    // The starting order is a single arrival at time 0: one occurrence, no frequency, and the
    // signal's quantity of 4 as its batch size. It enters at Drill_inQ, the same place later
    // orders are sent to.
    EXPECT_EQ(started[0]->frequency, "");
    EXPECT_EQ(started[0]->occurrences, "1");
    EXPECT_EQ(started[0]->quantity, "4");
    EXPECT_EQ(started[0]->firstTime, "0");
    EXPECT_EQ(started[0]->location, Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Drill_inQ")->index);
    // The entities ordered at the start run the ordered arrival's logic, as any arrival's do.
    EXPECT_EQ(Lines(started[0]->logic), (Strings{"Name = Part", "Colour = 3"}));
}

// A pickup routing into the place or a renege routing out of it makes the routing from the
// place's input queue only when the routings are translated, after the signals are met.
TEST_F(OrderSignalTranslation, AQueueRoutingMadeByALaterRoutingTakesTheStatements) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the chart
        // builder and the Stock node are handed in.
        void (*setUp)(ChartBuilder&, ACTIVITY_NODE* stock);
    };
    const Case cases[] = {
        {"pickup in", [](ChartBuilder& b, ACTIVITY_NODE* stock) { b.Line<PICKUP_RTG>(b.Node<ACTIVITY_NODE>("Src"), stock); }},
        {"renege out",
         [](ChartBuilder& b, ACTIVITY_NODE* stock) {
             b.Line<RENEGE_RTG>(stock, b.Node<ACTIVITY_NODE>("Lost"))->newName = "Gone";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases need a chart that differs by one routing, so the fixture's chart is left alone
        // and the same Part, Drill and Stock layout is rebuilt here with a queue of 20.
        std::unique_ptr<CHART> one = NewChart();
        ChartBuilder chartBuild(*one);
        ENTITY_NODE* entity = chartBuild.Node<ENTITY_NODE>("Part");
        ACTIVITY_NODE* drill = chartBuild.Node<ACTIVITY_NODE>("Drill");
        ACTIVITY_NODE* place = chartBuild.Node<ACTIVITY_NODE>("Stock");
        place->inputQueueCap = "20";
        ORDERED_ARV* target = chartBuild.Line<ORDERED_ARV>(entity, drill);
        target->leadTime = TIME_UNIT("2", TIME_UNIT::HR);
        c.setUp(chartBuild, place);
        ORDER_SIG* signal = chartBuild.Line<ORDER_SIG>(place, target);
        signal->orderQuantity = "4";
        signal->orderAtStart = 0;
        try {
            Translate(*one);
        } catch (const xChartBase& error) {
            // Reports the translator's message and goes on with the next case, whereas an ASSERT
            // further down would leave the whole test.
            ADD_FAILURE() << error.message.c_str();
            continue;
        }
        const QV_LOCATION* queue = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Stock_inQ");
        const QV_LOCATION* own = Named<QV_LOCATION>(QV_ELEMENT::LOCATION, "Stock");
        std::vector<Strings> logic;
        for (QV_PROCESS* process : Elements<QV_PROCESS>(QV_ELEMENT::PROCESS)) {
            if (process->location != queue->index) continue;
            for (std::uint32_t i = 0; i < process->routings.GetCount(); ++i) {
                // The queue may have routings that lead elsewhere, so the destination picks out
                // the one into Stock itself, which is where the signal's statements belong.
                if (process->routings.GetAt(i)->destination == own->index) {
                    logic.push_back(Lines(process->routings.GetAt(i)->logic));
                }
            }
        }
        const std::string issue = "  ACTIVATE IssueOrder(" + Number(QV_ELEMENT::ENTITY, "Part") + ", " +
                                  Number(QV_ELEMENT::LOCATION, "Drill_inQ") + ", 4, 2, 60)";
        ASSERT_EQ(logic.size(), 1u);
        // Three lines are the minimum: the test, the order and the move. The length is not fixed,
        // so the first two lines and the last are checked and other statements may stand between
        // them.
        ASSERT_GE(logic[0].size(), 3u);
        EXPECT_EQ(logic[0][0], "IF OrderTest(1, 0, 4) THEN");
        EXPECT_EQ(logic[0][1], issue);
        EXPECT_EQ(logic[0].back(), "MOVE FOR 0");
        EXPECT_EQ(ExitLogic("Stock").back(), (Strings{"MOVE FOR 0"}));
        model.reset();
    }
}

// Two signals leave Stock, and they are numbered in the order they are built: the one to the
// arrival is 1 and the one to the routing is 2. IssueSend must carry that 2, the number its
// OrderTest uses.
TEST_F(OrderSignalTranslation, ToOrderedRoutingsTheSignalsNumberIsSent) {
    ACTIVITY_NODE* supplier = build.Node<ACTIVITY_NODE>("Supplier");
    ORDERED_RTG* route = build.Line<ORDERED_RTG>(supplier, drill);
    // Quantity and reorder level stay at their defaults, which gives OrderTest(1, 0, 1). Turning
    // off orderAtStart keeps signal 1 out of the initialization logic checked at the end.
    build.Line<ORDER_SIG>(stock, ordered)->orderAtStart = 0;
    ORDER_SIG* send = build.Line<ORDER_SIG>(stock, route);
    send->orderQuantity = "3";
    try {
        Generate();
    } catch (const xChartBase& error) {
        FAIL() << error.message.c_str();
    }
    const std::string send2 = "IssueSend(2, " + Number(QV_ELEMENT::LOCATION, "Drill_inQ") + ", 3)";
    const std::vector<Strings> exits = ExitLogic("Stock");
    ASSERT_EQ(exits.size(), 1u);
    // Five lines are two pairs of test and order plus one more line; the size is asserted first
    // because fixed positions are read next.
    ASSERT_EQ(exits[0].size(), 5u);
    EXPECT_EQ(exits[0][0], "IF OrderTest(1, 0, 1) THEN");
    EXPECT_EQ(exits[0][2], "IF OrderTest(2, 0, 3) THEN");
    EXPECT_EQ(exits[0][3], "  " + send2);
    // Signal 2 keeps its default order at the start, so initialization marks it as on order and
    // issues the same send, here without the indentation it has under the IF.
    EXPECT_EQ(InitLines("Sig_OnOrder["), (Strings{"Sig_OnOrder[2] = 1"}));
    EXPECT_EQ(InitLines("IssueSend("), (Strings{send2}));
}

// Covers signals with a wrong start or a wrong target. A case breaks one end and leaves the other
// usable, so the message can be tied to that end.
TEST_F(OrderSignalTranslation, SignalsThatCannotBeTranslated) {
    struct Case {
        const char* what;
        void (*setUp)(ChartBuilder&, ACTIVITY_NODE* stock, ORDERED_ARV* ordered);
        const char* message;
    };
    const Case cases[] = {
        {"from a resource",
         [](ChartBuilder& b, ACTIVITY_NODE*, ORDERED_ARV* ordered) {
             b.Line<ORDER_SIG>(b.Node<RESOURCE_NODE>("Clerk"), ordered);
         },
         "Order signals must start at an activity or storage."},
        {"to an ordered arrival from no entity",
         [](ChartBuilder& b, ACTIVITY_NODE* stock, ORDERED_ARV*) {
             ORDERED_ARV* loose = b.Line<ORDERED_ARV>(nullptr, stock);
             b.Line<ORDER_SIG>(stock, loose);
         },
         "The ordered arrival it targets must start at an entity."},
        {"to a periodic arrival",
         [](ChartBuilder& b, ACTIVITY_NODE* stock, ORDERED_ARV*) {
             b.Line<ORDER_SIG>(stock, b.Line<PERIODIC_ARV>(b.Node<ENTITY_NODE>("Box"), stock));
         },
         "Invalid order signal.\n\nOrder signals must be connected to ordered arrivals or ordered routings."},
        {"to an ordered routing into no place",
         [](ChartBuilder& b, ACTIVITY_NODE* stock, ORDERED_ARV*) {
             b.Line<ORDER_SIG>(stock, b.Line<ORDERED_RTG>(stock, b.Node<RESOURCE_NODE>("Van")));
         },
         "The ordered routing it targets must end at an activity or storage."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHART> one = NewChart();
        ChartBuilder chartBuild(*one);
        ENTITY_NODE* entity = chartBuild.Node<ENTITY_NODE>("Part");
        ACTIVITY_NODE* place = chartBuild.Node<ACTIVITY_NODE>("Stock");
        // Gives the case a well-formed ordered arrival into Stock; the resource case uses it as
        // its target, and the others build their own.
        c.setUp(chartBuild, place, chartBuild.Line<ORDERED_ARV>(entity, place));
        try {
            Translate(*one);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const xChartBase& error) {
            // Find returns -1 when the text is absent, so the expected message may be a part of a
            // longer one.
            EXPECT_NE(error.message.Find(c.message), -1) << c.what << ": " << error.message.c_str();
        }
        model.reset();
    }
}

}  // namespace
