// Test helpers: tallyvorence.exe started as a person starts it (from the build's program folder
// or from a copy elsewhere), with the stand-in host's test control once start-up has ended; at the
// end the host is quit as a person quits it (the program ends with it) and a program that does
// not end is ended; a message box nobody expected is answered and fails the test. Also the
// program's own dialogs and message boxes, found and answered from outside as a person answers them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/win32/tests/program_runner.h"

namespace apptest {

struct DialogSearch {
    DWORD processId;
    const char* caption;
    bool messageBox;
    HWND found;
};

// A window's title as the window system keeps it: never a message to the window's thread, which
// may be this test's own thread, busy or waiting for the search to end.
inline std::string TitleOf(HWND window) {
    wchar_t wide[256] = L"";
    ::InternalGetWindowText(window, wide, 256);
    char title[512] = "";
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, title, sizeof title, nullptr, nullptr);
    return title;
}

inline BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<DialogSearch*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != s->processId || !::IsWindowVisible(window)) return TRUE;
    char cls[32] = "";
    ::GetClassNameA(window, cls, sizeof cls);
    if (std::string(cls) == "#32770" && TitleOf(window) == s->caption && (!s->messageBox || ::GetDlgItem(window, 0xFFFF))) {
        s->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog of the process ("#32770") with that caption, once one shows within the time;
// with messageBox only a message box (its text is control 0xFFFF).
inline HWND WaitForDialog(DWORD processId, const char* caption, DWORD milliseconds, bool messageBox = false) {
    DialogSearch search{processId, caption, messageBox, nullptr};
    WaitUntil(milliseconds, [&] {
        ::EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

struct FrameSearch {
    DWORD processId;
    HWND found;
};

// The property window: the program's tool window whose child is the property sheet.
inline BOOL CALLBACK MatchPropertyWindow(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<FrameSearch*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != s->processId || !(::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) return TRUE;
    HWND child = ::GetWindow(window, GW_CHILD);
    char cls[32] = "";
    if (child) ::GetClassNameA(child, cls, sizeof cls);
    if (std::string(cls) != "#32770") return TRUE;
    s->found = window;
    return FALSE;
}

// The program's property window, once it is there within the time.
inline HWND WaitForPropertyWindow(DWORD processId, DWORD milliseconds) {
    FrameSearch search{processId, nullptr};
    WaitUntil(milliseconds, [&] {
        ::EnumWindows(MatchPropertyWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

// The text of a message box; empty when its thread does not answer within a second.
inline std::string MessageBoxText(HWND box) {
    char text[1024] = "";
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutA(::GetDlgItem(box, 0xFFFF), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 1000, &copied);
    return text;
}

// Presses a dialog's button (IDOK, IDCANCEL, ...).
inline void PressButton(HWND dialog, int id) { ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Answers a message box of the process that stays up longer than any test takes to answer the box
// it expects: No where the box has it, else Cancel, else OK. Each such box fails the test running
// then, with its caption and text, so a question nobody expected never blocks a test.
class UnexpectedBoxes {
public:
    explicit UnexpectedBoxes(DWORD processId, DWORD graceMilliseconds = 10000)
        : thread_([this, processId, graceMilliseconds] {
              std::map<HWND, DWORD> firstSeen;
              while (!stop_) {
                  for (HWND box : MessageBoxesOf(processId)) {
                      const DWORD now = ::GetTickCount();
                      auto [at, fresh] = firstSeen.emplace(box, now);
                      if (fresh || now - at->second < graceMilliseconds) continue;
                      const int button = ::GetDlgItem(box, IDNO) ? IDNO : ::GetDlgItem(box, IDCANCEL) ? IDCANCEL : IDOK;
                      const std::string what = "unexpected message box \"" + TitleOf(box) + "\": " + MessageBoxText(box);
                      std::fprintf(stderr, "%s (answered %s)\n", what.c_str(),
                                   button == IDNO ? "No" : button == IDCANCEL ? "Cancel" : "OK");
                      ADD_FAILURE() << what;
                      PressButton(box, button);
                      firstSeen.erase(at);
                  }
                  ::Sleep(200);
              }
          }) {}
    ~UnexpectedBoxes() {
        stop_ = true;
        thread_.join();
    }
    UnexpectedBoxes(const UnexpectedBoxes&) = delete;
    UnexpectedBoxes& operator=(const UnexpectedBoxes&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM data) {
        auto* found = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        char cls[32] = "";
        if (owner == found->first && ::IsWindowVisible(window) && ::GetClassNameA(window, cls, sizeof cls) &&
            std::string(cls) == "#32770" && ::GetDlgItem(window, 0xFFFF))
            found->second.push_back(window);
        return TRUE;
    }
    static std::vector<HWND> MessageBoxesOf(DWORD processId) {
        std::pair<DWORD, std::vector<HWND>> found{processId, {}};
        ::EnumWindows(Collect, reinterpret_cast<LPARAM>(&found));
        return found.second;
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class RunningProgram {
public:
    RunningProgram() = default;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        Stop();
        watcher_.reset();
        if (process_.hProcess) {
            if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(process_.hProcess, 99);
            ::CloseHandle(process_.hProcess);
            ::CloseHandle(process_.hThread);
        }
    }

    // True once the program runs beside the host and its start-up has ended. The program runs in
    // its own folder, with this process's environment.
    bool Start(const std::string& program = ProgramPath()) {
        std::string line = "\"" + program + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, FolderOf(program).c_str(),
                              &startup, &process_))
            return false;
        watcher_ = std::make_unique<UnexpectedBoxes>(process_.dwProcessId);
        host_ = WaitForHost(30000);
        return host_ && WaitUntil(30000, [&] { return host_->Bool("StartupFlag"); });
    }
    standin_test::TestControlClient& Host() { return *host_; }
    DWORD ProcessId() const { return process_.dwProcessId; }

    // The program's exit code once it ended with the host's quit; -1 when it did not end.
    long Stop() {
        if (!host_) return -1;
        host_->Call("Quit");
        host_.reset();
        if (::WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        ::GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    PROCESS_INFORMATION process_ = {};
    std::unique_ptr<standin_test::TestControlClient> host_;
    std::unique_ptr<UnexpectedBoxes> watcher_;
};

// Answers the first message box with that caption that the process shows within the time, from a
// thread of its own: the test may meanwhile be in a call that only returns once the box is
// answered. Text() gives what the box said, once Wait() has returned.
class BoxAnswerer {
public:
    BoxAnswerer(DWORD processId, const char* caption, int button, DWORD milliseconds = 15000)
        : limit_(milliseconds), thread_([this, processId, caption, button, milliseconds] {
              HWND box = WaitForDialog(processId, caption, milliseconds, true);
              if (box) {
                  text_ = MessageBoxText(box);
                  PressButton(box, button);
                  WaitUntil(5000, [box] { return !::IsWindow(box); });
              }
              done_ = true;
          }) {}
    ~BoxAnswerer() { Wait(); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    // Handles this thread's messages meanwhile: the box may be this thread's own, and the search
    // asks the windows of every thread of the process.
    void Wait() {
        if (!thread_.joinable()) return;
        const DWORD start = ::GetTickCount();
        while (!done_ && ::GetTickCount() - start < limit_ + 10000) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        thread_.join();
    }
    const std::string& Text() const { return text_; }

private:
    DWORD limit_;
    std::string text_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Opens the chart in the program while another program holds its data file, so that the file can
// be neither read nor copied; let go of once the open is done. The warning the program showed.
inline std::string OpenWithDataFileHeld(RunningProgram& program, const std::string& chart,
                                        const std::string& dataFile) {
    HANDLE held = ::CreateFileA(dataFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) return "";
    BoxAnswerer warning(program.ProcessId(), "Tallyvorence", IDOK);
    const bool opened = program.Host().Bool("OpenChart", {chart});
    warning.Wait();
    ::CloseHandle(held);
    return opened ? warning.Text() : "";
}

}  // namespace apptest
