// The window background colour that goes into the model file. It is the system's by default;
// tests set their own so that the file does not depend on the machine's colour scheme.
#pragma once

#include <cstdint>
#include <functional>

namespace tv {

std::uint32_t ModelWindowColour();
// An empty function restores the system's colour.
void SetModelWindowColour(std::function<std::uint32_t()> source);

}  // namespace tv
