#include "modelgen/model/window_colour.h"

#include "platform/os/system_colour.h"

namespace tv {

namespace {

std::function<std::uint32_t()>& Source() {
    static std::function<std::uint32_t()> source;
    return source;
}

}  // namespace

std::uint32_t ModelWindowColour() { return Source() ? Source()() : SystemWindowColour(); }

void SetModelWindowColour(std::function<std::uint32_t()> source) { Source() = std::move(source); }

}  // namespace tv
