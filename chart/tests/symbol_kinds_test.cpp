// One table over every symbol kind: code, category, casts, visit and cloning.
#include "chart/symbol_kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_exceptions.h"
#include "chart/symbol_lookup.h"
#include "chart/tests/recording_visitor.h"

namespace {

// One row of expectations for a concrete symbol class. The tests walk over the rows, so a new
// class is covered by adding its row.
struct Kind {
    SYMBOL::SYMBOL_TYPE code;
    // Gives a new object under the given id; the caller owns it, and the tests put it in a
    // unique_ptr at once.
    std::function<SYMBOL*(std::uint32_t)> make;
    SYMBOL_CATEGORY category;
    const char* visit;
    // Compared element by element with the list from AnsweringCasts, so the names must stand in
    // the order of the checks there, not just be the right set: AsNode, AsPlaceNode,
    // AsActivityNode for an activity node.
    std::vector<std::string> casts;
};

// T must derive from SYMBOL and be constructible from an id alone. The lambda captures nothing, so
// the function can be copied and called any number of times.
template <class T>
std::function<SYMBOL*(std::uint32_t)> Maker() {
    return [](std::uint32_t id) -> SYMBOL* { return new T(id); };
}

// Built on the first call and shared by the tests after that, hence const. Some classes have no
// cast of their own in the table: the resource connections stop at AsResourceConn, an unknown
// connection at AsConn and a link node at AsNode.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {SYMBOL::ST_ENTITY_NODE, Maker<ENTITY_NODE>(), SC_NODE, "VisitEntityNode", {"AsNode", "AsEntityNode"}},
        {SYMBOL::ST_ACTIVITY_NODE, Maker<ACTIVITY_NODE>(), SC_NODE, "VisitActivityNode", {"AsNode", "AsPlaceNode", "AsActivityNode"}},
        {SYMBOL::ST_STORAGE_NODE, Maker<STORAGE_NODE>(), SC_NODE, "VisitStorageNode", {"AsNode", "AsPlaceNode", "AsStorageNode"}},
        {SYMBOL::ST_RESOURCE_NODE, Maker<RESOURCE_NODE>(), SC_NODE, "VisitResourceNode", {"AsNode", "AsResourceNode"}},
        {SYMBOL::ST_UNKNOWN_CONN, Maker<UNKNOWN_CONN>(), SC_UNKNOWN_CONN, "VisitUnknownConn", {"AsConn"}},
        {SYMBOL::ST_CONT_ARV, Maker<CONT_ARV>(), SC_ARRIVAL, "VisitContArv", {"AsConn", "AsArrival", "AsContArv"}},
        {SYMBOL::ST_PERIODIC_ARV, Maker<PERIODIC_ARV>(), SC_ARRIVAL, "VisitPeriodicArv", {"AsConn", "AsArrival", "AsPeriodicArv"}},
        {SYMBOL::ST_ORDERED_ARV, Maker<ORDERED_ARV>(), SC_ARRIVAL, "VisitOrderedArv", {"AsConn", "AsArrival", "AsOrderedArv"}},
        {SYMBOL::ST_SCHED_ARV, Maker<SCHED_ARV>(), SC_ARRIVAL, "VisitSchedArv", {"AsConn", "AsArrival", "AsSchedArv"}},
        {SYMBOL::ST_DAILY_ARV, Maker<DAILY_ARV>(), SC_ARRIVAL, "VisitDailyArv", {"AsConn", "AsArrival", "AsDailyArv"}},
        {SYMBOL::ST_PERCENT_RTG, Maker<PERCENT_RTG>(), SC_ROUTE, "VisitPercentRtg", {"AsConn", "AsRoute", "AsPercentRtg"}},
        {SYMBOL::ST_CREATE_RTG, Maker<CREATE_RTG>(), SC_ROUTE, "VisitCreateRtg", {"AsConn", "AsRoute", "AsCreateRtg"}},
        {SYMBOL::ST_ATTACH_RTG, Maker<ATTACH_RTG>(), SC_ROUTE, "VisitAttachRtg", {"AsConn", "AsRoute", "AsAttachRtg"}},
        {SYMBOL::ST_DETACH_RTG, Maker<DETACH_RTG>(), SC_ROUTE, "VisitDetachRtg", {"AsConn", "AsRoute", "AsDetachRtg"}},
        {SYMBOL::ST_MERGE_RTG, Maker<MERGE_RTG>(), SC_ROUTE, "VisitMergeRtg", {"AsConn", "AsRoute", "AsMergeRtg"}},
        {SYMBOL::ST_CONDITIONAL_RTG, Maker<CONDITIONAL_RTG>(), SC_ROUTE, "VisitConditionalRtg", {"AsConn", "AsRoute", "AsConditionalRtg"}},
        {SYMBOL::ST_PICKUP_RTG, Maker<PICKUP_RTG>(), SC_ROUTE, "VisitPickupRtg", {"AsConn", "AsRoute", "AsPickupRtg"}},
        {SYMBOL::ST_ORDERED_RTG, Maker<ORDERED_RTG>(), SC_ROUTE, "VisitOrderedRtg", {"AsConn", "AsRoute", "AsOrderedRtg"}},
        {SYMBOL::ST_ALTERNATE_RTG, Maker<ALTERNATE_RTG>(), SC_ROUTE, "VisitAlternateRtg", {"AsConn", "AsRoute", "AsAlternateRtg"}},
        {SYMBOL::ST_RENEGE_RTG, Maker<RENEGE_RTG>(), SC_ROUTE, "VisitRenegeRtg", {"AsConn", "AsRoute", "AsRenegeRtg"}},
        {SYMBOL::ST_GET_KEEP_RES, Maker<GET_KEEP_RES>(), SC_RESOURCE_CONN, "VisitGetKeepRes", {"AsConn", "AsResourceConn"}},
        {SYMBOL::ST_GET_FREE_RES, Maker<GET_FREE_RES>(), SC_RESOURCE_CONN, "VisitGetFreeRes", {"AsConn", "AsResourceConn"}},
        {SYMBOL::ST_FREE_RES, Maker<FREE_RES>(), SC_RESOURCE_CONN, "VisitFreeRes", {"AsConn", "AsResourceConn"}},
        {SYMBOL::ST_ORDER_SIG, Maker<ORDER_SIG>(), SC_ORDER_SIG, "VisitOrderSig", {"AsConn", "AsOrderSig"}},
        {SYMBOL::ST_ELSE_RTG, Maker<ELSE_RTG>(), SC_ROUTE, "VisitElseRtg", {"AsConn", "AsRoute", "AsElseRtg"}},
        {SYMBOL::ST_ALTERNATE_RES, Maker<ALTERNATE_RES>(), SC_RESOURCE_CONN, "VisitAlternateRes", {"AsConn", "AsResourceConn"}},
        {SYMBOL::ST_LINK_NODE, Maker<LINK_NODE>(), SC_NODE, "VisitLinkNode", {"AsNode"}},
    };
    return kinds;
}

// The names of the casts that answer the symbol, each checked to answer the symbol itself.
std::vector<std::string> AnsweringCasts(SYMBOL& s) {
    std::vector<std::string> names;
    // The answer arrives converted to SYMBOL*, so it can be compared with the address of s
    // whatever class the cast returned.
    auto check = [&](const char* castName, SYMBOL* answer) {
        if (answer == nullptr) return;
        EXPECT_EQ(answer, &s) << castName;
        names.push_back(castName);
    };
    // Broad classes come before narrow ones. This order fixes the order of the names in the table,
    // so moving a check means reordering rows such as that of ACTIVITY_NODE.
    check("AsNode", s.AsNode());
    check("AsConn", s.AsConn());
    check("AsArrival", s.AsArrival());
    check("AsRoute", s.AsRoute());
    check("AsResourceConn", s.AsResourceConn());
    check("AsOrderSig", s.AsOrderSig());
    check("AsEntityNode", s.AsEntityNode());
    check("AsResourceNode", s.AsResourceNode());
    check("AsPlaceNode", s.AsPlaceNode());
    check("AsActivityNode", s.AsActivityNode());
    check("AsStorageNode", s.AsStorageNode());
    check("AsContArv", s.AsContArv());
    check("AsPeriodicArv", s.AsPeriodicArv());
    check("AsOrderedArv", s.AsOrderedArv());
    check("AsSchedArv", s.AsSchedArv());
    check("AsDailyArv", s.AsDailyArv());
    check("AsPercentRtg", s.AsPercentRtg());
    check("AsCreateRtg", s.AsCreateRtg());
    check("AsAttachRtg", s.AsAttachRtg());
    check("AsDetachRtg", s.AsDetachRtg());
    check("AsMergeRtg", s.AsMergeRtg());
    check("AsConditionalRtg", s.AsConditionalRtg());
    check("AsPickupRtg", s.AsPickupRtg());
    check("AsOrderedRtg", s.AsOrderedRtg());
    check("AsAlternateRtg", s.AsAlternateRtg());
    check("AsRenegeRtg", s.AsRenegeRtg());
    check("AsElseRtg", s.AsElseRtg());
    return names;
}

// Answers the text of the xChartInternal that f throws, or an empty string when f returns
// normally, which then fails against the expected message. Another exception type is not caught
// here and reaches the test framework.
std::string ThrownMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const xChartInternal& x) {
        EXPECT_STREQ(x.GetCaption(), kChartInconsistencyCaption);
        return x.GetMessage().str();
    }
    return "";
}

TEST(SymbolKinds, CodeCategoryAndCommonDefaults) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<SYMBOL> s(kind.make(42));
        EXPECT_EQ(s->GetType(), kind.code);
        EXPECT_EQ(s->GetCategory(), kind.category) << kind.code;
        EXPECT_EQ(s->GetId(), 42u);
        EXPECT_TRUE(s->name.IsEmpty());
        EXPECT_TRUE(s->logic.IsEmpty());
        EXPECT_EQ(s->links.GetCount(), 0u);
        EXPECT_EQ(s->GetChart(), nullptr);
        EXPECT_EQ(s->trnObject, nullptr);
        EXPECT_EQ(s->OwnsTrnObject(), 1);
        // AsConn answers null for nodes, so only connections have their ends and points checked.
        if (CONN* c = s->AsConn()) {
            EXPECT_EQ(c->sourceId, NOT_CONNECTED) << kind.code;
            EXPECT_EQ(c->destId, NOT_CONNECTED) << kind.code;
            EXPECT_EQ(c->points.GetCount(), 0u);
        }
    }
}

TEST(SymbolKinds, EveryKindCodeMakesItsClassAndTheCodesWithoutAClassMakeNothing) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<SYMBOL> made = NewSymbolOfType(kind.code, 42);
        ASSERT_NE(made, nullptr) << kind.code;
        // A second object from the constructor itself gives the category to compare with, so the
        // factory's category is held against the class rather than the table.
        std::unique_ptr<SYMBOL> expected(kind.make(42));
        EXPECT_EQ(made->GetType(), kind.code);
        EXPECT_EQ(made->GetCategory(), expected->GetCategory()) << kind.code;
        EXPECT_EQ(made->GetId(), 42u);
    }
    // A code without a class gives null, not an exception or some default symbol.
    for (std::int32_t code : {-1, 20, 27, 29, 1000}) EXPECT_EQ(NewSymbolOfType(code, 1), nullptr) << code;
}

TEST(SymbolKinds, CastsAnswerTheObjectOnlyForItsOwnClassesAndTheCheckedCastsThrowOtherwise) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<SYMBOL> s(kind.make(1));
        EXPECT_EQ(AnsweringCasts(*s), kind.casts) << kind.code;
        // A kind is taken as either a node or a connection, so a row that were neither would fail
        // in the else branch, where ToConn is expected to succeed.
        if (s->AsNode()) {
            EXPECT_EQ(s->ToNode(), s.get());
            EXPECT_EQ(ThrownMessage([&] { s->ToConn(); }), "NOT A CONN") << kind.code;
        } else {
            EXPECT_EQ(s->ToConn(), s.get());
            EXPECT_EQ(ThrownMessage([&] { s->ToNode(); }), "NOT A NODE") << kind.code;
        }
    }
}

TEST(SymbolKinds, AcceptCallsOnlyTheOperationOfItsOwnClass) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<SYMBOL> s(kind.make(1));
        // Made anew for each kind because calls keeps growing; a shared visitor would break the
        // count of 1 from the second row on.
        RecordingVisitor visitor;
        const int result = s->Accept(visitor);
        // Stops the test before calls[0] is read from an empty list.
        ASSERT_EQ(visitor.calls.size(), 1u) << kind.code;
        EXPECT_EQ(visitor.calls[0], kind.visit);
        // Recorded results start at 1, so a positive value shows that Accept hands back what the
        // operation answered; an entity node gives 16.
        EXPECT_GT(result, 0);
        // A visitor that overrides nothing answers 0.
        VISITOR quiet;
        EXPECT_EQ(s->Accept(quiet), 0);
    }
}

TEST(SymbolKinds, EveryKindClonesUnderTheNewIdWithoutLinksOrEnds) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<SYMBOL> s(kind.make(5));
        s->name = "Source";
        s->logic = "INC x";
        // A fresh symbol has no links, so without this entry the empty links of the clone would
        // prove nothing.
        s->links.Add(77);
        if (CONN* c = s->AsConn()) {
            // Ends that differ from NOT_CONNECTED, so that the clone's unset ends show a reset.
            c->sourceId = 3;
            c->destId = 4;
            c->parentName = "Up";
            c->points.AddCopy(LPOINT(1, 2));
        }
        std::unique_ptr<SYMBOL> clone(CloneSymbol(s.get(), 9));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetType(), kind.code);
        EXPECT_EQ(clone->GetCategory(), kind.category);
        EXPECT_EQ(clone->GetId(), 9u);
        EXPECT_STREQ(clone->name, "Source");
        EXPECT_STREQ(clone->logic, "INC x");
        EXPECT_EQ(clone->links.GetCount(), 0u) << kind.code;
        if (CONN* c = clone->AsConn()) {
            // The ends are dropped, but the parent name and the points come along.
            EXPECT_EQ(c->sourceId, NOT_CONNECTED);
            EXPECT_EQ(c->destId, NOT_CONNECTED);
            EXPECT_STREQ(c->parentName, "Up");
            ASSERT_EQ(c->points.GetCount(), 1u);
            // Different addresses with equal content: the clone has its own points, so changing a
            // point of one symbol leaves the other's alone.
            EXPECT_NE(c->points.GetAt(0), s->AsConn()->points.GetAt(0));
            EXPECT_EQ(c->points.GetAt(0)->y, 2);
        }
        EXPECT_EQ(s->GetId(), 5u);
    }
    EXPECT_EQ(CloneSymbol(nullptr, 1), nullptr);
}

}  // namespace
