// CWinApp: the one application object, with the message loop, idle processing and main window.
#pragma once

#include <windows.h>

class CWnd;

class CWinApp {
public:
    explicit CWinApp(const char* appName = nullptr);
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    virtual BOOL InitInstance() { return TRUE; }
    // Returns the exit code: the WM_QUIT code once the loop has ended.
    virtual int ExitInstance() { return m_exitCode; }
    // The message loop; when no message waits, OnIdle runs with a rising count until it returns
    // FALSE. Returns ExitInstance's code after WM_QUIT.
    virtual int Run();
    // Count 0 discards temporary window wrappers and asks for one more pass; later counts return FALSE.
    virtual BOOL OnIdle(LONG count);
    // Offers msg to the windows from its target up to the top and to the main window.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Retrieves and dispatches one message; FALSE on WM_QUIT.
    BOOL PumpMessage();

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName;
    // The whole command line the application was run with (AfxWinMain).
    const char* m_lpCmdLine = "";
    HINSTANCE m_hInstance;

protected:
    int m_exitCode = 0;
};

// Runs the application with its command line: InitInstance, then the message loop. When
// InitInstance fails, the main window (if any) is destroyed and ExitInstance gives the result,
// which is never 0: 1 takes its place.
int AfxWinMain(CWinApp& app, const char* commandLine);

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The module whose resources (dialogs, strings) the layer loads.
HINSTANCE AfxGetResourceHandle();
