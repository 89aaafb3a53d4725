// Host coordinates (doubles in the host's units) into model coordinates (whole numbers): the
// scale factors from a chart window's mapping, the conversion, an entity picture's size and the
// chart's extent over its objects.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

struct ScaleFactors {
    double x = 0;
    double y = 0;
};

// From the viewport and window extents of a chart window in the low-metric or low-English
// mapping: x = viewport / window x 100, y = viewport / window x -100. A window extent of 0 gives
// a factor of 0 (every coordinate then converts to 0) instead of a division by zero.
ScaleFactors ComputeScaleFactors(std::int32_t viewportCx, std::int32_t viewportCy, std::int32_t windowCx,
                                 std::int32_t windowCy);

// host x factor + 0.5, truncated toward zero; beyond the 32-bit range it stops at the limit and
// what is not a number is 0.
std::int32_t ToModelUnits(double hostValue, double factor);

// An entity picture's size from the shape's size in model units: each x 1.4 + 0.5, truncated,
// kept within 16 bits.
struct PictureSize {
    std::int16_t width = 0;
    std::int16_t height = 0;
};
PictureSize EntityPictureSize(std::int32_t width, std::int32_t height);

// The chart's extent: from (0, 0), wherever the objects lie, to the largest right and bottom of
// the objects seen, the first object starting it; (0, 0)-(0, 0) when there was none.
class ExtentTracker {
public:
    void Add(const LRECT& objectRect);
    LRECT Extent() const;

private:
    bool started = false;
    LRECT seen;
};
