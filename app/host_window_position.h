// The host main window's place as kept under key "ABC" of the window locations: the text written
// at quit and what a text read at show asks for.
#pragma once

#include "platform/cstring.h"

// "%d,%d,%d,%d  (x,y,cx,cy)" of the window's left, top, width (right - left) and height.
CString FormatHostWindowPos(long left, long top, long right, long bottom);

struct HostWindowPlacement {
    enum Action { Leave, Place, Maximize } action = Leave;
    int x = 0, y = 0, width = 0, height = 0;
};

// What a saved text asks for on a screen of that size: nothing when the width or height is 0
// (or below: a damaged entry);
// the saved place when both fit the screen (the position itself is not tested); else maximised.
HostWindowPlacement DecideHostWindowPlacement(const char* saved, int screenWidth, int screenHeight);
