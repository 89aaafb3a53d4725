/*
 * Builds small charts in memory, translates them and checks the routings, process logic, locations
 * and entities that result. Tests on the fixture's own chart add symbols through build and then
 * call Generate; table-driven tests make a new chart for each row and pass it to Translate.
 * Results are then looked up by place name with helpers such as RoutingsAt, At, ProcessLines and
 * Number, so those calls belong after the translation. Charts that must be refused are checked by
 * the text of the exception, and in one test also by the symbol it names.
 */
#include "modelgen/translate/translator_routings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "modelgen/model/qv_location_graphic.h"
#include "modelgen/translate/tests/place_elements.h"

namespace {

using XY = std::pair<std::int32_t, std::int32_t>;

// Turns a point into a pair, so that one EXPECT_EQ compares both coordinates and can print them
// when they differ.
XY Of(const LPOINT& point) { return {point.x, point.y}; }

// An empty list has to give (0, 0) instead of failing. Two different points are added so that
// returning the first in place of the last would show.
TEST(RoutingHelpers, LastPointOrOrigin) {
    PLIST<LPOINT> points;
    EXPECT_EQ(Of(LastPointOrOrigin(points)), XY(0, 0));
    points.Add(new LPOINT(3, 4));
    points.Add(new LPOINT(-7, 9));
    EXPECT_EQ(Of(LastPointOrOrigin(points)), XY(-7, 9));
}

// A routing of one of the kinds the tables below try.
ROUTE* LineOfKind(ChartBuilder& parts, SYMBOL::SYMBOL_TYPE kind, SYMBOL* source, SYMBOL* dest) {
    // Any kind without a case of its own becomes a pickup routing, so a table row with a further
    // kind needs a case here first. Each routing gets the name "R", which the expected messages of
    // KindsThatNeedAPlaceAtTheirEnd quote.
    switch (kind) {
        case SYMBOL::ST_ATTACH_RTG: return parts.Line<ATTACH_RTG>(source, dest, "R");
        case SYMBOL::ST_DETACH_RTG: return parts.Line<DETACH_RTG>(source, dest, "R");
        case SYMBOL::ST_ORDERED_RTG: return parts.Line<ORDERED_RTG>(source, dest, "R");
        default: return parts.Line<PICKUP_RTG>(source, dest, "R");
    }
}

// Adds a shorthand for activities to the fixture that does the translating and the lookups.
class RoutingTranslation : public PlaceElements {
protected:
    // Adds to the fixture's chart only. Tests that translate a chart of their own have to create
    // nodes through their own builder.
    ACTIVITY_NODE* Activity(const char* name) { return build.Node<ACTIVITY_NODE>(name); }
};

// Covers how percent routings turn their text into a probability, where they lead, and that a
// rename stays with the routing that asks for it.
TEST_F(RoutingTranslation, PercentRoutingsCarryTheirShareAndRename) {
    ACTIVITY_NODE* a = Activity("A");
    ACTIVITY_NODE* b = Activity("B");
    PERCENT_RTG* quarter = build.Line<PERCENT_RTG>(a, b);
    quarter->percentage = "25";
    quarter->newName = "Box";
    quarter->points.Add(new LPOINT(10, 20));
    // With no destination the routing leaves the model, so its destination is expected to be
    // ExitRoute().
    build.Line<PERCENT_RTG>(a, nullptr)->percentage = "75";
    // Text that does not start with a number is not refused; it counts as 0, which fromB[0] shows
    // below.
    build.Line<PERCENT_RTG>(b, nullptr)->percentage = "abc";
    build.Line<PERCENT_RTG>(b, a)->percentage = "100";
    Generate();

    // The routings come back in the order their lines were added: index 0 is the 25 percent one to
    // B, index 1 the 75 percent one that exits.
    const std::vector<QV_ROUTING*> fromA = RoutingsAt("A");
    ASSERT_EQ(fromA.size(), 2u);
    EXPECT_EQ(fromA[0]->rule, 9);
    // A routing to an activity leads to its input queue, B_inQ, not to the activity's own
    // location.
    EXPECT_EQ(fromA[0]->destination, Number("B_inQ"));
    EXPECT_DOUBLE_EQ(fromA[0]->probability, 0.25);
    // The points are in model coordinates: the chart's origin is added.
    ASSERT_EQ(fromA[0]->path.GetCount(), 1u);
    // Only y is shifted here: (10, 20) becomes (10, 150).
    EXPECT_EQ(Of(*fromA[0]->path.GetAt(0)), XY(10, 20 + 130));
    EXPECT_TRUE(HasRun(Lines(fromA[0]->logic), {"NewName(Box)"})) << ::testing::PrintToString(Lines(fromA[0]->logic));
    EXPECT_EQ(fromA[1]->destination, ExitRoute());
    EXPECT_DOUBLE_EQ(fromA[1]->probability, 0.75);
    // The rename belongs to the first routing alone and must not leak into the next one from the
    // same place.
    EXPECT_FALSE(HasRun(Lines(fromA[1]->logic), {"NewName(Box)"}));
    // A renamed entity that the chart does not have yet is made.
    EXPECT_NE(FindEntity("Box"), nullptr);

    const std::vector<QV_ROUTING*> fromB = RoutingsAt("B");
    ASSERT_EQ(fromB.size(), 2u);
    EXPECT_DOUBLE_EQ(fromB[0]->probability, 0.0);
    EXPECT_EQ(fromB[1]->destination, Number("A_inQ"));
    // No default exit beside the routings.
    EXPECT_EQ(RoutingsAt("A").size(), 2u);

    // The run's first routing starts a block of its own.
    EXPECT_EQ(fromA[0]->newBlock, 1);
}

TEST_F(RoutingTranslation, ConditionalAndElseRoutings) {
    ACTIVITY_NODE* a = Activity("A");
    ACTIVITY_NODE* b = Activity("B");
    // The condition is expected to reach the routing unchanged as text, while the new name becomes
    // a line of its logic.
    CONDITIONAL_RTG* big = build.Line<CONDITIONAL_RTG>(a, b);
    big->condition = "Size > 3";
    big->newName = "Big";
    ACTIVITY_NODE* c = Activity("C");
    // Added first, the else routing still comes after the ordered routing it goes with.
    build.Line<ELSE_RTG>(c, nullptr);
    build.Line<ORDERED_RTG>(c, b);
    Generate();
    std::vector<QV_ROUTING*> routings = RoutingsAt("A");
    // The conditional routing stands alone: no default exit is added beside it.
    ASSERT_EQ(routings.size(), 1u);
    EXPECT_EQ(routings[0]->rule, 10);
    EXPECT_EQ(routings[0]->destination, Number("B_inQ"));
    EXPECT_EQ(routings[0]->condition, "Size > 3");
    EXPECT_TRUE(HasRun(Lines(routings[0]->logic), {"NewName(Big)"}));
    EXPECT_NE(FindEntity("Big"), nullptr);
    // An else routing without a destination leaves the model; it replaces the default exit.
    routings = RoutingsAt("C");
    ASSERT_EQ(routings.size(), 2u);
    // Rule 6 is the ordered routing and rule 8 the else routing, so this pair proves the order
    // even though the lines were added the other way round.
    EXPECT_EQ(routings[0]->rule, 6);
    EXPECT_EQ(routings[1]->rule, 8);
    EXPECT_EQ(routings[1]->destination, ExitRoute());
}

// A create routing does not move the source entity. The source orders new entities to an extra
// location, and that location sends them on to the routing's destination.
TEST_F(RoutingTranslation, CreateRoutingsMakeTheirOwnLocationAndOrders) {
    ACTIVITY_NODE* pack = Activity("Pack");
    ACTIVITY_NODE* ship = Activity("Ship");
    CREATE_RTG* labels = build.Line<CREATE_RTG>(pack, ship);
    labels->newName = "Shipping label";
    labels->quantity = "2";
    // No quantity is given here, and the expected logic below then orders 1.
    CREATE_RTG* notes = build.Line<CREATE_RTG>(pack, nullptr);
    notes->newName = "Note";
    notes->beforeAfter = 1;
    Generate();

    // The new name is stored back as an identifier.
    EXPECT_EQ(labels->newName, "Shipping_label");
    ASSERT_NE(FindEntity("Shipping_label"), nullptr);
    // The extra locations are named after the source and numbered in the order of its create
    // routings: labels uses Pack_Creation1 and notes Pack_Creation2.
    for (const char* creation : {"Pack_Creation1", "Pack_Creation2"}) {
        // Each creation location has two processes. The first only runs the set-up call and has no
        // routing; the second sets the graphic and carries the single routing onwards.
        const std::vector<QV_PROCESS*> processes = At(creation);
        ASSERT_EQ(processes.size(), 2u) << creation;
        EXPECT_EQ(Lines(processes[0]->logic), (Strings{"InitCreatedEntity()"}));
        EXPECT_EQ(Lines(processes[1]->logic), (Strings{"GRAPHIC GraphicID"}));
        EXPECT_EQ(processes[0]->routings.GetCount(), 0u);
        ASSERT_EQ(processes[1]->routings.GetCount(), 1u);
        EXPECT_EQ(processes[1]->routings.GetAt(0)->rule, 1);
        EXPECT_EQ(Location(creation)->capacity, "INF");
    }
    // The two locations get neighbouring numbers, so nothing may be inserted between them.
    EXPECT_EQ(Number("Pack_Creation1") + 1, Number("Pack_Creation2"));
    QV_ROUTING* first = At("Pack_Creation1")[1]->routings.GetAt(0);
    EXPECT_EQ(first->destination, Number("Ship_inQ"));
    // The new entity gets its name by assignment, unlike the NewName call that percent and
    // conditional routings use.
    EXPECT_TRUE(HasRun(Lines(first->logic), {"Name = Shipping_label", "MOVE FOR 1"}));
    EXPECT_EQ(At("Pack_Creation2")[1]->routings.GetAt(0)->destination, ExitRoute());

    const Strings pack_lines = ProcessLines("Pack");
    // The quantity goes through a variable numbered like its location, so two create routings at
    // one place do not share it. The same variable then raises CreatedQty, which an attach
    // quantity of "all" reads.
    EXPECT_TRUE(HasRun(pack_lines, {"INT CreationQty_1", "CreationQty_1 = 2",
                                    "ORDER CreationQty_1 Shipping_label TO Pack_Creation1",
                                    "INC CreatedQty, CreationQty_1"}));
    EXPECT_TRUE(HasRun(pack_lines, {"INT CreationQty_2", "CreationQty_2 = 1", "ORDER CreationQty_2 Note TO Pack_Creation2",
                                    "INC CreatedQty, CreationQty_2"}));
    // The source keeps its default exit.
    bool exits = false;
    // Looks for the exit anywhere among Pack's routings, so the test does not depend on its
    // position.
    for (QV_ROUTING* routing : RoutingsAt("Pack")) exits = exits || routing->destination == ExitRoute();
    EXPECT_TRUE(exits);
}

TEST_F(RoutingTranslation, ACreateRoutingNeedsANewName) {
    ACTIVITY_NODE* a = Activity("A");
    // newName is left as built, which is the one thing the expected message complains about.
    CREATE_RTG* create = build.Line<CREATE_RTG>(a, nullptr);
    ExpectRefused(create,
                  "The CREATE routing must include a valid entity name for the new entity that will be created.");
}

// Attach routings put their LOAD lines into the destination's logic. The expected lines depend on
// the quantity text and on attachTo.
TEST_F(RoutingTranslation, AttachStatementsAtTheDestination) {
    struct Case {
        std::vector<std::pair<const char*, int>> routings;  // quantity, attach-to
        Strings lines;
    };
    // With attachTo 0 the load picks entities by ID, and TestID is declared once however many
    // routings arrive: quantities 2 and 3 give one INT line and two loads. With attachTo 1 it
    // picks by source location. "all" becomes AttachQty, taken from CreatedQty, in the first form,
    // and 9999 with IN 0 in the second.
    const Case cases[] = {
        {{{"2", 0}, {"3", 0}},
         {"INT TestID = ID", "LOAD 2 IFF TestID = ID", "LoadStatus = 1", "LOAD 3 IFF TestID = ID", "LoadStatus = 1"}},
        {{{"all", 0}}, {"INT TestID = ID", "INT AttachQty = CreatedQty", "LOAD AttachQty IFF TestID = ID", "LoadStatus = 1"}},
        {{{"all", 1}}, {"LOAD 9999 IFF Location() = Q1 IN 0", "LoadStatus = 1"}},
        {{{"4", 1}}, {"LOAD 4 IFF Location() = Q1", "LoadStatus = 1"}},
    };
    for (const Case& c : cases) {
        // Every row reuses the same place names, so each gets a new chart and no routing of one
        // row can be counted in the next. The chart is declared before its builder and so outlives
        // it.
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        ACTIVITY_NODE* q1 = parts.Node<ACTIVITY_NODE>("Q1");
        ACTIVITY_NODE* assemble = parts.Node<ACTIVITY_NODE>("Assemble");
        for (const auto& routing : c.routings) {
            ATTACH_RTG* attach = parts.Line<ATTACH_RTG>(q1, assemble);
            attach->quantity = routing.first;
            attach->attachTo = routing.second;
        }
        Translate(*own);
        EXPECT_TRUE(HasRun(ProcessLines("Assemble"), c.lines)) << ::testing::PrintToString(ProcessLines("Assemble"));
        const std::vector<QV_ROUTING*> routings = RoutingsAt("Q1");
        ASSERT_EQ(routings.size(), c.routings.size());
        for (QV_ROUTING* routing : routings) {
            EXPECT_EQ(routing->rule, 5);
            // An attach routing goes straight to the activity and skips the input queue; compare
            // the _inQ destinations of the other kinds.
            EXPECT_EQ(routing->destination, Number("Assemble"));
        }
    }
}

// The detach line is checked in two places: the UNLOAD in the source's logic and the routing that
// carries the detached entities.
TEST_F(RoutingTranslation, DetachRoutingsUnloadFromTheirOwnProcess) {
    struct Case {
        const char* condition;
        std::int32_t beforeAfter;
        const char* line;
    };
    // An empty condition and "0" both count as not set, so the UNLOAD has no iff part. Any other
    // text is appended to it, as in the third row.
    const Case cases[] = {
        {"", 0, "UNLOAD 9999"},
        {"0", 1, "UNLOAD 9999"},
        {"Kind = 2", 0, "UNLOAD 9999 iff Kind = 2"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        ACTIVITY_NODE* split = parts.Node<ACTIVITY_NODE>("Split");
        ACTIVITY_NODE* next = parts.Node<ACTIVITY_NODE>("Next");
        DETACH_RTG* detach = parts.Line<DETACH_RTG>(split, next);
        detach->condition = c.condition;
        detach->beforeAfter = c.beforeAfter;
        Translate(*own);
        const Strings lines = ProcessLines("Split");
        // Counts the line instead of just finding it, since a second UNLOAD for the same routing
        // would be an error too.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), 1) << c.condition;
        // The routing is found by its rule, 10, across all processes of Split, because it belongs
        // to a different process than the source entity's own routings.
        QV_ROUTING* element = nullptr;
        for (QV_PROCESS* process : At("Split")) {
            for (std::uint32_t i = 0; i < process->routings.GetCount(); ++i) {
                if (process->routings.GetAt(i)->rule == 10) element = process->routings.GetAt(i);
            }
        }
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->destination, Number("Next_inQ"));
        // The routing keeps the condition as it was typed, even the "0" that the UNLOAD line
        // ignores.
        EXPECT_EQ(element->condition, c.condition);
    }
}

TEST_F(RoutingTranslation, MergeRoutingsAreRefused) {
    ACTIVITY_NODE* a = Activity("A");
    ACTIVITY_NODE* b = Activity("B");
    // Both ends are ordinary activities, so the refusal concerns the kind of routing and not its
    // ends.
    MERGE_RTG* merge = build.Line<MERGE_RTG>(a, b);
    ExpectRefused(merge, "The MERGE routing is not included in the Beta release.");
}

// The place a routing comes into does not translate it again; one that comes back to the
// place it leaves is still translated there, once.
TEST_F(RoutingTranslation, ARoutingBackToItsOwnPlaceIsTranslatedOnce) {
    // Each kind is tried as a loop from A to A, the case where the same line both leaves and
    // enters one place.
    const SYMBOL::SYMBOL_TYPE kinds[] = {SYMBOL::ST_PERCENT_RTG, SYMBOL::ST_CONDITIONAL_RTG, SYMBOL::ST_ORDERED_RTG};
    for (SYMBOL::SYMBOL_TYPE kind : kinds) {
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        ACTIVITY_NODE* a = parts.Node<ACTIVITY_NODE>("A");
        ACTIVITY_NODE* b = parts.Node<ACTIVITY_NODE>("B");
        if (kind == SYMBOL::ST_PERCENT_RTG) {
            parts.Line<PERCENT_RTG>(a, a)->percentage = "100";
        } else if (kind == SYMBOL::ST_CONDITIONAL_RTG) {
            parts.Line<CONDITIONAL_RTG>(a, a)->condition = "Size > 3";
        } else {
            parts.Line<ORDERED_RTG>(a, a);
        }
        // This routing enters A from elsewhere. If A also translated what comes in, it would show
        // as a second routing in fromA.
        parts.Line<PERCENT_RTG>(b, a)->percentage = "100";
        Translate(*own);
        const std::vector<QV_ROUTING*> fromA = RoutingsAt("A");
        // Two would mean that the loop was taken once as leaving and once as entering; none would
        // mean that it was skipped as incoming.
        ASSERT_EQ(fromA.size(), 1u) << kind;
        EXPECT_EQ(fromA[0]->destination, Number("A_inQ")) << kind;
        ASSERT_EQ(RoutingsAt("B").size(), 1u) << kind;
        EXPECT_EQ(RoutingsAt("B")[0]->destination, Number("A_inQ")) << kind;
    }
}

// Two pickups from different sources end at one activity and must share a single pickup location,
// D_PickupQ.
TEST_F(RoutingTranslation, TheFirstPickupIntoAnActivitySetsUpItsQueue) {
    ACTIVITY_NODE* a = Activity("A");
    ACTIVITY_NODE* c = Activity("C");
    ACTIVITY_NODE* d = Activity("D");
    PICKUP_RTG* first = build.Line<PICKUP_RTG>(a, d);
    first->pickup = 0;
    // The pickup location is drawn at the end of the first routing's line: the last point (50, 60)
    // becomes (50, 190) in the model.
    first->points.Add(new LPOINT(5, 6));
    first->points.Add(new LPOINT(50, 60));
    build.Line<PICKUP_RTG>(c, d)->pickup = 0;
    Generate();

    QV_LOCATION* pickup = Location("D_PickupQ");
    ASSERT_NE(pickup, nullptr);
    // The second pickup into D must not add another graphic to the shared location.
    ASSERT_EQ(pickup->graphics.GetCount(), 1u);
    EXPECT_EQ(Of(pickup->graphics.GetAt(0)->position), XY(50, 60 + 130));
    // Filters by destination, so other routings from the same source do not disturb the count.
    // Both sources have to lead to the one shared location.
    for (const char* source : {"A", "C"}) {
        std::vector<QV_ROUTING*> toPickup;
        for (QV_ROUTING* routing : RoutingsAt(source)) {
            if (routing->destination == pickup->index) toPickup.push_back(routing);
        }
        ASSERT_EQ(toPickup.size(), 1u) << source;
        EXPECT_EQ(toPickup[0]->rule, 6);
        EXPECT_TRUE(HasRun(ProcessLines(source), {"MATCH ID"})) << source;
    }
    // From the pickup location the entity goes on to D itself, without passing through D_inQ.
    const std::vector<QV_ROUTING*> fromPickup = RoutingsAt("D_PickupQ");
    ASSERT_EQ(fromPickup.size(), 1u);
    EXPECT_EQ(fromPickup[0]->rule, 1);
    EXPECT_EQ(fromPickup[0]->destination, Number("D"));
    EXPECT_EQ(Lines(fromPickup[0]->logic), (Strings{"MOVE FOR 0"}));
    const std::vector<QV_ROUTING*> fromQueue = RoutingsAt("D_inQ");
    ASSERT_EQ(fromQueue.size(), 1u);
    EXPECT_EQ(fromQueue[0]->rule, 5);
    EXPECT_EQ(fromQueue[0]->destination, Number("D"));
    // The pieces work by matching IDs: the source and D_inQ both run MATCH ID, the queue then
    // sends one entity to D_PickupQ, and D loads the one whose ID equals its own.
    EXPECT_TRUE(HasRun(ProcessLines("D_inQ"), {"MATCH ID", "SEND 1 Entity_ TO D_PickupQ"}));
    EXPECT_TRUE(HasRun(ProcessLines("D"), {"INT PickupID = ID", "LOAD 1 IFF PickupID = ID", "LoadStatus = 1"}));
}

// The message names the end that lacks the queue: the destination for a pickup, the source for a
// renege.
TEST_F(RoutingTranslation, PickupAndRenegeNeedAnInputQueue) {
    // storage chooses the type of the Far node; pickup chooses the kind of routing and with it
    // which activity loses its queue.
    struct Case {
        bool pickup;
        bool storage;
        const char* message;
    };
    const Case cases[] = {
        {true, true, "Invalid routing at Far:\n\nA Pickup routing may not be connected to a storage."},
        {true, false, "Invalid routing at Far:\n\nA Pickup routing may not be connected to an activity without an input queue."},
        {false, false, "Invalid routing at Near:\n\nA Renege routing may not originate from an activity without an input queue."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        PLACE_NODE* near = parts.Node<ACTIVITY_NODE>("Near");
        // The casts give both branches the same type, which the conditional operator needs because
        // neither node class is the other.
        PLACE_NODE* far = c.storage ? static_cast<PLACE_NODE*>(parts.Node<STORAGE_NODE>("Far"))
                                    : static_cast<PLACE_NODE*>(parts.Node<ACTIVITY_NODE>("Far"));
        if (!c.storage) {
            // A capacity of "0" means no input queue. The downcast holds because without storage
            // both nodes are activities.
            static_cast<ACTIVITY_NODE*>(c.pickup ? far : near)->inputQueueCap = "0";
        }
        if (c.pickup) {
            parts.Line<PICKUP_RTG>(near, far);
        } else {
            parts.Line<RENEGE_RTG>(near, far);
        }
        try {
            Translate(*own);
            // Reached only if the chart was accepted. ADD_FAILURE does not stop the test, so the
            // remaining rows still run.
            ADD_FAILURE() << c.message;
        } catch (const xChartBase& error) {
            EXPECT_EQ(std::string(error.message.c_str()), c.message);
        }
    }
}

// A renege needs a second entity to do the timing: the queue orders one to Wait_Renege, where it
// waits and then takes the impatient entity out.
TEST_F(RoutingTranslation, RenegeRoutingsLeaveThroughTheirOwnLocation) {
    ACTIVITY_NODE* wait = Activity("Wait");
    ACTIVITY_NODE* other = Activity("Other");
    RENEGE_RTG* renege = build.Line<RENEGE_RTG>(wait, other);
    // The delay appears below as WAIT 5.
    renege->renegeAfter = TIME_UNIT("5", TIME_UNIT::MIN);
    renege->newName = "Lost";
    Generate();

    ASSERT_NE(Location("Wait_Renege"), nullptr);
    EXPECT_TRUE(HasRun(ProcessLines("Wait_inQ"), {"ORDER 1 Entity_ TO Wait_Renege"}));
    const std::vector<QV_ROUTING*> fromQueue = RoutingsAt("Wait_inQ");
    // The queue has two ways out: rule 5 to the renege location and rule 8 to the activity it
    // serves.
    ASSERT_EQ(fromQueue.size(), 2u);
    EXPECT_EQ(fromQueue[0]->rule, 5);
    EXPECT_EQ(fromQueue[0]->destination, Number("Wait_Renege"));
    EXPECT_EQ(Lines(fromQueue[0]->logic), (Strings{"MOVE FOR 0"}));
    EXPECT_EQ(fromQueue[1]->rule, 8);
    EXPECT_EQ(fromQueue[1]->destination, Number("Wait"));

    const std::vector<QV_PROCESS*> renegeProcesses = At("Wait_Renege");
    ASSERT_EQ(renegeProcesses.size(), 2u);
    // After the wait the ordered entity tries to load the one with its own ID. IN 0 keeps it from
    // waiting any longer, and the GroupQty test skips the UNLOAD when nothing was loaded.
    EXPECT_EQ(Lines(renegeProcesses[0]->logic),
              (Strings{"WAIT 5", "INT RenegeID = ID", "LOAD 1 iff RenegeID = ID IN 0", "LoadStatus = 1",
                       "IF GroupQty() > 0 THEN UNLOAD 1", "Name = Entity_"}));
    ASSERT_EQ(renegeProcesses[0]->routings.GetCount(), 1u);
    // The ordered entity has done its work and exits; the second process routes the released one
    // on to Other, with the rename.
    EXPECT_EQ(renegeProcesses[0]->routings.GetAt(0)->destination, ExitRoute());
    ASSERT_EQ(renegeProcesses[1]->routings.GetCount(), 1u);
    QV_ROUTING* element = renegeProcesses[1]->routings.GetAt(0);
    EXPECT_EQ(element->rule, 1);
    EXPECT_EQ(element->destination, Number("Other_inQ"));
    EXPECT_TRUE(HasRun(Lines(element->logic), {"NewName(Lost)"}));
    EXPECT_NE(FindEntity("Lost"), nullptr);
}

TEST_F(RoutingTranslation, AlternateRoutingsHangOnTheirRouting) {
    ACTIVITY_NODE* a = Activity("A");
    ACTIVITY_NODE* b = Activity("B");
    ACTIVITY_NODE* c = Activity("C");
    CONDITIONAL_RTG* main = build.Line<CONDITIONAL_RTG>(a, b);
    // An alternate line starts at another routing, not at a place, so the main routing has to be
    // built first.
    build.Line<ALTERNATE_RTG>(main, c);
    Generate();
    const std::vector<QV_ROUTING*> routings = RoutingsAt("A");
    std::vector<std::uint16_t> rules;
    for (QV_ROUTING* routing : routings) rules.push_back(routing->rule);
    // The conditional routing comes first with rule 10, then the alternate with rule 8, whose
    // destination is the input queue of C.
    ASSERT_EQ(rules, (std::vector<std::uint16_t>{10, 8})) << "then the default exit";
    EXPECT_EQ(routings[1]->destination, Number("C_inQ"));
}

// These refusals come as xTransInternal, so the tests look for that type as well as for the text.
TEST_F(RoutingTranslation, AlternatesRefusedOnSomeKinds) {
    struct Case {
        SYMBOL::SYMBOL_TYPE kind;
        const char* message;
    };
    const Case cases[] = {
        {SYMBOL::ST_DETACH_RTG, "You cannot use an alternate routing with a renege or detach routing."},
        {SYMBOL::ST_ORDERED_RTG, "You cannot use an alternate routing with an ordered routing."},
        {SYMBOL::ST_PICKUP_RTG, "You cannot use an alternate routing with a pickup routing."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        ACTIVITY_NODE* a = parts.Node<ACTIVITY_NODE>("A");
        ACTIVITY_NODE* b = parts.Node<ACTIVITY_NODE>("B");
        ACTIVITY_NODE* other = parts.Node<ACTIVITY_NODE>("Other");
        parts.Line<ALTERNATE_RTG>(LineOfKind(parts, c.kind, a, b), other);
        // Handlers are tried in order, so the internal error is matched first. Any other chart
        // exception fails the row and prints its own message.
        try {
            Translate(*own);
            ADD_FAILURE() << c.message;
        } catch (const xTransInternal& error) {
            EXPECT_EQ(std::string(error.message.c_str()), c.message);
        } catch (const xChartBase& error) {
            ADD_FAILURE() << error.message.c_str();
        }
    }
}

TEST_F(RoutingTranslation, KindsThatNeedAPlaceAtTheirEnd) {
    struct Case {
        SYMBOL::SYMBOL_TYPE kind;
        const char* message;
    };
    const Case cases[] = {
        {SYMBOL::ST_ATTACH_RTG, "Invalid routing R:\n\nAn attach routing must end at an activity or storage."},
        {SYMBOL::ST_ORDERED_RTG, "Invalid routing R:\n\nAn ordered routing must end at an activity or storage."},
        {SYMBOL::ST_PICKUP_RTG, "Invalid routing R:\n\nA pickup routing must end at an activity or storage."},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        ACTIVITY_NODE* a = parts.Node<ACTIVITY_NODE>("A");
        // A resource is a valid symbol but neither an activity nor a storage, so it serves as the
        // wrong end for all three kinds.
        RESOURCE_NODE* clerk = parts.Node<RESOURCE_NODE>("Clerk");
        ROUTE* route = LineOfKind(parts, c.kind, a, clerk);
        try {
            Translate(*own);
            ADD_FAILURE() << c.message;
        } catch (const xChartBase& error) {
            EXPECT_EQ(std::string(error.message.c_str()), c.message);
            // The error has to point at the routing itself, not at the node on either end.
            EXPECT_EQ(error.symbolId, route->GetId());
        }
    }
}

TEST_F(RoutingTranslation, OrderedRoutingsGoToTheInputQueue) {
    ACTIVITY_NODE* supplier = Activity("Supplier");
    ACTIVITY_NODE* shop = Activity("Shop");
    build.Line<ORDERED_RTG>(supplier, shop);
    Generate();
    const std::vector<QV_ROUTING*> routings = RoutingsAt("Supplier");
    // An ordered routing alone gets no default exit beside it.
    ASSERT_EQ(routings.size(), 1u);
    EXPECT_EQ(routings[0]->rule, 6);
    // The ordered entities arrive in the input queue, not in the activity's location.
    EXPECT_EQ(routings[0]->destination, Number("Shop_inQ"));
}

}  // namespace

namespace {

// Every routing kind and every resource connection in one chart: the model reads back whole.
TEST_F(RoutingTranslation, AChartWithEveryKindReadsBackWhole) {
    // Each place takes part in several kinds of line, so the elements they create have to fit
    // together in one model, not just one at a time.
    ENTITY_NODE* part = build.Node<ENTITY_NODE>("Part");
    ACTIVITY_NODE* cut = Activity("Cut");
    ACTIVITY_NODE* drill = Activity("Drill");
    ACTIVITY_NODE* paint = Activity("Paint");
    ACTIVITY_NODE* pack = Activity("Pack");
    ACTIVITY_NODE* split = Activity("Split");
    ACTIVITY_NODE* wait = Activity("Wait");
    ACTIVITY_NODE* supply = Activity("Supply");
    ACTIVITY_NODE* collect = Activity("Collect");
    build.Line<PERIODIC_ARV>(part, cut);
    // The three shares add up to 100: 33.4 + 33.3 + 33.3.
    build.Line<PERCENT_RTG>(cut, drill)->percentage = "33.4";
    build.Line<PERCENT_RTG>(cut, paint)->percentage = "33.3";
    build.Line<PERCENT_RTG>(cut, pack)->percentage = "33.3";
    CONDITIONAL_RTG* big = build.Line<CONDITIONAL_RTG>(drill, paint);
    big->condition = "Size > 3";
    build.Line<ALTERNATE_RTG>(big, pack);
    build.Line<CREATE_RTG>(paint, pack)->newName = "Tag";
    build.Line<ATTACH_RTG>(paint, pack);
    ACTIVITY_NODE* unpack = Activity("Unpack");
    build.Line<PERCENT_RTG>(pack, unpack);
    build.Line<DETACH_RTG>(unpack, split);
    build.Line<RENEGE_RTG>(split, wait);
    build.Line<ORDERED_RTG>(supply, wait);
    build.Line<ELSE_RTG>(supply, nullptr);
    // The inner call builds the ordered routing first, because the signal has to end on a routing
    // that already exists.
    build.Line<ORDER_SIG>(wait, build.Line<ORDERED_RTG>(wait, collect));
    build.Line<PICKUP_RTG>(split, collect);
    RESOURCE_NODE* clerk = build.Node<RESOURCE_NODE>("Clerk");
    RESOURCE_NODE* porter = build.Node<RESOURCE_NODE>("Porter");
    GET_FREE_RES* serve = build.Line<GET_FREE_RES>(clerk, drill);
    // As with alternate routings, an alternate resource hangs on another line, here the one from
    // Clerk to Drill.
    build.Line<ALTERNATE_RES>(serve, porter);
    build.Line<GET_KEEP_RES>(clerk, paint);
    build.Line<FREE_RES>(clerk, pack);
    // A resource line may also end on a routing, here the conditional one from Drill to Paint.
    build.Line<GET_FREE_RES>(porter, big);
    try {
        Generate();
    } catch (const xChartBase& error) {
        // Prints the translator's own text and ends the test, since the checks below need a
        // finished model.
        FAIL() << error.message.c_str();
    }

    const modreader::Section* locations = nullptr;
    // Finds the locations by type, so the test does not depend on the order of the sections.
    for (const modreader::Section& section : file.sections) {
        if (section.typeId == QV_ELEMENT::LOCATION) locations = &section;
    }
    ASSERT_NE(locations, nullptr);
    std::vector<std::string> names;
    for (const modreader::Element& element : locations->elements) names.push_back(element.name);
    // None of these three is a symbol in the chart. They come from the create, renege and pickup
    // routings, so finding them shows that those extra locations reached the model.
    for (const char* name : {"Paint_Creation1", "Split_Renege", "Collect_PickupQ"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

}  // namespace
