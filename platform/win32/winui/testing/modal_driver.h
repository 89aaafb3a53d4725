// Drives modal loops in tests: a script runs from inside the loop, message boxes are answered and
// read, and a watchdog ends any dialog a faulty test left open, so a test fails instead of hanging.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace tv::win::testing {

// While alive, runs `script` once from the first modal loop of this thread (it is a thread
// timer), as soon as a dialog of the thread is visible, and after `watchdogMs` ends every dialog of this thread still open with IDABORT.
class ModalScript {
public:
    explicit ModalScript(std::function<void()> script, UINT watchdogMs = 10000);
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    ~ModalScript();
    bool Ran() const { return ran_; }
    bool WatchdogFired() const { return watchdogFired_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    std::function<void()> script_;
    UINT_PTR scriptTimer_ = 0;
    UINT_PTR watchdogTimer_ = 0;
    int waits_ = 0;
    bool ran_ = false;
    bool watchdogFired_ = false;
};

// Like ModalScript, but runs the steps one per tick: what a step posts (keys for the dialog
// manager, messages) is handled by the modal loop before the next step runs. The first step waits
// until ready() (by default: a dialog of the thread is visible); the steps stop once no dialog of
// the thread is visible any more.
class ModalSteps {
public:
    explicit ModalSteps(std::vector<std::function<void()>> steps, UINT watchdogMs = 10000,
                        std::function<bool()> ready = {});
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;
    ~ModalSteps();
    // How many steps ran.
    size_t Ran() const { return next_; }
    bool WatchdogFired() const { return watchdogFired_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    std::vector<std::function<void()>> steps_;
    std::function<bool()> ready_;
    size_t next_ = 0;
    UINT_PTR stepTimer_ = 0;
    UINT_PTR watchdogTimer_ = 0;
    int waits_ = 0;
    bool running_ = false;
    bool watchdogFired_ = false;
};

// Posts a key press (down, up) to the window that has the focus, as the keyboard would; the
// modal loop's dialog manager sees it, and its translation makes the character, which comes
// after whatever was posted already: post keys and the text after them in separate steps.
void PostKey(UINT virtualKey);
// Posts the characters of text to the focused window, one key press each.
void PostText(const char* text);

struct SeenMessageBox {
    std::string caption;
    std::string text;
};

// While alive, answers every message box this thread shows with `answer` (IDOK, IDYES, ...) and
// records its caption and text. kRefuse answers as a person who did not expect the box: No where
// the box has it, else Cancel, else OK.
class MessageBoxAnswerer {
public:
    static constexpr int kRefuse = -1;
    explicit MessageBoxAnswerer(int answer = IDOK);
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    ~MessageBoxAnswerer();
    const std::vector<SeenMessageBox>& Seen() const { return seen_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    int answer_;
    UINT_PTR timer_ = 0;
    std::vector<SeenMessageBox> seen_;
};

// Top-level dialog windows ("#32770") of this thread that are visible.
std::vector<HWND> ThreadDialogs();

// Runs the messages waiting for this thread, so posted work and repaints happen.
void PumpWaitingMessages();

}  // namespace tv::win::testing
