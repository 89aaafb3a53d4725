/*
 * Checks the options a chart carries: their default values, the built-in attributes, the names
 * they register with the chart, the unit tables and copying. The options hold several lists of
 * items plus a logic builder that points back at them, so a copy has to rebind its builder to
 * itself. Item names flow from the variable and attribute lists into the chart's name table, where
 * later entries hide earlier ones. The last test sends the options and their items through a
 * recording visitor to see which operation each one selects.
 */
#include "chart/general_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/map_item.h"
#include "chart/tests/recording_visitor.h"

namespace {

std::vector<std::string> AttributeNames(const GENERAL_OPTIONS& options) {
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < options.attributes.GetCount(); ++i) names.push_back(options.attributes.GetAt(i)->name.str());
    return names;
}

// A new warm-up length is empty text, not "0", though its unit is already hours. The scoreboard
// and the model number their units separately, so 0 in one and 1 in the other are not comparable.
TEST(GeneralOptions, NewOptionsHaveTheirDefaults) {
    GENERAL_OPTIONS options;
    EXPECT_STREQ(options.runLength.value, "40");
    EXPECT_EQ(options.runLength.unit, RUN_TIME::HR);
    EXPECT_TRUE(options.warmupLength.value.IsEmpty());
    EXPECT_EQ(options.warmupLength.unit, RUN_TIME::HR);
    EXPECT_EQ(options.scoreboardUnit, 0);
    EXPECT_EQ(options.timeUnit, 1);
    EXPECT_EQ(options.replications, 1);
    EXPECT_EQ(options.showAnimation, 1);
    EXPECT_EQ(options.showScoreboard, 1);
    EXPECT_EQ(options.disableSubprocesses, 0);
    EXPECT_EQ(options.flag, 1);
    EXPECT_EQ(options.modified, 0);
    EXPECT_EQ(options.glib.useCustom, 1);
    EXPECT_EQ(options.glib.nextId, 20);
    // Stops the test if the two default files are missing, since the lines below index both.
    ASSERT_EQ(options.extFiles.GetCount(), 2u);
    EXPECT_STREQ(options.extFiles.GetAt(0)->ToString(), "Default Activity Shift File");
    EXPECT_STREQ(options.extFiles.GetAt(1)->ToString(), "Default Resource Shift File");
    EXPECT_EQ(options.extFiles.GetCurrent(), options.extFiles.GetAt(0));
    EXPECT_EQ(AttributeNames(options), (std::vector<std::string>{"Name", "Cost", "VATime", "ID", "CycleStart"}));
    EXPECT_EQ(options.attributes.GetAt(1)->type, 1);
    EXPECT_EQ(options.attributes.GetAt(4)->type, 1);
    EXPECT_EQ(options.attributes.GetAt(0)->userDefined, 0);
    EXPECT_EQ(options.variables.GetCount(), 0u);
    EXPECT_EQ(options.builder.GetOptions(), &options);
}

// The built-ins are matched against what the list already holds, so a second call adds nothing and
// the count stays at five. Missing ones go to the end of the list, behind the user's own "Colour",
// instead of to their default places. Code must therefore not rely on a built-in having a fixed
// position.
TEST(GeneralOptions, BuiltInAttributesAreCompletedNotRepeated) {
    GENERAL_OPTIONS options;
    options.AddBuiltInAttributes();
    EXPECT_EQ(options.attributes.GetCount(), 5u);
    // A stored chart with only the first three built-ins gets the other two.
    options.attributes.DeleteAll();
    options.attributes.Add(new ATTRIBUTE_ITEM("Name", 0, 0));
    options.attributes.Add(new ATTRIBUTE_ITEM("Cost", 1, 0));
    options.attributes.Add(new ATTRIBUTE_ITEM("VATime", 0, 0));
    options.attributes.Add(new ATTRIBUTE_ITEM("Colour", 2, 1));
    options.AddBuiltInAttributes();
    EXPECT_EQ(AttributeNames(options), (std::vector<std::string>{"Name", "Cost", "VATime", "Colour", "ID", "CycleStart"}));
}

TEST(GeneralOptions, RegisterNamesEntersVariablesThenAttributes) {
    CHART chart("C:\\a.flo");
    auto* count = new VARIABLE_ITEM;
    count->name = "Count";
    chart.options.variables.Add(count);
    auto* unnamed = new VARIABLE_ITEM;
    unnamed->name = "";
    chart.options.variables.Add(unnamed);
    auto* again = new ATTRIBUTE_ITEM("count", 0, 1);
    chart.options.attributes.Add(again);
    chart.options.RegisterNames(chart);
    // Count twice (variable and attribute) and the five built-ins; no entry for the empty name.
    EXPECT_EQ(chart.names.GetEntryCount(), 7);
    // The table ignores case and the latest entry wins: the attribute "count" was entered after
    // the variable "Count", so it is the one found. Registering attributes before variables would
    // reverse that.
    EXPECT_STREQ(chart.names.Find("COUNT")->name, "count");
    EXPECT_NE(chart.names.Find("cyclestart"), nullptr);
}

// The unit fields are plain integers that can hold anything, so the accessors do the range check.
// Scoreboard units outside 0 to 2 read as "min", and model units outside 0 to 3 as MODEL_MINUTES;
// the stored field is not what callers should index with.
TEST(GeneralOptions, UnitNamesAndModelUnitStayInTheirTables) {
    GENERAL_OPTIONS options;
    const struct {
        int unit;
        const char* name;
    } boards[] = {{0, "min"}, {1, "hrs"}, {2, "days"}, {7, "min"}, {-1, "min"}};
    for (const auto& b : boards) {
        options.scoreboardUnit = b.unit;
        EXPECT_STREQ(options.GetScoreboardUnitName(), b.name) << b.unit;
    }
    for (int unit : {0, 1, 2, 3}) {
        options.timeUnit = unit;
        EXPECT_EQ(options.GetModelUnit(), unit);
    }
    for (int unit : {4, -1, 1000}) {
        options.timeUnit = unit;
        EXPECT_EQ(options.GetModelUnit(), GENERAL_OPTIONS::MODEL_MINUTES);
    }
}

// A copy owns its own lists and counters: resetting the original's library puts its nextId back to
// 20 while the copy keeps 35.
TEST(GeneralOptions, GlibResetAndCopies) {
    GENERAL_OPTIONS options;
    for (int i = 0; i < 3; ++i) options.glib.graphics.Add(new GLIB_INFO(i, i + 1, 10, 10));
    options.glib.nextId = 35;
    options.variables.Add(new VARIABLE_ITEM);
    GENERAL_OPTIONS copy(options);
    EXPECT_EQ(copy.glib.graphics.GetCount(), 3u);
    EXPECT_EQ(copy.variables.GetCount(), 1u);
    // A builder still pointing at the source would show the wrong names, and would dangle once the
    // source is destroyed. The copy's categories are also already filled, without a call to
    // Refresh.
    EXPECT_EQ(copy.builder.GetOptions(), &copy);
    EXPECT_EQ(copy.builder.GetCategory(LOGIC_BUILDER::VARIABLES).GetCount(), 1u);
    options.glib.Reset();
    EXPECT_EQ(options.glib.graphics.GetCount(), 0u);
    EXPECT_EQ(options.glib.nextId, 20);
    EXPECT_EQ(copy.glib.nextId, 35);
    // Assignment has to keep the same rule as the copy constructor: values come from the source,
    // but the builder stays bound to the object that holds it.
    GENERAL_OPTIONS assigned;
    assigned = copy;
    EXPECT_EQ(assigned.glib.nextId, 35);
    EXPECT_EQ(assigned.builder.GetOptions(), &assigned);
}

TEST(GeneralOptions, OptionsAndItemsVisitTheirOwnOperation) {
    GENERAL_OPTIONS options;
    RecordingVisitor visitor;
    options.Accept(visitor);
    options.glib.Accept(visitor);
    GLIB_INFO().Accept(visitor);
    EXT_FILE().Accept(visitor);
    ATTRIBUTE_ITEM().Accept(visitor);
    VARIABLE_ITEM().Accept(visitor);
    PARAM_ITEM().Accept(visitor);
    SCEN_ITEM().Accept(visitor);
    MAP_ITEM().Accept(visitor);
    TIME_UNIT unit;
    // The two time types are dispatched by a free Accept function instead of a member.
    Accept(unit, visitor);
    TIME_AMPM clock("1:00", 0);
    Accept(clock, visitor);
    // Compares the whole sequence, so a missing, repeated or misdirected call fails the test. The
    // names must stand in the order of the calls above.
    EXPECT_EQ(visitor.calls, (std::vector<std::string>{"VisitGeneralOptions", "VisitGlibOptions", "VisitGlibInfo", "VisitExtFile",
                                                       "VisitAttributeItem", "VisitVariableItem", "VisitParamItem", "VisitScenItem",
                                                       "VisitMapItem", "VisitTimeUnit", "VisitTimeAmPm"}));
}

}  // namespace
