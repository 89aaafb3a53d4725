#include "platform/win32/winui/testing/screenshot.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/winui/testing/modal_driver.h"

namespace tv::win::testing {

namespace {

constexpr DWORD kDrawnLimitMs = 3000;  // how long the window may take to paint
constexpr DWORD kGrabLimitMs = 20000;  // how long one grab may take
constexpr int kAttempts = 4;

std::string ReadFileText(const std::string& windowsPath, size_t limit) {
    std::string text;
    if (FILE* f = std::fopen(windowsPath.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while (text.size() < limit && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text.size() > limit ? text.substr(0, limit) : text;
}

std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    return line;
}

// `window "Caption" (class Name)`, or the display when there is no window.
std::string Describe(HWND window) {
    if (!window) return "the display";
    char caption[128] = "", cls[64] = "";
    ::GetWindowTextA(window, caption, sizeof caption);
    ::GetClassNameA(window, cls, sizeof cls);
    return std::string("window \"") + caption + "\" (class " + cls + ")";
}

bool HasUpdate(HWND window) { return ::IsWindowVisible(window) && ::GetUpdateRect(window, nullptr, FALSE); }

BOOL CALLBACK FindUpdate(HWND window, LPARAM found) {
    if (!HasUpdate(window)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

BOOL CALLBACK FindTopLevelUpdate(HWND window, LPARAM found) {
    if (!::IsWindowVisible(window)) return TRUE;
    if (HasUpdate(window)) *reinterpret_cast<bool*>(found) = true;
    else ::EnumChildWindows(window, FindUpdate, found);
    return *reinterpret_cast<bool*>(found) ? FALSE : TRUE;
}

// Whether the window, one of its children (without a window: any shown window) or this thread
// still has painting or posted work waiting.
bool PaintPending(HWND window) {
    if (HIWORD(::GetQueueStatus(QS_PAINT | QS_POSTMESSAGE | QS_SENDMESSAGE)) != 0) return true;
    bool found = false;
    if (!window) ::EnumWindows(FindTopLevelUpdate, reinterpret_cast<LPARAM>(&found));
    else if (HasUpdate(window)) found = true;
    else ::EnumChildWindows(window, FindUpdate, reinterpret_cast<LPARAM>(&found));
    return found;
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

// Has the window repainted and runs the thread's messages until nothing is left to paint (or the
// limit has passed), then waits once more through the window system so Wine shows the result.
void WaitDrawn(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const DWORD start = ::GetTickCount();
    do {
        PumpWaitingMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    } while (PaintPending(window) && ::GetTickCount() - start < kDrawnLimitMs);
    ::GdiFlush();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 30, QS_PAINT);
}

// A binary PPM (P6, 8 bits) as ImageMagick writes it.
struct Picture {
    int width = 0;
    int height = 0;
    std::string rgb;
};

bool ReadPpm(const std::string& data, Picture& picture, std::string& why) {
    size_t at = 0;
    auto skipSpace = [&] {
        while (at < data.size()) {
            if (data[at] == '#') {
                while (at < data.size() && data[at] != '\n') ++at;
            } else if (std::strchr(" \t\r\n", data[at])) {
                ++at;
            } else {
                break;
            }
        }
    };
    auto number = [&](long& value) {
        skipSpace();
        const size_t begin = at;
        value = 0;
        while (at < data.size() && data[at] >= '0' && data[at] <= '9' && at - begin < 7) value = value * 10 + (data[at++] - '0');
        return at > begin;
    };
    if (data.compare(0, 2, "P6") != 0) {
        why = "it is not a binary PPM";
        return false;
    }
    at = 2;
    long width = 0, height = 0, maximum = 0;
    if (!number(width) || !number(height) || !number(maximum) || at >= data.size()) {
        why = "its header is cut short";
        return false;
    }
    if (maximum != 255 || width <= 0 || height <= 0) {
        why = "its header gives " + std::to_string(width) + "x" + std::to_string(height) + " at " +
              std::to_string(maximum);
        return false;
    }
    ++at;  // the one white space that ends the header
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    if (data.size() - at != bytes) {
        why = "it holds " + std::to_string(data.size() - at) + " bytes of pixels for " + std::to_string(width) + "x" +
              std::to_string(height);
        return false;
    }
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgb = data.substr(at);
    return true;
}

bool OneColour(const Picture& picture) {
    for (size_t i = 3; i < picture.rgb.size(); i += 3)
        if (picture.rgb.compare(i, 3, picture.rgb, 0, 3) != 0) return false;
    return true;
}

std::string Hex(const std::string& rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned char>(rgb[0]),
                  static_cast<unsigned char>(rgb[1]), static_cast<unsigned char>(rgb[2]));
    return text;
}

// Runs a shell script on the system's side and waits, bounded, for its end. Wine starts Linux
// programs given by their Linux path but gives no handle of them back: the shell notes the
// script's exit code in a file of its own (base.status), written whole once everything is done.
// False with why (the first line the script wrote on stderr) when it failed.
bool RunShell(const std::string& script, const std::string& base, std::string& why) {
    const std::string statusPath = base + ".status";
    const std::string errorPath = base + ".err";
    for (const std::string& path : {statusPath, errorPath}) ::DeleteFileA(("Z:" + path).c_str());
    // The folder first: the shell opens the files it writes to before the script runs.
    std::string command = "/bin/sh -c \"mkdir -p \\\"$(dirname '" + base + "')\\\"; { " + script + "; } 2>'" + errorPath + "'; echo $? > '" + statusPath +
                          ".new' && mv '" + statusPath + ".new' '" + statusPath + "'\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        why = "the shell does not start (error " + std::to_string(::GetLastError()) + ")";
        return false;
    }
    if (pi.hThread) ::CloseHandle(pi.hThread);
    if (pi.hProcess) ::CloseHandle(pi.hProcess);
    std::string status;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kGrabLimitMs) {
        status = FirstLine(ReadFileText("Z:" + statusPath, 32));
        if (!status.empty()) break;
        WaitPainting(50);
    }
    const std::string errors = FirstLine(ReadFileText("Z:" + errorPath, 400));
    for (const std::string& path : {statusPath, errorPath}) ::DeleteFileA(("Z:" + path).c_str());
    if (status.empty()) {
        why = "xwd and convert did not end within " + std::to_string(kGrabLimitMs / 1000) + " s";
        return false;
    }
    if (status[0] < '0' || status[0] > '9' || std::atoi(status.c_str()) != 0) {
        why = "xwd or convert failed with code " + status + (errors.empty() ? "" : ": " + errors);
        return false;
    }
    return true;
}

// The PNG at unixPath read back through convert; false with why when it cannot be.
bool ReadBack(const std::string& unixPath, Picture& picture, std::string& why) {
    const std::string ppmPath = unixPath + ".ppm";
    if (!RunShell("convert '" + unixPath + "' -depth 8 'ppm:" + ppmPath + "'", unixPath, why)) return false;
    const std::string pixels = ReadFileText("Z:" + ppmPath, 64u << 20);
    ::DeleteFileA(("Z:" + ppmPath).c_str());
    std::string unread;
    if (ReadPpm(pixels, picture, unread)) return true;
    why = "the picture cannot be read back: " + unread;
    return false;
}

// Whether the picture has the size and more than one colour; else why not.
bool Check(const Picture& picture, int width, int height, std::string& why) {
    if (picture.width != width || picture.height != height) {
        why = "the picture is " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
              " pixels, not " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    if (OneColour(picture)) {
        why = "the picture is one flat colour (" + Hex(picture.rgb) + "): nothing was drawn";
        return false;
    }
    return true;
}

// One attempt: the picture at unixPath, read back and checked; else why it failed.
bool ShootOnce(const std::string& unixPath, const std::string& display, const RECT& area, const std::string& crop,
               std::string& why) {
    const std::string rawPath = unixPath + ".xwd";
    // No picture of an earlier run may pass for this one.
    ::DeleteFileA(("Z:" + unixPath).c_str());
    ::GdiFlush();
    // xwd writes to a file, so a failed grab (an X error ends it with a non-zero code) is not
    // hidden behind a pipe.
    const bool grabbed = RunShell("xwd -root -display " + display +
                                      " -silent -out '" + rawPath + "' && convert 'xwd:" + rawPath + "'" + crop + " '" +
                                      unixPath + "'; r=$?; rm -f '" + rawPath + "'; [ $r -eq 0 ]",
                                  unixPath, why);
    Picture picture;
    return grabbed && ReadBack(unixPath, picture, why) &&
           Check(picture, area.right - area.left, area.bottom - area.top, why);
}

bool Shoot(const char* unixPath, const char* displayFile, HWND window, std::string& why) {
    if (!unixPath || !displayFile) {
        why = "no path for the picture or the display's note";
        return false;
    }
    const std::string number = FirstLine(ReadFileText(std::string("Z:") + displayFile, 32));
    if (number.empty() || number[0] < '0' || number[0] > '9') {
        ::DeleteFileA((std::string("Z:") + unixPath).c_str());
        why = std::string("no display number in ") + displayFile;
        return false;
    }
    const std::string display = ":" + std::to_string(std::atoi(number.c_str()));
    const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT area = screen;
    std::string crop;
    if (window) {
        ::DeleteFileA((std::string("Z:") + unixPath).c_str());
        if (!::IsWindow(window)) {
            why = "there is no such window";
            return false;
        }
        if (!::IsWindowVisible(window)) {
            why = "it is not shown";
            return false;
        }
        if (!::GetWindowRect(window, &area) || area.right <= area.left || area.bottom <= area.top) {
            why = "it has no size";
            return false;
        }
        RECT shown;
        if (!::IntersectRect(&shown, &area, &screen) || !::EqualRect(&shown, &area)) {
            why = "it reaches beyond the display (" + std::to_string(area.left) + "," + std::to_string(area.top) + " to " +
                  std::to_string(area.right) + "," + std::to_string(area.bottom) + ", the display " +
                  std::to_string(screen.right) + "x" + std::to_string(screen.bottom) + ")";
            return false;
        }
        crop = " -crop " + std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top) + "+" +
               std::to_string(area.left) + "+" + std::to_string(area.top) + " +repage";
    }
    WaitDrawn(window);
    // The X server now and then refuses a grab (BadDrawable) while windows come and go, and a
    // window of another thread may not be on the display yet: try again a few times.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) {
            WaitPainting(300);
            WaitDrawn(window);
        }
        if (ShootOnce(unixPath, display, area, crop, why)) return true;
    }
    return false;
}

}  // namespace

bool JoinPictures(const std::vector<PictureRows>& parts, const char* unixPath, std::string* why) {
    std::string problem, script = "convert";
    int height = 0;
    for (const PictureRows& part : parts) {
        script += " '(' '" + part.unixPath + "' -crop 0x" + std::to_string(part.height) + "+0+" +
                  std::to_string(part.top) + " +repage ')'";
        height += part.height;
    }
    script += " -background white -append '" + std::string(unixPath ? unixPath : "") + "'";
    for (const PictureRows& part : parts) script += "; rm -f '" + part.unixPath + "'";
    Picture picture;
    if (unixPath && !parts.empty() && RunShell(script, unixPath, problem) && ReadBack(unixPath, picture, problem) &&
        Check(picture, picture.width, height, problem)) {
        if (why) why->clear();
        return true;
    }
    if (parts.empty()) problem = "there is nothing to join";
    problem = std::string("no joined picture at ") + (unixPath ? unixPath : "(no path)") + ": " + problem;
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::fflush(stderr);
    if (why) *why = problem;
    return false;
}

bool TakeScreenshot(const char* unixPath, const char* displayFile, HWND window, std::string* why) {
    std::string problem;
    if (Shoot(unixPath, displayFile, window, problem)) {
        if (why) why->clear();
        return true;
    }
    problem = "no picture of " + Describe(window) + " at " + (unixPath ? unixPath : "(no path)") + ": " + problem;
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::fflush(stderr);
    if (why) *why = problem;
    return false;
}

bool ShotOf(HWND window, const char* directory, const char* name, const char* displayFile, std::string* why) {
    const std::string path = std::string(directory) + "/" + name;
    return TakeScreenshot(path.c_str(), displayFile, window, why);
}

}  // namespace tv::win::testing
