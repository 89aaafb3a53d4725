#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

    // Two uses of a subchart file, each with its own activity.
    struct Uses {
        ACTIVITY_NODE* first;
        ACTIVITY_NODE* second;
    };
    Uses UseTwice(const char* subchart) { return {Use("UseA", subchart), Use("UseB", subchart)}; }

    // In a chart of a table's case: two uses of the subchart, the first going on to Ship and the
    // second to Store through connections named Out.
    static void UseTwiceTowardsShipAndStore(ChartBuilder& parts, const char* subchart) {
        const char* const uses[][2] = {{"UseA", "Ship"}, {"UseB", "Store"}};
        for (const auto& use : uses) {
            ACTIVITY_NODE* node = parts.Node<ACTIVITY_NODE>(use[0]);
            node->subChart = subchart;
            node->simulateSubChart = 1;
            parts.Line<PERCENT_RTG>(node, parts.Node<ACTIVITY_NODE>(use[1]), "Out");
        }
    }

    // The routings at the location from the model file, as (destination, block) pairs.
    std::vector<std::pair<std::uint16_t, int>> Blocks(const char* location) const {
        std::vector<std::pair<std::uint16_t, int>> found;
        for (const modreader::Routing& routing : FileRoutingsAt(location)) found.emplace_back(routing.destination, routing.block);
        return found;
    }
    std::pair<std::uint16_t, int> To(const char* location, int block) const { return {Number(location), block}; }
    static std::vector<std::pair<std::uint16_t, int>> BlocksOf(const modreader::Element& process) {
        std::vector<std::pair<std::uint16_t, int>> found;
        for (const modreader::Routing& routing : process.routings) found.emplace_back(routing.destination, routing.block);
        return found;
    }
    static const Strings& OperationOf(const modreader::Element& process) { return process.logic[0].lines; }
    // Translates the chart of a table's case and reads its model back; false, the error reported,
    // when the generation fails.
    bool Generated(CHART& own) {
        try {
            Translate(own);
        } catch (const xChartBase& error) {
            ADD_FAILURE() << error.message.c_str();
            return false;
        }
        file = modreader::ReadModel(folder.Read("plant.MOD"));
        return true;
    }
    Strings LocationNames() const {
        Strings names;
        for (QV_LOCATION* location : Elements<QV_LOCATION>(QV_ELEMENT::LOCATION)) names.emplace_back(location->GetName().c_str());
        return names;
    }
    static Strings Selection() { return {"IF RoutingBlock_1 = 0 THEN RoutingBlock_1 = 1", "ROUTE RoutingBlock_1"}; }

    static long Count(const Strings& lines, const std::string& line) {
        return static_cast<long>(std::count(lines.begin(), lines.end(), line));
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

// An exit routing whose entities no place's process sends on per use is refused by name.
TEST_F(ConnectionMapping, AnExitRoutingThatNoPlaceCanSendOnForEachUseIsRefused) {
    struct Case {
        const char* what;
        void (*fill)(ChartBuilder& b);
        const char* reason;
    };
    const Case cases[] = {
        {"from an entity",
         [](ChartBuilder& b) { b.Line<PERCENT_RTG>(b.Node<ENTITY_NODE>("Blank"), nullptr, "Out"); },
         "A routing that continues outside its submodel must leave an activity or storage."},
        {"alternate on a create routing that stays inside",
         [](ChartBuilder& b) {
             CREATE_RTG* made = b.Line<CREATE_RTG>(b.Node<ACTIVITY_NODE>("Press"), b.Node<ACTIVITY_NODE>("Pack"));
             made->newName = "Box";
             b.Line<ALTERNATE_RTG>(made, nullptr, "Out");
         },
         "An alternate routing that continues outside a submodel used more than once may not hang on a create "
         "routing that stays inside it."},
        {"pickup from an activity with an output queue",
         [](ChartBuilder& b) {
             ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
             press->outputQueueCap = "5";
             b.Line<PICKUP_RTG>(press, b.Node<ACTIVITY_NODE>("Pack"), "Out");
         },
         "A pickup routing that continues outside a submodel used more than once may not leave an activity with an "
         "output queue or one that unbatches after its work."},
        {"pickup from an activity that unbatches after its work",
         [](ChartBuilder& b) {
             ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
             press->afterActivity = 2;
             b.Line<PICKUP_RTG>(press, b.Node<ACTIVITY_NODE>("Pack"), "Out");
         },
         "A pickup routing that continues outside a submodel used more than once may not leave an activity with an "
         "output queue or one that unbatches after its work."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        SaveSubchart("edge", LRECT(0, 0, 100, 100), c.fill);
        UseTwiceTowardsShipAndStore(parts, "edge");
        try {
            Translate(*own);
            ADD_FAILURE() << "no error";
        } catch (const xChartBase& error) {
            EXPECT_EQ(std::string(error.message.c_str()), std::string("Invalid routing Out:\n\n") + c.reason);
            EXPECT_EQ(error.symbolName, "Out");
            // The shape is in a subchart, gone by now: nothing is offered for selection.
            EXPECT_EQ(error.symbol, nullptr);
        }
    }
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

// Every exit place of a subchart selects the block of the use its entity came through, so each
// use's routings at each such place open a block of their own.
TEST_F(ConnectionMapping, EveryExitPlaceOpensABlockForEachUse) {
    SaveSubchart("pair", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        b.Line<PERCENT_RTG>(b.Node<ACTIVITY_NODE>("Press"), nullptr, "OutP");
        b.Line<PERCENT_RTG>(b.Node<ACTIVITY_NODE>("Drill"), nullptr, "OutD");
    });
    const Uses uses = UseTwice("pair");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Ship"), "OutP");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Dock"), "OutD");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Store"), "OutP");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Yard"), "OutD");
    Generate();

    using Pairs = std::vector<std::pair<std::uint16_t, int>>;
    EXPECT_EQ(Blocks("Press"), (Pairs{To("Ship_inQ", 1), To("Store_inQ", 2)}));
    EXPECT_EQ(Blocks("Drill"), (Pairs{To("Dock_inQ", 1), To("Yard_inQ", 2)}));
    for (const char* place : {"Press", "Drill"}) {
        const Strings lines = ProcessLines(place);
        EXPECT_EQ(Count(lines, "ROUTE RoutingBlock_1"), 1) << place;
    }
}

TEST_F(ConnectionMapping, AResourceAndARenameOnAnExitRoutingAreWrittenOnceInEachUse) {
    SaveSubchart("desk", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        PERCENT_RTG* out = b.Line<PERCENT_RTG>(b.Node<ACTIVITY_NODE>("Press"), nullptr, "Out");
        out->newName = "Done";
        b.Line<GET_FREE_RES>(b.Node<RESOURCE_NODE>("Clerk"), out)->quantity = "1";
    });
    const Uses uses = UseTwice("desk");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Store"), "Out");
    Generate();

    const std::vector<modreader::Routing> routings = FileRoutingsAt("Press");
    ASSERT_EQ(routings.size(), 2u);
    EXPECT_EQ(routings[1].destination, Number("Store_inQ"));
    for (const modreader::Routing& routing : routings) {
        SCOPED_TRACE(routing.destination);
        EXPECT_TRUE(HasRun(routing.lines, {"LastResQty = ResQty()", "JOINTLY GET (1 Clerk)", "UpdateAfterGet()",
                                           "NewName(Done)"}))
            << ::testing::PrintToString(routing.lines);
        EXPECT_EQ(Count(routing.lines, "FREE 1 Clerk"), 1);
        EXPECT_EQ(Count(routing.lines, "UpdateBeforeFree()"), 1);
        EXPECT_EQ(Count(routing.lines, "NewName(Done)"), 1);
    }
    // Both uses move alike; only their destinations differ.
    EXPECT_EQ(routings[0].lines, routings[1].lines);
}

// A later use with no connection of its own keeps the routing's own destination inside the
// subchart, whichever use has the partner.
TEST_F(ConnectionMapping, AUseWithoutAPartnerKeepsTheRoutingsOwnDestination) {
    for (int partnered : {0, 1}) {
        SCOPED_TRACE(partnered);
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        SaveSubchart("line", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
            b.Line<PERCENT_RTG>(b.Node<ACTIVITY_NODE>("Press"), b.Node<ACTIVITY_NODE>("Pack"), "Out");
        });
        ACTIVITY_NODE* users[2] = {parts.Node<ACTIVITY_NODE>("UseA"), parts.Node<ACTIVITY_NODE>("UseB")};
        for (ACTIVITY_NODE* user : users) {
            user->subChart = "line";
            user->simulateSubChart = 1;
        }
        parts.Line<PERCENT_RTG>(users[partnered], parts.Node<ACTIVITY_NODE>("Ship"), "Out");
        Translate(*own);
        file = modreader::ReadModel(folder.Read("plant.MOD"));

        using Pairs = std::vector<std::pair<std::uint16_t, int>>;
        const Pairs expected = partnered == 0 ? Pairs{To("Ship_inQ", 1), To("Pack_inQ", 2)}
                                              : Pairs{To("Pack_inQ", 1), To("Ship_inQ", 2)};
        EXPECT_EQ(Blocks("Press"), expected);
        // The place selects the block of each use, also when only a later use has a partner.
        const Strings lines = ProcessLines("Press");
        EXPECT_TRUE(HasRun(lines, {"IF RoutingBlock_1 = 0 THEN RoutingBlock_1 = 1", "ROUTE RoutingBlock_1"}))
            << ::testing::PrintToString(lines);
    }
}

// Each use's created entities come from a creation location of that use and leave for that
// use's destination; the place orders them only for entities that came through that use.
TEST_F(ConnectionMapping, ACreateRoutingMappedInEachUseCreatesForThatUse) {
    SaveSubchart("maker", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        CREATE_RTG* out = b.Line<CREATE_RTG>(b.Node<ACTIVITY_NODE>("Press"), nullptr, "Out");
        out->newName = "Box";
        out->quantity = "2";
    });
    const Uses uses = UseTwice("maker");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Store"), "Out");
    Generate();

    const char* const creations[] = {"Press_Creation1", "Press_Creation2"};
    const char* const destinations[] = {"Ship_inQ", "Store_inQ"};
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        const std::vector<modreader::Routing> routings = FileRoutingsAt(creations[use]);
        ASSERT_EQ(routings.size(), 1u);
        EXPECT_EQ(routings[0].destination, Number(destinations[use]));
        EXPECT_EQ(routings[0].rule, 1);
        EXPECT_EQ(Count(routings[0].lines, "Name = Box"), 1) << ::testing::PrintToString(routings[0].lines);
        EXPECT_EQ(Lines(At(creations[use])[0]->logic), (Strings{"InitCreatedEntity()"}));
    }
    const Strings lines = ProcessLines("Press");
    EXPECT_TRUE(HasRun(lines, {"INT CreationQty_1", "CreationQty_1 = 2", "IF RoutingBlock_1 <= 1 THEN", "{",
                               "  ORDER CreationQty_1 Box TO Press_Creation1", "  INC CreatedQty, CreationQty_1", "}"}))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasRun(lines, {"INT CreationQty_2", "CreationQty_2 = 2", "IF RoutingBlock_1 = 2 THEN", "{",
                               "  ORDER CreationQty_2 Box TO Press_Creation2", "  INC CreatedQty, CreationQty_2", "}"}))
        << ::testing::PrintToString(lines);
    // The entity that made them keeps its own exit: the place has one block and selects none.
    EXPECT_EQ(Count(lines, "ROUTE RoutingBlock_1"), 0);
    using Pairs = std::vector<std::pair<std::uint16_t, int>>;
    EXPECT_EQ(Blocks("Press"), (Pairs{{ExitRoute(), 1}}));
}

TEST_F(ConnectionMapping, AnAlternateIntoASubchartContinuesInsideOrIsRefused) {
    SaveCell();
    ACTIVITY_NODE* cut = build.Node<ACTIVITY_NODE>("Cut");
    ACTIVITY_NODE* cell = Use("Cell", "cell");
    CONDITIONAL_RTG* main = build.Line<CONDITIONAL_RTG>(cut, build.Node<ACTIVITY_NODE>("Ship"));
    ALTERNATE_RTG* spare = build.Line<ALTERNATE_RTG>(main, cell, "In");
    Generate();
    const std::vector<modreader::Routing> routings = FileRoutingsAt("Cut");
    ASSERT_GE(routings.size(), 2u);
    EXPECT_EQ(routings[1].rule, 8);
    EXPECT_EQ(routings[1].destination, Number("Press_inQ"));
    EXPECT_TRUE(HasRun(routings[1].lines, {"RoutingBlock_1 = 1"})) << ::testing::PrintToString(routings[1].lines);

    for (const char* name : {"Elsewhere", ""}) {
        spare->name = name;
        const std::string named = *name ? std::string(" ") + name : std::string();
        ExpectRefused(spare, "Invalid routing" + named +
                                 ":\n\nIt ends at an activity that stands for a submodel, but no connection inside the "
                                 "submodel has its name.");
    }
}

// With an output queue the place's routings leave from the queue, which selects their blocks.
TEST_F(ConnectionMapping, AnOutputQueueSelectsTheBlockOfEachUse) {
    SaveSubchart("queue", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        press->outputQueueCap = "5";
        b.Line<PERCENT_RTG>(press, nullptr, "Out");
    });
    const Uses uses = UseTwice("queue");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Store"), "Out");
    Generate();
    using Pairs = std::vector<std::pair<std::uint16_t, int>>;
    EXPECT_EQ(Blocks("Press_outQ"), (Pairs{To("Ship_inQ", 1), To("Store_inQ", 2)}));
    EXPECT_TRUE(HasRun(ProcessLines("Press_outQ"), {"IF RoutingBlock_1 = 0 THEN RoutingBlock_1 = 1", "ROUTE RoutingBlock_1"}))
        << ::testing::PrintToString(ProcessLines("Press_outQ"));
    EXPECT_EQ(Count(ProcessLines("Press"), "ROUTE RoutingBlock_1"), 0);
    EXPECT_EQ(Blocks("Press"), (Pairs{To("Press_outQ", 1)}));
}

// The place's other ways out go into each use's block too, or a later use's entities would
// find only the mapped share of a split.
TEST_F(ConnectionMapping, EachUsesBlockHoldsEveryWayOutOfThePlace) {
    SaveSubchart("split", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        b.Line<PERCENT_RTG>(press, nullptr, "Out")->percentage = "40";
        b.Line<PERCENT_RTG>(press, b.Node<ACTIVITY_NODE>("Pack"))->percentage = "60";
    });
    const Uses uses = UseTwice("split");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Store"), "Out");
    Generate();
    using Pairs = std::vector<std::pair<std::uint16_t, int>>;
    EXPECT_EQ(Blocks("Press"), (Pairs{To("Ship_inQ", 1), To("Pack_inQ", 1), To("Store_inQ", 2), To("Pack_inQ", 2)}));
    std::vector<double> shares;
    for (QV_ROUTING* routing : RoutingsAt("Press")) shares.push_back(routing->probability);
    EXPECT_EQ(shares, (std::vector<double>{0.4, 0.6, 0.4, 0.6}));
}

// An alternate on an exit routing inside the subchart goes with its routing into each use's block.
TEST_F(ConnectionMapping, AnAlternateOnAnExitRoutingJoinsTheBlockOfEachUse) {
    SaveSubchart("spare", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        CONDITIONAL_RTG* out = b.Line<CONDITIONAL_RTG>(b.Node<ACTIVITY_NODE>("Press"), nullptr, "Out");
        out->condition = "Ok = 1";
        b.Line<ALTERNATE_RTG>(out, b.Node<ACTIVITY_NODE>("Rework"));
    });
    const Uses uses = UseTwice("spare");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Store"), "Out");
    Generate();
    using Pairs = std::vector<std::pair<std::uint16_t, int>>;
    EXPECT_EQ(Blocks("Press"), (Pairs{To("Ship_inQ", 1), To("Rework_inQ", 1), To("Store_inQ", 2), To("Rework_inQ", 2)}));
    std::vector<std::uint16_t> rules;
    for (const modreader::Routing& routing : FileRoutingsAt("Press")) rules.push_back(routing.rule);
    EXPECT_EQ(rules, (std::vector<std::uint16_t>{10, 8, 10, 8}));
}

TEST_F(ConnectionMapping, ARoutingOutOfASubchartThatNothingTakesUpIsRefused) {
    const std::string untaken =
        "It leaves an activity that stands for a submodel, but no routing inside the submodel has its name.";
    const std::string nowhere =
        "It leaves an activity that stands for a submodel and ends nowhere, so no routing inside the submodel can "
        "continue at it.";
    struct Case {
        const char* name;
        bool ends;
        const std::string& reason;
    };
    for (const Case& c : {Case{"Elsewhere", true, untaken}, Case{"0", true, untaken}, Case{"", true, untaken},
                          Case{"Out", false, nowhere}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        SaveCell();
        ACTIVITY_NODE* cell = parts.Node<ACTIVITY_NODE>("Cell");
        cell->subChart = "cell";
        cell->simulateSubChart = 1;
        PERCENT_RTG* out = parts.Line<PERCENT_RTG>(cell, c.ends ? parts.Node<ACTIVITY_NODE>("Ship") : nullptr, c.name);
        try {
            Translate(*own);
            ADD_FAILURE() << "no error";
        } catch (const xChartBase& error) {
            EXPECT_EQ(error.symbolId, out->GetId());
            const std::string named = *c.name ? std::string(" ") + c.name : std::string();
            EXPECT_EQ(std::string(error.message.c_str()), "Invalid routing" + named + ":\n\n" + c.reason);
        }
    }
}

// What hangs on a routing that another level's connection takes over would be lost with it.
TEST_F(ConnectionMapping, WhatHangsOnARoutingTakenOverIsRefused) {
    SaveCell();
    ACTIVITY_NODE* cell = Use("Cell", "cell");
    PERCENT_RTG* out = build.Line<PERCENT_RTG>(cell, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    ALTERNATE_RTG* spare = build.Line<ALTERNATE_RTG>(out, build.Node<ACTIVITY_NODE>("Backup"), "Spare");
    ExpectRefused(spare, "Invalid routing Spare:\n\nIt hangs on a routing that continues at a connection of the same "
                         "name on another chart level. Attach it to that connection instead.");

    chart.DeleteSymbol(spare);
    GET_KEEP_RES* help = build.Line<GET_KEEP_RES>(build.Node<RESOURCE_NODE>("Clerk"), out, "Help");
    help->quantity = "1";
    ExpectRefused(help, "Invalid resource connection at Help:\n\nIt is attached to a routing that continues at a "
                        "connection of the same name on another chart level. Attach it to that connection instead.");
}

// A use inside another subchart is joined to the connections of the chart that holds it.
TEST_F(ConnectionMapping, AUseOnAnotherChartLevelJoinsThatLevelsConnections) {
    SaveCell();
    SaveSubchart("hall", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* inner = b.Node<ACTIVITY_NODE>("Inner");
        inner->subChart = "cell";
        inner->simulateSubChart = 1;
        b.Line<PERCENT_RTG>(inner, b.Node<ACTIVITY_NODE>("Store"), "Out");
    });
    build.Line<PERCENT_RTG>(Use("Cell", "cell"), build.Node<ACTIVITY_NODE>("Ship"), "Out");
    Use("Hall", "hall");
    Generate();
    using Pairs = std::vector<std::pair<std::uint16_t, int>>;
    EXPECT_EQ(Blocks("Press"), (Pairs{To("Ship_inQ", 1), To("Store_inQ", 2)}));
}

// Detach and renege routings keep their elements outside the exit process: there too each use's
// elements form that use's block, which the process selects; the detach and renege statements
// and the renege location are made once. A pickup's element goes to a pickup queue at the place
// of its use.
TEST_F(ConnectionMapping, DetachRenegeAndPickupExitRoutingsRouteEachUseThroughItsOwnBlock) {
    SaveSubchart("yard", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        ACTIVITY_NODE* pack = b.Node<ACTIVITY_NODE>("Pack");
        b.Line<DETACH_RTG>(press, pack, "OutD")->condition = "Size > 2";
        b.Line<RENEGE_RTG>(press, nullptr, "OutR");
        b.Line<PICKUP_RTG>(press, pack, "OutP");
    });
    const Uses uses = UseTwice("yard");
    ACTIVITY_NODE* const users[] = {uses.first, uses.second};
    const char* const ends[][3] = {{"Ship", "Dock", "Bay"}, {"Store", "Yard", "Shed"}};
    for (int use = 0; use < 2; ++use) {
        build.Line<PERCENT_RTG>(users[use], build.Node<ACTIVITY_NODE>(ends[use][0]), "OutD");
        build.Line<PERCENT_RTG>(users[use], build.Node<ACTIVITY_NODE>(ends[use][1]), "OutR");
        build.Line<PERCENT_RTG>(users[use], build.Node<ACTIVITY_NODE>(ends[use][2]), "OutP");
    }
    Generate();

    using Pairs = std::vector<std::pair<std::uint16_t, int>>;
    const std::vector<modreader::Element> atPress = FileProcessesAt("Press");
    ASSERT_EQ(atPress.size(), 2u);
    // The place's own process: the pickups, its unloading once, and the selection.
    EXPECT_EQ(BlocksOf(atPress[0]), (Pairs{To("Bay_PickupQ", 1), To("Shed_PickupQ", 2)}));
    EXPECT_EQ(Count(OperationOf(atPress[0]), "UNLOAD 9999 iff Size > 2"), 1) << ::testing::PrintToString(OperationOf(atPress[0]));
    EXPECT_TRUE(HasRun(OperationOf(atPress[0]), Selection()));
    // The detach process.
    EXPECT_EQ(BlocksOf(atPress[1]), (Pairs{To("Ship_inQ", 1), To("Store_inQ", 2)}));
    EXPECT_EQ(OperationOf(atPress[1]), Selection());
    // One renege location, fed once; its second process holds the renege routings.
    EXPECT_EQ(Count(LocationNames(), "Press_Renege"), 1);
    EXPECT_EQ(Count(ProcessLines("Press_inQ"), "ORDER 1 Entity_ TO Press_Renege"), 1);
    EXPECT_EQ(FileRoutingsAt("Press_inQ").size(), 2u);
    const std::vector<modreader::Element> atRenege = FileProcessesAt("Press_Renege");
    ASSERT_EQ(atRenege.size(), 2u);
    EXPECT_EQ(BlocksOf(atRenege[0]), (Pairs{{ExitRoute(), 1}}));
    EXPECT_EQ(BlocksOf(atRenege[1]), (Pairs{To("Dock_inQ", 1), To("Yard_inQ", 2)}));
    EXPECT_EQ(OperationOf(atRenege[1]), Selection());
    // The pickups wait at the places of the chart around; none comes to the subchart's own end.
    for (const char* queue : {"Bay_PickupQ", "Shed_PickupQ"}) EXPECT_NE(Location(queue), nullptr) << queue;
    EXPECT_EQ(Count(LocationNames(), "Pack_PickupQ"), 0);

    const std::string first = folder.Read("plant.MOD");
    Generate();
    EXPECT_EQ(folder.Read("plant.MOD"), first);
}

// Inside a subchart: Feeder sends its entities to Press through the routing In.
void FeedPress(ChartBuilder& b) {
    b.Line<PERCENT_RTG>(b.Node<ACTIVITY_NODE>("Feeder"), b.Node<ACTIVITY_NODE>("Press"), "In");
}

// An attach or pickup routing that the mapping ends at a place of another chart level has its
// destination statements written there: the place loads what the routing brings.
TEST_F(ConnectionMapping, TheDestinationStatementsOfARoutingAcrossTheEdgeReachThePlaceItEndsAt) {
    enum Around { OUT_OF_BOTH_USES, OUT_OF_THE_FIRST_USE, ATTACH_INTO, PICKUP_INTO };
    struct Case {
        const char* what;
        void (*inside)(ChartBuilder& b);
        // Out of the uses towards Ship and Store (or from the first use only, towards Ship), or
        // into the first use from Cut.
        Around around;
        // The places that load, and the lines of their own process.
        std::vector<const char*> loading;
        Strings lines;
        // Places that must not load.
        std::vector<const char*> idle;
    };
    const Case cases[] = {
        {"an attach of its own entities out of a subchart used twice",
         [](ChartBuilder& b) {
             ATTACH_RTG* out = b.Line<ATTACH_RTG>(b.Node<ACTIVITY_NODE>("Press"), b.Node<ACTIVITY_NODE>("Pack"), "Out");
             out->attachTo = 0;
             out->quantity = "2";
         },
         OUT_OF_BOTH_USES, {"Ship", "Store"}, {"INT TestID = ID", "LOAD 2 IFF TestID = ID", "LoadStatus = 1"}, {"Pack"}},
        {"an attach of any entities out of a subchart whose second use has no partner",
         [](ChartBuilder& b) {
             b.Line<ATTACH_RTG>(b.Node<ACTIVITY_NODE>("Press"), b.Node<ACTIVITY_NODE>("Pack"), "Out")->quantity = "all";
         },
         OUT_OF_THE_FIRST_USE, {"Ship", "Pack"}, {"LOAD 9999 IFF Location() = Press IN 0", "LoadStatus = 1"}, {}},
        {"a pickup out of a subchart used twice",
         [](ChartBuilder& b) {
             b.Line<PICKUP_RTG>(b.Node<ACTIVITY_NODE>("Press"), b.Node<ACTIVITY_NODE>("Pack"), "Out")->pickup = 0;
         },
         OUT_OF_BOTH_USES, {"Ship", "Store"}, {"INT PickupID = ID", "LOAD 1 IFF PickupID = ID", "LoadStatus = 1"},
         {"Pack"}},
        {"an attach into a subchart", FeedPress, ATTACH_INTO, {"Press"}, {"LOAD 1 IFF Location() = Cut", "LoadStatus = 1"},
         {}},
        {"a pickup into a subchart", FeedPress, PICKUP_INTO, {"Press"}, {"LOAD 1", "LoadStatus = 1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        SaveSubchart("edge", LRECT(0, 0, 200, 100), c.inside);
        ACTIVITY_NODE* users[2] = {parts.Node<ACTIVITY_NODE>("UseA"), parts.Node<ACTIVITY_NODE>("UseB")};
        for (ACTIVITY_NODE* user : users) {
            user->subChart = "edge";
            user->simulateSubChart = 1;
        }
        switch (c.around) {
            case OUT_OF_BOTH_USES:
                parts.Line<PERCENT_RTG>(users[1], parts.Node<ACTIVITY_NODE>("Store"), "Out");
                [[fallthrough]];
            case OUT_OF_THE_FIRST_USE: parts.Line<PERCENT_RTG>(users[0], parts.Node<ACTIVITY_NODE>("Ship"), "Out"); break;
            case ATTACH_INTO: parts.Line<ATTACH_RTG>(parts.Node<ACTIVITY_NODE>("Cut"), users[0], "In"); break;
            case PICKUP_INTO: parts.Line<PICKUP_RTG>(parts.Node<ACTIVITY_NODE>("Cut"), users[0], "In"); break;
        }
        if (!Generated(*own)) continue;
        const bool pickup = std::string(c.what).find("pickup") != std::string::npos;
        for (const char* place : c.loading) {
            SCOPED_TRACE(place);
            const std::vector<modreader::Element> processes = FileProcessesAt(place);
            ASSERT_FALSE(processes.empty());
            EXPECT_TRUE(HasRun(OperationOf(processes.back()), c.lines))
                << ::testing::PrintToString(OperationOf(processes.back()));
            if (!pickup) continue;
            // The pickup queue, entered through the place's input queue.
            const std::string queue = std::string(place) + "_PickupQ";
            ASSERT_NE(Location(queue.c_str()), nullptr);
            EXPECT_EQ(Location(queue.c_str())->graphics.GetCount(), 1u);
            EXPECT_TRUE(HasRun(ProcessLines((std::string(place) + "_inQ").c_str()), {"SEND 1 Entity_ TO " + queue}));
            EXPECT_EQ(Blocks(queue.c_str()), (std::vector<std::pair<std::uint16_t, int>>{To(place, 1)}));
        }
        for (const char* place : c.idle) {
            SCOPED_TRACE(place);
            for (const std::string& line : c.lines) EXPECT_EQ(Count(ProcessLines(place), line), 0) << line;
        }
    }
}

// The routing combinations of a place count the routings of other levels that end there.
TEST_F(ConnectionMapping, ARoutingAcrossTheEdgeCountsAmongTheRoutingsOfThePlaceItEndsAt) {
    SaveSubchart("edge", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        b.Line<ATTACH_RTG>(b.Node<ACTIVITY_NODE>("Press"), b.Node<ACTIVITY_NODE>("Pack"), "Out");
    });
    ACTIVITY_NODE* ship = build.Node<ACTIVITY_NODE>("Ship");
    build.Line<PERCENT_RTG>(Use("Cell", "edge"), ship, "Out");
    build.Line<PICKUP_RTG>(build.Node<ACTIVITY_NODE>("Cut"), ship);
    ExpectRefused(ship, "Invalid connection at Ship:\n\nThe Pickup and Attach routings may not be used together as "
                        "input routings");
}

// An attach routing of another level that ends at a place is one of the place's attach routings
// beside its own detach routing: the two together are refused, as two lines of its own are.
TEST_F(ConnectionMapping, AnAttachAcrossTheEdgeAndADetachOutOfThePlaceItEndsAtAreRefused) {
    SaveSubchart("edge", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        b.Line<ATTACH_RTG>(b.Node<ACTIVITY_NODE>("Press"), b.Node<ACTIVITY_NODE>("Pack"), "Out");
    });
    for (const bool detach : {false, true}) {
        SCOPED_TRACE(detach);
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        ACTIVITY_NODE* ship = parts.Node<ACTIVITY_NODE>("Ship");
        ACTIVITY_NODE* use = parts.Node<ACTIVITY_NODE>("Cell");
        use->subChart = "edge";
        use->simulateSubChart = 1;
        parts.Line<PERCENT_RTG>(use, ship, "Out");
        ACTIVITY_NODE* cut = parts.Node<ACTIVITY_NODE>("Cut");
        if (detach) {
            parts.Line<DETACH_RTG>(ship, cut);
        } else {
            parts.Line<PERCENT_RTG>(ship, cut);
        }
        std::string refused;
        try {
            Translate(*own);
        } catch (const xTransInternal& error) {
            refused = error.ReportText().c_str();
        }
        if (detach) {
            EXPECT_NE(refused.find("You cannot use an attach and detach routing from the same activity"), std::string::npos)
                << refused;
        } else {
            EXPECT_EQ(refused, "");
        }
    }
}

// A use on a second chart level can switch off a connection of a subchart after the subchart's
// first use was joined: what hangs on that connection is refused all the same.
TEST_F(ConnectionMapping, WhatHangsOnAConnectionThatASecondLevelTakesOverIsRefused) {
    for (bool resource : {false, true}) {
        SCOPED_TRACE(resource);
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        SaveSubchart("cell", LRECT(0, 0, 200, 100), [resource](ChartBuilder& b) {
            ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
            PERCENT_RTG* in = b.Line<PERCENT_RTG>(b.Node<ACTIVITY_NODE>("Feeder"), press, "In");
            if (resource) {
                b.Line<GET_KEEP_RES>(b.Node<RESOURCE_NODE>("Clerk"), in, "Spare")->quantity = "1";
            } else {
                b.Line<ALTERNATE_RTG>(in, b.Node<ACTIVITY_NODE>("Backup"), "Spare");
            }
        });
        SaveSubchart("hall", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
            ACTIVITY_NODE* inner = b.Node<ACTIVITY_NODE>("Inner");
            inner->subChart = "cell";
            inner->simulateSubChart = 1;
            b.Line<PERCENT_RTG>(b.Node<ACTIVITY_NODE>("Prep"), inner, "In");
        });
        // The first use of the cell is on the top level, with nothing coming in; the second,
        // inside the hall, takes over the cell's routing In.
        ACTIVITY_NODE* cell = parts.Node<ACTIVITY_NODE>("Cell");
        cell->subChart = "cell";
        cell->simulateSubChart = 1;
        ACTIVITY_NODE* hall = parts.Node<ACTIVITY_NODE>("Hall");
        hall->subChart = "hall";
        hall->simulateSubChart = 1;
        try {
            Translate(*own);
            ADD_FAILURE() << "no error";
        } catch (const xChartBase& error) {
            EXPECT_EQ(error.symbolName, "Spare");
            EXPECT_EQ(std::string(error.message.c_str()),
                      resource ? "Invalid resource connection at Spare:\n\nIt is attached to a routing that continues "
                                 "at a connection of the same name on another chart level. Attach it to that "
                                 "connection instead."
                               : "Invalid routing Spare:\n\nIt hangs on a routing that continues at a connection of "
                                 "the same name on another chart level. Attach it to that connection instead.");
        }
    }
}

// One order signal inside a subchart cannot order for uses that go on to different places.
TEST_F(ConnectionMapping, AnOrderSignalForAnOrderedRoutingOfSeveralUsesIsRefused) {
    SaveSubchart("stock", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        ORDERED_RTG* out = b.Line<ORDERED_RTG>(press, b.Node<ACTIVITY_NODE>("Pack"), "Out");
        b.Line<ORDER_SIG>(b.Node<ACTIVITY_NODE>("Watch"), out, "Reorder");
    });
    ACTIVITY_NODE* ship = build.Node<ACTIVITY_NODE>("Ship");
    build.Line<PERCENT_RTG>(Use("UseA", "stock"), ship, "Out");
    ACTIVITY_NODE* second = Use("UseB", "stock");
    PERCENT_RTG* towards = build.Line<PERCENT_RTG>(second, build.Node<ACTIVITY_NODE>("Store"), "Out");
    const xChartBase error = GenerateFails();
    EXPECT_EQ(error.symbolName, "Reorder");
    EXPECT_EQ(std::string(error.message.c_str()),
              "Invalid order signal Reorder:\n\nThe ordered routing it targets continues outside its submodel to a "
              "different place in each use of the submodel. Give each use its own order signal, on the connections "
              "that leave the submodel's activities.");

    // Both uses going on to one place, the signal orders for that place.
    towards->SetDest(static_cast<std::int32_t>(ship->GetId()));
    Generate();
    EXPECT_TRUE(HasRun(RoutingLines("Watch_inQ"), {"IF OrderTest(1, 0, 1) THEN",
                                                   "  IssueSend(1, " + std::to_string(Number("Ship_inQ")) + ", 1)"}))
        << ::testing::PrintToString(RoutingLines("Watch_inQ"));
    using Pairs = std::vector<std::pair<std::uint16_t, int>>;
    EXPECT_EQ(Blocks("Press"), (Pairs{To("Ship_inQ", 1), To("Ship_inQ", 2)}));
}

// A routing of each kind named Out leaves Press in a subchart used twice, with a resource on it;
// the first use goes on to Ship, the second to Store.
struct ExitProbe {
    const char* kind;
    // Makes Out from Press, with what its kind needs beside it, inside the subchart.
    ROUTE* (*make)(ChartBuilder& b, ACTIVITY_NODE* press);
    // The location whose process holds each use's element.
    const char* holders[2];
    std::uint16_t rule;
    // What ends the name of the location a destination place is entered by.
    const char* entry;
};

// Out of that kind from Press, ending nowhere or at Pack inside the subchart.
template <class T>
ROUTE* Nowhere(ChartBuilder& b, ACTIVITY_NODE* press) {
    return b.Line<T>(press, nullptr, "Out");
}
template <class T>
ROUTE* ToPack(ChartBuilder& b, ACTIVITY_NODE* press) {
    return b.Line<T>(press, b.Node<ACTIVITY_NODE>("Pack"), "Out");
}
ROUTE* Create(ChartBuilder& b, ACTIVITY_NODE* press) {
    ROUTE* out = Nowhere<CREATE_RTG>(b, press);
    out->newName = "Box";
    return out;
}
ROUTE* Conditional(ChartBuilder& b, ACTIVITY_NODE* press) {
    CONDITIONAL_RTG* out = b.Line<CONDITIONAL_RTG>(press, nullptr, "Out");
    out->condition = "Ok = 1";
    return out;
}
ROUTE* Alternate(ChartBuilder& b, ACTIVITY_NODE* press) {
    CONDITIONAL_RTG* main = b.Line<CONDITIONAL_RTG>(press, nullptr);
    main->condition = "Ok = 1";
    return b.Line<ALTERNATE_RTG>(main, nullptr, "Out");
}
ROUTE* Else(ChartBuilder& b, ACTIVITY_NODE* press) {
    b.Line<ORDERED_RTG>(press, b.Node<ACTIVITY_NODE>("Pack"));
    return Nowhere<ELSE_RTG>(b, press);
}

TEST_F(ConnectionMapping, EveryKindOfExitRoutingReachesTheDestinationOfEachUseWithItsResourceOnce) {
    const ExitProbe probes[] = {
        {"percent", Nowhere<PERCENT_RTG>, {"Press", "Press"}, 9, "_inQ"},
        {"create", Create, {"Press_Creation1", "Press_Creation2"}, 1, "_inQ"},
        {"attach", ToPack<ATTACH_RTG>, {"Press", "Press"}, 5, ""},
        {"detach", ToPack<DETACH_RTG>, {"Press", "Press"}, 10, "_inQ"},
        {"conditional", Conditional, {"Press", "Press"}, 10, "_inQ"},
        {"pickup", ToPack<PICKUP_RTG>, {"Press", "Press"}, 6, "_PickupQ"},
        {"ordered", ToPack<ORDERED_RTG>, {"Press", "Press"}, 6, "_inQ"},
        {"alternate", Alternate, {"Press", "Press"}, 8, "_inQ"},
        {"renege", Nowhere<RENEGE_RTG>, {"Press_Renege", "Press_Renege"}, 1, "_inQ"},
        {"else", Else, {"Press", "Press"}, 8, "_inQ"},
    };
    for (const ExitProbe& probe : probes) {
        SCOPED_TRACE(probe.kind);
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        SaveSubchart("probe", LRECT(0, 0, 200, 100), [&probe](ChartBuilder& b) {
            ROUTE* out = probe.make(b, b.Node<ACTIVITY_NODE>("Press"));
            b.Line<GET_FREE_RES>(b.Node<RESOURCE_NODE>("Clerk"), out)->quantity = "1";
        });
        UseTwiceTowardsShipAndStore(parts, "probe");
        const char* const places[] = {"Ship", "Store"};
        if (!Generated(*own)) continue;

        const bool shared = std::string(probe.holders[0]) == probe.holders[1];
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE(use + 1);
            const std::uint16_t destination = Number((std::string(places[use]) + probe.entry).c_str());
            int found = 0;
            for (const modreader::Element& process : FileProcessesAt(probe.holders[use])) {
                for (const modreader::Routing& routing : process.routings) {
                    if (routing.destination != destination || routing.rule != probe.rule) continue;
                    ++found;
                    EXPECT_EQ(routing.block, shared ? use + 1 : 1);
                    EXPECT_EQ(Count(routing.lines, "JOINTLY GET (1 Clerk)"), 1) << ::testing::PrintToString(routing.lines);
                    EXPECT_EQ(Count(routing.lines, "FREE 1 Clerk"), 1);
                    if (!shared) continue;
                    // The process selects each use's block, and every block holds all its ways out.
                    EXPECT_EQ(Count(process.logic[0].lines, "ROUTE RoutingBlock_1"), 1)
                        << ::testing::PrintToString(process.logic[0].lines);
                    std::vector<int> perBlock;
                    for (const modreader::Routing& any : process.routings) {
                        if (any.block > static_cast<int>(perBlock.size())) perBlock.resize(static_cast<std::size_t>(any.block));
                        ++perBlock[static_cast<std::size_t>(any.block - 1)];
                    }
                    ASSERT_EQ(perBlock.size(), 2u);
                    EXPECT_EQ(perBlock[0], perBlock[1]);
                }
            }
            EXPECT_EQ(found, 1);
        }
    }
}

TEST_F(ConnectionMapping, AMergeRoutingIsRefusedInASubchartToo) {
    SaveSubchart("merge", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        b.Line<MERGE_RTG>(b.Node<ACTIVITY_NODE>("Press"), b.Node<ACTIVITY_NODE>("Pack"), "Out");
    });
    const Uses uses = UseTwice("merge");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Store"), "Out");
    const xChartBase error = GenerateFails();
    EXPECT_EQ(std::string(error.message.c_str()), "The MERGE routing is not included in the Beta release.");
    EXPECT_EQ(error.symbolName, "Out");
}

// A subchart used twice, with two exit places, resources, a rename, a creation and a use without
// a partner, gives the same bytes each time it is generated.
TEST_F(ConnectionMapping, TheSameChartGivesTheSameModelTwice) {
    SaveSubchart("works", LRECT(0, 0, 200, 100), [](ChartBuilder& b) {
        ACTIVITY_NODE* press = b.Node<ACTIVITY_NODE>("Press");
        b.Line<PERIODIC_ARV>(b.Node<ENTITY_NODE>("Blank"), press, "In");
        PERCENT_RTG* out = b.Line<PERCENT_RTG>(press, nullptr, "Out");
        out->newName = "Done";
        b.Line<GET_FREE_RES>(b.Node<RESOURCE_NODE>("Clerk"), out)->quantity = "1";
        CREATE_RTG* made = b.Line<CREATE_RTG>(b.Node<ACTIVITY_NODE>("Drill"), nullptr, "Made");
        made->newName = "Chip";
    });
    const Uses uses = UseTwice("works");
    build.Line<PERCENT_RTG>(build.Node<ACTIVITY_NODE>("Cut"), uses.first, "In");
    build.Line<PERCENT_RTG>(uses.first, build.Node<ACTIVITY_NODE>("Ship"), "Out");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Store"), "Out");
    build.Line<PERCENT_RTG>(uses.second, build.Node<ACTIVITY_NODE>("Bin"), "Made");
    Generate();
    const std::string first = folder.Read("plant.MOD");
    Generate();
    EXPECT_EQ(folder.Read("plant.MOD"), first);
}

}  // namespace
