/*
 * Takes the application from start to exit code: AfxWinMain stores the command line, calls
 * InitInstance and hands over to Run, which alternates idle passes with PumpMessage until the loop
 * ends. The constructor publishes the object in g_app, so AfxGetApp and AfxGetMainWnd give null
 * until one exists.
 */
#include "platform/win32/winui/win_app.h"

#include "platform/win32/winui/wnd.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName), m_hInstance(::GetModuleHandleA(nullptr)) {
    g_app = this;
}

CWinApp::~CWinApp() {
    // A later object may have taken over g_app; only the current holder clears it.
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetResourceHandle() { return ::GetModuleHandleA(nullptr); }

BOOL CWinApp::OnIdle(LONG count) {
    if (count == 0) {
        CWnd::DeleteTempMap();
        return TRUE;
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hwnd)) {
            if (wnd->PreTranslateMessage(msg)) return TRUE;
            // The main window has just had its offer; leaving here keeps the last line from asking
            // it a second time.
            if (wnd == m_pMainWnd) return FALSE;
        }
    }
    return m_pMainWnd && m_pMainWnd->m_hWnd && m_pMainWnd->PreTranslateMessage(msg);
}

BOOL CWinApp::PumpMessage() {
    MSG msg;
    if (::GetMessageA(&msg, nullptr, 0, 0) <= 0) {
        m_exitCode = static_cast<int>(msg.wParam);
        return FALSE;
    }
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

int CWinApp::Run() {
    for (;;) {
        MSG peek;
        LONG idleCount = 0;
        // With the base OnIdle an empty queue gives two passes: count 0 returns TRUE, count 1
        // returns FALSE and breaks. A message arriving in between ends them early.
        while (!::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) break;
        }
        // Block for the next message once idle work is done, then drain what waits.
        do {
            if (!PumpMessage()) return ExitInstance();
        } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int AfxWinMain(CWinApp& app, const char* commandLine) {
    app.m_lpCmdLine = commandLine ? commandLine : "";
    if (!app.InitInstance()) {
        if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd) app.m_pMainWnd->DestroyWindow();
        // Whoever started the program must be able to tell that it did not start.
        const int code = app.ExitInstance();
        return code != 0 ? code : 1;
    }
    return app.Run();
}
