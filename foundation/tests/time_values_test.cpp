/*
 * Runs tables of typed text, flags and units through the time conversions, with empty, malformed,
 * oversized and out-of-range input among them. Some conversions rewrite the object they are called
 * on, so the checks look at its members after the call as well as at the result. For run lengths,
 * a replacement of the application services records message boxes, which lets a test count
 * warnings.
 */
#include "foundation/time_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/app_services.h"

namespace {

// Counts the program's own message boxes (the run time's warning goes there).
class CountingServices : public AppServices {
public:
    CountingServices() : installed(*this) {}
protected:
    // Answers with the OK id at once, so that no test waits for a user.
    int ShowAppBox(const char* text, std::uint32_t flags, const char* caption) override {
        texts.push_back(std::string(caption) + ": " + text);
        lastFlags = flags;
        return tv::mb::kIdOk;
    }

public:
    std::vector<std::string> texts;
    std::uint32_t lastFlags = 0;

private:
    // Declared last, so it is destroyed first, while texts and lastFlags that ShowAppBox writes to
    // still exist.
    tv::ScopedSeam<AppServices> installed;
};

// text and afternoon go in, minutes is the returned total, and the normal fields are what the
// object holds afterwards.
struct ReadCase {
    const char* text;
    int afternoon;
    int minutes;
    const char* normalText;
    int normalAfternoon;
};

TEST(TimeAmPm, GetMinutesReadsTheClockAndRewritesItInNormalForm) {
    // The returned total is not capped to the day, the stored time is: "13:00" with flag 1 returns
    // 720 + 13 * 60 = 1500 and leaves "11:59" pm. A negative total, -300 for "-5:00", is returned
    // as it is and also stored as "11:59" pm.
    const ReadCase cases[] = {
        {"12:30", 0, 30, "12:30", 0},   {"12:30", 1, 750, "12:30", 1},  {"8:00", 1, 1200, " 8:00", 1},
        {"9", 0, 540, " 9:00", 0},      {" 7:05", 0, 425, " 7:05", 0},  {"13:00", 1, 1500, "11:59", 1},
        {"", 0, 0, "12:00", 0},         {"abc", 1, 720, "12:00", 1},    {"-5:00", 0, -300, "11:59", 1},
        {"99999999999:00", 0, 2147483647, "11:59", 1},
    };
    for (const ReadCase& c : cases) {
        TIME_AMPM t(c.text, c.afternoon);
        EXPECT_EQ(t.GetMinutes(), c.minutes) << c.text;
        EXPECT_STREQ(t.text, c.normalText) << c.text;
        EXPECT_EQ(t.afternoon, c.normalAfternoon) << c.text;
    }
}

TEST(TimeAmPm, SetMinutesWritesTwelveHourClockCappedAtTheDaysEnd) {
    // 719 and 720 sit on either side of noon; 5000 and 0xFFFFFFFF are both cut to 1439.
    const struct {
        unsigned minutes;
        const char* text;
        int afternoon;
        const char* shown;
    } cases[] = {
        {0, "12:00", 0, "12:00am"},  {480, " 8:00", 0, " 8:00am"}, {719, "11:59", 0, "11:59am"},
        {720, "12:00", 1, "12:00pm"}, {1439, "11:59", 1, "11:59pm"}, {5000, "11:59", 1, "11:59pm"},
        {0xFFFFFFFFu, "11:59", 1, "11:59pm"},
    };
    for (const auto& c : cases) {
        TIME_AMPM t("", 0);
        t.SetMinutes(c.minutes);
        EXPECT_STREQ(t.text, c.text) << c.minutes;
        EXPECT_EQ(t.afternoon, c.afternoon) << c.minutes;
        EXPECT_STREQ(t.ToString(), c.shown) << c.minutes;
    }
}

TEST(TimeAmPm, ComparingNormalisesBothSides) {
    TIME_AMPM a("9", 0);
    TIME_AMPM b("09:00", 0);
    // Both sides read as 540 minutes; the comparison itself rewrites both texts to the form
    // checked below.
    EXPECT_TRUE(a == b);
    EXPECT_STREQ(a.text, " 9:00");
    EXPECT_STREQ(b.text, " 9:00");
    TIME_AMPM noon("12:00", 1);
    EXPECT_TRUE(a < noon);
    EXPECT_FALSE(noon < a);
}

TEST(TimeUnit, FactorByUnitAndOutOfRangeUnitsBecomeMinutes) {
    const struct {
        int unit;
        const char* factor;
        int unitAfter;
    } cases[] = {{TIME_UNIT::SEC, "1/60", 0}, {TIME_UNIT::MIN, "1", 1}, {TIME_UNIT::HR, "60", 2}, {7, "1", 1}, {-1, "1", 1}};
    for (const auto& c : cases) {
        TIME_UNIT t("5", c.unit);
        EXPECT_STREQ(t.GetFactor(), c.factor) << c.unit;
        // Checked after GetFactor, because that call is what replaces 7 and -1 by 1.
        EXPECT_EQ(t.unit, c.unitAfter) << c.unit;
    }
    EXPECT_STREQ(TIME_UNIT().value, "1");
    EXPECT_EQ(TIME_UNIT().unit, TIME_UNIT::MIN);
}

TEST(RunTime, ToStringGivesHours) {
    CountingServices services;
    const struct {
        const char* value;
        int unit;
        const char* hours;
    } cases[] = {{"90", RUN_TIME::MIN, "90/60"}, {"40", RUN_TIME::HR, "40"}, {"2", RUN_TIME::DAY, "2*24"},
                 {"", RUN_TIME::DAY, ""},        {"x+1", RUN_TIME::MIN, "x+1/60"}};
    for (const auto& c : cases) {
        RUN_TIME r(c.value, c.unit);
        EXPECT_STREQ(r.ToString(), c.hours) << c.value;
    }
    EXPECT_TRUE(services.texts.empty());
    EXPECT_STREQ(RUN_TIME().ToString(), "40");
}

TEST(RunTime, OutOfRangeUnitWarnsOnceAndBecomesHours) {
    CountingServices services;
    // The empty value is tried as well, as the unit is checked before the early return for empty
    // text.
    for (const char* value : {"5", ""}) {
        services.texts.clear();
        RUN_TIME r(value, 7);
        EXPECT_STREQ(r.ToString(), value);
        EXPECT_EQ(r.unit, RUN_TIME::HR);
        ASSERT_EQ(services.texts.size(), 1u);
        EXPECT_EQ(services.texts[0], "Warning: TIME_UNIT::Unit value out of range; replacing with HR");
        EXPECT_EQ(services.lastFlags, tv::mb::kIconStop);
        // The unit is valid now: no second warning.
        r.ToString();
        EXPECT_EQ(services.texts.size(), 1u);
    }
}

}  // namespace
