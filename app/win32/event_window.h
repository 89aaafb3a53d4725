// CEventMsgWnd: the program's hidden window "__ZEL__EventWnd". A menu command chosen in the host
// arrives here as WM_RUNMENUCOMMAND and runs from the message loop, after the host's call has
// returned; its handle is also the owner the graphics library is given.
#pragma once

#include "platform/win32/winui/wnd.h"

constexpr UINT WM_RUNMENUCOMMAND = WM_USER + 1;
constexpr UINT WM_EVENTSINKPING = WM_USER + 2;
constexpr UINT WM_APPHOOK = WM_USER + 3;

constexpr const char* kEventWindowName = "__ZEL__EventWnd";

class CEventMsgWnd : public CWnd {
public:
    CEventMsgWnd();
    // A 10 x 10 popup at 0,0 below the desktop, never shown.
    BOOL Create();

    LRESULT OnRunMenuCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnEventSinkPing(WPARAM wParam, LPARAM lParam);
    LRESULT OnAppHook(WPARAM wParam, LPARAM lParam);
};

// Runs the menu command of that item text (the Simulation menu's dispatcher).
void RunSimulationMenuCommand(const CString& itemText);
