// LPOINT and LRECT: a point and a rectangle in whole chart coordinates. Plain values: nothing
// is normalised, a rectangle keeps the corners it is given.
#pragma once

#include <cstdint>

class LPOINT {
public:
    LPOINT() = default;
    LPOINT(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    LPOINT(const LPOINT&) = default;
    LPOINT& operator=(const LPOINT&) = default;
    virtual ~LPOINT() = default;

    void Set(std::int32_t px, std::int32_t py) {
        x = px;
        y = py;
    }
    // Wraps around at the 32-bit limits (coordinates may come from a damaged file) instead of
    // overflowing.
    void Offset(const LPOINT& by) {
        x = WrappingAdd(x, by.x);
        y = WrappingAdd(y, by.y);
    }

    std::int32_t x = 0;
    std::int32_t y = 0;

private:
    static std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }
};

class LRECT {
public:
    LRECT() = default;
    LRECT(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) : first(x1, y1), second(x2, y2) {}
    LRECT(const LRECT&) = default;
    LRECT& operator=(const LRECT& other) {
        Set(other.first, other.second);
        return *this;
    }
    virtual ~LRECT() = default;

    void Set(const LPOINT& a, const LPOINT& b) {
        first = a;
        second = b;
    }
    void Offset(const LPOINT& by) {
        first.Offset(by);
        second.Offset(by);
    }

    LPOINT first;   // the smaller coordinates, as the chart capture stores them
    LPOINT second;  // the larger ones
};
