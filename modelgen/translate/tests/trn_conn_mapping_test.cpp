#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modelgen/model/qv_arrival.h"
#include "modelgen/translate/tests/subchart_files.h"

namespace {

class ConnectionMapping : public SubchartFiles {
protected:
    // The cell subchart: parts arrive at Press through the arrival "In" and leave it through
    // the percent routing "Out", which ends nowhere of its own.
    void SaveCell() {
        SaveSubchart("cell", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
            ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
            b.Line<PERIODIC_ARV>(b.Node<ENTITY_NODE>("Blank"), press, "In");
            b.Line<PERCENT_RTG>(press, nullptr, "Out");
        });
    }

    // The lines of every routing at the location, one after another.
    Strings RoutingLines(const char* location) const {
        Strings lines;
        for (QV_ROUTING* routing : RoutingsAt(location)) {
            for (const std::string& line : Lines(routing->logic)) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(ConnectionMapping, NamedConnectionsContinueAcrossTheLevels) {
    SaveCell();
    ACTIVITY_NODE* cut = build.Node<ACTIVITY_NODE>("Cut");
    ACTIVITY_NODE* cell = Use("Cell", "cell");
    ACTIVITY_NODE* ship = build.Node<ACTIVITY_NODE>("Ship");
    build.Line<PERCENT_RTG>(cut, cell, "IN");
    build.Line<PERCENT_RTG>(cell, ship, "out");
    Generate();

    // The routing into the subchart activity goes on to the place inside and names the use.
    const std::vector<QV_ROUTING*> fromCut = RoutingsAt("Cut");
    ASSERT_EQ(fromCut.size(), 1u);
    EXPECT_EQ(fromCut[0]->destination, Number("Press_inQ"));
    EXPECT_TRUE(HasRun(Lines(fromCut[0]->logic), {"RoutingBlock_1 = 1"})) << ::testing::PrintToString(Lines(fromCut[0]->logic));
    // The subchart's own arrival was taken over: its entity brings nothing.
    const QV_ENTITY* blank = FindEntity("Blank");
    for (QV_ARRIVAL* arrival : Elements<QV_ARRIVAL>(QV_ELEMENT::ARRIVAL)) {
        EXPECT_FALSE(blank && arrival->entity == blank->index);
    }
    // The subchart's exit routing goes on to the parent's destination, through a routing block.
    const std::vector<QV_ROUTING*> fromPress = RoutingsAt("Press");
    ASSERT_EQ(fromPress.size(), 1u);
    EXPECT_EQ(fromPress[0]->destination, Number("Ship_inQ"));
    EXPECT_TRUE(HasRun(ProcessLines("Press"), {"IF RoutingBlock_1 = 0 THEN RoutingBlock_1 = 1", "ROUTE RoutingBlock_1"}))
        << ::testing::PrintToString(ProcessLines("Press"));
}

TEST_F(ConnectionMapping, ARoutingInsideThatIsTakenOverIsNotTranslated) {
    SaveSubchart("feed", LRECT(0, 0, 100, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        b.Line<PERCENT_RTG>(b.Node<ACTIVITY_NODE>("Feeder"), press, "In");
    });
    ACTIVITY_NODE* cut = build.Node<ACTIVITY_NODE>("Cut");
    build.Line<PERCENT_RTG>(cut, Use("Cell", "feed"), "In");
    Generate();
    EXPECT_EQ(RoutingsAt("Cut")[0]->destination, Number("Press_inQ"));
    // The feeder keeps only its default exit.
    const std::vector<QV_ROUTING*> fromFeeder = RoutingsAt("Feeder");
    ASSERT_EQ(fromFeeder.size(), 1u);
    EXPECT_EQ(fromFeeder[0]->destination, ExitRoute());
}

TEST_F(ConnectionMapping, EachUseOfASubchartHasItsOwnBlock) {
    SaveCell();
    ACTIVITY_NODE* cut = build.Node<ACTIVITY_NODE>("Cut");
    ACTIVITY_NODE* saw = build.Node<ACTIVITY_NODE>("Saw");
    ACTIVITY_NODE* first = Use("CellA", "cell");
    ACTIVITY_NODE* second = Use("CellB", "cell");
    ACTIVITY_NODE* ship = build.Node<ACTIVITY_NODE>("Ship");
    ACTIVITY_NODE* store = build.Node<ACTIVITY_NODE>("Store");
    build.Line<PERCENT_RTG>(cut, first, "In");
    build.Line<PERCENT_RTG>(saw, second, "In");
    build.Line<PERCENT_RTG>(first, ship, "Out");
    build.Line<PERCENT_RTG>(second, store, "Out");
    Generate();

    EXPECT_TRUE(HasRun(RoutingLines("Cut"), {"RoutingBlock_1 = 1"}));
    EXPECT_TRUE(HasRun(RoutingLines("Saw"), {"RoutingBlock_1 = 2"}));
    EXPECT_EQ(RoutingsAt("Saw")[0]->destination, Number("Press_inQ"));

    const std::vector<QV_ROUTING*> fromPress = RoutingsAt("Press");
    ASSERT_EQ(fromPress.size(), 2u);
    EXPECT_EQ(fromPress[0]->destination, Number("Ship_inQ"));
    EXPECT_EQ(fromPress[1]->destination, Number("Store_inQ"));
    // Each use's routing opens the block that the routing-block statement selects.
    EXPECT_EQ(fromPress[0]->newBlock, 1);
    EXPECT_EQ(fromPress[1]->newBlock, 1);
    const Strings lines = ProcessLines("Press");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ROUTE RoutingBlock_1"), 1);
}

// Not only percent routings: a conditional exit routing also leaves each use for its own place.
TEST_F(ConnectionMapping, EveryKindOfExitRoutingFollowsItsUse) {
    SaveSubchart("gate", LRECT(0, 0, 100, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* check = b.Node<ACTIVITY_NODE>("Check");
        b.Line<CONDITIONAL_RTG>(check, nullptr, "Out")->condition = "Ok = 1";
    });
    ACTIVITY_NODE* ship = build.Node<ACTIVITY_NODE>("Ship");
    ACTIVITY_NODE* store = build.Node<ACTIVITY_NODE>("Store");
    build.Line<PERCENT_RTG>(Use("GateA", "gate"), ship, "Out");
    build.Line<PERCENT_RTG>(Use("GateB", "gate"), store, "Out");
    Generate();
    std::vector<std::uint16_t> destinations;
    for (QV_ROUTING* routing : RoutingsAt("Check")) {
        if (routing->rule == 10) destinations.push_back(routing->destination);
    }
    EXPECT_EQ(destinations, (std::vector<std::uint16_t>{Number("Ship_inQ"), Number("Store_inQ")}));
}

TEST_F(ConnectionMapping, AnExitRoutingJoinsOnlyTheConnectionOfItsOwnUse) {
    SaveCell();
    ACTIVITY_NODE* cut = build.Node<ACTIVITY_NODE>("Cut");
    ACTIVITY_NODE* cell = Use("Cell", "cell");
    ACTIVITY_NODE* other = build.Node<ACTIVITY_NODE>("Other");
    build.Line<PERCENT_RTG>(cut, cell, "In");
    build.Line<PERCENT_RTG>(other, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    Generate();
    const std::vector<QV_ROUTING*> fromPress = RoutingsAt("Press");
    ASSERT_EQ(fromPress.size(), 1u);
    EXPECT_EQ(fromPress[0]->destination, ExitRoute());
    for (const std::string& line : ProcessLines("Press")) EXPECT_EQ(line.find("RoutingBlock"), std::string::npos);
    // The other activity's routing is its own.
    ASSERT_EQ(RoutingsAt("Other").size(), 1u);
    EXPECT_EQ(RoutingsAt("Other")[0]->destination, Number("Ship_inQ"));
}

TEST_F(ConnectionMapping, ARoutingIntoASubchartThatNothingTakesUpIsRefused) {
    for (const char* name : {"Elsewhere", "0", ""}) {
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        SaveCell();
        ACTIVITY_NODE* cut = parts.Node<ACTIVITY_NODE>("Cut");
        ACTIVITY_NODE* cell = parts.Node<ACTIVITY_NODE>("Cell");
        cell->subChart = "cell";
        PERCENT_RTG* into = parts.Line<PERCENT_RTG>(cut, cell, name);
        try {
            Translate(*own);
            ADD_FAILURE() << "no error for '" << name << "'";
        } catch (const xChartBase& error) {
            EXPECT_EQ(error.symbolId, into->GetId()) << name;
            const std::string named = *name ? std::string(" ") + name : std::string();
            EXPECT_EQ(std::string(error.message.c_str()),
                      "Invalid routing" + named +
                          ":\n\nIt ends at an activity that stands for a submodel, but no connection inside the "
                          "submodel has its name.");
        }
    }
}

TEST_F(ConnectionMapping, AnExitRoutingThatLeavesNoPlaceIsRefused) {
    SaveSubchart("alt", LRECT(0, 0, 100, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        CONDITIONAL_RTG* main = b.Line<CONDITIONAL_RTG>(press, nullptr);
        b.Line<ALTERNATE_RTG>(main, nullptr, "Out");
    });
    ACTIVITY_NODE* cell = Use("Cell", "alt");
    build.Line<PERCENT_RTG>(cell, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    const xChartBase error = GenerateFails();
    EXPECT_EQ(std::string(error.message.c_str()),
              "Invalid routing Out:\n\nA routing that continues outside its submodel must leave an activity or "
              "storage.");
    EXPECT_EQ(error.symbolName, "Out");
    // The shape is in a subchart, gone by now: nothing is offered for selection.
    EXPECT_EQ(error.symbol, nullptr);
}

TEST_F(ConnectionMapping, NestedSubchartsAreNumberedInTheOrderMet) {
    SaveCell();
    SaveSubchart("hall", LRECT(0, 0, 100, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* prep = b.Node<ACTIVITY_NODE>("Prep");
        ACTIVITY_NODE* inner = b.Node<ACTIVITY_NODE>("Inner");
        inner->subChart = "cell";
        b.Line<PERCENT_RTG>(prep, inner, "In");
    });
    // The hall is used twice; the subchart inside it is joined once.
    Use("Hall", "hall");
    Use("Hall again", "hall");
    Generate();
    const Strings lines = RoutingLines("Prep");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RoutingBlock_2 = 1"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(RoutingsAt("Prep")[0]->destination, Number("Press_inQ"));
}

}  // namespace
