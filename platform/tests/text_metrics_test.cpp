#include "platform/os/text_metrics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(MeasureText, WiderTextAndTallerFontsMeasureLarger) {
    tv::TextFont small;
    small.height = -12;
    std::strcpy(small.faceName, "Arial");
    tv::TextFont large = small;
    large.height = -24;

    const tv::TextExtent one = tv::MeasureText(small, "Wait");
    const tv::TextExtent two = tv::MeasureText(small, "Wait here");
    const tv::TextExtent big = tv::MeasureText(large, "Wait");
    EXPECT_GT(one.cx, 0);
    EXPECT_GT(one.cy, 0);
    EXPECT_GT(two.cx, one.cx);
    EXPECT_EQ(two.cy, one.cy);
    EXPECT_GT(big.cy, one.cy);
    EXPECT_EQ(tv::MeasureText(small, "").cx, 0);
}

#ifndef _WIN32
TEST(MeasureText, StandInCellsAreFixed) {
    tv::TextFont font;
    EXPECT_EQ(tv::MeasureText(font, "abcd").cx, 32);  // height 16, cells of 8
    EXPECT_EQ(tv::MeasureText(font, "abcd").cy, 16);
    // The sign of the height drops out, giving 10, and an explicit width replaces the default
    // cell: 4 characters * 3 = 12.
    font.height = -10;
    font.width = 3;
    EXPECT_EQ(tv::MeasureText(font, "abcd").cx, 12);
    EXPECT_EQ(tv::MeasureText(font, "abcd").cy, 10);
}
#endif

}  // namespace
