#include "platform/os/text_metrics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(WideToAnsi, ConvertsThroughTheAnsiCodePage) {
    struct Case {
        std::u16string wide;
        std::string ansi;
    } cases[] = {
        {u"", ""},
        {u"Order 12", "Order 12"},
        {u"caf\u00e9 \u00ff", "caf\xe9 \xff"},
        {u"\u20ac5 \u2013 \u201cok\u201d", "\x80" "5 \x96 \x93ok\x94"},
        // Not in the code page: one '?' each, never the low byte of the character.
        {u"\u0141\u00f3d\u017a \u4e2d", "?\xf3" "d? ?"},
        {u"A\u0100B", "A?B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tv::WideToAnsi(c.wide.data(), c.wide.size()), c.ansi);
    }
}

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
    font.height = -10;
    font.width = 3;
    EXPECT_EQ(tv::MeasureText(font, "abcd").cx, 12);
    EXPECT_EQ(tv::MeasureText(font, "abcd").cy, 10);
}
#endif

}  // namespace
