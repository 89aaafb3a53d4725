#include "platform/winui/testing/screenshot.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tv::win::testing {

namespace {

std::string ReadLine(const std::string& windowsPath) {
    std::string line;
    if (FILE* f = std::fopen(windowsPath.c_str(), "r")) {
        char text[32] = {};
        if (std::fgets(text, sizeof text, f)) line = text;
        std::fclose(f);
    }
    return line;
}

// Lets the thread's waiting paints run for a while. Wine puts what the thread's windows drew on
// the display only while the thread waits through the window system.
void WaitPainting(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    do {
        MSG msg;
        for (int i = 0; i < 16 && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
            ::DispatchMessageA(&msg);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_PAINT);
    } while (::GetTickCount() - start < milliseconds);
}

// One attempt: true when the commands exited with 0 and left the picture.
bool ShootOnce(const std::string& unixPath, const std::string& display, const std::string& crop) {
    const std::string windowsPath = "Z:" + unixPath;
    const std::string statusPath = unixPath + ".status";
    const std::string rawPath = unixPath + ".xwd";
    // No picture of an earlier run may pass for this one.
    ::DeleteFileA(windowsPath.c_str());
    ::DeleteFileA(("Z:" + statusPath).c_str());
    ::GdiFlush();
    // Wine starts Linux programs given by their Linux path but gives no handle of them back: the
    // shell notes its exit code in a file of its own, written whole once everything is done.
    // xwd writes to a file, so a failed grab (an X error ends it with a non-zero code) is not
    // hidden behind a pipe.
    std::string command = "/bin/sh -c \"mkdir -p \\\"$(dirname '" + unixPath + "')\\\" && xwd -root -display " + display +
                          " -silent -out '" + rawPath + "' && convert 'xwd:" + rawPath + "'" + crop + " '" + unixPath +
                          "'; r=$?; rm -f '" + rawPath + "'; echo $r > '" + statusPath + ".new' && mv '" + statusPath +
                          ".new' '" + statusPath + "'\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hThread) ::CloseHandle(pi.hThread);
    if (pi.hProcess) ::CloseHandle(pi.hProcess);
    std::string status;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 20000) {
        status = ReadLine("Z:" + statusPath);
        if (!status.empty()) break;
        WaitPainting(50);
    }
    ::DeleteFileA(("Z:" + statusPath).c_str());
    if (status.empty() || status[0] != '0' || std::atoi(status.c_str()) != 0) return false;
    const DWORD attributes = ::GetFileAttributesA(windowsPath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool TakeScreenshot(const char* unixPath, const char* displayFile, HWND window) {
    if (!unixPath || !displayFile) return false;
    const std::string number = ReadLine(std::string("Z:") + displayFile);
    if (number.empty() || number[0] < '0' || number[0] > '9') {
        ::DeleteFileA((std::string("Z:") + unixPath).c_str());
        return false;
    }
    const std::string display = ":" + std::to_string(std::atoi(number.c_str()));
    std::string crop;
    RECT r;
    if (window && ::GetWindowRect(window, &r) && r.right > r.left && r.bottom > r.top) {
        crop = " -crop " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + "+" +
               std::to_string(r.left > 0 ? r.left : 0) + "+" + std::to_string(r.top > 0 ? r.top : 0) + " +repage";
    }
    // The X server now and then refuses a grab (BadDrawable) while windows come and go: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) WaitPainting(300);
        if (ShootOnce(unixPath, display, crop)) return true;
    }
    return false;
}

}  // namespace tv::win::testing
