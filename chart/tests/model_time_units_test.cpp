#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "chart/chart.h"
#include "chart/model_time_units.h"
#include "foundation/time_values.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"

namespace {

TEST(ModelTimeUnits, ValueInTheActiveChartsModelUnit) {
    RecordingServices services;
    ScopedActiveChart active;
    tv::ScopedSeam<AppServices> installed(services);
    DBChart chart("C:\\a.flo", 1);
    active.chart = &chart;
    const struct {
        const char* value;
        int unit;
        int modelUnit;
        const char* text;
    } cases[] = {
        {"5", TIME_UNIT::SEC, 2, "5/60/60"},     {"1.5", TIME_UNIT::HR, 1, "1.5*60"}, {"30", TIME_UNIT::MIN, 3, "30/(60*24)"},
        {"2", TIME_UNIT::MIN, 1, "2"},           {"2", TIME_UNIT::MIN, 0, "2*60"},    {"N(3,1)", TIME_UNIT::SEC, 0, "N(3,1)/60*60"},
        {"4", 7, 1, "4"},                        {"4", TIME_UNIT::HR, 9, "4*60"},     {"", TIME_UNIT::HR, 3, ""},
    };
    for (const auto& c : cases) {
        chart.options.timeUnit = c.modelUnit;
        TIME_UNIT t(c.value, c.unit);
        EXPECT_STREQ(InModelUnit(t), c.text) << c.value << " unit " << c.unit << " model " << c.modelUnit;
        EXPECT_STREQ(ModelUnitText(t), c.text) << c.value << " unit " << c.unit << " model " << c.modelUnit;
        EXPECT_GE(t.unit, 0);
        EXPECT_LE(t.unit, 2);
    }
    TIME_UNIT t("1", 7);
    chart.options.timeUnit = 3;
    EXPECT_STREQ(ActiveModelUnitSuffix(t), "/(60*24)");
    EXPECT_EQ(t.unit, TIME_UNIT::MIN);
    chart.options.timeUnit = 0;
    EXPECT_STREQ(InModelUnit(t), "1*60");
}

TEST(ModelTimeUnits, WithoutAnActiveChartMinutesAreAssumed) {
    RecordingServices services;
    ScopedActiveChart active;
    tv::ScopedSeam<AppServices> installed(services);
    TIME_UNIT t("3", TIME_UNIT::HR);
    EXPECT_STREQ(ActiveModelUnitSuffix(t), "");
    EXPECT_STREQ(InModelUnit(t), "3*60");
    EXPECT_STREQ(ModelUnitText(t), "3*60");
    EXPECT_TRUE(services.boxes.empty());
}

// The text made in place is the string's text for every unit, and for values on both sides of
// the room it has, where the suffixes no longer fit and it falls back to a string.
TEST(ModelTimeUnits, TextInPlaceIsTheStringsText) {
    for (std::size_t length = 0; length <= 50; ++length) {
        std::string value(length, '9');
        if (length > 2) value[1] = '.';
        for (const int unit : std::initializer_list<int>{TIME_UNIT::SEC, TIME_UNIT::MIN, TIME_UNIT::HR, 7}) {
            for (const int modelUnit : {0, 1, 2, 3, -1, 9}) {
                TIME_UNIT t(value.c_str(), unit);
                const ModelUnitText text(t, modelUnit);
                EXPECT_STREQ(text, InModelUnit(t, modelUnit)) << length << " unit " << unit << " model " << modelUnit;
                // The length it tells is the string's, the nul right after it.
                EXPECT_EQ(text.Length(), InModelUnit(t, modelUnit).str().size()) << length << " unit " << unit;
                EXPECT_EQ(static_cast<const char*>(text)[text.Length()], '\0') << length << " unit " << unit;
                EXPECT_GE(t.unit, 0);
                EXPECT_LE(t.unit, 2);
            }
        }
    }
    // A value holding a nul reads as text up to it, either way.
    TIME_UNIT t(CString("12\0" "34", 5), TIME_UNIT::SEC);
    EXPECT_STREQ(ModelUnitText(t, 3), "12");
    EXPECT_STREQ(InModelUnit(t, 3).c_str(), "12");
    // Its length counts the characters after the nul, as the string's does.
    EXPECT_EQ(ModelUnitText(t, 3).Length(), InModelUnit(t, 3).str().size());
}

}  // namespace
