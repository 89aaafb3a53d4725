/*
 * Hands loaded table rows to records built over live chart objects and checks what ends up in
 * those objects, with no storage taking part. A record such as SScenariosInfo wraps a SCEN_ITEM,
 * and SetParamValue writes a row's value and default straight into it, so several records over one
 * scenario see each other's changes. Rows without a place leave a text in the record's own
 * unmatchedParams instead. For the options, Matches, CopyValues and UpdateSymbol are called in
 * that order before the GENERAL_OPTIONS are looked at.
 */
#include "exchange/chart_item_infos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/general_options.h"
#include "exchange/export_filter.h"
#include "foundation/testing/catch_list_error.h"

namespace {

using tv::testing::ThrowsListError;

// Each value as "name=value/default", in list order.
std::vector<std::string> Values(const SCEN_ITEM& scenario) {
    std::vector<std::string> texts;
    for (std::uint32_t i = 0; i < scenario.values.GetCount(); ++i) {
        const SCEN_VALUE& v = *scenario.values.GetAt(i);
        texts.push_back(v.paramName.str() + "=" + v.value.str() + "/" + v.defaultValue.str());
    }
    return texts;
}

std::vector<std::string> Notes(const SScenariosInfo& record) {
    std::vector<std::string> notes;
    for (std::uint32_t i = 0; i < record.unmatchedParams.GetCount(); ++i) notes.push_back(record.unmatchedParams.GetAt(i).str());
    return notes;
}

// Parameter rows go to the scenario's value of their name, in whatever order they come; rows
// without a name (a file written without them) go by position and leave the names alone.
TEST(SScenariosInfo, ParameterRowsGoToTheValueOfTheirName) {
    ExportFilter filter(1);
    SCEN_ITEM scenario;
    scenario.name = "Peak";
    // The second argument is the default; the value itself starts empty, as "A=/1" shows for the
    // copied scenario further down.
    scenario.values.Add(new SCEN_VALUE("A", "1"));
    scenario.values.Add(new SCEN_VALUE("New", "7"));  // gained since the file was written
    scenario.values.Add(new SCEN_VALUE("B", "2"));
    // Differs from the default of 7, so a row put here by position would show in the comparison.
    scenario.values.GetAt(1)->value = "70";
    SScenariosInfo record(&scenario, &filter);
    const SScenParamInfo b("Peak", "B", "20", "2"), other("Quiet", "A", "5", "1"), a("Peak", "A", "10", "1");
    EXPECT_TRUE(record.MatchesParam(b));
    EXPECT_FALSE(record.MatchesParam(other));
    // Scenario names are compared with their case, so "peak" is not "Peak".
    EXPECT_FALSE(record.MatchesParam(SScenParamInfo("peak", "A", "", "")));
    // The position argument disagrees with the scenario on purpose: B is passed as 0 but sits at
    // index 2, A as 1 but sits at index 0.
    record.SetParamValue(b, 0);
    record.SetParamValue(a, 1);
    record.SetParamValue(SScenParamInfo("Peak", "Gone", "3", "0"), 2);
    record.SetParamValue(SScenParamInfo("Peak", "b", "99", "9"), 3);  // names are exact
    EXPECT_EQ(Values(scenario), (std::vector<std::string>{"A=10/1", "New=70/7", "B=20/2"}));
    EXPECT_EQ(Notes(record),
              (std::vector<std::string>{
                  "Scenario \"Peak\": the chart has no parameter \"Gone\"; its value \"3\" was not read.",
                  "Scenario \"Peak\": the chart has no parameter \"b\"; its value \"99\" was not read."}));

    SScenariosInfo unnamed(&scenario, &filter);
    // The default is copied along with the value, so A becomes 11/x; no row names position 1, and
    // New stays 70/7.
    unnamed.SetParamValue(SScenParamInfo("Peak", "", "11", "x"), 0);
    unnamed.SetParamValue(SScenParamInfo("Peak", "", "12", "y"), 2);
    EXPECT_EQ(Values(scenario), (std::vector<std::string>{"A=11/x", "New=70/7", "B=12/y"}));
    EXPECT_TRUE(Notes(unnamed).empty());
    // More unnamed rows than values: they are skipped, the first noted.
    unnamed.SetParamValue(SScenParamInfo("Peak", "", "1", ""), 3);
    // Position 4 is past the end just as 3 was, yet adds no second note.
    unnamed.SetParamValue(SScenParamInfo("Peak", "", "2", ""), 4);
    EXPECT_EQ(Values(scenario), (std::vector<std::string>{"A=11/x", "New=70/7", "B=12/y"}));
    EXPECT_EQ(Notes(unnamed), (std::vector<std::string>{"Scenario \"Peak\": ScenariosParameters holds more unnamed "
                                                        "rows than its 3 values; the rows after value 3 were skipped."}));

    // A value not named yet (a copied scenario's) takes the named row of its place and its name;
    // a named one does not.
    SCEN_ITEM copied;
    copied.name = "Peak";
    copied.values.Add(new SCEN_VALUE("A", "1"));
    copied.values.Add(new SCEN_VALUE);
    SScenariosInfo fresh(&copied, &filter);
    // Position 0 already holds the named value A, so row Z is noted and A stays as it was.
    fresh.SetParamValue(SScenParamInfo("Peak", "Z", "5", "0"), 0);
    // Position 1 holds the unnamed value, which becomes Y=6/1. Row X at position 2 is past the end
    // and makes the second note.
    fresh.SetParamValue(SScenParamInfo("Peak", "Y", "6", "1"), 1);
    fresh.SetParamValue(SScenParamInfo("Peak", "X", "7", "2"), 2);
    EXPECT_EQ(Values(copied), (std::vector<std::string>{"A=/1", "Y=6/1"}));
    EXPECT_EQ(Notes(fresh).size(), 2u);
}

TEST(SScenParamInfo, MatchesOnBothKeyColumns) {
    const SScenParamInfo row("Peak", "A", "1", "0");
    // Value and default differ here and play no part in the match.
    EXPECT_TRUE(row.Matches(SScenParamInfo("Peak", "A", "9", "9")));
    EXPECT_FALSE(row.Matches(SScenParamInfo("Peak", "B", "1", "0")));
    EXPECT_FALSE(row.Matches(SScenParamInfo("Quiet", "A", "1", "0")));
}

TEST(SOptionsInfo, AnyRowMatchesAndEveryColumnIsCopied) {
    ExportFilter filter(1);
    GENERAL_OPTIONS options;
    SOptionsInfo record(&options, &filter);
    // Units travel as words and end up as codes: "day" becomes RUN_TIME::DAY for the run length
    // but 2 for the scoreboard.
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
