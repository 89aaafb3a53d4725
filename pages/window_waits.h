// A modal dialog disables only its owner, the host's window. The property window, owned by the
// host too, would stay open to input meanwhile: a symbol the dialog edits could be changed into
// another kind there, or a second dialog opened over the same data. WindowWaits keeps a window
// disabled for its own lifetime (one that was disabled already is left as it is).
#pragma once

#include <windows.h>

class WindowWaits {
public:
    explicit WindowWaits(HWND window) : waiting(window && ::IsWindowEnabled(window) ? window : nullptr) {
        if (waiting) ::EnableWindow(waiting, FALSE);
    }
    ~WindowWaits() {
        if (waiting && ::IsWindow(waiting)) ::EnableWindow(waiting, TRUE);
    }
    WindowWaits(const WindowWaits&) = delete;
    WindowWaits& operator=(const WindowWaits&) = delete;

private:
    HWND waiting;
};

// The frame of the program's property window; null while there is none.
HWND PropertyFrameWindow();
