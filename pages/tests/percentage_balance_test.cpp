/*
 * Checks BalancePercentage, which takes a percentage routing just typed into and gives the one
 * other percentage routing leaving the same node what is left of 100. The fixture puts four
 * activity nodes in a chart and makes it the active one; a test then adds routings, makes the call
 * and reads the shares back by id. The result is the routing that was rewritten, or null when
 * nothing was.
 */
#include "pages/percentage_balance.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "chart/symbol_kinds.h"
#include "host/tests/chart_builder.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"

using testing_chart::ChartBuilder;

namespace {

constexpr std::int32_t ACT = SYMBOL::ST_ACTIVITY_NODE, PCT = SYMBOL::ST_PERCENT_RTG, CRT = SYMBOL::ST_CREATE_RTG;

class PercentageBalanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        active.chart = &b.chart;
        for (std::uint32_t id = 1; id <= 4; ++id) b.Add(ACT, id);
    }
    PERCENT_RTG* Routing(std::uint32_t id, std::uint32_t from, std::uint32_t to, const char* share) {
        PERCENT_RTG* r = b.Line(PCT, id, from, to)->AsPercentRtg();
        r->percentage = share;
        return r;
    }
    std::string Share(std::uint32_t id) { return b.Find(id)->AsPercentRtg()->percentage.str(); }

    ChartBuilder b;
    RecordingServices services;
    ScopedActiveChart active;
    tv::ScopedSeam<AppServices> installed{services};
};

// Two routings leave node 1: the first (10) is typed into, the second (11) held `other`.
TEST_F(PercentageBalanceTest, TheOtherOfTwoGetsWhatIsLeftOfAHundred) {
    struct Row {
        const char* typed;
        const char* other;
        const char* expected;
        bool changed;
    };
    // Text with no leading number counts as 0, so "abc" leaves 100, while " 25%" is read as 25 and
    // leaves 75. A typed value outside 0 to 100 writes nothing. "70.0" already equals what 30
    // leaves, so it keeps its spelling.
    const Row rows[] = {
        {"30", "50", "70", true},       {"12.5", "50", "87.5", true},   {"abc", "50", "100", true},
        {"", "40", "100", true},        {"150", "50", "50", false},     {"-5", "50", "50", false},
        {"30", "70.0", "70.0", false},  {"40", "40", "60", true},       {"100", "5", "0", true},
        {"0", "5", "100", true},        {" 25%", "1", "75", true},      {"33.3", "1", "66.7", true},
        {"1e999", "5", "5", false},
    };
    PERCENT_RTG* mine = Routing(10, 1, 2, "");
    Routing(11, 1, 3, "");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        mine->percentage = row.typed;
        b.Find(11)->AsPercentRtg()->percentage = row.other;
        PERCENT_RTG* changed = BalancePercentage(*mine);
        EXPECT_EQ(changed != nullptr, row.changed);
        EXPECT_EQ(Share(11), row.expected);
        EXPECT_EQ(Share(10), row.typed);  // the typed text itself is left as it is
    }
}

TEST_F(PercentageBalanceTest, NothingUnlessExactlyTwoPercentageRoutingsLeaveTheStart) {
    PERCENT_RTG* mine = Routing(10, 1, 2, "30");
    // Alone: nothing to balance.
    EXPECT_EQ(BalancePercentage(*mine), nullptr);
    // A create routing and a percentage routing arriving at the node are not counted.
    b.Line(CRT, 20, 1, 3);
    Routing(21, 4, 1, "50");
    EXPECT_EQ(BalancePercentage(*mine), nullptr);
    EXPECT_EQ(Share(21), "50");
    Routing(11, 1, 3, "50");
    Routing(12, 1, 4, "20");
    EXPECT_EQ(BalancePercentage(*mine), nullptr);  // three leave
    EXPECT_EQ(Share(11), "50");
    EXPECT_EQ(Share(12), "20");
}

TEST_F(PercentageBalanceTest, NothingForARoutingWhoseStartIsNotConnectedOrNotInTheActiveChart) {
    // A start of 0 means not connected; two such routings share that 0 but no node, so they are
    // not a pair.
    PERCENT_RTG* free = Routing(10, 0, 2, "30");
    Routing(11, 0, 3, "50");
    EXPECT_EQ(BalancePercentage(*free), nullptr);
    EXPECT_EQ(Share(11), "50");
    PERCENT_RTG* mine = Routing(12, 1, 2, "30");
    Routing(13, 1, 3, "50");
    // Routings 12 and 13 are a proper pair that would give 13 a share of 70; only the lack of an
    // active chart stops it.
    active.chart = nullptr;
    EXPECT_EQ(BalancePercentage(*mine), nullptr);
    EXPECT_EQ(Share(13), "50");
}

TEST_F(PercentageBalanceTest, TheSameInALocaleWithADecimalComma) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the text the pointer refers to.
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "German_Germany.1252")) {
        GTEST_SKIP() << "no locale with a decimal comma here";
    }
    // Reading 12.5 by the locale's rules would stop at the point and take 12, which leaves 88
    // instead of 87.5.
    PERCENT_RTG* mine = Routing(10, 1, 2, "12.5");
    Routing(11, 1, 3, "50");
    BalancePercentage(*mine);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(Share(11), "87.5");
}

}  // namespace
