// Test helpers: tallyvorence.exe started as a person starts it (from the build's program folder
// or from a copy elsewhere), with the stand-in host's test control once start-up has ended; at the
// end the host is quit as a person quits it (the program ends with it) and a program that does
// not end is ended. Also the program's own dialogs and message boxes, found and answered from
// outside as a person answers them.
#pragma once

#include <windows.h>


#include <memory>
#include <string>
#include <thread>

#include "app/tests/program_runner.h"

namespace apptest {

class RunningProgram {
public:
    RunningProgram() = default;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        Stop();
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
};

struct DialogSearch {
    DWORD processId;
    const char* caption;
    bool messageBox;
    HWND found;
};

inline BOOL CALLBACK MatchDialog(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<DialogSearch*>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char cls[32] = "", title[256] = "";
    ::GetClassNameA(window, cls, sizeof cls);
    ::GetWindowTextA(window, title, sizeof title);
    if (owner == s->processId && std::string(cls) == "#32770" && ::IsWindowVisible(window) &&
        std::string(title) == s->caption && (!s->messageBox || ::GetDlgItem(window, 0xFFFF))) {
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

// The text of a message box.
inline std::string MessageBoxText(HWND box) {
    char text[1024] = "";
    ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

// Presses a dialog's button (IDOK, IDCANCEL, ...).
inline void PressButton(HWND dialog, int id) { ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Answers the first message box with that caption that the process shows within the time, from a
// thread of its own: the test may meanwhile be in a call that only returns once the box is
// answered. Text() gives what the box said, once Wait() has returned.
class BoxAnswerer {
public:
    BoxAnswerer(DWORD processId, const char* caption, int button, DWORD milliseconds = 15000)
        : thread_([this, processId, caption, button, milliseconds] {
              HWND box = WaitForDialog(processId, caption, milliseconds, true);
              if (!box) return;
              text_ = MessageBoxText(box);
              PressButton(box, button);
              WaitUntil(5000, [box] { return !::IsWindow(box); });
          }) {}
    ~BoxAnswerer() { Wait(); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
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
