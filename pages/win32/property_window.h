// The floating property window: PropertyWindow is the application's PROP_WINDOW with a frame,
// PFrame the mini frame owned by the host's main window, PSheet the property sheet inside it
// that remembers the symbol whose pages it shows.
#pragma once

#include <memory>

#include "platform/win32/winui/mini_frame_wnd.h"
#include "platform/win32/winui/property_sheet.h"
#include "session/prop_window.h"

class SYMBOL;

class PSheet : public CPropertySheet {
public:
    PSheet();
    // Set while the page visitor takes pages out and puts new ones in; the sheet does not paint.
    int rebuilding = 0;
    // The symbol whose pages are shown; null for nothing selected. Not owned.
    SYMBOL* current = nullptr;

    // Takes every page out of the sheet (destroying its window) and deletes it, first to last.
    void DeleteAllPages();
    // The frame the sheet lives in.
    CWnd* GetFrame() const;
};

class PFrame : public CMiniFrameWnd {
public:
    PFrame();
    ~PFrame() override;

    // The close box only hides the frame.
    void OnClose() override;

    int hidden = 0;
    std::unique_ptr<PSheet> sheet;

private:
    LRESULT OnCreate();
};

class PropertyWindow : public PROP_WINDOW {
public:
    explicit PropertyWindow(tv::WindowHandle parent);
    // Saves the frame's position, takes every page out of the sheet and deletes it, destroys the
    // frame.
    ~PropertyWindow() override;

    void Create(tv::WindowHandle parent) override;
    bool FrameWindowExists() const override;
    void Show() override;
    void Hide() override;
    SYMBOL* GetSymbol() const override;
    void ShowSymbol(SYMBOL* symbol) override;
    void ShowNoSelection() override;
    void RefreshSymbol() override;

    // The frame; null when its creation failed.
    PFrame* GetFrame() const { return frame.get(); }

private:
    // The pages and frame of a frame that is gone or going.
    void DiscardFrame();
    bool LetGoOfDestroyedFrame();
    void Place(HWND host);

    std::unique_ptr<PFrame> frame;
};

// The application's property window, made at start-up.
PROP_WINDOW* NewPropertyWindow(tv::WindowHandle parent);
