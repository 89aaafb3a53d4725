// Screenshots of the test display, for a person to look at what a test showed.
#pragma once

#include <windows.h>

namespace tv::win::testing {

// Writes the whole X display as a PNG at unixPath (a path on the Linux side, in the build tree).
// The display number is read from displayFile (the test runner's note of its Xvfb, a Linux path):
// the DISPLAY that Windows programs see under Wine need not be the one Wine draws on.
// With a window, the picture is cut to that window. False when the picture could not be taken.
bool TakeScreenshot(const char* unixPath, const char* displayFile, HWND window = nullptr);

}  // namespace tv::win::testing
