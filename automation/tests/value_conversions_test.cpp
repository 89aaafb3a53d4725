/*
 * Checks the conversions between the texts and numbers of automation callers and the values a
 * chart stores. Times and run lengths are split into a value and a unit, numbers become text that
 * does not depend on the locale, and unit names and attach methods are matched without regard to
 * case. A text that cannot be read reports failure and leaves the target as it was.
 */
#include "automation/value_conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace tv::automation {
namespace {

// One row for either kind of length: the result is 0 when the text was read and -1 when not,
// followed by the value and unit expected afterwards.
struct TimeCase {
    const char* text;
    int result;
    const char* value;
    std::int32_t unit;
};

TEST(ValueConversionsTest, TimeTextsReadTheirUnitWordOrChangeNothing) {
    // A space has to stand before the unit word, so " HR" is read with an empty value while "MIN"
    // and "90MIN" fail. White space after the unit is dropped, but leading spaces stay in the
    // value.
    const TimeCase cases[] = {
        {"90 min ", 0, "90", TIME_UNIT::MIN},
        {"30 SEC", 0, "30", TIME_UNIT::SEC},
        {"2.5 hr", 0, "2.5", TIME_UNIT::HR},
        {" HR", 0, "", TIME_UNIT::HR},
        {"  N(4,1) MIN\t\r\n", 0, "  N(4,1)", TIME_UNIT::MIN},  // an expression, kept as typed
        {"90MIN", -1, "keep", 7},
        {"2.5", -1, "keep", 7},
        {"5 DAY", -1, "keep", 7},
        {"", -1, "keep", 7},
        {"MIN", -1, "keep", 7},
    };
    for (const TimeCase& c : cases) {
        // "keep" and 7 come from none of the texts, so finding them afterwards proves that a
        // failed read touched neither part.
        TIME_UNIT time(CString("keep"), 7);
        EXPECT_EQ(TextToTimeUnit(c.text, time), c.result) << c.text;
        EXPECT_EQ(time.value, CString(c.value)) << c.text;
        EXPECT_EQ(time.unit, c.unit) << c.text;
    }
}

TEST(ValueConversionsTest, RunLengthTextsTakeMinutesHoursAndDaysButNotSeconds) {
    const TimeCase cases[] = {
        {"2 DAY", 0, "2", RUN_TIME::DAY},
        {"8 day ", 0, "8", RUN_TIME::DAY},
        {"40 Hr", 0, "40", RUN_TIME::HR},
        {"15 MIN", 0, "15", RUN_TIME::MIN},
        {"2 SEC", -1, "keep", 7},
        {"2DAY", -1, "keep", 7},
    };
    for (const TimeCase& c : cases) {
        RUN_TIME run(CString("keep"), 7);
        EXPECT_EQ(TextToRunTime(c.text, run), c.result) << c.text;
        EXPECT_EQ(run.value, CString(c.value)) << c.text;
        EXPECT_EQ(run.unit, c.unit) << c.text;
    }
}

TEST(ValueConversionsTest, NumbersBecomeInvariantDecimalText) {
    // Under a locale whose decimal separator is a comma the text stays the same.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the first one returned.
    std::string saved = previous ? previous : "C";
    // Where the machine has no such locale the texts are checked in the C locale only.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "de_DE");
    EXPECT_EQ(NumberText(2.5), CString("2.5"));
    EXPECT_EQ(NumberText(0.1), CString("0.1"));
    EXPECT_EQ(NumberText(5.0), CString("5"));
    EXPECT_EQ(NumberText(-3.25), CString("-3.25"));
    // Fifteen significant digits are written. 1e20 needs more places than that and switches to an
    // exponent, while the fifteen-digit number below stays plain.
    EXPECT_EQ(NumberText(1.0 / 3.0), CString("0.333333333333333"));
    EXPECT_EQ(NumberText(1e20), CString("1E+20"));
    EXPECT_EQ(NumberText(123456789012345.0), CString("123456789012345"));
    EXPECT_EQ(NumberText(-0.0), CString("0"));
    // Widened to double, 0.1f is about 0.10000000149, so seven digits are asked for to get "0.1"
    // back.
    EXPECT_EQ(NumberText(0.1f, 7), CString("0.1"));
    // Infinity has no decimal text and gives an empty one.
    EXPECT_EQ(NumberText(1.0 / 0.0), CString(""));
    EXPECT_EQ(IntegerText(-2147483648LL), CString("-2147483648"));
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ValueConversionsTest, UnitNamesAndAttachMethodsAreReadWithoutRegardToCase) {
    EXPECT_EQ(UnitName(kReportUnitNames, 2), CString("HR"));
    // The list has four names, 0 to 3. An index on either side of it gives an empty text.
    EXPECT_EQ(UnitName(kReportUnitNames, 4), CString(""));
    EXPECT_EQ(UnitName(kReportUnitNames, -1), CString(""));
    EXPECT_EQ(FindUnitName(kReportUnitNames, "hr"), 2);
    EXPECT_EQ(FindUnitName(kScoreboardUnitNames, "SEC"), -1);
    EXPECT_EQ(FindUnitName(kScoreboardUnitNames, "Day"), 2);

    // Starts at a value that stands for neither method, so the first read has to overwrite it.
    std::int32_t attach = 9;
    EXPECT_TRUE(TextToAttachMethod("any", attach));
    EXPECT_EQ(attach, 1);
    EXPECT_TRUE(TextToAttachMethod("CREATOR", attach));
    EXPECT_EQ(attach, 0);
    EXPECT_FALSE(TextToAttachMethod("own", attach));
    EXPECT_EQ(attach, 0);
    EXPECT_EQ(AttachMethodText(1), CString("ANY"));
    EXPECT_EQ(AttachMethodText(0), CString("CREATOR"));
    // A code of 5 reads as "CREATOR", the same as 0.
    EXPECT_EQ(AttachMethodText(5), CString("CREATOR"));
}

}  // namespace
}  // namespace tv::automation
