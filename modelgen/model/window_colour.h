// The window background colour that goes into the model file. It is the system's by default;
// tests install their own so that the file does not depend on the machine's colour scheme.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/os/seam.h"

class WindowColourSource {
public:
    virtual ~WindowColourSource() = default;
    virtual std::uint32_t WindowColour() = 0;
};

namespace tv {

template <>
WindowColourSource& SeamDefault<WindowColourSource>();
std::uint32_t ModelWindowColour();

}  // namespace tv

// A colour of its own, installed for the object's lifetime.
class FixedWindowColour : public WindowColourSource {
public:
    explicit FixedWindowColour(std::uint32_t colour) : colour_(colour), installed_(*this) {}
    std::uint32_t WindowColour() override { return colour_; }

private:
    std::uint32_t colour_;
    tv::ScopedSeam<WindowColourSource> installed_;
};
