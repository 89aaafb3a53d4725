/*
 * Checks how symbols keep their names, their links and their fields when they are connected,
 * deleted or converted to another kind. A connection is recorded twice, as an end id in the line
 * and as the line's id in the node's list, and most of the link tests change one side and check
 * that the other follows. The nodes are found by id through the chart, so a symbol has to be added
 * before its ends are set. The CopyFrom tests need no connected chart and set fields and ends
 * directly.
 */
#include "chart/symbol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/symbol_kinds.h"

namespace {

// Runs f and returns the message of the xChartInternal it throws, or an empty string if it returns
// normally. Exceptions of other types pass through and fail the test. The text is copied into a
// std::string because x is gone once the handler ends.
std::string ChartErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const xChartInternal& x) {
        return x.GetMessage().str();
    }
    return "";
}

TEST(MakeIdentifier, BlanksBecomeUnderscoresAndPunctuationGoes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Check In #2", "Check_In_2"}, {"a-b.c", "abc"},       {"", ""},
        {"Plain_Name_9", "Plain_Name_9"}, {"tab\there\nline", "tab_here_line"}, {"x(1)+y[2]", "x1y2"},
        {"caf\xE9 \x01", "caf\xE9_\x01"}, {"~`!@$%^&*={}|\\:;\"'<>,?/", ""},
    };
    // Spaces, tabs and newlines each become one underscore, while ASCII punctuation other than the
    // underscore is dropped: "Check In #2" loses its # and gives Check_In_2. Bytes outside plain
    // ASCII and the control byte 1 stay as they are. The input is streamed so that a failure names
    // its case.
    for (const auto& c : cases) EXPECT_STREQ(MakeIdentifier(c.in), c.out) << c.in;
    EXPECT_STREQ(MakeIdentifier(nullptr), "");

    ACTIVITY_NODE node(1);
    node.name = "Drill Press #1";
    node.SanitizeName();
    EXPECT_STREQ(node.name, "Drill_Press_1");
}

// Add returns the index of the new id. Adding a duplicate or removing an absent id throws and
// leaves the list unchanged. Removing 5 closes the gap, so 6 moves from index 1 to index 0.
TEST(SymIds, AddAndRemoveAreChecked) {
    SYM_IDS ids;
    EXPECT_EQ(ids.Add(5), 0);
    EXPECT_EQ(ids.Add(6), 1);
    EXPECT_EQ(ChartErrorOf([&] { ids.Add(5); }), "SYM_IDS::Add() : Id already in list");
    EXPECT_EQ(ids.GetCount(), 2u);
    EXPECT_EQ(ChartErrorOf([&] { ids.Remove(9); }), "SYM_IDS::Remove() : Id not in list");
    EXPECT_EQ(ids.GetCount(), 2u);
    ids.Remove(5);
    ASSERT_EQ(ids.GetCount(), 1u);
    EXPECT_EQ(ids.GetAt(0), 6u);
    EXPECT_TRUE(ids.Contains(6));
    EXPECT_FALSE(ids.Contains(5));
}

// A chart with nodes 1, 2, 3 and lines 10 (1->2), 11 (3->1), 12 (2->3).
class LinkedChart : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::uint32_t id : {1u, 2u, 3u}) chart.AddSymbol(new ACTIVITY_NODE(id));
        Line(10, 1, 2);
        Line(11, 3, 1);
        Line(12, 2, 3);
    }
    // The line joins the chart before its ends are set, because setting an end looks up the node
    // there and a symbol without a chart finds none. Setting the end also enters the line in the
    // node's links.
    CONN* Line(std::uint32_t id, std::int32_t from, std::int32_t to) {
        auto* line = new PERCENT_RTG(id);
        chart.AddSymbol(line);
        line->SetSource(from);
        line->SetDest(to);
        return line;
    }
    CONN* Conn(std::uint32_t id) { return chart.FindSymbol(id)->ToConn(); }
    SYMBOL* Sym(std::uint32_t id) { return chart.FindSymbol(id); }

    CHART chart{"C:\\Charts\\links.flo"};
};

TEST_F(LinkedChart, EndsAndLinksAgree) {
    EXPECT_EQ(Sym(1)->links.GetCount(), 2u);
    EXPECT_TRUE(Sym(1)->links.Contains(10));
    EXPECT_TRUE(Sym(1)->links.Contains(11));
    EXPECT_TRUE(Sym(1)->IsSourceOf(*Conn(10)));
    EXPECT_TRUE(Sym(1)->IsDestOf(*Conn(11)));
    EXPECT_FALSE(Sym(2)->IsSourceOf(*Conn(11)));
}

TEST_F(LinkedChart, UnlinkFreesOnlyTheEndsNamingTheSymbol) {
    Sym(1)->Unlink();
    EXPECT_EQ(Sym(1)->links.GetCount(), 0u);
    EXPECT_EQ(Conn(10)->sourceId, NOT_CONNECTED);
    EXPECT_EQ(Conn(10)->destId, 2);
    EXPECT_EQ(Conn(11)->sourceId, 3);
    EXPECT_EQ(Conn(11)->destId, NOT_CONNECTED);
    // The line between the other two nodes is untouched.
    EXPECT_EQ(Conn(12)->sourceId, 2);
    EXPECT_EQ(Conn(12)->destId, 3);
    EXPECT_TRUE(Sym(2)->links.Contains(10));
}

TEST_F(LinkedChart, UnlinkEndsOnLinksThatNameNoEndOfTheSymbolOrNoLine) {
    // Inconsistent links: node 1 lists line 12 (2->3), which does not name it, and an id no
    // symbol has. Unlink must end, drop both ids and leave line 12 connected.
    Sym(1)->links.Add(12);
    Sym(1)->links.Add(99);
    Sym(1)->Unlink();
    EXPECT_EQ(Sym(1)->links.GetCount(), 0u);
    EXPECT_EQ(Conn(12)->sourceId, 2);
    EXPECT_EQ(Conn(12)->destId, 3);
    EXPECT_TRUE(Sym(2)->links.Contains(12));
    EXPECT_TRUE(Sym(3)->links.Contains(12));
}

TEST_F(LinkedChart, UnlinkOfALineFreesBothEnds) {
    // Unlinking from the line's side must also take its id out of both nodes, or they would list a
    // line that no longer names them.
    Conn(10)->Unlink();
    EXPECT_EQ(Conn(10)->sourceId, NOT_CONNECTED);
    EXPECT_EQ(Conn(10)->destId, NOT_CONNECTED);
    EXPECT_FALSE(Sym(1)->links.Contains(10));
    EXPECT_FALSE(Sym(2)->links.Contains(10));
}

// Linking either succeeds as a whole or leaves the end with its former value. Three failures are
// tried: an end set twice, a node that already lists the line, and an id that no symbol has.
TEST_F(LinkedChart, FailedLinkingLeavesTheEndAsItWas) {
    auto* line = new CONT_ARV(20);
    chart.AddSymbol(line);
    line->SetSource(1);
    // Setting an end that is set already lists the line twice.
    EXPECT_EQ(ChartErrorOf([&] { line->SetSource(1); }), "SYM_IDS::Add() : Id already in list");
    EXPECT_EQ(line->sourceId, 1);
    // A node that lists the line although no end names it.
    Sym(3)->links.Add(20);
    EXPECT_EQ(ChartErrorOf([&] { line->SetDest(3); }), "SYM_IDS::Add() : Id already in list");
    EXPECT_EQ(line->destId, NOT_CONNECTED);
    // An unknown symbol: the end is not left naming it.
    EXPECT_NE(ChartErrorOf([&] { line->SetDest(555); }).find("Symbol not found."), std::string::npos);
    EXPECT_EQ(line->destId, NOT_CONNECTED);
    // The failed attempts must not block a later valid one.
    line->SetDest(2);
    EXPECT_EQ(line->destId, 2);
    EXPECT_TRUE(Sym(2)->links.Contains(20));
}

// Since SYM_IDS refuses duplicates, the second end set to the same node must not add the line
// again. Likewise, clearing one end must keep the entry while the other end still names the node.
// The four rounds cover both orders of setting combined with both orders of clearing.
TEST_F(LinkedChart, ALineBackToTheSameNodeIsListedOnceWhileEitherEndNamesIt) {
    // Each order of setting and clearing the two ends.
    for (const bool sourceFirst : {true, false}) {
        for (const bool clearSourceFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "source first " << sourceFirst << ", clear source first " << clearSourceFirst);
            auto* loop = new RENEGE_RTG(20);
            chart.AddSymbol(loop);
            if (sourceFirst) {
                loop->SetSource(1);
                loop->SetDest(1);
            } else {
                loop->SetDest(1);
                loop->SetSource(1);
            }
            EXPECT_EQ(loop->sourceId, 1);
            EXPECT_EQ(loop->destId, 1);
            EXPECT_EQ(Sym(1)->links.GetCount(), 3u);
            EXPECT_TRUE(Sym(1)->links.Contains(20));

            if (clearSourceFirst) loop->ClearSource(); else loop->ClearDest();
            EXPECT_TRUE(Sym(1)->links.Contains(20)) << "the other end still names the node";
            if (clearSourceFirst) loop->ClearDest(); else loop->ClearSource();
            EXPECT_FALSE(Sym(1)->links.Contains(20));
            EXPECT_EQ(loop->sourceId, NOT_CONNECTED);
            EXPECT_EQ(loop->destId, NOT_CONNECTED);
            // Each round creates its loop under id 20 again, so the chart must give up the old one
            // first.
            chart.DeleteSymbol(loop);
        }
    }
}

TEST_F(LinkedChart, DeletingTheNodeOrTheLineOfALoopFreesBothEnds) {
    auto* loop = new RENEGE_RTG(20);
    chart.AddSymbol(loop);
    loop->SetSource(1);
    loop->SetDest(1);
    // Clearing and setting one end again while the other still names node 1 must leave a single
    // entry in the node's links, which the deletion below then has to resolve for both ends.
    loop->ClearDest();
    loop->SetDest(1);
    chart.DeleteSymbol(Sym(1));
    EXPECT_EQ(loop->sourceId, NOT_CONNECTED);
    EXPECT_EQ(loop->destId, NOT_CONNECTED);
    // No end of any line names the deleted node.
    for (std::uint32_t id : {10u, 11u, 20u}) {
        EXPECT_NE(Conn(id)->sourceId, 1) << id;
        EXPECT_NE(Conn(id)->destId, 1) << id;
    }

    auto* second = new CONT_ARV(21);
    chart.AddSymbol(second);
    second->SetSource(2);
    second->SetDest(2);
    chart.DeleteSymbol(second);
    EXPECT_FALSE(Sym(2)->links.Contains(21));
    EXPECT_EQ(Sym(2)->links.GetCount(), 2u);
}

TEST_F(LinkedChart, ClearingAnEndWhoseSymbolIsGoneStillFreesIt) {
    SYMBOL* node = Sym(3);
    // RemoveSymbol takes the node out of the chart without destroying it, so the test deletes it
    // itself.
    chart.RemoveSymbol(node);
    delete node;
    auto* line = new CONT_ARV(21);
    chart.AddSymbol(line);
    line->sourceId = 3;  // names the removed node, as a stale end would
    line->ClearSource();
    EXPECT_EQ(line->sourceId, NOT_CONNECTED);
    // The destination was never set, and clearing it must be harmless.
    line->ClearDest();
    EXPECT_EQ(line->destId, NOT_CONNECTED);
}

// Without a chart the two lookups fail differently: by id an exception is thrown, by name null is
// returned. Once added, any symbol can find its neighbours through the chart.
TEST(SymbolLookups, NeedTheOwningChart) {
    ENTITY_NODE loose(1);
    EXPECT_NE(ChartErrorOf([&] { loose.FindSymbol(1); }).find("Symbol not found."), std::string::npos);
    EXPECT_EQ(loose.FindSymbolByName("x"), nullptr);

    CHART chart("C:\\a.flo");
    auto* named = new RESOURCE_NODE(2);
    named->name = "Clerk";
    chart.AddSymbol(named);
    chart.AddSymbol(new ENTITY_NODE(3));
    EXPECT_EQ(chart.FindSymbol(3)->FindSymbol(2), named);
    EXPECT_EQ(chart.FindSymbol(3)->FindSymbolByName("Clerk"), named);
}

TEST(CopyFrom, NodeTakesIdCategoryChartNameLinksAndRectButNoLogic) {
    CHART chart("C:\\a.flo");
    PERCENT_RTG route(7);
    // The route is told its chart but not added to it, since it lives on the stack and the chart
    // would otherwise own it.
    route.SetChart(&chart);
    route.name = "Move";
    route.logic = "WAIT 5";
    route.links.Add(3);
    ACTIVITY_NODE node(1);
    node.CopyFrom(route);
    EXPECT_EQ(node.GetId(), 7u);
    // The category comes from the source while the type stays that of the target, so after this
    // copy the two no longer match.
    EXPECT_EQ(node.GetCategory(), SC_ROUTE);
    EXPECT_EQ(node.GetType(), SYMBOL::ST_ACTIVITY_NODE);
    EXPECT_EQ(node.GetChart(), &chart);
    EXPECT_STREQ(node.name, "Move");
    EXPECT_TRUE(node.logic.IsEmpty());
    EXPECT_TRUE(node.links.Contains(3));
}

TEST(CopyFrom, ActivityBecomesStorageWithItsOwnDefaults) {
    ACTIVITY_NODE activity(4);
    activity.name = "Wait";
    activity.logic = "TIME(5 min)";
    activity.rect = LRECT(1, 2, 30, 40);
    activity.links.Add(8);
    activity.capacity = "5";
    STORAGE_NODE storage(4);
    storage.CopyFrom(activity);
    EXPECT_STREQ(storage.name, "Wait");
    EXPECT_TRUE(storage.logic.IsEmpty());
    EXPECT_EQ(storage.rect.second.y, 40);
    EXPECT_TRUE(storage.links.Contains(8));
    // STORAGE_NODE has a capacity of its own that hides the one in PLACE_NODE. The activity's 5
    // must reach neither: they keep their defaults of 999 and 1.
    EXPECT_STREQ(storage.capacity, "999");
    EXPECT_STREQ(storage.PLACE_NODE::capacity, "1");
}

// Between two arrival kinds the logic is carried along with the ends and points, unlike in the
// node copies above, which leave it empty. The ends are assigned directly because SetSource and
// SetDest would need a chart.
TEST(CopyFrom, PeriodicToContinuousKeepsEndsPointsParentNameNameAndLogic) {
    PERIODIC_ARV periodic(6);
    periodic.sourceId = 1;
    periodic.destId = 2;
    periodic.points.AddCopy(LPOINT(5, 6));
    periodic.parentName = "In";
    periodic.name = "Arrive";
    periodic.logic = "INC n";
    CONT_ARV continuous(6);
    continuous.CopyFrom(periodic);
    EXPECT_EQ(continuous.sourceId, 1);
    EXPECT_EQ(continuous.destId, 2);
    ASSERT_EQ(continuous.points.GetCount(), 1u);
    EXPECT_EQ(continuous.points.GetAt(0)->x, 5);
    EXPECT_STREQ(continuous.parentName, "In");
    EXPECT_STREQ(continuous.name, "Arrive");
    EXPECT_STREQ(continuous.logic, "INC n");
    EXPECT_EQ(continuous.GetCategory(), SC_ARRIVAL);
}

TEST(CopyFrom, PercentToConditionalKeepsTheRoutingFieldsOnly) {
    PERCENT_RTG percent(3);
    percent.moveTime = TIME_UNIT("4", TIME_UNIT::HR);
    percent.quantity = "2";
    percent.newName = "Part";
    percent.costPerMove = "1.5";
    percent.beforeAfter = 1;
    percent.percentage = "40";
    CONDITIONAL_RTG conditional(3);
    conditional.CopyFrom(percent);
    EXPECT_STREQ(conditional.moveTime.value, "4");
    EXPECT_EQ(conditional.moveTime.unit, TIME_UNIT::HR);
    EXPECT_STREQ(conditional.quantity, "2");
    EXPECT_STREQ(conditional.newName, "Part");
    EXPECT_STREQ(conditional.costPerMove, "1.5");
    // The source has 1 here, but beforeAfter is not among the copied fields and keeps its default
    // of 0.
    EXPECT_EQ(conditional.beforeAfter, 0);
    EXPECT_TRUE(conditional.condition.IsEmpty());
}

// The four shared fields pass from GET_KEEP_RES to FREE_RES because both are resource connections.
// An ORDER_SIG is not one, so the target keeps its default quantity of 1, though it still takes
// the signal's category.
TEST(CopyFrom, ResourceConnectionFieldsGoBetweenResourceConnectionsOnly) {
    GET_KEEP_RES keep(2);
    keep.quantity = "3";
    keep.priority = "9";
    keep.useAsAlternate = 1;
    keep.respondImmediately = 1;
    FREE_RES freeRes(2);
    freeRes.CopyFrom(keep);
    EXPECT_STREQ(freeRes.quantity, "3");
    EXPECT_STREQ(freeRes.priority, "9");
    EXPECT_EQ(freeRes.useAsAlternate, 1);
    EXPECT_EQ(freeRes.respondImmediately, 1);
    ORDER_SIG signal(2);
    signal.reorderLevel = "5";
    GET_FREE_RES fromSignal(2);
    fromSignal.CopyFrom(signal);
    EXPECT_STREQ(fromSignal.quantity, "1");
    EXPECT_EQ(fromSignal.GetCategory(), SC_ORDER_SIG);
}

// Counts its own destructions in an integer held by reference, which must therefore outlive the
// object.
class CountedTranslation : public SymbolTranslation {
public:
    explicit CountedTranslation(int& count) : deletions(count) {}
    ~CountedTranslation() override { ++deletions; }
    int& deletions;
};

TEST(SymbolLifetime, DeletesOnlyATranslationObjectItOwns) {
    int deletions = 0;
    {
        ENTITY_NODE owner(1);
        owner.trnObject = new CountedTranslation(deletions);
    }
    EXPECT_EQ(deletions, 1);
    // This object is on the stack, so a symbol deleting it would be an error. Its own destructor
    // runs after the last check and does not affect the count.
    CountedTranslation shared(deletions);
    {
        ENTITY_NODE user(2);
        user.trnObject = &shared;
        user.SetOwnsTrnObject(0);
    }
    EXPECT_EQ(deletions, 1);
}

}  // namespace
