#include "exchange/chart_item_infos.h"

#include <gtest/gtest.h>

#include "chart/general_options.h"
#include "exchange/export_filter.h"
#include "foundation/testing/catch_list_error.h"

namespace {

using tv::testing::ThrowsListError;

// Parameter rows go to a scenario's values by position, whatever parameter they name.
TEST(SScenariosInfo, ParameterRowsGoToTheValuesByPosition) {
    ExportFilter filter(1);
    SCEN_ITEM scenario;
    scenario.name = "Peak";
    scenario.values.Add(new SCEN_VALUE("A", "1"));
    scenario.values.Add(new SCEN_VALUE("B", "2"));
    SScenariosInfo record(&scenario, &filter);
    const SScenParamInfo first("Peak", "B", "20", "2"), other("Quiet", "A", "5", "1"), second("Peak", "A", "10", "1");
    EXPECT_TRUE(record.MatchesParam(first));
    EXPECT_FALSE(record.MatchesParam(other));
    EXPECT_FALSE(record.MatchesParam(SScenParamInfo("peak", "A", "", "")));
    record.SetParamValue(first, 0);
    record.SetParamValue(second, 1);
    EXPECT_STREQ(scenario.values.GetAt(0)->paramName, "B");
    EXPECT_STREQ(scenario.values.GetAt(0)->value, "20");
    EXPECT_STREQ(scenario.values.GetAt(0)->defaultValue, "2");
    EXPECT_STREQ(scenario.values.GetAt(1)->paramName, "A");
    EXPECT_STREQ(scenario.values.GetAt(1)->value, "10");
    // More rows than values: the list refuses the index.
    EXPECT_TRUE(ThrowsListError<X_LIST_OUTOFBOUNDS>([&] { record.SetParamValue(first, 2); }));
}

TEST(SScenParamInfo, MatchesOnBothKeyColumns) {
    const SScenParamInfo row("Peak", "A", "1", "0");
    EXPECT_TRUE(row.Matches(SScenParamInfo("Peak", "A", "9", "9")));
    EXPECT_FALSE(row.Matches(SScenParamInfo("Peak", "B", "1", "0")));
    EXPECT_FALSE(row.Matches(SScenParamInfo("Quiet", "A", "1", "0")));
}

TEST(SOptionsInfo, AnyRowMatchesAndEveryColumnIsCopied) {
    ExportFilter filter(1);
    GENERAL_OPTIONS options;
    SOptionsInfo record(&options, &filter);
    const SOptionsInfo loaded("9", "day", "2", "min", 4, "hours", 0, 0, "day", 1);
    EXPECT_TRUE(record.Matches(loaded));
    record.CopyValues(loaded);
    record.UpdateSymbol();
    EXPECT_STREQ(options.runLength.value, "9");
    EXPECT_EQ(options.runLength.unit, RUN_TIME::DAY);
    EXPECT_STREQ(options.warmupLength.value, "2");
    EXPECT_EQ(options.warmupLength.unit, RUN_TIME::MIN);
    EXPECT_EQ(options.replications, 4);
    EXPECT_EQ(options.timeUnit, GENERAL_OPTIONS::MODEL_HOURS);
    EXPECT_EQ(options.showAnimation, 0);
    EXPECT_EQ(options.showScoreboard, 0);
    EXPECT_EQ(options.scoreboardUnit, 2);
    EXPECT_EQ(options.disableSubprocesses, 1);
}

}  // namespace
