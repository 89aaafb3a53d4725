/*
 * Checks how routing records take over values from a loaded row and pass them on to the chart. A
 * record is built from a chart object and a filter, CopyValues() brings in the columns whose
 * section is set, and UpdateSymbol() writes them to the object. Type, id and both ends stay those
 * of the chart object throughout.
 */
#include "exchange/routing_infos.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "exchange/export_filter.h"
#include "exchange/testing/sample_chart.h"

namespace {

namespace sample = tv::testing::sample;

// The key columns travel out but are never copied in, so an import never moves a routing.
TEST(SRoutingInfo, CopyValuesTakesTheFlaggedSectionsButNoKey) {
    CHART chart("C:\\Charts\\plant");
    tv::testing::BuildSampleChart(chart, true);
    RENEGE_RTG* rtg = chart.FindSymbol(sample::kRenegeRtg)->AsRenegeRtg();
    // Every key differs from the chart's, so a key that was copied by mistake would show up below.
    const SRoutingInfo base(999, "Else", "X", "Y", "7", "hr", "3", "logic", "name");
    const SRenegeRtgInfo loaded(base, "12", "sec", "Quit");
    ExportFilter filter(1);
    filter.SetRoutingCost(0);
    SRenegeRtgInfo record(rtg, &filter);
    record.CopyValues(loaded);
    EXPECT_EQ(record.id, sample::kRenegeRtg);
    EXPECT_STREQ(record.type, "Renege");
    EXPECT_STREQ(record.fromSymbol, "Drill; DROP TABLE Activity");
    EXPECT_STREQ(record.toSymbol, "Bin");
    EXPECT_STREQ(record.moveTime, "7");
    EXPECT_STREQ(record.moveTimeUnit, "hr");
    EXPECT_STREQ(record.costPerMove, "");
    EXPECT_STREQ(record.actionLogic, "logic");
    EXPECT_STREQ(record.connectionName, "name");
    EXPECT_STREQ(record.renegeAfter, "12");
    EXPECT_STREQ(record.renegeAfterUnit, "sec");
    EXPECT_STREQ(record.newName, "Quit");
    record.UpdateSymbol();
    EXPECT_EQ(rtg->sourceId, static_cast<std::int32_t>(sample::kActivity));
    EXPECT_EQ(rtg->destId, static_cast<std::int32_t>(sample::kStorage));
    // With the cost section clear the record's cost stayed empty, yet the object keeps its own 7
    // and is not overwritten with that blank.
    EXPECT_STREQ(rtg->costPerMove, "7");
    EXPECT_STREQ(rtg->renegeAfter.value, "12");
    EXPECT_EQ(rtg->renegeAfter.unit, TIME_UNIT::SEC);

    filter.SetRoutingGeneral(0);
    // A new record is built after the flag changes; the renege columns follow the General flag
    // just as the move time does.
    SRenegeRtgInfo noGeneral(rtg, &filter);
    noGeneral.CopyValues(loaded);
    EXPECT_STREQ(noGeneral.moveTime, "");
    EXPECT_STREQ(noGeneral.renegeAfter, "");
}

// Reading a row, the quantities of create and attach routings are cut to whole numbers.
TEST(SRoutingInfo, RowsReadWithWholeQuantities) {
    const SRoutingInfo base(21, "Create", "a", "b", "1", "min", "0", "", "");
    EXPECT_STREQ(SCreateRtgInfo(base, "3.0", "After", "x").qty, "3");
    // The cut goes toward zero, so -2.5 becomes -2; the percentage below is no count and keeps its
    // fraction.
    EXPECT_STREQ(SAttachRtgInfo(base, "-2.5", "Any").qty, "-2");
    EXPECT_STREQ(SPercentageRtgInfo(base, "12.5", "").percentage, "12.5");
}

}  // namespace
