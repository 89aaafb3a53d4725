// PROP_WINDOW: the holder of the floating property window, owned by the application. It creates
// the frame (a mini frame owned by the host's main window, with the property sheet), places it,
// shows and hides it and hands it the symbol whose pages to show.
//
// This class is the holder without a frame, as a program without windows has it: every operation
// does nothing and GetSymbol answers null. The pages library's property window (NewPropertyWindow,
// pages/win32/property_window.h) is the real one; everything else reaches it through this interface.
#pragma once

#include "platform/services/app_services.h"

class SYMBOL;

class PROP_WINDOW {
public:
    PROP_WINDOW() = default;
    // The real holder saves the frame's position and destroys it with its pages.
    virtual ~PROP_WINDOW() = default;
    PROP_WINDOW(const PROP_WINDOW&) = delete;
    PROP_WINDOW& operator=(const PROP_WINDOW&) = delete;

    // Builds a new frame, hidden, at its saved place, owned by the parent window; also after the
    // old frame's window was destroyed from outside.
    virtual void Create(tv::WindowHandle parent) {}
    // True while the frame's window exists.
    virtual bool FrameWindowExists() const { return false; }

    virtual void Show() {}
    virtual void Hide() {}
    // The symbol whose pages are shown; null when nothing is selected or there is no frame.
    virtual SYMBOL* GetSymbol() const { return nullptr; }
    // Null shows that nothing is selected.
    virtual void ShowSymbol(SYMBOL* symbol) {}
    virtual void ShowNoSelection() {}
    // Reloads the shown symbol's pages after code outside the pages changed its fields.
    virtual void RefreshSymbol() {}
};
