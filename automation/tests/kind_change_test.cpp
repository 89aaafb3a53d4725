/*
 * Checks ChangeSymbolKind, which puts a symbol of another kind in the place of an existing one
 * under the same id. The fixture builds a chart in which three lines leave node 1: percentage
 * routings 10 and 11 and create routing 12. A test changes one symbol, checks the outcome and then
 * reads the chart for what was carried over, what was rebalanced and whether the chart counts as
 * modified. A refused change gives an error text and leaves the chart as it was.
 */
#include "automation/kind_change.h"

#include <gtest/gtest.h>

#include <optional>

#include "chart/symbol_kinds.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"

namespace tv::automation {
namespace {

class KindChangeTest : public ::testing::Test {
protected:
    KindChangeTest() {
        for (SYMBOL* s : std::initializer_list<SYMBOL*>{new ACTIVITY_NODE(1), new ACTIVITY_NODE(2), new ACTIVITY_NODE(3),
                                                        new PERCENT_RTG(10), new PERCENT_RTG(11), new CREATE_RTG(12)}) {
            chart.AddSymbol(s);
        }
        // The two shares add up to 100, which lets the tests below see whether a change of kind
        // rebalances them.
        Route(10, 1, 2)->AsPercentRtg()->percentage = "60";
        Route(11, 1, 3)->AsPercentRtg()->percentage = "40";
        ROUTE* create = Route(12, 1, 3);
        create->moveTime = TIME_UNIT("4", TIME_UNIT::SEC);
        create->newName = "Copy";
        create->logic = "INC n";
        // The active chart is another one: the shares come from the symbol's own chart.
        active.chart = &other;
        installed.emplace(services);
    }

    // Connects a line that is already in the chart and returns it, so the caller can set its
    // routing values in the same statement. The id has to belong to a routing.
    ROUTE* Route(std::uint32_t id, std::int32_t from, std::int32_t to) {
        CONN* line = chart.FindSymbol(id)->AsConn();
        line->SetSource(from);
        line->SetDest(to);
        return line->AsRoute();
    }

    DBChart chart{"C:\\Charts\\plant.flo", 0};
    DBChart other{"C:\\Charts\\other.flo", 1};
    RecordingServices services;
    ScopedActiveChart active;
    // Declared last and so destroyed first, while the services it was given still exist.
    std::optional<tv::ScopedSeam<AppServices>> installed;
};

TEST_F(KindChangeTest, ThePresentKindChangesNothing) {
    KindChange change = ChangeSymbolKind(chart, *chart.FindSymbol(1), SYMBOL::ST_ACTIVITY_NODE);
    EXPECT_EQ(change.outcome, KindChangeOutcome::kUnchanged);
    EXPECT_EQ(change.symbol, chart.FindSymbol(1));
    // This also relies on the fixture: adding symbols and setting their members directly does not
    // mark the chart as modified.
    EXPECT_FALSE(chart.IsModified());
}

TEST_F(KindChangeTest, CodesWithoutAClassAndChangesAcrossNodesAndLinesAreRefused) {
    // These codes stand for no kind a symbol can change to, so they give kRefusedKind, a different
    // outcome from a valid kind of the wrong family.
    for (std::int32_t code : {4, 20, 24, 27, 29, -1}) {
        KindChange change = ChangeSymbolKind(chart, *chart.FindSymbol(1), code);
        EXPECT_EQ(change.outcome, KindChangeOutcome::kRefusedKind) << code;
        EXPECT_FALSE(change.error.IsEmpty());
    }
    EXPECT_EQ(ChangeSymbolKind(chart, *chart.FindSymbol(1), SYMBOL::ST_CREATE_RTG).outcome,
              KindChangeOutcome::kRefusedFamily);
    KindChange line = ChangeSymbolKind(chart, *chart.FindSymbol(12), SYMBOL::ST_STORAGE_NODE);
    EXPECT_EQ(line.outcome, KindChangeOutcome::kRefusedFamily);
    EXPECT_EQ(line.error, CString("ChangeType: symbol 12 is a line and cannot become a shape."));
    EXPECT_EQ(chart.FindSymbol(12)->GetType(), SYMBOL::ST_CREATE_RTG);
    EXPECT_FALSE(chart.IsModified());
    // 28 is allowed although 27 and 29 beside it are refused, so the valid codes cannot be tested
    // as one range.
    EXPECT_TRUE(IsChangeableKind(28));
    EXPECT_FALSE(IsChangeableKind(24));
}

TEST_F(KindChangeTest, APercentageRoutingLeavingItsNodeRebalancesTheOtherAndKeepsItsRouteValues) {
    SYMBOL* old = chart.FindSymbol(10);
    // Remembered before the change, because the replacement must take the same place in the symbol
    // list and not go to its end.
    const std::uint32_t position = chart.Find(10);
    KindChange change = ChangeSymbolKind(chart, *old, SYMBOL::ST_CREATE_RTG);
    ASSERT_EQ(change.outcome, KindChangeOutcome::kChanged);
    EXPECT_EQ(change.old.get(), old);  // handed back, not deleted
    EXPECT_EQ(chart.Find(10), position);
    EXPECT_EQ(chart.FindSymbol(10), change.symbol);
    EXPECT_EQ(change.symbol->GetType(), SYMBOL::ST_CREATE_RTG);
    // Routing 11 had 40 and is now the one percentage routing leaving node 1, so it gets the whole
    // 100.
    EXPECT_EQ(chart.FindSymbol(11)->AsPercentRtg()->percentage, CString("100"));
    EXPECT_EQ(change.symbol->AsConn()->sourceId, 1);
    EXPECT_TRUE(chart.IsModified());
}

TEST_F(KindChangeTest, ANewPercentageRoutingTakesItsShareFromItsOwnChart) {
    KindChange change = ChangeSymbolKind(chart, *chart.FindSymbol(12), SYMBOL::ST_PERCENT_RTG);
    ASSERT_EQ(change.outcome, KindChangeOutcome::kChanged);
    PERCENT_RTG* routing = change.symbol->AsPercentRtg();
    ASSERT_NE(routing, nullptr);
    // Two other percentage routings leave node 1: the new one gets "0".
    EXPECT_EQ(routing->percentage, CString("0"));
    EXPECT_EQ(routing->moveTime.value, CString("4"));
    EXPECT_EQ(routing->newName, CString("Copy"));
    EXPECT_EQ(routing->logic, CString("INC n"));
    // Joining does not rebalance: the shares become 60 + 40 + 0, which is still 100.
    EXPECT_EQ(chart.FindSymbol(10)->AsPercentRtg()->percentage, CString("60"));
}

TEST_F(KindChangeTest, ANodeBecomesAnotherNodeWithItsNameAndLinks) {
    SYMBOL* node = chart.FindSymbol(1);
    node->name = "Check";
    KindChange change = ChangeSymbolKind(chart, *node, SYMBOL::ST_STORAGE_NODE);
    ASSERT_EQ(change.outcome, KindChangeOutcome::kChanged);
    EXPECT_EQ(change.symbol->name, CString("Check"));
    EXPECT_EQ(change.symbol->GetLinks().GetCount(), 3u);
    EXPECT_EQ(change.symbol->GetChart(), &chart);
}

}  // namespace
}  // namespace tv::automation
