/*
 * Computes a text's extent by arithmetic from the font's size and the byte count.
 */
#include "platform/os/text_metrics.h"

#include <cstdlib>

namespace tv {

TextExtent MeasureText(const TextFont& font, const std::string& text) {
    const std::int64_t height = font.height == 0 ? 16 : std::llabs(font.height);
    // Rounds half the height up: height -13 with width 0 gives cells 7 wide.
    const std::int64_t cell = font.width == 0 ? (height + 1) / 2 : std::llabs(font.width);
    const std::int64_t width = cell * static_cast<std::int64_t>(text.size());
    TextExtent extent;
    extent.cx = static_cast<std::int32_t>(width > INT32_MAX ? INT32_MAX : width);
    extent.cy = static_cast<std::int32_t>(height > INT32_MAX ? INT32_MAX : height);
    return extent;
}

}  // namespace tv
