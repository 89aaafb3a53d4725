/*
 * Converts between frame positions and their saved text, and fits a parsed position to the screen
 * one axis at a time.
 */
#include "pages/frame_placement.h"

#include <algorithm>

#include "session/window_locations.h"

CString DefaultFramePositionText(int hostRight, int hostBottom, int frameWidth) {
    CString text;
    text.Format("%d,%d", hostRight - frameWidth, hostBottom);
    return text;
}

namespace {

// Keeps [start, start + length) inside [0, limit) where it fits, else at 0.
int Clamp(int start, int length, int limit) {
    start = std::max(start, 0);
    // Summed in 64 bits so a huge saved coordinate cannot overflow. Start 900, length 300 and
    // limit 1024 give an excess of 176, hence 724.
    const long long excess = static_cast<long long>(start) + length - limit;
    if (excess > 0) start = static_cast<int>(start - excess);
    return std::max(start, 0);
}

}  // namespace

FramePoint PlaceFrame(const char* positionText, int frameWidth, int frameHeight, int screenWidth, int screenHeight) {
    const char* cursor = positionText ? positionText : "";
    // Parsing moves the cursor on, so x must be read before y.
    const int x = ParseNextInt(cursor);
    const int y = ParseNextInt(cursor);
    return FramePoint{Clamp(x, frameWidth, screenWidth), Clamp(y, frameHeight, screenHeight)};
}

CString SavedFramePositionText(int x, int y) {
    CString text;
    text.Format("%d,%d  (x,y)", x, y);
    return text;
}
