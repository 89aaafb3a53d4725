/*
 * Gives the system's current window background colour as a number.
 */
#include "platform/os/system_colour.h"

#include <windows.h>

namespace tv {

std::uint32_t SystemWindowColour() { return static_cast<std::uint32_t>(GetSysColor(COLOR_WINDOW)); }

}  // namespace tv
