/*
 * Answers one fixed colour, white, whatever the desktop's settings are.
 */
#include "platform/os/system_colour.h"

namespace tv {

std::uint32_t SystemWindowColour() { return 0x00FFFFFF; }

}  // namespace tv
