/*
 * Checks the objects the translator builds from chart symbols: which connections their
 * constructors refuse, what they copy or work out from the chart, and the later steps that need
 * several of them at once. The usual path is to draw a small chart with the builder, set fields on
 * its symbols, construct the matching TRN_ object, and compare its fields or the exception thrown.
 * Objects find one another through the trnObject pointer of their symbols, so tests of
 * cross-object steps attach everything first and call those steps afterwards. Much of the work is
 * done in constructors, so chart fields and the current rewrite rules must be set before an object
 * is made. Many tests are tables of cases, and the what text or the inputs name the failing row.
 */
#include "modelgen/translate/trn_symbol.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_exceptions.h"
#include "modelgen/model/run_arena.h"
#include "modelgen/translate/logic_fragments.h"
#include "modelgen/translate/logic_rewrite.h"
#include "modelgen/translate/tests/chart_builder.h"
#include "modelgen/translate/translator.h"
#include "modelgen/translate/trn_arrival.h"
#include "modelgen/translate/trn_order_sig.h"
#include "modelgen/translate/trn_place_node.h"
#include "modelgen/translate/trn_resource_conn.h"
#include "modelgen/translate/trn_route.h"

namespace {

// Owns the chart and the objects attached to its symbols. An object stored in trnObject is deleted
// in the destructor, so a test must not delete it without replacing the pointer. Objects a test
// creates without Make stay that test's own to free.
class TrnObjects : public ::testing::Test {
protected:
    TrnObjects() : chart("C:\\Charts\\plant.flo"), build(chart) { chart.SetOrigin(LPOINT(0, 130)); }
    ~TrnObjects() override {
        // One test installs rules that are local to its body. They are gone by the time this
        // destructor runs, so the global pointer is reset before any object is torn down or the
        // next test starts.
        SetCurrentRewriteRules(nullptr);
        // Runs while the chart member is still alive, since members are destroyed after this body.
        // Symbols without an object hold null, which delete accepts.
        for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
            delete chart.GetSymbol(i)->trnObject;
            chart.GetSymbol(i)->trnObject = nullptr;
        }
    }
    // Makes the object of the kind the translator makes for the symbol and attaches it.
    template <class T, class S>
    T* Make(S* symbol) {
        // If the constructor throws, nothing is attached and the symbol keeps the pointer it had.
        // On success the old pointer is overwritten without being deleted, so making a second
        // object for the same symbol requires deleting the first one beforehand.
        T* object = new T(symbol);
        symbol->trnObject = object;
        return object;
    }

    // Declared before build because members are constructed in declaration order and build is
    // constructed from the chart.
    CHART chart;
    ChartBuilder build;
};

// What constructing a connection's object does, by the connection's kind and ends.
TEST_F(TrnObjects, ConnectionEnds) {
    auto* a = build.Node<ACTIVITY_NODE>("A");
    auto* b = build.Node<ACTIVITY_NODE>("B");
    auto* entity = build.Node<ENTITY_NODE>("Part");
    enum Outcome { Accepted, NoSource, NoDest, InvalidArrival };
    // The line is built by a function so that it is drawn when its row is reached and the
    // exception, if any, is met in the loop with the row's text at hand.
    struct Case {
        const char* what;
        std::function<CONN*()> make;
        Outcome outcome;
    };
    // A missing destination is accepted for percent, create, conditional, else and renege
    // routings, and refused for the other routings, the resource connection and the order signal.
    // A missing start is refused for a routing but accepted for an arrival. An arrival may end at
    // a storage, but not at an entity or a resource.
    const Case cases[] = {
        {"routing without a start", [&] { return build.Line<MERGE_RTG>(nullptr, b); }, NoSource},
        {"arrival without a source", [&] { return build.Line<CONT_ARV>(nullptr, a); }, Accepted},
        {"percent routing ending nowhere", [&] { return build.Line<PERCENT_RTG>(a, nullptr); }, Accepted},
        {"create routing ending nowhere", [&] { return build.Line<CREATE_RTG>(a, nullptr); }, Accepted},
        {"conditional routing ending nowhere", [&] { return build.Line<CONDITIONAL_RTG>(a, nullptr); }, Accepted},
        {"else routing ending nowhere", [&] { return build.Line<ELSE_RTG>(a, nullptr); }, Accepted},
        {"renege routing ending nowhere", [&] { return build.Line<RENEGE_RTG>(a, nullptr); }, Accepted},
        {"attach routing ending nowhere", [&] { return build.Line<ATTACH_RTG>(a, nullptr); }, NoDest},
        {"detach routing ending nowhere", [&] { return build.Line<DETACH_RTG>(a, nullptr); }, NoDest},
        {"pickup routing ending nowhere", [&] { return build.Line<PICKUP_RTG>(a, nullptr); }, NoDest},
        {"ordered routing ending nowhere", [&] { return build.Line<ORDERED_RTG>(a, nullptr); }, NoDest},
        {"merge routing ending nowhere", [&] { return build.Line<MERGE_RTG>(a, nullptr); }, NoDest},
        {"resource connection ending nowhere", [&] { return build.Line<GET_FREE_RES>(a, nullptr); }, NoDest},
        {"order signal ending nowhere", [&] { return build.Line<ORDER_SIG>(a, nullptr); }, NoDest},
        {"arrival at an entity", [&] { return build.Line<CONT_ARV>(entity, build.Node<ENTITY_NODE>("E2")); }, InvalidArrival},
        {"arrival at a resource", [&] { return build.Line<CONT_ARV>(entity, build.Node<RESOURCE_NODE>("R")); }, InvalidArrival},
        {"arrival at a storage", [&] { return build.Line<PERIODIC_ARV>(entity, build.Node<STORAGE_NODE>("S")); }, Accepted},
    };
    for (const Case& c : cases) {
        CONN* conn = c.make();
        Outcome got = Accepted;
        try {
            // Arrivals and routings get their own object types. What is left, here the resource
            // connection and the order signal, is built as a plain TRN_CONN, which is enough to
            // reach the destination check. When a constructor throws, the language frees the
            // memory, so the delete matters just for accepted rows.
            if (ARRIVAL* arrival = conn->AsArrival()) {
                delete new TRN_ARRIVAL(arrival);
            } else if (ROUTE* route = conn->AsRoute()) {
                delete new TRN_ROUTE(route);
            } else {
                delete new TRN_CONN(conn);
            }
        } catch (const xChartInternal& error) {
            // The three refusals arrive as three exception types: a missing source as an internal
            // error, a missing destination as a user error that names the connection, and a bad
            // arrival as a bare text. The type caught therefore decides the outcome, and the
            // messages are checked on top of it.
            EXPECT_EQ(error.message, "This connection must be attached to a source entity.") << c.what;
            EXPECT_EQ(error.caption, "Chart Inconsistency Detected") << c.what;
            got = NoSource;
        } catch (const xChartUser& error) {
            EXPECT_EQ(error.message, "This connection must be attached to a destination symbol.") << c.what;
            EXPECT_EQ(error.caption, "Tallyvorence") << c.what;
            EXPECT_EQ(error.symbol, conn) << c.what;
            got = NoDest;
        } catch (const xCString& error) {
            EXPECT_NE(error.text.Find("An INVALID ARRIVAL has been found."), -1) << c.what;
            got = InvalidArrival;
        }
        EXPECT_EQ(got, c.outcome) << c.what;
    }
}

// A damaged chart whose shape lists another shape among its lines is an error naming the shape.
TEST_F(TrnObjects, AShapeListedAsALineIsAChartError) {
    auto* a = build.Node<ACTIVITY_NODE>("A");
    auto* b = build.Node<ACTIVITY_NODE>("B");
    // The list is exposed as const, so the cast is what lets the test plant an entry that drawing
    // a line would not produce: the id of a shape, which does exist in the chart but is not a
    // line.
    const_cast<SYM_IDS&>(a->GetLinks()).Add(b->GetId());
    try {
        delete new TRN_SYMBOL(a);
        FAIL() << "accepted";
    } catch (const xChartInternal& error) {
        EXPECT_EQ(error.symbol, a);
        EXPECT_EQ(error.message, "A shape lists another shape among its lines.");
    }
}

// A shape's lines are listed in the order it lists them, few or many, and of a damaged list the
// first bad entry is the one reported: a shape where a line should be, or an id the chart lacks.
TEST_F(TrnObjects, AShapesLinesAreListedInOrderAndTheFirstBadEntryIsReported) {
    // MISSING is written as id 999 below, far above the ids in these small charts. The number is
    // also part of the expected message, so the two must change together.
    enum Entry { LINE, SHAPE, MISSING };
    const char* const kShape = "A shape lists another shape among its lines.";
    const char* const kMissing = "CHART::Find(id = 999)\n\nSymbol not found.";
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        const char* error;  // null: no error
    };
    // The two mixed rows hold the same bad entries in opposite order, which shows that the
    // position in the list decides the report and not the kind of fault. The last row puts the
    // missing id tenth, after nine good lines, so the error must also surface deep in a long list.
    const Case cases[] = {
        {"three lines", {LINE, LINE, LINE}, nullptr},
        {"more lines than are looked up ahead", std::vector<Entry>(12, LINE), nullptr},
        {"a shape before a missing id", {LINE, SHAPE, MISSING}, kShape},
        {"a missing id before a shape", {LINE, MISSING, SHAPE}, kMissing},
        {"a missing id among many lines", {LINE, LINE, LINE, LINE, LINE, LINE, LINE, LINE, LINE, MISSING}, kMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh chart for each row keeps ids and link lists free of what earlier rows added.
        CHART own("C:\\Charts\\lines.flo");
        ChartBuilder lines(own);
        auto* hub = lines.Node<ACTIVITY_NODE>("Hub");
        auto* other = lines.Node<ACTIVITY_NODE>("Other");
        SYM_IDS& links = const_cast<SYM_IDS&>(hub->GetLinks());
        std::vector<CONN*> expected;
        for (Entry entry : c.entries) {
            if (entry == LINE) {
                // The line lists itself in both ends' links; the hub's list is rebuilt below.
                expected.push_back(lines.Line<PERCENT_RTG>(other, hub));
            }
        }
        // Building the lines has already filled the hub's list, with good entries alone. It is
        // emptied and refilled so that bad entries can stand between the lines in the order the
        // row gives.
        links.RemoveAll();
        std::size_t next = 0;
        for (Entry entry : c.entries) {
            // The index moves on for LINE entries alone. For LINE, SHAPE, MISSING the list becomes
            // the id of expected[0], the id of the other shape, then 999.
            links.Add(entry == LINE ? expected[next++]->GetId() : entry == SHAPE ? other->GetId() : 999u);
        }
        try {
            TRN_SYMBOL object(hub);
            // Reached when the constructor did not throw, so a row that expects an error fails
            // here. The count is asserted next because the loop after it indexes the object's list
            // by the expected size.
            EXPECT_EQ(c.error, nullptr) << "accepted";
            ASSERT_EQ(object.conns.GetCount(), expected.size());
            for (std::uint32_t i = 0; i < expected.size(); ++i) EXPECT_EQ(object.conns.GetAt(i), expected[i]);
        } catch (const xChartInternal& error) {
            ASSERT_NE(c.error, nullptr) << error.message.c_str();
            EXPECT_EQ(error.message, c.error);
        }
    }
}

// The facts a place notes of its lines: the kind flags of every class of line, and whether the
// line leaves the place (its start found in the line's chart is the place itself).
TEST_F(TrnObjects, LineFactsTellTheKindAndWhetherTheLineLeaves) {
    using F = TRN_LINE_FACTS;
    auto* a = build.Node<ACTIVITY_NODE>("A");
    auto* b = build.Node<ACTIVITY_NODE>("B");
    auto* entity = build.Node<ENTITY_NODE>("Part");
    auto* clerk = build.Node<RESOURCE_NODE>("Clerk");
    struct Case {
        const char* what;
        CONN* line;
        std::uint16_t flags;
    };
    // Entries of a braced list are evaluated from first to last, so the lines join the place's
    // list in row order and row i can be compared with entry i. PASSES_IN is expected on incoming
    // percent, create, detach, ordered, conditional and else routings, but not on incoming renege,
    // pickup, attach or merge ones. A routing from the place to itself counts as leaving, so even
    // the percent one lacks PASSES_IN.
    const Case cases[] = {
        {"percent routing out", build.Line<PERCENT_RTG>(a, b), F::ROUTING | F::PERCENT | F::LEAVES},
        {"percent routing in", build.Line<PERCENT_RTG>(b, a), F::ROUTING | F::PERCENT | F::PASSES_IN},
        {"routing to itself", build.Line<MERGE_RTG>(a, a), F::ROUTING | F::LEAVES},
        {"percent routing to itself", build.Line<PERCENT_RTG>(a, a), F::ROUTING | F::PERCENT | F::LEAVES},
        {"renege routing out", build.Line<RENEGE_RTG>(a, nullptr), F::ROUTING | F::RENEGE | F::LEAVES},
        {"renege routing in", build.Line<RENEGE_RTG>(b, a), F::ROUTING | F::RENEGE},
        {"pickup routing in", build.Line<PICKUP_RTG>(b, a), F::ROUTING | F::PICKUP},
        {"attach routing in", build.Line<ATTACH_RTG>(b, a), F::ROUTING},
        {"merge routing in", build.Line<MERGE_RTG>(b, a), F::ROUTING},
        {"create routing in", build.Line<CREATE_RTG>(b, a), F::ROUTING | F::PASSES_IN},
        {"detach routing in", build.Line<DETACH_RTG>(b, a), F::ROUTING | F::PASSES_IN},
        {"ordered routing in", build.Line<ORDERED_RTG>(b, a), F::ROUTING | F::PASSES_IN},
        {"conditional routing in", build.Line<CONDITIONAL_RTG>(b, a), F::ROUTING | F::PASSES_IN},
        {"else routing out", build.Line<ELSE_RTG>(a, b), F::ROUTING | F::ELSE | F::LEAVES},
        {"else routing in", build.Line<ELSE_RTG>(b, a), F::ROUTING | F::ELSE | F::PASSES_IN},
        {"continuous arrival", build.Line<CONT_ARV>(entity, a), F::ARRIVAL | F::CONT_ARV},
        {"arrival without a source", build.Line<PERIODIC_ARV>(nullptr, a), F::ARRIVAL},
        {"order signal out", build.Line<ORDER_SIG>(a, b), F::ORDER_SIG | F::LEAVES},
        {"resource connection", build.Line<GET_FREE_RES>(clerk, a), F::RESOURCE_CONN},
    };
    TRN_PLACE_NODE* place = Make<TRN_PLACE_NODE>(a);
    // The equal counts also show that a line from the place to itself is listed once, although
    // both its ends are there. Stopping here keeps the loop from indexing past the table.
    ASSERT_EQ(place->conns.GetCount(), std::size(cases));
    for (std::uint32_t i = 0; i < place->conns.GetCount(); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(place->conns.GetAt(i), c.line) << c.what;
        const F& facts = place->conns.FactsAt(i);
        EXPECT_EQ(facts.flags, c.flags) << c.what;
        EXPECT_EQ(facts.type, c.line->GetType()) << c.what;
    }

    // A damaged chart: a later shape that carries the place's id is not the one its lines leave.
    auto* twin = new ACTIVITY_NODE(a->GetId());
    twin->name = "Twin";
    chart.AddSymbol(twin);
    const_cast<SYM_IDS&>(twin->GetLinks()).Add(cases[0].line->GetId());
    TRN_PLACE_NODE* other = Make<TRN_PLACE_NODE>(twin);
    ASSERT_EQ(other->conns.GetCount(), 1u);
    EXPECT_EQ(other->conns.FactsAt(0).flags, F::ROUTING | F::PERCENT | F::PASSES_IN);
}

// A shape's lines and their facts are let go as they were made: from the heap, or from the
// arena open when the list was made, whatever arena is open when the facts are noted. Taken
// from another, the teardown would free arena bytes or leave heap pieces behind (AddressSanitizer
// tells both).
TEST_F(TrnObjects, ALineListKeepsItsFactsWhereItsLinesAre) {
    auto* a = build.Node<ACTIVITY_NODE>("A");
    auto* b = build.Node<ACTIVITY_NODE>("B");
    CONN* line = build.Line<PERCENT_RTG>(a, b);
    struct Case {
        const char* what;
        bool madeInArena;
        bool arenaWhenNoted;  // one of its own, inside the first when there is one
    };
    const Case cases[] = {
        {"heap, noted on the heap", false, false},
        {"heap, noted in an arena", false, true},
        {"arena, noted outside every arena", true, false},
        {"arena, noted in another arena", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the list's block so that the arena outlives the list: the list is torn
        // down while the arena it was made in is still open.
        std::unique_ptr<tv::RunArena> made;
        if (c.madeInArena) made = std::make_unique<tv::RunArena>();
        {
            TRN_CONN_LIST list;
            list.Reserve(1);
            list.Add(line);
            EXPECT_EQ(list.InArena(), c.madeInArena);
            {
                std::unique_ptr<tv::RunArena> other;
                // Stands for being outside every arena while the facts are noted, even when the
                // first arena is open around it. Rows that note in an arena open a second one
                // instead.
                std::unique_ptr<tv::RunArena::Outside> outside;
                if (c.arenaWhenNoted) {
                    other = std::make_unique<tv::RunArena>();
                } else {
                    outside = std::make_unique<tv::RunArena::Outside>();
                }
                // The inner arena closes right after this call. Facts taken from it would be gone
                // when they are read below, so they must come from wherever the list itself was
                // made.
                list.NoteFacts(a);
            }
            // Noting facts must not change the answer given before it, since teardown has to match
            // the place the list was made.
            EXPECT_EQ(list.InArena(), c.madeInArena);
            ASSERT_EQ(list.GetCount(), 1u);
            EXPECT_EQ(list.FactsAt(0).flags, TRN_LINE_FACTS::ROUTING | TRN_LINE_FACTS::PERCENT | TRN_LINE_FACTS::LEAVES);
        }
    }
}

// Constructing an object adds the chart's origin to its copy of the coordinates and leaves the
// symbol's own untouched. With origin (7, 1000) the corner (10, 20) becomes (17, 1020), the bottom
// 40 becomes 1040, and the routing's point (5, 6) becomes (12, 1006).
TEST_F(TrnObjects, PointsAndRectanglesMoveByTheirChartsOrigin) {
    auto* a = build.Node<ACTIVITY_NODE>("A", LRECT(10, 20, 30, 40));
    auto* b = build.Node<ACTIVITY_NODE>("B");
    auto* route = build.Line<MERGE_RTG>(a, b);
    route->points.AddCopy(LPOINT(5, 6));
    // Replaces the fixture's origin, and has to come before the objects are made because they take
    // their coordinates at construction.
    chart.SetOrigin(LPOINT(7, 1000));
    TRN_PLACE_NODE* place = Make<TRN_PLACE_NODE>(a);
    EXPECT_EQ(place->rect.first.x, 17);
    EXPECT_EQ(place->rect.first.y, 1020);
    EXPECT_EQ(place->rect.second.y, 1040);
    EXPECT_EQ(a->rect.first.y, 20);  // the chart keeps its own coordinates
    TRN_ROUTE* object = Make<TRN_ROUTE>(route);
    ASSERT_EQ(object->points.GetCount(), 1u);
    EXPECT_EQ(object->points.GetAt(0)->x, 12);
    EXPECT_EQ(object->points.GetAt(0)->y, 1006);
    EXPECT_EQ(route->points.GetAt(0)->y, 6);
    // The ends are the chart's own symbols, not the translator objects attached to them, and so
    // are the entries of the place's line list.
    EXPECT_EQ(object->sourcePlace, a);
    EXPECT_EQ(object->destPlace, b);
    ASSERT_EQ(place->conns.GetCount(), 1u);
    EXPECT_EQ(place->conns.GetAt(0), route);
}

// The text each object's logic blocks assemble from, for places, routings and arrivals alike;
// the chart keeps what the user wrote.
TEST_F(TrnObjects, ActionLogicIsRewrittenWithTheCurrentRules) {
    FIND_LIST rules(GENERAL_OPTIONS::MODEL_HOURS);
    // The rules are read through a global pointer while an object is constructed, so they must be
    // installed before the first Make. The list is a local of this test, and the fixture's
    // destructor clears the pointer to it.
    SetCurrentRewriteRules(&rules);
    auto* a = build.Node<ACTIVITY_NODE>("A");
    auto* b = build.Node<ACTIVITY_NODE>("B");
    auto* entity = build.Node<ENTITY_NODE>("Part");
    auto* route = build.Line<MERGE_RTG>(a, b);
    auto* arrival = build.Line<CONT_ARV>(entity, a);
    struct Case {
        const char* what;
        SYMBOL* symbol;
        std::function<CString()> rewritten;
    };
    const Case cases[] = {
        {"place", a, [&] { return Make<TRN_PLACE_NODE>(a)->opLogic.text; }},
        {"routing", route, [&] { return Make<TRN_ROUTE>(route)->moveLogic.text; }},
        {"arrival", arrival, [&] { return Make<TRN_ARRIVAL>(arrival)->arvLogic.text; }},
    };
    for (const Case& c : cases) {
        // The logic is set before the row's function runs, because that function constructs the
        // object and the rewrite happens then. With hours as the model's unit, a minute is 1/60 of
        // an hour, so "5 min" turns into "5 , 1/60", with the space before the unit kept.
        c.symbol->logic = "WAIT 5 min";
        EXPECT_EQ(c.rewritten(), "WAIT 5 , 1/60") << c.what;
        EXPECT_EQ(c.symbol->logic, "WAIT 5 min") << c.what;
    }
}

TEST_F(TrnObjects, QueuesFollowTheCapacityTexts) {
    struct Case {
        const char* in;
        const char* out;
        int hasIn;
        int hasOut;
    };
    // An empty text or exactly "0" means no queue, and other texts mean there is one. "00" shows
    // that the text is compared and not its value: it is zero as a number, yet it gives a queue.
    // "INF" counts as a queue without being a number.
    const Case cases[] = {{"999", "0", 1, 0}, {"0", "", 0, 0}, {"", "5", 0, 1}, {"00", "INF", 1, 1}};
    for (const Case& c : cases) {
        auto* a = build.Node<ACTIVITY_NODE>("A");
        a->inputQueueCap = c.in;
        a->outputQueueCap = c.out;
        TRN_PLACE_NODE* place = Make<TRN_PLACE_NODE>(a);
        EXPECT_EQ(place->hasInQueue, c.hasIn) << c.in;
        EXPECT_EQ(place->hasOutQueue, c.hasOut) << c.out;
    }
    // A storage is a place too, but is expected to have neither queue.
    TRN_PLACE_NODE* storage = Make<TRN_PLACE_NODE>(build.Node<STORAGE_NODE>("S"));
    EXPECT_EQ(storage->hasInQueue, 0);
    EXPECT_EQ(storage->hasOutQueue, 0);
}

// CheckBatching is a step apart from construction: Make stands outside the try, so settings that
// will be refused still have to give an object. The check then reports one fault, worded with the
// place's name.
TEST_F(TrnObjects, BatchSettings) {
    struct Case {
        int before;
        const char* beforeSize;
        int after;
        const char* afterSize;
        const char* inQueue;
        const char* outQueue;
        const char* fault;  // null: accepted
    };
    // A setting of 1 needs a quantity, and both "" and "0" count as none, while the accepted rows
    // with 2 or 3 leave it empty. In the first row the input queue is missing as well, yet the
    // quantity is what gets reported. The sides differ in their queue needs: after the activity, 3
    // is refused without an output queue while 2 is accepted without one.
    const Case cases[] = {
        {1, "", 0, "", "0", "0", "A batch quantity must be specified."},
        {0, "", 1, "0", "999", "5", "A batch quantity must be specified."},
        {2, "", 0, "", "0", "0", "An input queue is required."},
        {3, "", 0, "", "999", "0", nullptr},
        {0, "", 3, "", "999", "0", "An output queue is required."},
        {0, "", 1, "4", "999", "", "An output queue is required."},
        {0, "", 2, "", "999", "0", nullptr},
        {1, "4", 1, "2", "999", "9", nullptr},
    };
    for (const Case& c : cases) {
        auto* a = build.Node<ACTIVITY_NODE>("Drill");
        a->beforeActivity = c.before;
        a->beforeBatchSize = c.beforeSize;
        a->afterActivity = c.after;
        a->afterBatchSize = c.afterSize;
        // The capacities must be set before Make, since the object works out whether it has queues
        // when it is constructed.
        a->inputQueueCap = c.inQueue;
        a->outputQueueCap = c.outQueue;
        TRN_PLACE_NODE* place = Make<TRN_PLACE_NODE>(a);
        // Stays empty when nothing is thrown, which is how an accepted row is told from a refused
        // one.
        std::string fault;
        try {
            place->CheckBatching(a);
        } catch (const xChartUser& error) {
            EXPECT_EQ(error.symbol, a);
            EXPECT_EQ(error.caption, "Tallyvorence");
            fault = error.message.c_str();
        }
        EXPECT_EQ(fault, c.fault ? std::string("Invalid batch settings at Drill:\n\n") + c.fault : std::string())
            << c.before << "/" << c.after;
    }
}

TEST_F(TrnObjects, RenegeFromAnActivityWithAContinuousArrival) {
    auto* entity = build.Node<ENTITY_NODE>("Part");
    auto* a = build.Node<ACTIVITY_NODE>("Desk");
    auto* b = build.Node<ACTIVITY_NODE>("Back");
    auto* arrival = build.Line<CONT_ARV>(entity, a);
    auto* renegeIn = build.Line<RENEGE_RTG>(b, a);
    Make<TRN_ARRIVAL>(arrival);
    Make<TRN_ROUTE>(renegeIn);
    TRN_PLACE_NODE* place = Make<TRN_PLACE_NODE>(a);
    EXPECT_EQ(place->HasContinuousArrivalFromEntity(), 1);
    EXPECT_NO_THROW(place->CheckBatching(a));  // the renege ends here: allowed

    auto* renegeOut = build.Line<RENEGE_RTG>(a, b);
    Make<TRN_ROUTE>(renegeOut);
    // The place gathered its lines when it was made, so it does not know the renege added since.
    // It has to be built anew, and the old object is deleted by hand because Make would overwrite
    // the pointer to it.
    delete a->trnObject;
    place = Make<TRN_PLACE_NODE>(a);
    EXPECT_EQ(place->hasRenegeOut, 1);
    try {
        place->CheckBatching(a);
        ADD_FAILURE() << "no error";
    } catch (const xChartUser& error) {
        EXPECT_EQ(error.message,
                  "Invalid connection combination at Desk:\n\nA Renege routing may not originate from an activity "
                  "which has a Continuous arrival.");
    }
}

TEST_F(TrnObjects, OrderSignals) {
    auto* entity = build.Node<ENTITY_NODE>("Part");
    auto* a = build.Node<ACTIVITY_NODE>("Stock");
    auto* resource = build.Node<RESOURCE_NODE>("Clerk");
    auto* ordered = build.Line<ORDERED_ARV>(entity, a);
    // The signal reaches the arrival's object through the symbol's trnObject, so the arrival is
    // attached before GetOrderedArrival is asked for it.
    Make<TRN_ARRIVAL>(ordered);
    auto* fromPlace = build.Line<ORDER_SIG>(a, ordered);
    auto* fromResource = build.Line<ORDER_SIG>(resource, ordered);
    auto* toPlace = build.Line<ORDER_SIG>(a, build.Node<ACTIVITY_NODE>("Other"));

    // Signals are held here and not attached to their symbols, so they are freed at the end of the
    // test body, before the fixture deletes the attached objects.
    std::unique_ptr<TRN_ORDER_SIG> signal(new TRN_ORDER_SIG(fromPlace, 3));
    EXPECT_EQ(signal->signalNumber, 3);
    EXPECT_EQ(signal->HasOrderedArv(), 1);
    EXPECT_EQ(signal->HasOrderedRtg(), 0);
    EXPECT_EQ(signal->GetOrderedArrival(), ordered->trnObject);
    EXPECT_EQ(signal->sourcePlace, a);

    // A signal may start at a resource. It is accepted, but a resource is not a place, so callers
    // of GetSourcePlace must be ready for null.
    std::unique_ptr<TRN_ORDER_SIG> unplaced(new TRN_ORDER_SIG(fromResource, 4));
    EXPECT_EQ(unplaced->sourcePlace, nullptr);
    EXPECT_EQ(unplaced->GetSourcePlace(), nullptr);

    try {
        delete new TRN_ORDER_SIG(toPlace, 5);
        ADD_FAILURE() << "no error";
    } catch (const xChartUser& error) {
        EXPECT_EQ(error.message,
                  "Invalid order signal.\n\nOrder signals must be connected to ordered arrivals or ordered routings.");
        // The error names the shape the signal starts from, not the signal line itself.
        EXPECT_EQ(error.symbol, a);
    }
}

TEST_F(TrnObjects, ArrivalDeactivationReachesTheEntity) {
    auto* entity = build.Node<ENTITY_NODE>("Part");
    entity->quantity = 7;
    auto* a = build.Node<ACTIVITY_NODE>("A");
    auto* arrival = build.Line<PERIODIC_ARV>(entity, a);
    TRN_ENTITY_NODE* node = Make<TRN_ENTITY_NODE>(entity);
    EXPECT_EQ(node->graphicNumber, 7);
    TRN_ARRIVAL* object = Make<TRN_ARRIVAL>(arrival);
    Make<TRN_PLACE_NODE>(a);
    EXPECT_EQ(object->entity, entity);
    EXPECT_EQ(object->GetDestPlace(), a->trnObject);
    // The call must carry over from the arrival to the object attached to its entity, which is why
    // the entity's object is made first. This arrival is the entity's sole line.
    object->Deactivate();
    EXPECT_EQ(object->IsActive(), 0);
    EXPECT_EQ(node->IsActive(), 0);
}

// The resource connection's targets are found after every object exists, whatever the order
// of the symbols in the chart.
TEST_F(TrnObjects, ResourceConnectionTargets) {
    auto* clerk = build.Node<RESOURCE_NODE>("Clerk");
    auto* a = build.Node<ACTIVITY_NODE>("Desk");
    auto* b = build.Node<ACTIVITY_NODE>("Next");
    auto* onPlace = build.Line<GET_FREE_RES>(clerk, a);
    auto* route = build.Line<MERGE_RTG>(a, b);
    auto* onRoute = build.Line<GET_KEEP_RES>(route, clerk);
    auto* twoResources = build.Line<FREE_RES>(clerk, build.Node<RESOURCE_NODE>("Boss"));
    // The connections are made before the place and the routing they act on. Their targets are
    // logic blocks inside those objects, which do not exist yet, so finding them is left to
    // ResolveTarget.
    TRN_RESOURCE_CONN* placeConn = Make<TRN_RESOURCE_CONN>(onPlace);
    TRN_RESOURCE_CONN* routeConn = Make<TRN_RESOURCE_CONN>(onRoute);
    TRN_RESOURCE_CONN* between = Make<TRN_RESOURCE_CONN>(twoResources);
    TRN_PLACE_NODE* place = Make<TRN_PLACE_NODE>(a);
    TRN_ROUTE* routeObject = Make<TRN_ROUTE>(route);
    // By now every object is attached. The resource is found at either end of the line: Clerk is
    // the start of the first connection and the end of the second. Between two resources the name
    // is taken from the destination, Boss, and there is no logic block to point at, so target
    // stays null without an error.
    placeConn->ResolveTarget();
    routeConn->ResolveTarget();
    between->ResolveTarget();
    EXPECT_EQ(placeConn->resourceName, "Clerk");
    EXPECT_EQ(placeConn->target, &place->opLogic);
    EXPECT_EQ(routeConn->resourceName, "Clerk");
    EXPECT_EQ(routeConn->target, &routeObject->moveLogic);
    EXPECT_EQ(between->resourceName, "Boss");
    EXPECT_EQ(between->target, nullptr);

    auto* entity = build.Node<ENTITY_NODE>("Part");
    // Constructing a connection that ends at an entity succeeds; it is ResolveTarget that refuses
    // it.
    TRN_RESOURCE_CONN* onEntity = Make<TRN_RESOURCE_CONN>(build.Line<GET_FREE_RES>(clerk, entity));
    try {
        onEntity->ResolveTarget();
        ADD_FAILURE() << "no error";
    } catch (const xChartUser& error) {
        EXPECT_NE(error.message.Find("entity"), -1);
        EXPECT_EQ(error.symbol, onEntity->symbol);
    }
}

TEST_F(TrnObjects, GetOperandsFollowTheAlternatives) {
    auto* clerk = build.Node<RESOURCE_NODE>("Clerk");
    auto* manager = build.Node<RESOURCE_NODE>("Manager");
    auto* a = build.Node<ACTIVITY_NODE>("Desk");
    auto* first = build.Line<GET_FREE_RES>(clerk, a);
    // An alternative is a line from another resource that ends at the first connection's line, not
    // at the activity.
    auto* second = build.Line<ALTERNATE_RES>(manager, first);
    second->quantity = "2";
    second->respondImmediately = 1;
    Make<TRN_PLACE_NODE>(a);
    TRN_RESOURCE_CONN* firstObject = Make<TRN_RESOURCE_CONN>(first);
    TRN_RESOURCE_CONN* secondObject = Make<TRN_RESOURCE_CONN>(second);
    firstObject->ResolveTarget();
    secondObject->ResolveTarget();
    CString operand;
    firstObject->AppendGetAlternatives(operand);
    // The chain is written in order, joined by OR, with the quantity before the resource's name.
    // The ", 200" follows Manager, whose line is the one here that was given respondImmediately.
    EXPECT_EQ(operand, "1 Clerk OR 2 Manager, 200");

    // The quantity is read from the chart's line at the time of the call, so a change after
    // construction shows in the result. An empty quantity drops the number and leaves the bare
    // name.
    first->quantity = "";
    // The text is appended to whatever the operand holds, so it has to be cleared between calls.
    operand.Empty();
    firstObject->AppendGetAlternatives(operand);
    EXPECT_EQ(operand, "Clerk OR 2 Manager, 200");

    MLOGIC free;
    first->quantity = "1";
    // Freeing covers the whole chain: a pair of lines for the first resource, then a pair for its
    // alternative, with the update call ahead of the FREE it belongs to.
    firstObject->AppendFree(free);
    ASSERT_EQ(free.GetCount(), 4u);
    EXPECT_EQ(free.Line(0), "UpdateBeforeFree()");
    EXPECT_EQ(free.Line(1), "FREE 1 Clerk");
    EXPECT_EQ(free.Line(2), "UpdateBeforeFree()");
    EXPECT_EQ(free.Line(3), "FREE 2 Manager");
}

TEST_F(TrnObjects, AResourceChainThatLoopsIsRefused) {
    auto* clerk = build.Node<RESOURCE_NODE>("Clerk");
    auto* manager = build.Node<RESOURCE_NODE>("Manager");
    // Each line ends at the other: each is the other's alternative.
    auto* first = build.Line<GET_FREE_RES>(clerk, nullptr);
    auto* second = build.Line<ALTERNATE_RES>(manager, first);
    // The first line had to be built without an end, as the second did not exist yet. Setting its
    // destination now closes the circle.
    first->SetDest(static_cast<std::int32_t>(second->GetId()));
    TRN_RESOURCE_CONN* firstObject = Make<TRN_RESOURCE_CONN>(first);
    Make<TRN_RESOURCE_CONN>(second);
    CString operand;
    // Following alternatives around the circle would not end by itself, so the walk has to notice
    // it and report a user error. Getting and freeing are checked separately because both go
    // through the chain.
    EXPECT_THROW(firstObject->AppendGetAlternatives(operand), xChartUser);
    MLOGIC free;
    EXPECT_THROW(firstObject->AppendFree(free), xChartUser);
}

}  // namespace
