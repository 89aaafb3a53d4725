/*
 * Checks that LPOINT and LRECT keep coordinates exactly as given, up to the 32-bit limits, and
 * that a PLIST of points stores copies. Offset changes the object in place, a rectangle by moving
 * both corners by the same amount. ExpectRect makes the corner comparison for the rectangle tests.
 */
#include "foundation/geometry.h"

#include <gtest/gtest.h>

#include "foundation/plist.h"

namespace {

void ExpectRect(const LRECT& r, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    EXPECT_EQ(r.first.x, x1);
    EXPECT_EQ(r.first.y, y1);
    EXPECT_EQ(r.second.x, x2);
    EXPECT_EQ(r.second.y, y2);
}

}  // namespace

TEST(GeometryTest, RectanglesKeepTheCornersTheyAreGiven) {
    ExpectRect(LRECT(), 0, 0, 0, 0);
    ExpectRect(LRECT(50, 60, -10, -20), 50, 60, -10, -20);  // not normalised
    LRECT r;
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit in an int
    // literal.
    r.Set(LPOINT(-2147483647 - 1, 5), LPOINT(2147483647, -5));
    ExpectRect(r, -2147483647 - 1, 5, 2147483647, -5);
    LRECT copy(r);
    ExpectRect(copy, -2147483647 - 1, 5, 2147483647, -5);
    LRECT assigned;
    assigned = r;
    ExpectRect(assigned, -2147483647 - 1, 5, 2147483647, -5);
    LRECT& alias = assigned;
    assigned = alias;
    ExpectRect(assigned, -2147483647 - 1, 5, 2147483647, -5);
}

TEST(GeometryTest, OffsetMovesBothCorners) {
    LPOINT p(3, -4);
    p.Offset(LPOINT(-5, 10));
    EXPECT_EQ(p.x, -2);
    EXPECT_EQ(p.y, 6);
    p.Set(7, 8);
    LPOINT& alias = p;
    p = alias;
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);

    LRECT r(10, 20, 110, 220);
    r.Offset(LPOINT(-10, 5));
    ExpectRect(r, 0, 25, 100, 225);
}

TEST(GeometryTest, OffsetBeyondTheCoordinateRangeWrapsWithoutOverflow) {
    LPOINT p(2147483647, -2147483647 - 1);
    // Signed overflow is undefined in C++, so Offset has to wrap by other means: 2147483647 + 1
    // gives -2147483648, and -2147483648 - 1 gives 2147483647.
    p.Offset(LPOINT(1, -1));
    EXPECT_EQ(p.x, -2147483647 - 1);
    EXPECT_EQ(p.y, 2147483647);
}

TEST(GeometryTest, PointListsHoldCopies) {
    PLIST<LPOINT> points;
    LPOINT bend(4, 5);
    points.AddCopy(bend);
    points.AddCopy(LPOINT(-1, -2));
    bend.Set(0, 0);
    ASSERT_EQ(points.GetCount(), 2u);
    EXPECT_EQ(points.GetAt(0)->x, 4);
    EXPECT_EQ(points.GetAt(1)->y, -2);
}
