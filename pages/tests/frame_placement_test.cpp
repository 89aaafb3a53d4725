#include "pages/frame_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePlacement, TheDefaultSitsUnderTheHostWindowsRightEdge) {
    EXPECT_EQ(DefaultFramePositionText(1024, 768, 290), "734,768");
}

TEST(FramePlacement, SavedPositionsAreKeptOnTheScreen) {
    struct Case {
        const char* text;
        int width, height;
        FramePoint expected;
    } cases[] = {
        {"734,768", 290, 110, {734, 658}},              // first start: bottom-right corner
        {"-20,40", 290, 110, {0, 40}},                  // a negative number becomes 0
        {"2000,100", 290, 110, {734, 100}},             // off the right edge
        {"734,658  (x,y)", 290, 110, {734, 658}},       // what shut-down writes
        {"12", 290, 110, {12, 0}},                      // a missing number reads as 0
        {"", 290, 110, {0, 0}},
        {"300,200", 1400, 900, {0, 0}},                 // larger than the screen: its corner stays on it
        {"99999999999,5", 290, 110, {734, 5}},          // a number beyond int
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceFrame(c.text, c.width, c.height, 1024, 768), c.expected) << c.text;
    }
}

TEST(FramePlacement, ShutDownWritesTheCornerWithItsNote) {
    EXPECT_EQ(SavedFramePositionText(734, 658), "734,658  (x,y)");
    EXPECT_EQ(PlaceFrame(SavedFramePositionText(-3, 7), 10, 10, 100, 100), (FramePoint{0, 7}));
}

}  // namespace
