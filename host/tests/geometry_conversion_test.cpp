/*
 * Checks the arithmetic between host coordinates and model units: rounding, scale factors from a
 * mapping, the enlarged entity picture and the extent of a set of rectangles. The conversions are
 * independent calls, while the extent is gathered by an object that is fed one rectangle at a
 * time. Many rows sit at the edges, where results are clamped, replaced by 0 or rounded unevenly.
 */
#include "host/geometry_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The half is added for negative values too, so they lean upward: -2.4 + 0.5 = -1.9 truncates to
// -1. Values out of range stop at the 32-bit limits and NaN becomes 0.
TEST(GeometryConversionTest, HostValuesRoundByAddingAHalfAndTruncating) {
    struct Row {
        double value, factor;
        std::int32_t model;
    };
    const Row rows[] = {
        {2.4, 1.0, 2},   {2.5, 1.0, 3},      {-2.4, 1.0, -1}, {-0.6, 1.0, 0},  {-1.6, 1.0, -1},
        {1.5, 96.0, 144}, {0.0, 96.0, 0},    {3.0, 0.0, 0},   {1e300, 1.0, INT32_MAX}, {-1e300, 1.0, INT32_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 1.0, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(ToModelUnits(row.value, row.factor), row.model) << row.value << " x " << row.factor;
}

// A factor is viewport over window times 100, without its sign: 378 / 1000 * 100 = 37.8.
TEST(GeometryConversionTest, ScaleFactorsFromTheMapping) {
    // Low-English mapping on a 96-dpi screen: the viewport's y runs the other way.
    const ScaleFactors english = ComputeScaleFactors(96, -96, 100, 100);
    EXPECT_DOUBLE_EQ(english.x, 96.0);
    EXPECT_DOUBLE_EQ(english.y, 96.0);
    const ScaleFactors metric = ComputeScaleFactors(378, -378, 1000, 1000);
    EXPECT_DOUBLE_EQ(metric.x, 37.8);
    EXPECT_DOUBLE_EQ(metric.y, 37.8);
    // A window extent of 0 gives no factor, not an infinity.
    const ScaleFactors none = ComputeScaleFactors(96, -96, 0, 0);
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.y, 0.0);
    EXPECT_TRUE(std::isfinite(none.x) && std::isfinite(none.y));
}

// Sizes are rounded, so 2 * 1.4 = 2.8 gives 3 and 1.4 gives 1, then held within 16 bits.
TEST(GeometryConversionTest, EntityPictureIsFourTenthsLarger) {
    struct Row {
        std::int32_t width, height;
        std::int16_t pictureWidth, pictureHeight;
    };
    const Row rows[] = {{100, 50, 140, 70}, {5, 1, 7, 1}, {0, 0, 0, 0}, {3, 2, 4, 3}, {100000, -100000, INT16_MAX, INT16_MIN}};
    for (const Row& row : rows) {
        const PictureSize size = EntityPictureSize(row.width, row.height);
        EXPECT_EQ(size.width, row.pictureWidth) << row.width;
        EXPECT_EQ(size.height, row.pictureHeight) << row.height;
    }
}

TEST(GeometryConversionTest, ExtentRunsFromTheOriginToTheFarthestCorner) {
    ExtentTracker extent;
    LRECT empty = extent.Extent();
    EXPECT_EQ(empty.first.x, 0);
    EXPECT_EQ(empty.second.x, 0);
    EXPECT_EQ(empty.second.y, 0);

    extent.Add(LRECT(-50, -40, 100, 80));
    extent.Add(LRECT(200, 10, 300, 60));
    extent.Add(LRECT(-10, 150, 20, 250));
    const LRECT all = extent.Extent();
    EXPECT_EQ(all.first.x, 0);
    EXPECT_EQ(all.first.y, 0);
    // The right edge comes from the second rectangle and the bottom from the third, so each
    // direction is tracked separately.
    EXPECT_EQ(all.second.x, 300);
    EXPECT_EQ(all.second.y, 250);

    // Objects that all lie left of and above the origin keep their far corner.
    ExtentTracker negative;
    negative.Add(LRECT(-90, -80, -20, -10));
    // The far corner must come from the first rectangle added; starting the maximum at 0 would
    // give 0 here.
    EXPECT_EQ(negative.Extent().second.x, -20);
    EXPECT_EQ(negative.Extent().first.x, 0);
}

}  // namespace
