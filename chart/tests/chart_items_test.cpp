/*
 * Checks the line each list item shows for itself and which of its fields survive Clone. Fields
 * are moved off their defaults before cloning, so a field that is copied can be told from one that
 * starts afresh.
 */
#include "chart/chart_items.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ExtFile, LineShowsKindAndFile) {
    EXT_FILE shifts(EF_RESOURCE_SHIFT_FILE);
    EXPECT_STREQ(shifts.ToString(), "Default Resource Shift File");
    shifts.fileName = "shifts.sft";
    EXPECT_STREQ(shifts.ToString(), "Default Resource Shift File (shifts.sft)");
    EXPECT_STREQ(EXT_FILE().ToString(), "Arrival File");
    // A kind read from a damaged file shows as the default kind, never past the table.
    EXPECT_STREQ(EXT_FILE(3).ToString(), "Arrival File");
    EXPECT_STREQ(EXT_FILE(-1).ToString(), "Arrival File");
    shifts.interrupt = 1;
    // Set to 0 so that the 1 found in the clone proves this field is not copied, unlike the kind,
    // the file name and interrupt.
    shifts.used = 0;
    std::unique_ptr<EXT_FILE> clone(shifts.Clone());
    EXPECT_EQ(clone->GetKind(), EF_RESOURCE_SHIFT_FILE);
    EXPECT_STREQ(clone->fileName, "shifts.sft");
    EXPECT_EQ(clone->interrupt, 1);
    EXPECT_EQ(clone->used, 1);
}

TEST(AttributeAndVariableItems, LinesAndClones) {
    ATTRIBUTE_ITEM cost("Cost", 1, 0);
    cost.value = "3";
    EXPECT_STREQ(cost.ToString(), "Cost");
    std::unique_ptr<ATTRIBUTE_ITEM> costClone(cost.Clone());
    EXPECT_STREQ(costClone->name, "Cost");
    EXPECT_EQ(costClone->type, 1);
    // The original was made with 0 as its last argument, yet the clone counts as user-defined.
    EXPECT_EQ(costClone->userDefined, 1);
    EXPECT_STREQ(costClone->value, "3");

    VARIABLE_ITEM count;
    EXPECT_STREQ(count.name, "UnNamed");
    EXPECT_STREQ(count.ToString(), "UnNamed = 0");
    count.name = "Count";
    count.value = "5";
    EXPECT_STREQ(count.ToString(), "Count = 5");
    // With an empty value the line drops the equals sign as well.
    count.value = "";
    EXPECT_STREQ(count.ToString(), "Count");
    // Cloning a variable copies neither name nor value: the result is a new item with the
    // defaults.
    std::unique_ptr<VARIABLE_ITEM> fresh(count.Clone());
    EXPECT_STREQ(fresh->ToString(), "UnNamed = 0");
    // Through the attribute interface the variable's own line is shown.
    const ATTRIBUTE_ITEM& asAttribute = *fresh;
    EXPECT_STREQ(asAttribute.ToString(), "UnNamed = 0");
}

TEST(ParamAndScenarioItems, LinesAndClones) {
    PARAM_ITEM rate;
    // The default value is empty, so only the name shows. Its spelling differs from the variable's
    // "UnNamed".
    EXPECT_STREQ(rate.ToString(), "Unnamed");
    rate.name = "Rate";
    rate.value = "5";
    rate.flag = 0;
    EXPECT_STREQ(rate.ToString(), "Rate = 5");
    std::unique_ptr<PARAM_ITEM> rateClone(rate.Clone());
    EXPECT_STREQ(rateClone->ToString(), "Rate = 5");
    // The name and value are copied, but the flag returns to 1.
    EXPECT_EQ(rateClone->flag, 1);

    SCEN_VALUE value("Rate", "5");
    // The value starts equal to the default, and the line marks that; once they differ the mark
    // goes.
    EXPECT_STREQ(value.ToString(), "Rate = 5 (default)");
    value.value = "8";
    EXPECT_STREQ(value.ToString(), "Rate = 8");
    // Copying keeps the value and leaves the parameter's name and default empty.
    const SCEN_VALUE copy(value);
    EXPECT_TRUE(copy.paramName.IsEmpty());
    EXPECT_TRUE(copy.defaultValue.IsEmpty());
    EXPECT_STREQ(copy.value, "8");
    EXPECT_EQ(copy.flag, 0);

    SCEN_ITEM scenario;
    scenario.name = "Busy";
    scenario.values.Add(new SCEN_VALUE(value));
    scenario.disabled = 1;
    scenario.flag = 0;
    EXPECT_STREQ(scenario.ToString(), "Busy (disabled)");
    // The clone loses the disabled state, so its line is the bare name.
    std::unique_ptr<SCEN_ITEM> scenarioClone(scenario.Clone());
    EXPECT_STREQ(scenarioClone->ToString(), "Busy");
    EXPECT_EQ(scenarioClone->flag, 1);
    ASSERT_EQ(scenarioClone->values.GetCount(), 1u);
    // The clone must hold value objects of its own; sharing them would let a change to one
    // scenario alter the other.
    EXPECT_NE(scenarioClone->values.GetAt(0), scenario.values.GetAt(0));
    EXPECT_STREQ(scenarioClone->values.GetAt(0)->value, "8");
}

}  // namespace
