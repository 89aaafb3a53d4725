/*
 * Checks which kinds of routing may meet on one side of an activity, and the exact message for a
 * refused combination. The first tests pass lists of kinds straight to the static checks and need
 * no chart. The RoutingCheckOnChart tests draw real lines between two activities, so they also
 * cover how lines are sorted into inputs and outputs and which lines count as routings at all.
 */
#include "modelgen/translate/routing_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/translate/trn_place_node.h"

namespace {

using K = SYMBOL::SYMBOL_TYPE;
constexpr K kPercent = SYMBOL::ST_PERCENT_RTG;
constexpr K kCreate = SYMBOL::ST_CREATE_RTG;
constexpr K kAttach = SYMBOL::ST_ATTACH_RTG;
constexpr K kDetach = SYMBOL::ST_DETACH_RTG;
constexpr K kMerge = SYMBOL::ST_MERGE_RTG;
constexpr K kConditional = SYMBOL::ST_CONDITIONAL_RTG;
constexpr K kPickup = SYMBOL::ST_PICKUP_RTG;
constexpr K kOrdered = SYMBOL::ST_ORDERED_RTG;
constexpr K kAlternate = SYMBOL::ST_ALTERNATE_RTG;
constexpr K kRenege = SYMBOL::ST_RENEGE_RTG;
constexpr K kElse = SYMBOL::ST_ELSE_RTG;

constexpr const char* kHead = "Invalid connection at Pack:\n\n";
// Unlike the other messages, this one has no head naming the activity. The space before the line
// break counts, since the texts are compared exactly.
constexpr const char* kElseAlone = "You cannot use an Else routing without an \nAttach, Pickup, or Ordered routing.";

// Keeps the order of the kinds, which matters: Percent then Conditional and Conditional then
// Percent give differently worded messages.
ROUTING_CHECK::KindList Kinds(std::initializer_list<K> kinds) {
    ROUTING_CHECK::KindList list;
    for (K kind : kinds) list.Add(kind);
    return list;
}

TEST(RoutingCheck, PairsOnEachSide) {
    struct Case {
        // 1 is the output side, 0 the input side.
        int side;
        // The list only points to its elements. They live as long as the cases array because that
        // array is initialized directly with braces; cases copied into a vector would be left with
        // dangling lists.
        std::initializer_list<K> kinds;
        std::string message;  // empty: allowed
    };
    const std::string pair = std::string(kHead) + "The ";
    // Repeating a kind is allowed except for Renege and Else among the outputs; two Renege inputs
    // pass. An Else output needs an Attach, Pickup or Ordered beside it, but such a partner does
    // not excuse a second Else. In the long lists the refused kind comes last, so a check that
    // stopped early would let them pass.
    const Case cases[] = {
        {1, {}, ""},
        {1, {kPercent, kPercent, kPercent}, ""},
        {1, {kConditional, kConditional}, ""},
        {1, {kPercent, kConditional}, pair + "Percent and Conditional routings may not be used together as output routings"},
        {1, {kConditional, kPercent}, pair + "Conditional and Percent routings may not be used together as output routings"},
        {1, {kRenege, kRenege}, pair + "Renege routing may only be used once at this activity."},
        {0, {kRenege, kRenege}, ""},
        {0, {kAttach, kPickup}, pair + "Attach and Pickup routings may not be used together as input routings"},
        {0, {kPickup, kAttach}, pair + "Pickup and Attach routings may not be used together as input routings"},
        {0, {kAttach, kAttach}, ""},
        {1, {kAttach, kAttach}, ""},
        {1, {kElse}, kElseAlone},
        {0, {kElse}, ""},
        {1, {kElse, kOrdered}, ""},
        {1, {kAttach, kElse}, ""},
        {1, {kElse, kPickup}, ""},
        // The first kind whose row refuses the other is named first.
        {1, {kElse, kPercent}, pair + "Percent and Else routings may not be used together as output routings"},
        {1, {kElse, kConditional}, pair + "Conditional and Else routings may not be used together as output routings"},
        {1, {kElse, kDetach}, pair + "Else and Detach routings may not be used together as output routings"},
        {1, {kCreate, kElse}, pair + "Create and Else routings may not be used together as output routings"},
        {1, {kElse, kRenege}, pair + "Else and Renege routings may not be used together as output routings"},
        {1, {kElse, kAlternate}, pair + "Else and Alternate routings may not be used together as output routings"},
        {1, {kElse, kElse, kOrdered}, pair + "Else routing may only be used once at this activity."},
        {1, {kOrdered, kAlternate}, pair + "Ordered and Alternate routings may not be used together as output routings"},
        {1, {kPercent, kAlternate}, ""},
        {1, {kDetach, kCreate}, ""},
        {1, {kOrdered, kPickup}, pair + "Ordered and Pickup routings may not be used together as output routings"},
        // A kind without a row, or without a bit, is allowed beside everything.
        {1, {kMerge, kMerge, kPercent}, ""},
        // More routings on a side than the list holds in place.
        {1, {kPercent, kPercent, kPercent, kPercent, kPercent, kPercent, kPercent, kPercent, kPercent, kPercent,
             kPercent, kPercent},
         ""},
        {1, {kPercent, kPercent, kPercent, kPercent, kPercent, kPercent, kPercent, kPercent, kPercent, kConditional},
         pair + "Percent and Conditional routings may not be used together as output routings"},
        {0, {kAttach, kAttach, kAttach, kAttach, kAttach, kAttach, kAttach, kAttach, kAttach, kAttach, kPickup},
         pair + "Attach and Pickup routings may not be used together as input routings"},
    };
    for (const Case& c : cases) {
        CString message;
        const bool allowed = ROUTING_CHECK::CheckRoutingSide("Pack", c.side, Kinds(c.kinds), message);
        // Spells out the kinds for the failure text, as the index of a case would say little.
        std::string listed;
        for (K kind : c.kinds) listed += std::string(RoutingTypeName(kind)) + " ";
        EXPECT_EQ(allowed, c.message.empty()) << "side " << c.side << ": " << listed;
        // The message is compared for refused cases only; what it holds after an allowed one is
        // left open.
        if (!c.message.empty()) {
            EXPECT_EQ(std::string(message.c_str()), c.message) << listed;
        }
    }
}

TEST(RoutingCheck, NamesAndBits) {
    EXPECT_STREQ(RoutingTypeName(kMerge), "<Unknown Routing Type>");
    EXPECT_STREQ(RoutingTypeName(SYMBOL::ST_ORDER_SIG), "<Unknown Routing Type>");
    EXPECT_STREQ(RoutingTypeName(kElse), "Else");
    // A kind with bit 0 can match no mask of refused kinds, which is why Merge passes beside
    // Attach below.
    EXPECT_EQ(RoutingKindBit(kMerge), 0u);
    EXPECT_EQ(RoutingKindBit(kAlternate), 0x100u);
    // Either row refusing the other is enough.
    EXPECT_FALSE(ROUTING_CHECK::IsCombinationAllowed(1, kElse, kDetach));
    EXPECT_TRUE(ROUTING_CHECK::IsCombinationAllowed(1, kDetach, kAlternate));
    EXPECT_TRUE(ROUTING_CHECK::IsCombinationAllowed(0, kMerge, kAttach));
}

class RoutingCheckOnChart : public ::testing::Test {
protected:
    // Builds a new place object for each call, so a test can draw more lines and check again. True
    // means both sides are allowed; otherwise the message is filled.
    bool Check(CString& message) {
        TRN_PLACE_NODE object(pack);
        return ROUTING_CHECK(&object).CheckRoutingCombinations(message);
    }

    template <class T>
    T* Add(const char* name) {
        // Ids count up from 1 in order of creation: Pack gets 1, Other 2, and the first line of a
        // test 3.
        T* symbol = new T(nextId++);
        symbol->name = name;
        chart.AddSymbol(symbol);
        return symbol;
    }

    template <class T>
    T* Line(SYMBOL* source, SYMBOL* dest) {
        T* line = Add<T>("");
        // The ends are given as signed ids and not as pointers, hence the casts.
        line->SetSource(static_cast<std::int32_t>(source->GetId()));
        line->SetDest(static_cast<std::int32_t>(dest->GetId()));
        return line;
    }

    CHART chart{"C:\\Charts\\plant.flo"};
    // The chart and this counter have to stay above the two activities, whose initializers call
    // Add and use both.
    std::uint32_t nextId = 1;
    ACTIVITY_NODE* pack = Add<ACTIVITY_NODE>("Pack");
    ACTIVITY_NODE* other = Add<ACTIVITY_NODE>("Other");
};

TEST_F(RoutingCheckOnChart, InputSideIsReportedFirst) {
    // Both sides are wrong here, and the output lines are drawn before the input lines of the same
    // pair. The message must still name the inputs, so the side decides and not the order of
    // drawing.
    Line<PERCENT_RTG>(pack, other);
    Line<ATTACH_RTG>(other, pack);
    Line<CONDITIONAL_RTG>(pack, other);
    Line<PICKUP_RTG>(other, pack);
    CString message;
    EXPECT_FALSE(Check(message));
    EXPECT_EQ(message, std::string(kHead) + "The Attach and Pickup routings may not be used together as input routings");
}

TEST_F(RoutingCheckOnChart, SidesFollowTheLinesStart) {
    Line<RENEGE_RTG>(pack, other);
    // One Renege in each direction makes one per side, which is allowed. The second one out of
    // Pack below makes two outputs and is refused.
    Line<RENEGE_RTG>(other, pack);
    CString message;
    EXPECT_TRUE(Check(message)) << message.c_str();
    Line<RENEGE_RTG>(pack, other);
    EXPECT_FALSE(Check(message));
    EXPECT_EQ(message, std::string(kHead) + "The Renege routing may only be used once at this activity.");
}

TEST_F(RoutingCheckOnChart, ARoutingBackToItselfCountsOnceAsOutput) {
    // The activity lists such a line once, as a stored chart holds it.
    const auto loop = [this](CONN* line) {
        line->SetSource(static_cast<std::int32_t>(pack->GetId()));
        // Written to the field and not through SetDest, to keep the line listed once.
        line->destId = static_cast<std::int32_t>(pack->GetId());
    };
    // Counted twice among the outputs, this single line would be refused as a repeated Renege.
    loop(Add<RENEGE_RTG>(""));
    CString message;
    EXPECT_TRUE(Check(message)) << message.c_str();
    // With the Renege loop also on the output side, the Else is reported as part of a refused pair
    // and not as standing alone.
    loop(Add<ELSE_RTG>(""));
    EXPECT_FALSE(Check(message));
    EXPECT_EQ(message, std::string(kHead) + "The Renege and Else routings may not be used together as output routings");
}

// One routing or none on each side: only an else routing alone among the outputs is refused,
// whatever kinds the two sides hold.
TEST_F(RoutingCheckOnChart, OneRoutingASide) {
    struct Case {
        const char* what;
        // A function, so that the lines are drawn only when the case's turn comes on the shared
        // chart.
        std::function<void()> lines;
        bool accepted;
    };
    const Case cases[] = {
        {"none", [] {}, true},
        {"an else routing in", [&] { Line<ELSE_RTG>(other, pack); }, true},
        {"an else routing out", [&] { Line<ELSE_RTG>(pack, other); }, false},
        {"an attach routing in, a pickup routing out", [&] {
             // These two kinds are refused together as inputs, but here they are on different
             // sides and never meet.
             Line<ATTACH_RTG>(other, pack);
             Line<PICKUP_RTG>(pack, other);
         }, true},
        {"an else routing in and out", [&] {
             // The Else coming in is no partner for the one going out, which is still alone among
             // the outputs.
             Line<ELSE_RTG>(other, pack);
             Line<ELSE_RTG>(pack, other);
         }, false},
    };
    // Every case starts from an activity without lines. The loop below takes the first link each
    // time and ends only because deleting a line also removes it from Pack's links.
    for (const Case& c : cases) {
        while (pack->GetLinks().GetCount() != 0) chart.DeleteSymbol(chart.FindSymbol(pack->GetLinks().GetAt(0)));
        c.lines();
        CString message;
        EXPECT_EQ(Check(message), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(message, kElseAlone) << c.what;
        }
    }
}

TEST_F(RoutingCheckOnChart, OnlyRoutingsCount) {
    Line<ELSE_RTG>(pack, other);
    // Neither this signal nor the resource line below may count as company for the Else, so the
    // result is the same as for the Else alone.
    Line<ORDER_SIG>(pack, other);
    Line<GET_FREE_RES>(Add<RESOURCE_NODE>("Clerk"), pack);
    CString message;
    EXPECT_FALSE(Check(message));
    EXPECT_EQ(message, kElseAlone);
}

}  // namespace
