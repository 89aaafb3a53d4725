#include <gtest/gtest.h>

#include <ctime>

#include "platform/ctime.h"
#include "platform/cstring.h"
#include "platform/os/system.h"

namespace {

// A clock that steps a second each time it is read.
struct SteppingClock : tv::Clock {
    explicit SteppingClock(std::int64_t start) : t(start) {}
    std::int64_t Now() override { return t++; }
    std::int64_t t;
};

}  // namespace

TEST(ClockTest, InjectedClockAndRestore) {
    const std::int64_t real = tv::Now();
    EXPECT_GT(real, 1700000000);  // after 2023
    {
        SteppingClock stepping(0x5F5E1A2F);
        tv::ScopedSeam<tv::Clock> clock(stepping);
        EXPECT_EQ(tv::Now(), 0x5F5E1A2F);
        EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 0x5F5E1A30);
    }
    EXPECT_GE(tv::Now(), real);
    EXPECT_LT(tv::Now(), real + 600);
}

TEST(ClockTest, LocalTimeAgreesWithItsFormat) {
    // 2026-03-04 05:06:07 UTC; whatever the zone, the breakdown and the format must agree.
    const std::int64_t t = 1772600767;
    std::tm parts{};
    ASSERT_TRUE(tv::LocalTime(t, parts));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    EXPECT_EQ(CTime(t).Format("%Y-%m-%d %H:%M:%S"), expected);
    EXPECT_EQ(parts.tm_sec, 7);
    // A year is in the text of %x, and an hour and minute in %X, on both C libraries.
    EXPECT_NE(CTime(t).Format("%x").Find("26"), -1);
    EXPECT_NE(CTime(t).Format("%X").Find(":"), -1);
    // Seconds later by a day: the same clock time.
    std::tm next{};
    ASSERT_TRUE(tv::LocalTime(t + 86400, next));
    EXPECT_EQ(next.tm_sec, parts.tm_sec);
    EXPECT_EQ(next.tm_min, parts.tm_min);
}

TEST(ClockTest, TimesOutsideTheCommonRangeAreRefused) {
    std::tm parts{};
    EXPECT_FALSE(tv::LocalTime(-1, parts));
    EXPECT_FALSE(tv::LocalTime(40000000000LL, parts));
    EXPECT_EQ(parts.tm_year, 0);
    EXPECT_EQ(CTime(-5).Format("%Y"), "");
    EXPECT_EQ(CTime(0).Format(""), "");
    EXPECT_EQ(CTime(86400 * 365).Format("%%"), "%");
}

TEST(ClockTest, LongFormatsAreNotCut) {
    const CString format = CString('y', 300) + "%Y";
    const CString text = CTime(1772600767).Format(format);
    EXPECT_EQ(text.GetLength(), 304);
    EXPECT_EQ(text.Left(300), CString('y', 300));
}
