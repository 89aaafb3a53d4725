// redovo.exe, the stand-in simulator: a window of class "qvWClass" titled "Tallyvorence" that takes
// the model hand-off (WM_COMMAND 4202 simulate, 4203 run scenarios, lParam the handle of a 512-byte
// block holding the model's path), reads and checks the model, shows what it holds and appends one
// line per hand-off to "redovo.log" beside itself. It runs no simulation.
//
// TV_REDOVO_MODE=nowindow in its environment makes it start and wait for input without ever
// showing the simulator's window (it ends by itself after a while), and TV_REDOVO_MODE=slow makes
// it take 15 seconds over each hand-off before it reads the block, for the program's tests.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "standins/simulator/mod_reader.h"

namespace {

constexpr UINT kSimulate = 4202;
constexpr UINT kRunScenarios = 4203;
constexpr SIZE_T kBlockSize = 512;
constexpr UINT_PTR kEndTimer = 1;

HWND g_text = nullptr;
bool g_slow = false;
constexpr DWORD kSlowHandOff = 15000;

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

void AppendFile(const std::string& name, const std::string& text, bool append) {
    if (FILE* f = std::fopen((ProgramFolder() + name).c_str(), append ? "ab" : "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// The path in the block, or an empty text when the block cannot be read or holds no terminated text.
std::string ReadBlock(HANDLE block, std::string& error) {
    const void* view = MapViewOfFile(block, FILE_MAP_READ, 0, 0, kBlockSize);
    if (!view) {
        error = "the hand-off block cannot be mapped (error " + std::to_string(GetLastError()) + ")";
        return std::string();
    }
    const char* text = static_cast<const char*>(view);
    size_t length = strnlen(text, kBlockSize);
    std::string path(text, length);
    UnmapViewOfFile(view);
    if (length == kBlockSize) {
        error = "the hand-off block holds no terminated path";
        return std::string();
    }
    if (path.empty()) error = "the hand-off block holds an empty path";
    return path;
}

// "locations 3, entities 1, ..." for the sections that hold elements.
std::string ElementCounts(const modreader::Model& model) {
    std::string out;
    for (const modreader::Section& s : model.sections) {
        if (s.elements.empty()) continue;
        if (!out.empty()) out += ", ";
        out += s.title + " " + std::to_string(s.elements.size());
    }
    return out.empty() ? "no elements" : out;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

// The window grows or shrinks to show the whole text without scrolling, as far as the work area
// allows (moving up when it would reach below it), so a person sees the summary at once.
void FitToText(HWND wnd) {
    TEXTMETRICA metrics = {};
    HDC dc = GetDC(g_text);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(g_text, WM_GETFONT, 0, 0)));
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(g_text, dc);
    RECT work = {}, window = {}, format = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(wnd, &window);
    SendMessageA(g_text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int lines = static_cast<int>(SendMessageA(g_text, EM_GETLINECOUNT, 0, 0));
    // What the window needs beyond the lines: its frame and caption, and the edit's margins.
    const int extra = (window.bottom - window.top) - (format.bottom - format.top);
    const int height = std::min<int>(lines * metrics.tmHeight + extra, work.bottom - work.top);
    const int top = std::max<int>(work.top, std::min<int>(window.top, work.bottom - height));
    SetWindowPos(wnd, nullptr, window.left, top, window.right - window.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(g_text, EM_SETSEL, 0, 0);
    SendMessageA(g_text, EM_SCROLLCARET, 0, 0);
}

void TakeModel(UINT command, HANDLE block) {
    const char* name = command == kSimulate ? "simulate" : "run scenarios";
    std::string error;
    std::string path = ReadBlock(block, error);
    CloseHandle(block);
    std::string result, shown;
    if (error.empty()) {
        try {
            modreader::Model model = modreader::ReadModelFile(path);
            result = "ok, " + std::to_string(model.size) + " bytes, " + ElementCounts(model);
            shown = std::string("Model received (") + name + "): " + path + "\n\n" + modreader::Summary(model);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }
    if (!error.empty()) {
        result = "error: " + error;
        shown = std::string("Model refused (") + name + "): " + path + "\n\n" + error + "\n";
    }
    AppendFile("redovo.last.txt", shown, false);
    if (g_text) {
        SetWindowTextA(g_text, WithCrLf(shown + "\n(This stand-in checks the model; it runs no simulation.)").c_str());
        FitToText(GetParent(g_text));
    }
    // The log line comes last: whoever waits for it finds the summary on show.
    AppendFile("redovo.log", std::string(name) + "\t" + path + "\t" + result + "\n", true);
}

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE:
        g_text = CreateWindowExA(0, "EDIT", "Waiting for a model...",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
                                 100, 100, wnd, nullptr, nullptr, nullptr);
        SendMessageA(g_text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
        return 0;
    case WM_SIZE:
        if (g_text) MoveWindow(g_text, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return 0;
    case WM_COMMAND:
        if (wp == kSimulate || wp == kRunScenarios) {
            if (g_slow) Sleep(kSlowHandOff);
            try {
                TakeModel(static_cast<UINT>(wp), reinterpret_cast<HANDLE>(lp));
            } catch (...) {
                // Nothing may leave a window procedure; the log line is what was lost.
            }
            return 0;
        }
        break;
    case WM_TIMER:
        if (wp == kEndTimer) DestroyWindow(wnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    char mode[32] = "";
    GetEnvironmentVariableA("TV_REDOVO_MODE", mode, sizeof mode);
    const bool noWindow = std::strcmp(mode, "nowindow") == 0;
    g_slow = std::strcmp(mode, "slow") == 0;

    WNDCLASSA wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = noWindow ? "qvWClassHidden" : "qvWClass";
    if (!RegisterClassA(&wc)) return 1;
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, noWindow ? "Redovo" : "Tallyvorence", WS_OVERLAPPEDWINDOW,
                               380, 120, 760, 560, nullptr, nullptr, instance, nullptr);
    if (!wnd) return 1;
    if (noWindow) SetTimer(wnd, kEndTimer, 20000, nullptr);
    else ShowWindow(wnd, show == SW_HIDE ? SW_SHOWNORMAL : show);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
