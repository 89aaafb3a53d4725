#include "app/win32/event_window.h"

#include "app/win32/corbelin_app.h"
#include "platform/scope_exit.h"

CEventMsgWnd::CEventMsgWnd() {
    OnMessage(WM_RUNMENUCOMMAND, [this](WPARAM w, LPARAM l) { return OnRunMenuCommand(w, l); });
    OnMessage(WM_EVENTSINKPING, [this](WPARAM w, LPARAM l) { return OnEventSinkPing(w, l); });
    OnMessage(WM_APPHOOK, [this](WPARAM w, LPARAM l) { return OnAppHook(w, l); });
}

BOOL CEventMsgWnd::Create() {
    const char* windowClass = AfxRegisterWndClass(CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW);
    if (!windowClass) return FALSE;
    return CreateEx(WS_EX_LEFT, windowClass, kEventWindowName, WS_POPUP, 0, 0, 10, 10, ::GetDesktopWindow(), nullptr);
}

LRESULT CEventMsgWnd::OnRunMenuCommand(WPARAM, LPARAM) {
    CCorbelinApp* app = CCorbelinApp::Get();
    if (!app || !app->HasPendingMenuText()) return 0;
    // Copied first: a menu event that arrives while the command runs stores its text, which is
    // emptied when this command ends, so its own message finds nothing.
    const CString text = app->GetPendingMenuText();
    tv::ScopeExit clear([app] { app->ClearPendingMenuText(); });
    RunSimulationMenuCommand(text);
    return 0;
}

LRESULT CEventMsgWnd::OnEventSinkPing(WPARAM, LPARAM) { return 0; }

LRESULT CEventMsgWnd::OnAppHook(WPARAM, LPARAM) {
    if (CCorbelinApp* app = CCorbelinApp::Get()) app->OnAppHook();
    return 0;
}
