// The host-event handlers' and the simulation commands' decisions: copy marks, the names of pasted
// shapes, double clicks, line detaches and the save before a simulation.
#include "app/host_event_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"

namespace {

// The mark must stay clear of the id's own bits: 0x7FFFFFFF has the low 31 bits set and still
// reads as unmarked, and it comes back whole once marked and unmarked. Id 0 is there because the
// mark alone, with nothing under it, must still say that the symbol comes from the copy list.
TEST(HostEventRulesTest, AMarkedSymbolIdNamesACloneOfTheCopyListAndTheMarkComesOffWhole) {
    const struct {
        long hostId;
        bool fromCopyList;
        std::uint32_t symbolId;
    } cases[] = {
        {7, false, 7},
        {MarkedForCopy(7), true, 7},
        {MarkedForCopy(0x7FFFFFFF), true, 0x7FFFFFFF},
        {MarkedForCopy(0), true, 0},
        {0x7FFFFFFF, false, 0x7FFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostId);
        const CopySource source = CopySourceOf(c.hostId);
        EXPECT_EQ(source.fromCopyList, c.fromCopyList);
        EXPECT_EQ(source.symbolId, c.symbolId);
    }
    // A mark set twice is still one mark.
    EXPECT_EQ(MarkedForCopy(MarkedForCopy(9)), MarkedForCopy(9));
}

// A name not yet in the chart is kept. Otherwise the digits at its end are cut off and the counter
// runs from 2 until a name is free: "Desk2" gives the base "Desk", where 2 and 3 are taken, so
// "Desk4".
TEST(HostEventRulesTest, APastedShapeTakesTheFirstFreeNameOfItsSourcesBase) {
    CHART chart("C:\\w\\plant");
    std::uint32_t id = 0;
    for (const char* name : {"Desk", "Desk2", "Desk3", "Bed12", "Bed2", "7up", "7up2", ""}) {
        auto* node = new ACTIVITY_NODE(++id);
        node->name = name;
        chart.AddSymbol(node);
    }
    // "Bed12" is taken, and the answer is "Bed3" although plain "Bed" is free, because the bare
    // base is not offered. The source "" meets the unnamed node, so the counter stands alone as
    // "2".
    const struct {
        const char* source;
        const char* name;
    } cases[] = {
        {"Triage", "Triage"},  // free: kept
        {"Desk", "Desk4"},
        {"Desk2", "Desk4"},    // the digits at the end are the counter's
        {"Bed12", "Bed3"},     // Bed2 is taken
        {"7up", "7up3"},       // not a letter first: the whole name is the base
        {"desk", "desk"},      // the compare is exact
        {"", "2"},
    };
    // The answers are not added to the chart, so the rows do not affect one another and both
    // "Desk" and "Desk2" end at "Desk4".
    for (const auto& c : cases) EXPECT_STREQ(UniqueCopyName(c.source, chart), c.name) << c.source;
}

// Without a symbol the override makes no difference. With one, either a link node or a set
// override is enough to hand the click to the host, and that answer differs from the one for no
// symbol by passing over the selection.
TEST(HostEventRulesTest, ADoubleClickShowsThePagesUnlessItIsTheHostsToHandle) {
    const struct {
        bool hasSymbol, isLinkNode, overrideSet;
        DoubleClickAnswer answer;
    } cases[] = {
        {false, false, false, DoubleClickAnswer::LeaveToHost},
        {false, false, true, DoubleClickAnswer::LeaveToHost},
        {true, false, false, DoubleClickAnswer::ShowPages},
        {true, true, false, DoubleClickAnswer::LeaveToHostPassingOverSelection},
        {true, false, true, DoubleClickAnswer::LeaveToHostPassingOverSelection},
        {true, true, true, DoubleClickAnswer::LeaveToHostPassingOverSelection},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerDoubleClick(c.hasSymbol, c.isLinkNode, c.overrideSet), c.answer)
            << c.hasSymbol << c.isLinkNode << c.overrideSet;
}

// End 0 is the source; the other values tried, 1 and -1, both clear the destination. Rebalancing
// needs end 0 and a percent routing together, so a percent routing that only loses its destination
// leaves the rest alone.
TEST(HostEventRulesTest, ADetachClearsItsEndAndOnlyARoutingLeavingItsSourceRebalances) {
    const struct {
        short whichEnd;
        bool percentRouting;
        bool clearSource, clearDestination, rebalance;
    } cases[] = {
        {0, false, true, false, false},
        {0, true, true, false, true},
        {1, false, false, true, false},
        {1, true, false, true, false},
        {-1, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.whichEnd << " " << c.percentRouting);
        const LineDetach detach = DetachOf(c.whichEnd, c.percentRouting);
        EXPECT_EQ(detach.clearSource, c.clearSource);
        EXPECT_EQ(detach.clearDestination, c.clearDestination);
        EXPECT_EQ(detach.rebalance, c.rebalance);
    }
}

// Read-only wins over both other flags. Next comes the host's unsaved state, which asks for the
// whole chart to be saved whether or not the data changed. Writing the chart data alone is left
// for a chart the host holds as saved while the program's data is modified.
TEST(HostEventRulesTest, ASimulationSavesWhatTheHostOrTheProgramHoldsUnsavedAndNothingReadOnly) {
    using S = SaveBeforeSimulation;
    const struct {
        bool readOnly, hostSaved, dataModified;
        S save;
    } cases[] = {
        {false, true, false, S::Nothing},        {false, true, true, S::WriteChartData},
        {false, false, false, S::SaveChart},     {false, false, true, S::SaveChart},
        {true, false, true, S::Nothing},         {true, true, true, S::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveBeforeSimulating(c.readOnly, c.hostSaved, c.dataModified), c.save)
            << c.readOnly << c.hostSaved << c.dataModified;
}

}  // namespace
