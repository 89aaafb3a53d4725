/*
 * Checks how connections between resources and other chart symbols become get and free statements,
 * and which connections stop the translation. The fixture holds one activity, Work, and a typical
 * test connects resources to it, calls Generate and searches the resulting logic for a run of
 * lines. Gets for an activity are looked for on the routing out of its input queue and frees in
 * its process logic, while those of a routing are both expected in the routing's own logic. The
 * later tests build separate charts and call Translate directly, to control the ends of a
 * connection or the order of the symbols.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modelgen/translate/tests/place_elements.h"

namespace {

class ResourceConnTranslation : public PlaceElements {
protected:
    ResourceConnTranslation() : work(build.Node<ACTIVITY_NODE>("Work")) {}

    RESOURCE_NODE* Resource(const char* name) { return build.Node<RESOURCE_NODE>(name); }

    // Builds the connection from the resource to the target and sets its quantity, which is text
    // and may be empty. A line that starts at another connection, such as an alternate, does not
    // fit the RESOURCE_NODE parameter and is built directly.
    template <class T>
    T* Connect(RESOURCE_NODE* resource, SYMBOL* to, const char* quantity = "1") {
        T* conn = build.Line<T>(resource, to);
        conn->quantity = quantity;
        return conn;
    }

    // With an input queue the gets are made on the way out of it.
    Strings QueueLines() const {
        const std::vector<QV_ROUTING*> routings = RoutingsAt("Work_inQ");
        // A marker line stands in for the logic when the queue has no routing or several, so a
        // search for statements fails with a readable printout instead of an index out of range.
        return routings.size() == 1 ? Lines(routings[0]->logic) : Strings{"<not one routing>"};
    }

    ACTIVITY_NODE* work;
};

TEST_F(ResourceConnTranslation, GetsIntoOnePlaceJoinInOneStatement) {
    Connect<GET_KEEP_RES>(Resource("Clerk"), work);
    GET_KEEP_RES* nurse = Connect<GET_KEEP_RES>(Resource("Nurse"), work, "2");
    // Adds the ", 200" after Nurse in the expected statement; Clerk, where the flag is left alone,
    // has a bare quantity and name.
    nurse->respondImmediately = 1;
    Generate();
    const Strings lines = QueueLines();
    EXPECT_TRUE(HasRun(lines, {"LastResQty = ResQty()", "JOINTLY GET (1 Clerk) AND (2 Nurse, 200)", "UpdateAfterGet()",
                               "MOVE FOR 0"}))
        << ::testing::PrintToString(lines);
    // Finding the run does not rule out a second one, so the counts show that the two gets share
    // one set of surrounding statements.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "UpdateAfterGet()"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "LastResQty = ResQty()"), 1);
}

// Covers both "0" and an empty quantity, over connections that get and keep, get and free, or just
// free.
TEST_F(ResourceConnTranslation, NoQuantityWritesNothing) {
    Connect<GET_KEEP_RES>(Resource("Clerk"), work, "0");
    Connect<GET_FREE_RES>(Resource("Nurse"), work, "");
    Connect<FREE_RES>(Resource("Porter"), work, "0");
    Generate();
    // Gets and frees are written to different places, so both lists are joined before the search.
    Strings lines = ProcessLines("Work");
    for (const std::string& line : QueueLines()) lines.push_back(line);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("GET"), std::string::npos) << line;
        EXPECT_EQ(line.find("FREE"), std::string::npos) << line;
        // The search for "GET" is case-sensitive and would not match this call, so it is checked
        // by name.
        EXPECT_NE(line, "UpdateAfterGet()");
    }
}

TEST_F(ResourceConnTranslation, AlternativesJoinTheGetAndAreFreedEach) {
    GET_FREE_RES* clerk = Connect<GET_FREE_RES>(Resource("Clerk"), work);
    // The alternate starts at the clerk's connection, not at a resource, which makes Porter a
    // second choice for the same get: the two are joined by OR inside one pair of brackets.
    ALTERNATE_RES* porter = build.Line<ALTERNATE_RES>(clerk, Resource("Porter"));
    porter->quantity = "1";
    Generate();
    EXPECT_TRUE(HasRun(QueueLines(), {"LastResQty = ResQty()", "JOINTLY GET (1 Clerk OR 1 Porter)"}))
        << ::testing::PrintToString(QueueLines());
    const Strings lines = ProcessLines("Work");
    // Both choices are freed by statements of their own, and an UpdateBeforeFree() stands before
    // each of the two.
    EXPECT_TRUE(HasRun(lines, {"UpdateBeforeFree()", "FREE 1 Clerk", "UpdateBeforeFree()", "FREE 1 Porter"}))
        << ::testing::PrintToString(lines);
}

TEST_F(ResourceConnTranslation, FreesIntoOnePlaceShareOneStatement) {
    Connect<FREE_RES>(Resource("Clerk"), work);
    Connect<FREE_RES>(Resource("Nurse"), work, "2");
    Generate();
    const Strings lines = ProcessLines("Work");
    // The second resource continues the first FREE statement on a new line that begins with a
    // comma, so one UpdateBeforeFree() covers both.
    EXPECT_TRUE(HasRun(lines, {"UpdateBeforeFree()", "FREE 1 Clerk", ", 2 Nurse"})) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "UpdateBeforeFree()"), 1);
}

TEST_F(ResourceConnTranslation, ResourcesOfARoutingGoIntoItsMoveLogic) {
    ACTIVITY_NODE* next = build.Node<ACTIVITY_NODE>("Next");
    CONDITIONAL_RTG* move = build.Line<CONDITIONAL_RTG>(work, next);
    // The connection ends at the routing instead of an activity, so Truck is both taken and freed
    // within the move from Work to Next.
    Connect<GET_FREE_RES>(Resource("Truck"), move);
    Generate();
    const std::vector<QV_ROUTING*> routings = RoutingsAt("Work");
    ASSERT_FALSE(routings.empty());
    const Strings lines = Lines(routings[0]->logic);
    EXPECT_TRUE(HasRun(lines, {"LastResQty = ResQty()", "JOINTLY GET (1 Truck)"})) << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasRun(lines, {"UpdateBeforeFree()", "FREE 1 Truck"})) << ::testing::PrintToString(lines);
    // The process logic of Work must not mention the truck, or it would be handled at the activity
    // as well as on the move.
    for (const std::string& line : ProcessLines("Work")) EXPECT_EQ(line.find("Truck"), std::string::npos) << line;
}

TEST_F(ResourceConnTranslation, AResourceConnectedToAnEntityIsRefused) {
    ENTITY_NODE* part = build.Node<ENTITY_NODE>("Part");
    GET_KEEP_RES* conn = Connect<GET_KEEP_RES>(Resource("Clerk"), part);
    conn->name = "Grab";
    // The connection's name is part of the message, and passing the connection lets the check tie
    // the error to it.
    ExpectRefused(conn, "Invalid resource connection at Grab:\n\nA resource cannot be connected to an entity.");
}

// A resource connection whose other end takes no resource statements is refused, not dropped;
// one without a resource at either end is a chart inconsistency.
TEST_F(ResourceConnTranslation, AConnectionWithNowhereToWriteIsRefused) {
    const std::string nowhere =
        "Invalid resource connection at Grab:\n\nA resource can only be connected to an activity, a storage, a "
        "routing or another resource connection.";
    struct Case {
        const char* what;
        // The lambdas state their return type because a function pointer returning SYMBOL* cannot
        // be made from a lambda that returns a derived pointer.
        SYMBOL* (*otherEnd)(ChartBuilder&, ACTIVITY_NODE*);
        bool fromResource;
        std::string message;
    };
    const Case cases[] = {
        {"another resource", [](ChartBuilder& b, ACTIVITY_NODE*) -> SYMBOL* { return b.Node<RESOURCE_NODE>("Spare"); },
         true, nowhere},
        {"a link", [](ChartBuilder& b, ACTIVITY_NODE*) -> SYMBOL* { return b.Node<LINK_NODE>("Jump"); }, true, nowhere},
        {"an arrival",
         [](ChartBuilder& b, ACTIVITY_NODE* work) -> SYMBOL* {
             return b.Line<PERIODIC_ARV>(b.Node<ENTITY_NODE>("Part"), work);
         },
         true, nowhere},
        {"two activities", [](ChartBuilder& b, ACTIVITY_NODE*) -> SYMBOL* { return b.Node<ACTIVITY_NODE>("Other"); },
         false, "Resource connection is not connected to a resource node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CHART> own = NewChart();
        ChartBuilder parts(*own);
        ACTIVITY_NODE* place = parts.Node<ACTIVITY_NODE>("Work");
        // The cast gives both branches of the conditional a common type, as pointers to two
        // different node classes have none. In the last case the line starts at the activity, so
        // neither end is a resource.
        SYMBOL* start = c.fromResource ? static_cast<SYMBOL*>(parts.Node<RESOURCE_NODE>("Clerk")) : place;
        GET_KEEP_RES* conn = parts.Line<GET_KEEP_RES>(start, c.otherEnd(parts, place), "Grab");
        try {
            Translate(*own);
            ADD_FAILURE() << "the translation ended without an error";
        } catch (const xChartBase& error) {
            // The error must carry the id of the connection itself, not of either end, and the
            // message is compared in full.
            EXPECT_EQ(error.symbolId, conn->GetId());
            EXPECT_EQ(std::string(error.message.c_str()), c.message);
        }
    }
}

// The objects of both ends exist when the connection looks for its target, whatever the order
// of the shapes in the chart.
TEST_F(ResourceConnTranslation, TheConnectionMayComeBeforeItsEnds) {
    std::unique_ptr<CHART> own = NewChart();
    ChartBuilder parts(*own);
    // Moves the builder's ids past the 1 given by hand to the connection, so the nodes built
    // afterwards cannot take the same id.
    parts.nextId = 10;
    auto* conn = new GET_KEEP_RES(1);
    own->AddSymbol(conn);
    ACTIVITY_NODE* place = parts.Node<ACTIVITY_NODE>("Work");
    RESOURCE_NODE* clerk = parts.Node<RESOURCE_NODE>("Clerk");
    // The ends are set by id once both nodes exist, while the connection keeps its place ahead of
    // them in the chart.
    conn->SetSource(static_cast<std::int32_t>(clerk->GetId()));
    conn->SetDest(static_cast<std::int32_t>(place->GetId()));
    Translate(*own);
    EXPECT_TRUE(HasRun(QueueLines(), {"LastResQty = ResQty()", "JOINTLY GET (1 Clerk)"}));
}

}  // namespace
