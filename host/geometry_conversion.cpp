/*
 * Computes per-axis scale factors, rounds scaled coordinates into the 32-bit range, sizes entity
 * pictures and gathers a chart's extent. The factors from ComputeScaleFactors are meant for
 * ToModelUnits.
 */
#include "host/geometry_conversion.h"

#include <algorithm>
#include <cmath>

namespace {

double Ratio(std::int32_t viewport, std::int32_t window) {
    return window == 0 ? 0.0 : static_cast<double>(viewport) / static_cast<double>(window);
}

}  // namespace

ScaleFactors ComputeScaleFactors(std::int32_t viewportCx, std::int32_t viewportCy, std::int32_t windowCx,
                                 std::int32_t windowCy) {
    ScaleFactors factors;
    factors.x = Ratio(viewportCx, windowCx) * 100;
    factors.y = Ratio(viewportCy, windowCy) * -100;
    return factors;
}

// With factor 100, 2.504 gives 250.9 and so 250. Negative halves round upward: -2.7 at factor 1
// becomes -2.2, then -2.
std::int32_t ToModelUnits(double hostValue, double factor) {
    const double value = std::trunc(hostValue * factor + 0.5);
    // NaN fails both range tests below and must not reach the cast.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

PictureSize EntityPictureSize(std::int32_t width, std::int32_t height) {
    const auto scale = [](std::int32_t side) {
        // A side of 100 becomes 140; 30000 would be 42000 and stops at 32767.
        const double value = std::trunc(static_cast<float>(side) * 1.4f + 0.5);
        return static_cast<std::int16_t>(std::clamp(value, static_cast<double>(INT16_MIN), static_cast<double>(INT16_MAX)));
    };
    return PictureSize{scale(width), scale(height)};
}

void ExtentTracker::Add(const LRECT& objectRect) {
    if (!started) {
        // Starting from the first object, not zero, lets right edges of -50 and -20 give -20.
        seen = objectRect;
        started = true;
        return;
    }
    seen.second.x = std::max(seen.second.x, objectRect.second.x);
    seen.second.y = std::max(seen.second.y, objectRect.second.y);
}

LRECT ExtentTracker::Extent() const { return LRECT(0, 0, started ? seen.second.x : 0, started ? seen.second.y : 0); }
