/*
 * Checks how a connection's kind is inferred from the symbols at its two ends, how the new symbol
 * takes the old line's place, which line style a kind gets, and how percentage shares are split
 * among the routings that leave a node. Inference hands back a symbol that is in no chart yet, and
 * a separate replacement step puts it there. The percentage tests share a fixture whose chart
 * starts with five activities and no lines. The last tests cover the text form of a share, which
 * has a strict reading, a lenient one and a fixed output format.
 */
#include "host/connection_kinds.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "chart/symbol_kinds.h"
#include "host/tests/chart_builder.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"

using testing_chart::ChartBuilder;
using testing_chart::MakeSymbol;

namespace {

// Has two meanings by column: a free end under start or end, and "no new symbol, the line keeps
// its class" under expected.
constexpr std::int32_t kNone = -1;
constexpr std::int32_t ENT = SYMBOL::ST_ENTITY_NODE, ACT = SYMBOL::ST_ACTIVITY_NODE, STO = SYMBOL::ST_STORAGE_NODE,
                       RES = SYMBOL::ST_RESOURCE_NODE, LNK = SYMBOL::ST_LINK_NODE, UNK = SYMBOL::ST_UNKNOWN_CONN,
                       CARV = SYMBOL::ST_CONT_ARV, PARV = SYMBOL::ST_PERIODIC_ARV, PCT = SYMBOL::ST_PERCENT_RTG,
                       CRT = SYMBOL::ST_CREATE_RTG, ALTR = SYMBOL::ST_ALTERNATE_RTG, GKR = SYMBOL::ST_GET_KEEP_RES,
                       GFR = SYMBOL::ST_GET_FREE_RES, FRR = SYMBOL::ST_FREE_RES, SIG = SYMBOL::ST_ORDER_SIG,
                       ALTS = SYMBOL::ST_ALTERNATE_RES;

// One row of the inference table, in the order start, end, present class, result. A row such as
// {ENT, ACT, PARV, kNone} says that a line which already fits is left alone.
struct InferCase {
    std::int32_t start, end, current, expected;
};

// Start and end are symbols of these kinds (kNone: a free end); current is the line's class.
const InferCase kInferCases[] = {
    // A line out of a resource connection is an alternate resource.
    {GFR, ACT, UNK, ALTS},
    {GFR, ACT, ALTS, kNone},
    {GKR, kNone, PCT, ALTS},
    // Out of an entity: an arrival, and an arrival of any class stays.
    {ENT, ACT, UNK, CARV},
    {ENT, ACT, PARV, kNone},
    {ENT, kNone, PCT, CARV},
    // Out of a resource: get and free, unless it already is a resource connection.
    {RES, ACT, UNK, GFR},
    {RES, ACT, GKR, kNone},
    {RES, ACT, ALTS, GFR},
    {RES, GFR, UNK, ALTS},  // into a resource connection: the end decides
    // Out of an activity or storage: a percentage routing unless it is a routing or an order signal.
    {STO, ACT, UNK, PCT},
    {ACT, ACT, ALTR, PCT},
    {ACT, ACT, CRT, kNone},
    {ACT, ACT, SIG, kNone},
    {ACT, ACT, CARV, PCT},
    {ACT, kNone, UNK, PCT},
    {ACT, ENT, UNK, PCT},
    {ACT, CARV, UNK, SIG},  // into an arrival line
    {ACT, PCT, UNK, SIG},   // into a routing line
    {ACT, PCT, SIG, kNone},
    {ACT, RES, UNK, FRR},
    {ACT, RES, ALTS, FRR},
    {ACT, RES, GKR, kNone},
    {ACT, GFR, UNK, ALTS},
    // Out of a routing line: an alternate routing, unless it goes into a resource.
    {PCT, ACT, UNK, ALTR},
    {PCT, ACT, ALTR, kNone},
    {PCT, RES, UNK, FRR},
    // Out of anything else the end decides.
    {CARV, ACT, UNK, PCT},
    {LNK, ACT, UNK, PCT},
    {LNK, ACT, CRT, kNone},
    {UNK, ENT, UNK, kNone},
    {SIG, kNone, UNK, kNone},
    // From nothing.
    {kNone, ACT, UNK, CARV},
    {kNone, STO, PARV, kNone},
    {kNone, RES, UNK, FRR},
    {kNone, PCT, UNK, SIG},
    {kNone, CARV, SIG, kNone},
    {kNone, SIG, UNK, kNone},
    {kNone, ENT, UNK, kNone},
    {kNone, kNone, UNK, kNone},
};

// Runs the table against symbols made outside any chart, so the result depends on the kinds alone.
TEST(ConnectionKindsTest, InferenceFromBothEndsAndThePresentClass) {
    for (const InferCase& c : kInferCases) {
        // A free end reaches the inference as a null pointer, not as a symbol of some neutral
        // kind.
        auto start = c.start == kNone ? nullptr : MakeSymbol(c.start, 1);
        auto end = c.end == kNone ? nullptr : MakeSymbol(c.end, 2);
        // The line gets id 9 while the ends have 1 and 2, so the id check below proves that the
        // new symbol takes its id from the line and not from an end.
        auto current = MakeSymbol(c.current, 9);
        // The loop has one failure location for all rows; this label of the three numeric kinds
        // tells which row failed.
        const std::string label = std::to_string(c.start) + "," + std::to_string(c.end) + "," + std::to_string(c.current);
        std::unique_ptr<CONN> fresh = InferConnectionKind(start.get(), end.get(), *current);
        if (c.expected == kNone) {
            EXPECT_EQ(fresh, nullptr) << label;
            continue;
        }
        // Must be an ASSERT, because the lines below dereference the result.
        ASSERT_NE(fresh, nullptr) << label;
        EXPECT_EQ(fresh->GetType(), c.expected) << label;
        EXPECT_EQ(fresh->GetId(), 9u) << label;
        // The inference does not insert its result; until ReplaceWithNewKind is called the
        // caller's unique_ptr is its sole owner.
        EXPECT_EQ(fresh->GetChart(), nullptr) << label;
    }
}

TEST(ConnectionKindsTest, NewPercentageRoutingGetsItsShareFromTheStart) {
    ChartBuilder b;
    SYMBOL* from = b.Add(ACT, 1);
    b.Add(ACT, 2);
    b.Add(ACT, 3);
    b.Line(PCT, 10, 1, 2)->AsPercentRtg()->percentage = "70";
    CONN* line = b.Line(UNK, 11, 1, 3);
    std::unique_ptr<CONN> fresh = InferConnectionKind(from, b.Find(3), *line);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->AsPercentRtg(), nullptr);
    EXPECT_EQ(fresh->AsPercentRtg()->percentage, "30");
}

// Follows one line through inference and replacement. An unknown connection from an entity to an
// activity becomes an arrival; name, points, ends and position come from the old line, while the
// category belongs to the new kind.
TEST(ConnectionKindsTest, ReplacementTakesThePlaceAndValuesButKeepsItsCategory) {
    ChartBuilder b;
    b.Add(ENT, 1);
    b.Add(ACT, 2);
    b.Add(ACT, 3);
    CONN* line = b.Line(UNK, 11, 1, 2);
    line->name = "Arrive";
    line->points.Add(new LPOINT{4, 5});
    std::unique_ptr<CONN> fresh = InferConnectionKind(b.Find(1), b.Find(2), *line);
    ASSERT_NE(fresh, nullptr);
    // The replacement takes the unique_ptr by move, so the address has to be kept beforehand to
    // recognize the symbol in the chart.
    CONN* placed = fresh.get();
    // Ownership swaps here: the chart gets the new symbol and the caller gets the old one. The
    // pointer named line stays valid for as long as this result lives.
    std::unique_ptr<SYMBOL> old = ReplaceWithNewKind(*line, std::move(fresh));
    EXPECT_EQ(old.get(), line);
    // Three nodes were added before the line, so it sat at index 3. The replacement has to be at
    // that index, with the count still 4, rather than appended.
    EXPECT_EQ(b.chart.GetSymbol(3), placed);
    EXPECT_EQ(b.chart.GetSymbolCount(), 4u);
    EXPECT_EQ(placed->GetChart(), &b.chart);
    EXPECT_EQ(placed->GetCategory(), SC_ARRIVAL);
    EXPECT_EQ(placed->name, "Arrive");
    EXPECT_EQ(placed->GetSourceId(), 1);
    EXPECT_EQ(placed->GetDestId(), 2);
    ASSERT_EQ(placed->points.GetCount(), 1u);
    EXPECT_EQ(placed->points.GetAt(0)->x, 4);
    // The ends list the line by its id, which the new symbol carries.
    EXPECT_TRUE(b.Find(1)->GetLinks().Contains(11));
    EXPECT_TRUE(b.Find(2)->GetLinks().Contains(11));
}

// An empty optional means the kind has no style of its own, which is different from a style made
// of zeros.
TEST(ConnectionKindsTest, StyleOfEveryKind) {
    struct Row {
        std::int32_t kind;
        std::optional<LineStyle> style;
    };
    const Row rows[] = {
        {CARV, LineStyle{1, 12, 0}}, {PCT, LineStyle{1, 3, 0}}, {ALTR, LineStyle{1, 3, 9}},
        {GKR, LineStyle{3, 9, 0}},   {GFR, LineStyle{3, 9, 9}}, {FRR, LineStyle{3, 9, 0}},
        {SIG, LineStyle{2, 6, 0}},   {ALTS, LineStyle{3, 9, 9}}, {UNK, std::nullopt},
        {PARV, std::nullopt},        {CRT, std::nullopt},       {ACT, std::nullopt},
        {99, std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(ConnectionStyle(row.kind), row.style) << row.kind;
    EXPECT_EQ(kResourceSideStyle, (LineStyle{3, 0, 9}));
}

// The kind passed in is the one being styled, while the line supplies the ends and its present
// class. Getting takes the resource-side style when the line runs into the resource, and freeing
// takes it when the line runs out of the resource; the opposite directions give the kind's own
// style.
TEST(ConnectionKindsTest, StyleForEndsOfAResourceConnection) {
    ChartBuilder b;
    b.Add(ACT, 1);
    b.Add(RES, 2);
    CONN* intoResource = b.Line(GFR, 10, 1, 2);
    CONN* outOfResource = b.Line(GFR, 11, 2, 1);
    // An id of 0 leaves that end of the line free.
    CONN* freeEnd = b.Line(GFR, 12, 2, 0);
    CONN* routing = b.Line(PCT, 13, 1, 2);
    EXPECT_EQ(ConnectionStyleForEnds(GKR, *intoResource), kResourceSideStyle);
    EXPECT_EQ(ConnectionStyleForEnds(FRR, *intoResource), (LineStyle{3, 9, 0}));
    EXPECT_EQ(ConnectionStyleForEnds(FRR, *outOfResource), kResourceSideStyle);
    EXPECT_EQ(ConnectionStyleForEnds(GKR, *outOfResource), (LineStyle{3, 9, 0}));
    // A free end gives the kind's own look.
    EXPECT_EQ(ConnectionStyleForEnds(FRR, *freeEnd), (LineStyle{3, 9, 0}));
    EXPECT_EQ(ConnectionStyleForEnds(GKR, *routing), (LineStyle{3, 9, 0}));
    // A kind without a style stays without one, even on a line that runs into a resource.
    EXPECT_EQ(ConnectionStyleForEnds(CRT, *intoResource), std::nullopt);
}

// Gives each test a new chart with activities 1 to 5. Tests add routings with chosen shares, call
// the calculation and read the shares back by id.
class PercentageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::uint32_t id = 1; id <= 5; ++id) b.Add(ACT, id);
    }
    PERCENT_RTG* Routing(std::uint32_t id, std::uint32_t from, std::uint32_t to, const char* share) {
        PERCENT_RTG* r = b.Line(PCT, id, from, to)->AsPercentRtg();
        r->percentage = share;
        return r;
    }
    // Adds the routing with an empty share first and then asks for its default, so by that time
    // the start node already lists the routing itself.
    std::string ShareAfterDefault(std::uint32_t id, std::uint32_t from, std::uint32_t to) {
        PERCENT_RTG* r = Routing(id, from, to, "");
        DefaultPercentage(*r, b.Find(from));
        return r->percentage.str();
    }
    // The id must belong to a percentage routing, since the result of the conversion is
    // dereferenced without a check.
    std::string Share(std::uint32_t id) { return b.Find(id)->AsPercentRtg()->percentage.str(); }

    ChartBuilder b;
};

TEST_F(PercentageTest, FirstOutOfANodeGetsAll) { EXPECT_EQ(ShareAfterDefault(10, 1, 2), "100"); }

// A first share of 100 leaves no remainder, so instead of giving the second 0 the calculation also
// rewrites the first, and both end at 50.
TEST_F(PercentageTest, SecondHalvesAFullFirst) {
    Routing(10, 1, 2, "100");
    EXPECT_EQ(ShareAfterDefault(11, 1, 3), "50");
    EXPECT_EQ(Share(10), "50");
}

TEST_F(PercentageTest, SecondTakesWhatTheFirstLeaves) {
    struct Row {
        const char* first;
        const char* second;
    };
    // Text that is no number counts as 0, so "abc" and "" leave the full 100. A first share of 150
    // yields 50, not the negative remainder of -50.
    const Row rows[] = {{"70", "30"}, {"33.3", "66.7"}, {"99.5", "0.5"}, {"abc", "100"}, {"", "100"}, {"150", "50"}};
    std::uint32_t id = 20;
    for (const Row& row : rows) {
        // Each row needs a chart with exactly one other routing out of node 1; reusing one chart
        // would make later rows test a third or fourth routing.
        ChartBuilder fresh;
        fresh.Add(ACT, 1);
        fresh.Add(ACT, 2);
        fresh.Add(ACT, 3);
        fresh.Line(PCT, id, 1, 2)->AsPercentRtg()->percentage = row.first;
        PERCENT_RTG* second = fresh.Line(PCT, id + 1, 1, 3)->AsPercentRtg();
        DefaultPercentage(*second, fresh.Find(1));
        EXPECT_EQ(second->percentage, row.second) << row.first;
        id += 2;
    }
}

// With two routings already there, the new one gets 0 and neither of the others is rewritten.
TEST_F(PercentageTest, ThirdGetsNothing) {
    Routing(10, 1, 2, "60");
    Routing(11, 1, 3, "40");
    EXPECT_EQ(ShareAfterDefault(12, 1, 4), "0");
    EXPECT_EQ(Share(10), "60");
    EXPECT_EQ(Share(11), "40");
}

// Both lines touch node 1, yet neither counts: one arrives there and the other is an alternate
// routing. The new routing is therefore the first and gets 100.
TEST_F(PercentageTest, OnlyRoutingsLeavingTheNodeCount) {
    Routing(10, 2, 1, "100");  // into the node
    b.Line(ALTR, 11, 1, 3);    // another routing kind
    EXPECT_EQ(ShareAfterDefault(12, 1, 4), "100");
    EXPECT_EQ(Share(10), "100");
}

// The routing finds itself among the lines of its start and must skip itself. Counting its own 20
// would give 80 instead of 100.
TEST_F(PercentageTest, RoutingAlreadyListedAtItsStartIsNotCountedTwice) {
    PERCENT_RTG* r = Routing(10, 1, 2, "20");
    DefaultPercentage(*r, b.Find(1));
    EXPECT_EQ(r->percentage, "100");
}

TEST_F(PercentageTest, WithoutAStartNothingChanges) {
    PERCENT_RTG* r = Routing(10, 0, 2, "20");
    DefaultPercentage(*r, nullptr);
    EXPECT_EQ(r->percentage, "20");
}

// The rebalancing runs while the leaving routing is still in the chart, so it has to be told which
// one to disregard. The one remaining routing out of node 1 goes from 70 to 100.
TEST_F(PercentageTest, RemovingOneOfTwoGivesTheOtherAll) {
    PERCENT_RTG* leaving = Routing(10, 1, 2, "30");
    Routing(11, 1, 3, "70");
    Routing(12, 2, 3, "10");  // leaves another node
    RebalancePercentages(*leaving);
    EXPECT_EQ(Share(11), "100");
    EXPECT_EQ(Share(12), "10");
}

// With two routings left there is no single one to receive the freed share, so 30 and 40 stay as
// they are. A routing that is alone at its node, or that has a free start, also keeps its own
// share.
TEST_F(PercentageTest, RemovingOneOfThreeOrTheOnlyOneChangesNothing) {
    PERCENT_RTG* leaving = Routing(10, 1, 2, "30");
    Routing(11, 1, 3, "30");
    Routing(12, 1, 4, "40");
    RebalancePercentages(*leaving);
    EXPECT_EQ(Share(11), "30");
    EXPECT_EQ(Share(12), "40");
    PERCENT_RTG* only = Routing(13, 5, 2, "40");
    RebalancePercentages(*only);
    EXPECT_EQ(Share(13), "40");
    PERCENT_RTG* free = Routing(14, 0, 2, "40");
    RebalancePercentages(*free);
    EXPECT_EQ(Share(14), "40");
}

TEST_F(PercentageTest, ChartOfANewRoutingIsTheActiveChart) {
    // The routing made by the inference is in no chart yet; its start is.
    Routing(10, 1, 2, "100");
    RecordingServices services;
    ScopedActiveChart active;
    // Installs the services for this scope; the object they refer to is declared earlier and so is
    // destroyed later.
    tv::ScopedSeam<AppServices> installed(services);
    active.chart = &b.chart;
    // Never added to a chart. Node 1 lists its lines by id, so finding routing 10 takes a chart,
    // and the active one supplies it. The result is half of the 100 that routing 10 held.
    PERCENT_RTG outside(11);
    DefaultPercentage(outside, b.Find(1));
    EXPECT_EQ(outside.percentage, "50");
}

// The strict reading: apart from surrounding spaces the whole text must be a finite decimal
// number, otherwise the result is 0. Trailing letters, a comma, hexadecimal, infinity and an
// exponent out of range all give 0.
TEST(ShareTextTest, ParsedAsPlainDecimals) {
    struct Row {
        const char* text;
        double value;
    };
    const Row rows[] = {
        {"70", 70},    {" 70 ", 70},  {"33.3", 33.3}, {"-5", -5},   {"+5", 5},     {"1e2", 100}, {"5.", 5},
        {".5", 0.5},   {"", 0},       {"abc", 0},     {"12abc", 0}, {"inf", 0},    {"nan", 0},   {"0x10", 0},
        {"1e999", 0},  {".", 0},      {"1e", 0},      {"1,5", 0},   {"+-5", 0},    {"- 5", 0},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(ParseShare(row.text), row.value) << row.text;
    EXPECT_EQ(ParseShare(nullptr), 0);
}

// The lenient reading stops where the number stops: "2e1x" gives 20, while "1e+" gives 1 because
// an exponent without digits is not part of the number.
TEST(ShareTextTest, TheLeadingReadingTakesTheLongestNumberAtTheStart) {
    struct Row {
        const char* text;
        double value;
    };
    const Row rows[] = {
        {"30", 30},     {"  30", 30},   {"30 ", 30},   {"12abc", 12},  {"12.5%", 12.5}, {"1e", 1},   {"1e+", 1},
        {"2e1x", 20},   {"-5", -5},     {"+7", 7},     {"abc", 0},     {"", 0},         {".", 0},    {"inf", 0},
        {"0x10", 0},    {"1,5", 1},     {"- 5", 0},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(ParseLeadingShare(row.text), row.value) << row.text;
    EXPECT_EQ(ParseLeadingShare(nullptr), 0);
    // Unlike in the strict reading, an overflowing number keeps its direction here, so it still
    // compares as above 100 or below 0.
    EXPECT_GT(ParseLeadingShare("1e999"), 100);
    EXPECT_LT(ParseLeadingShare("-1e999"), 0);
}

// Six significant digits hide binary rounding noise: 0.1 + 0.2 is slightly above 0.3 but is
// written "0.3". Larger values lose digits, as 1234567 does.
TEST(ShareTextTest, FormattedAsPercentG) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {{30, "30"}, {66.7, "66.7"}, {0.1 + 0.2, "0.3"}, {50, "50"}, {1e-7, "1e-07"},
                        {1234567, "1.23457e+06"}, {-2.5, "-2.5"}, {0, "0"}};
    for (const Row& row : rows) EXPECT_EQ(FormatShare(row.value), row.text) << row.value;
}

TEST(ShareTextTest, DecimalPointIsTheSameInAnyLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    // The two names cover different platforms. If both calls fail the locale is unchanged, so
    // skipping needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "German_Germany.1252")) {
        GTEST_SKIP() << "no locale with a decimal comma here";
    }
    const double parsed = ParseShare("33.3");
    const CString written = FormatShare(66.7);
    // The locale belongs to the whole process, so it is put back before the results are compared
    // and before other tests run.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_DOUBLE_EQ(parsed, 33.3);
    EXPECT_EQ(written, "66.7");
}

}  // namespace
