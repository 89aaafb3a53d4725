// The shift editor "dizoviro.exe" and the distribution-fitting tool "curvelane.exe", stand-ins both:
// one window with the program's title (the shift editor's contains "Rered Oreduv", by which the
// program finds it) and one line per start in "<program>.log" beside the executable. They edit and
// fit nothing. TV_PROGRAM_TITLE and TV_PROGRAM_LOG are given by the build.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc;
        GetClientRect(wnd, &rc);
        DrawTextA(dc, "Stand-in: this program is not on this machine.", -1, &rc,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(wnd, &ps);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

void LogStart(const char* commandLine) {
    char path[MAX_PATH] = "";
    std::string log(path, GetModuleFileNameA(nullptr, path, MAX_PATH));
    log = log.substr(0, log.find_last_of("\\/") + 1) + TV_PROGRAM_LOG;
    if (FILE* f = std::fopen(log.c_str(), "ab")) {
        std::fprintf(f, "started\t%s\n", commandLine);
        std::fclose(f);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    LogStart(commandLine);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TallyvorenceOutsideProgram";
    RegisterClassA(&wc);
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, TV_PROGRAM_TITLE, WS_OVERLAPPEDWINDOW, 200, 200, 480, 200,
                               nullptr, nullptr, instance, nullptr);
    if (!wnd) return 1;
    ShowWindow(wnd, show == SW_HIDE ? SW_SHOWNORMAL : show);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
