// A modal dialog disables only its owner, the host's window. The property window, owned by the
// host too, would stay open to input meanwhile: a symbol the dialog edits could be changed into
// another kind there, or a second dialog opened over the same data. ScopedWindowDisable keeps a
// window disabled for its own lifetime (one that was disabled already is left as it is).
#pragma once

#include <windows.h>

class ScopedWindowDisable {
public:
    explicit ScopedWindowDisable(HWND window) : disabled(window && ::IsWindowEnabled(window) ? window : nullptr) {
        if (disabled) ::EnableWindow(disabled, FALSE);
    }
    ~ScopedWindowDisable() {
        if (disabled && ::IsWindow(disabled)) ::EnableWindow(disabled, TRUE);
    }
    ScopedWindowDisable(const ScopedWindowDisable&) = delete;
    ScopedWindowDisable& operator=(const ScopedWindowDisable&) = delete;

private:
    HWND disabled;
};

// The frame of the program's property window; null while there is none.
HWND PropertyFrameWindow();
