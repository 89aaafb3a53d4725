// CMiniFrameWnd: a floating frame with a small caption (a tool window).
#pragma once

#include "platform/win32/winui/wnd.h"

class CMiniFrameWnd : public CWnd {
public:
    // The rectangle is in screen coordinates for a popup. parent becomes the owner.
    BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                  CWnd* parent = nullptr, UINT id = 0);
    using CWnd::CreateEx;

    // The close box; the default destroys the frame.
    virtual void OnClose() { DestroyWindow(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
