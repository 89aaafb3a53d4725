/*
 * Checks the text that keeps the host window's position and the choice to place, maximise or leave
 * the window when such a text is read against the available width and height.
 */
#include "app/host_window_position.h"

#include <gtest/gtest.h>

namespace {

// The last two arguments are the right and bottom edges: 810 - 10 gives the width 800, and 1032 -
// (-8) gives 1040.
TEST(FormatHostWindowPos, WritesLeftTopWidthAndHeight) {
    EXPECT_STREQ(FormatHostWindowPos(10, 20, 810, 620), "10,20,800,600  (x,y,cx,cy)");
    EXPECT_STREQ(FormatHostWindowPos(-8, -8, 1032, 776), "-8,-8,1040,784  (x,y,cx,cy)");
}

TEST(DecideHostWindowPlacement, PlacesWhatFitsMaximisesWhatDoesNotAndLeavesAnEmptySize) {
    using P = HostWindowPlacement;
    // Only the size is held against 1024 by 768, so 3000,-900 is still placed; an exact fit passes
    // and 769 is one too high.
    struct Case {
        const char* saved;
        P::Action action;
    } cases[] = {
        {"100,50,800,600  (x,y,cx,cy)", P::Place},
        {"100,50,1024,768", P::Place},
        {"3000,-900,800,600", P::Place},
        {"100,50,2000,600", P::Maximize},
        {"100,50,800,769", P::Maximize},
        {"0,0,0,0", P::Leave},
        {"100,50,800", P::Leave},
        {"100,50,0,600", P::Leave},
        {"100,50,-800,600", P::Leave},
        {"", P::Leave},
    };
    for (const Case& c : cases) EXPECT_EQ(DecideHostWindowPlacement(c.saved, 1024, 768).action, c.action) << c.saved;
    const P p = DecideHostWindowPlacement("100,50,800,600  (x,y,cx,cy)", 1024, 768);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 50);
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 600);
}

}  // namespace
