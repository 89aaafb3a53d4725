#include "platform/winui/testing/screenshot.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tv::win::testing {

bool TakeScreenshot(const char* unixPath, const char* displayFile, HWND window) {
    if (!unixPath || !displayFile) return false;
    std::string display;
    if (FILE* f = std::fopen((std::string("Z:") + displayFile).c_str(), "r")) {
        char number[32] = {};
        if (std::fgets(number, sizeof number, f)) display = std::string(":") + std::to_string(std::atoi(number));
        std::fclose(f);
    }
    if (display.empty()) return false;
    std::string crop;
    RECT r;
    if (window && ::GetWindowRect(window, &r) && r.right > r.left && r.bottom > r.top) {
        crop = " -crop " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + "+" +
               std::to_string(r.left > 0 ? r.left : 0) + "+" + std::to_string(r.top > 0 ? r.top : 0) + " +repage";
    }
    ::GdiFlush();
    // Wine starts Linux programs given by their Linux path; the shell does the pipe.
    std::string command = std::string("/bin/sh -c \"mkdir -p \\\"$(dirname '") + unixPath + "')\\\" && xwd -root -display " +
                          display + " -silent | convert xwd:-" + crop + " '" + unixPath + "'\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    // Wine puts what the thread's windows drew on the display only while the thread waits through
    // the window system: wait that way, letting waiting paints run, until the picture is taken.
    const DWORD start = ::GetTickCount();
    while (::WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT && ::GetTickCount() - start < 20000) {
        MSG msg;
        for (int i = 0; i < 16 && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
            ::DispatchMessageA(&msg);
        ::MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 50, QS_PAINT);
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    std::string windowsPath = std::string("Z:") + unixPath;
    for (int i = 0; i < 40; ++i) {
        if (::GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        ::Sleep(100);
    }
    return false;
}

}  // namespace tv::win::testing
