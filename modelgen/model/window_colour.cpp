/*
 * Reads the window colour through a replaceable seam whose default asks the system, so a source
 * installed there decides what ModelWindowColour returns.
 */
#include "modelgen/model/window_colour.h"

#include "platform/os/system_colour.h"

namespace {

class SystemColour : public WindowColourSource {
public:
    std::uint32_t WindowColour() override { return tv::SystemWindowColour(); }
};

}  // namespace

namespace tv {

template <>
WindowColourSource& SeamDefault<WindowColourSource>() {
    static SystemColour system;
    return system;
}

std::uint32_t ModelWindowColour() { return Seam<WindowColourSource>::Get().WindowColour(); }

}  // namespace tv
