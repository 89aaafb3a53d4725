// Screenshots of the test display, for a person to look at what a test showed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tv::win::testing {

// Writes a picture of the window (without one: of the whole X display) as a PNG at unixPath, a path
// on the Linux side, in the build tree. The display number is read from displayFile (the test
// runner's note of its Xvfb, a Linux path): the DISPLAY that Windows programs see under Wine need
// not be the one Wine draws on.
// First it has the window repainted and waits, bounded, until the window and its children have
// nothing left to paint and Wine has had the chance to put that on the display. The picture is read
// back: it must have the window's size (the display's without a window) and more than one colour,
// else it is taken again for a while. False when no such picture could be taken; then `why` (when
// given) says which window and what went wrong, and so does a line on stderr.
bool TakeScreenshot(const char* unixPath, const char* displayFile, HWND window = nullptr, std::string* why = nullptr);

// The same, as directory/name.
bool ShotOf(HWND window, const char* directory, const char* name, const char* displayFile, std::string* why = nullptr);

// Rows of a picture (a PNG, a Linux path) to keep when pictures are joined.
struct PictureRows {
    std::string unixPath;
    int top = 0;
    int height = 0;
};

// Joins the rows of the pictures one under the other (at the left, white beside narrower ones)
// into a PNG at unixPath and removes the parts; for content taller than the display, taken a page
// at a time. The result is read back: it must be as tall as the rows together and have more than
// one colour. False with why (also on stderr) when it could not be made.
bool JoinPictures(const std::vector<PictureRows>& parts, const char* unixPath, std::string* why = nullptr);

}  // namespace tv::win::testing
