// Where the property window's frame goes: the default beside the host window, the position saved
// under "Properties" in "tallyvr3.ini", kept on the primary screen.
#pragma once

#include "platform/cstring.h"

struct FramePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const FramePoint&, const FramePoint&) = default;
};

// The default position text "x,y": the frame's right edge on the host window's right edge and
// its top on the host window's bottom edge.
CString DefaultFramePositionText(int hostRight, int hostBottom, int frameWidth);

// The frame's top-left corner from a saved position text (its first two numbers; a negative one
// becomes 0), moved left and up by whatever would lie beyond the screen's right and bottom
// edges. A frame larger than the screen keeps its top-left corner on the screen (0).
FramePoint PlaceFrame(const char* positionText, int frameWidth, int frameHeight, int screenWidth, int screenHeight);

// What the property window writes on shut-down: "x,y  (x,y)".
CString SavedFramePositionText(int x, int y);
