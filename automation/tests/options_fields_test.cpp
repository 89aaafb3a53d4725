/*
 * Checks how the members of the Options class reach the fields of GENERAL_OPTIONS. A test finds an
 * OptionField by member name, writes an OptionValue with WriteOption and looks at ReadOption, the
 * option itself and the modified mark. Units are stored as an index into a list of names, and run
 * lengths as a value with a unit that is read back in hours. WriteOption returns false and leaves
 * the option and the mark alone when it cannot read a text, and RefusalText gives the reason.
 */
#include "automation/options_fields.h"

#include <gtest/gtest.h>

#include "automation/class_table.h"

namespace tv::automation {
namespace {

TEST(OptionsFieldsTest, EveryOptionsPropertyOfTheClassTableHasAField) {
    const ClassInfo* options = FindClass("Options");
    ASSERT_NE(options, nullptr);
    std::size_t properties = 0;
    for (const MemberInfo& m : options->members) {
        if (m.kind == MemberKind::kMethod) continue;
        ++properties;
        const OptionField* field = FindOptionField(m.name);
        ASSERT_NE(field, nullptr) << m.name;
        // Fails both ways: for a long property whose field is no flag, and for a flag field behind
        // a property of another type.
        EXPECT_EQ(std::string(m.type) == "long", field->kind == OptionKind::kFlag) << m.name;
    }
    // With a field found for each property, equal counts show that no field is left without one.
    EXPECT_EQ(OptionFields().size(), properties);
}

// Builds a value for options that travel as text; those that travel as a number set
// OptionValue::number instead.
OptionValue Text(const char* text) {
    OptionValue value;
    value.text = text;
    return value;
}

TEST(OptionsFieldsTest, UnitsAreReadByNameAndAnUnknownNameChangesNothing) {
    GENERAL_OPTIONS options;
    const OptionField& report = *FindOptionField("ReportTimeUnits");
    const OptionField& scoreboard = *FindOptionField("ScoreboardTimeUnits");
    EXPECT_EQ(ReadOption(options, report).text, CString("MIN"));
    ASSERT_TRUE(WriteOption(options, report, Text("hr")));
    // The option holds the position of the name in the report list, which runs SEC, MIN, HR, DAY
    // from 0, so HR is 2.
    EXPECT_EQ(options.timeUnit, 2);
    EXPECT_EQ(ReadOption(options, report).text, CString("HR"));
    EXPECT_FALSE(WriteOption(options, report, Text("week")));
    EXPECT_EQ(options.timeUnit, 2);
    options.timeUnit = 9;
    // 9 lies beyond the four names, and reading gives an empty text instead of a wrong unit.
    EXPECT_EQ(ReadOption(options, report).text, CString(""));

    EXPECT_FALSE(WriteOption(options, scoreboard, Text("SEC")));  // seconds are no scoreboard unit
    EXPECT_EQ(options.scoreboardUnit, 0);
    ASSERT_TRUE(WriteOption(options, scoreboard, Text("Day")));
    // The scoreboard list has no SEC and starts with MIN at 0, so the same index 2 that means HR
    // for reports means DAY here.
    EXPECT_EQ(ReadOption(options, scoreboard).text, CString("DAY"));
}

TEST(OptionsFieldsTest, RunLengthsReadTheirUnitWordAndAreGivenInHours) {
    GENERAL_OPTIONS options;
    const OptionField& run = *FindOptionField("RunLength");
    ASSERT_TRUE(WriteOption(options, run, Text("8 DAY")));
    EXPECT_EQ(options.runLength.value, CString("8"));
    EXPECT_EQ(options.runLength.unit, RUN_TIME::DAY);
    // Lengths are given in hours by adding a factor to the text: 8 days read as "8*24", and the 30
    // minutes below as "30/60".
    EXPECT_EQ(ReadOption(options, run).text, CString("8*24"));
    // Seconds are a unit for item times but not for run lengths, so the 8 days stay.
    EXPECT_FALSE(WriteOption(options, run, Text("8 SEC")));
    EXPECT_EQ(options.runLength.value, CString("8"));
    const OptionField& warmup = *FindOptionField("WarmupLength");
    EXPECT_EQ(ReadOption(options, warmup).text, CString(""));
    ASSERT_TRUE(WriteOption(options, warmup, Text("30 min")));
    EXPECT_EQ(ReadOption(options, warmup).text, CString("30/60"));

    OptionValue three;
    three.number = 3;
    ASSERT_TRUE(WriteOption(options, *FindOptionField("Replications"), three));
    EXPECT_EQ(options.replications, 3);
    EXPECT_EQ(ReadOption(options, *FindOptionField("Replications")).number, 3);
}

TEST(OptionsFieldsTest, AValueAPutCannotStoreLeavesTheOptionAndIsRefusedWithWhatTheMemberTakes) {
    GENERAL_OPTIONS options;
    // Known start values for the checks after the loop. The two unit options both mean HR, which
    // is 2 in the report list and 1 in the scoreboard list.
    options.runLength = RUN_TIME(CString("8"), RUN_TIME::DAY);
    options.warmupLength = RUN_TIME(CString("30"), RUN_TIME::MIN);
    options.timeUnit = 2;
    options.scoreboardUnit = 1;
    struct Case {
        const char* member;
        const char* text;
        const char* takes;
    };
    const char* const run = "a value followed by \" MIN\", \" HR\" or \" DAY\"";
    const Case cases[] = {
        {"RunLength", "5", run},
        {"RunLength", "5 sec", run},
        {"WarmupLength", "", run},
        {"ReportTimeUnits", "bogus", "\"SEC\", \"MIN\", \"HR\" or \"DAY\""},
        {"ScoreboardTimeUnits", "SEC", "\"MIN\", \"HR\" or \"DAY\""},
    };
    for (const Case& c : cases) {
        const OptionField& field = *FindOptionField(c.member);
        const CString before = ReadOption(options, field).text;
        // Cleared before each write, so a mark found afterwards can come from this row alone.
        options.modified = 0;
        EXPECT_FALSE(WriteOption(options, field, Text(c.text))) << c.member << " " << c.text;
        EXPECT_EQ(ReadOption(options, field).text, before) << c.member << " " << c.text;
        EXPECT_EQ(options.modified, 0) << c.member << " " << c.text;
        // RefusalText gets no options and works from the field and the value. For the first row it
        // quotes "5", which lacks a unit word.
        EXPECT_EQ(RefusalText(field, Text(c.text)), CString(c.member) + " takes " + c.takes + ", not \"" + c.text +
                                                        "\"; it keeps the value it had.");
    }
    EXPECT_EQ(options.runLength.value, CString("8"));
    EXPECT_EQ(options.runLength.unit, RUN_TIME::DAY);
    EXPECT_EQ(options.warmupLength.value, CString("30"));
    EXPECT_EQ(options.timeUnit, 2);
    EXPECT_EQ(options.scoreboardUnit, 1);
}

// The mark follows the stored value and not the call: a put of the same value, or one that is
// refused, leaves it at 0.
TEST(OptionsFieldsTest, AValueThatDiffersMarksTheOptionsModifiedAndTheSameOneDoesNot) {
    GENERAL_OPTIONS options;
    // zero keeps the number it is created with and is used to switch ShowAnimation off.
    OptionValue one, zero;
    one.number = 1;
    struct Case {
        const char* member;
        OptionValue value;
        bool modified;
    };
    // The rows share one options object and depend on their order. "40 HR" changes nothing because
    // it is the starting run length, "40" is refused for its missing unit, and "40 MIN" counts as
    // a change although the number is the same.
    const Case cases[] = {
        {"ReportTimeUnits", Text("MIN"), false},  {"ReportTimeUnits", Text("week"), false},
        {"ReportTimeUnits", Text("HR"), true},    {"ScoreboardTimeUnits", Text("MIN"), false},
        {"ScoreboardTimeUnits", Text("DAY"), true}, {"RunLength", Text("40 HR"), false},
        {"RunLength", Text("40"), false},         {"RunLength", Text("40 MIN"), true},
        {"Replications", one, false},             {"ShowAnimation", zero, true},
    };
    for (const Case& c : cases) {
        options.modified = 0;
        // The result is not looked at, because refused rows are part of the table and just the
        // mark matters here.
        WriteOption(options, *FindOptionField(c.member), c.value);
        EXPECT_EQ(options.modified != 0, c.modified) << c.member << " " << c.value.text << " " << c.value.number;
    }
    options.modified = 0;
    // Adding an attribute or a variable sets the mark as well, without going through WriteOption.
    AddAttribute(options, "Size", 0);
    EXPECT_NE(options.modified, 0);
    options.modified = 0;
    AddVariable(options, "Rate", 1, "0.5");
    EXPECT_NE(options.modified, 0);
}

TEST(OptionsFieldsTest, AttributesAndVariablesAreAppendedUnchecked) {
    GENERAL_OPTIONS options;
    // Counted first, so the test finds its own entries by position whatever the list holds at the
    // start.
    const std::uint32_t attributes = options.attributes.GetCount();
    AddAttribute(options, "Size", 0);
    // The same name with another type is added as a second entry; it neither replaces the first
    // nor is turned away.
    AddAttribute(options, "Size", 1);
    ASSERT_EQ(options.attributes.GetCount(), attributes + 2);
    EXPECT_EQ(options.attributes.GetAt(attributes)->name, CString("Size"));
    EXPECT_EQ(options.attributes.GetAt(attributes)->type, 0);
    EXPECT_EQ(options.attributes.GetAt(attributes + 1)->type, 1);
    EXPECT_EQ(options.attributes.GetAt(attributes + 1)->userDefined, 1);

    const std::uint32_t variables = options.variables.GetCount();
    AddVariable(options, "Rate", 1, "0.5");
    // An empty name is accepted too, so a caller that wants names to be unique or filled has to
    // check them first.
    AddVariable(options, "", 0, "");
    ASSERT_EQ(options.variables.GetCount(), variables + 2);
    VARIABLE_ITEM* rate = options.variables.GetAt(variables);
    EXPECT_EQ(rate->name, CString("Rate"));
    EXPECT_EQ(rate->type, 1);
    EXPECT_EQ(rate->value, CString("0.5"));
    EXPECT_EQ(options.variables.GetAt(variables + 1)->name, CString(""));
}

}  // namespace
}  // namespace tv::automation
