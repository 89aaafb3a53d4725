// The system's colour of window backgrounds (GetSysColor COLOR_WINDOW) as an RGB value
// 0x00BBGGRR; white where there is no system to ask.
#pragma once

#include <cstdint>

namespace tv {

std::uint32_t SystemWindowColour();

}  // namespace tv
