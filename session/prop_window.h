// PROP_WINDOW: the holder of the floating property window, owned by the application. It creates
// the frame (a mini frame owned by the host's main window, with the property sheet), places it,
// shows and hides it and hands it the symbol whose pages to show.
//
// The bodies here are the holder without a frame: every operation does nothing and GetSymbol
// answers null. The property window fills them; until then the program runs without one.
#pragma once

#include "platform/app_services.h"

class PFrame;
class SYMBOL;

class PROP_WINDOW {
public:
    // Creates the frame (Create) with the parent window as its owner.
    explicit PROP_WINDOW(tv::WindowHandle parent);
    // Saves the frame's position and destroys it with its pages.
    ~PROP_WINDOW();
    PROP_WINDOW(const PROP_WINDOW&) = delete;
    PROP_WINDOW& operator=(const PROP_WINDOW&) = delete;

    // Builds a new frame, hidden, at its saved place; also after the old frame's window was
    // destroyed from outside.
    void Create(tv::WindowHandle parent);
    // True while the frame's window exists.
    bool FrameWindowExists() const;

    void Show();
    void Hide();
    // The symbol whose pages are shown; null when nothing is selected or there is no frame.
    SYMBOL* GetSymbol() const;
    // Null shows that nothing is selected.
    void ShowSymbol(SYMBOL* symbol);
    void ShowNoSelection();
    // Reloads the shown symbol's pages after code outside the pages changed its fields.
    void RefreshSymbol();

private:
    PFrame* frame = nullptr;
};
