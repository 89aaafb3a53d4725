/*
 * Acts on dialogs while the calling code is blocked in their modal loop, using thread timers that
 * the loop itself dispatches. ModalScript runs a function once and ends the open dialogs if its
 * watchdog fires; MessageBoxAnswerer records and answers message boxes. The timer callback
 * receives only an id, so static maps lead from id to object, and the destructors remove the
 * entries.
 */
#include "platform/winui/testing/modal_driver.h"

#include <map>

#include "platform/winui/wnd.h"

namespace tv::win::testing {
namespace {

std::map<UINT_PTR, ModalScript*>& Scripts() {
    static std::map<UINT_PTR, ModalScript*> map;
    return map;
}

std::map<UINT_PTR, MessageBoxAnswerer*>& Answerers() {
    static std::map<UINT_PTR, MessageBoxAnswerer*> map;
    return map;
}

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM param) {
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    // A class name too long for the buffer arrives cut short and simply does not match.
    if (std::string(name) == "#32770" && ::IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// A message box is a dialog whose text is the static control 0xFFFF.
bool IsMessageBox(HWND dialog) {
    HWND text = ::GetDlgItem(dialog, 0xFFFF);
    if (!text) return false;
    char name[16] = {};
    ::GetClassNameA(text, name, sizeof name);
    return std::string(name) == "Static";
}

}  // namespace

std::vector<HWND> ThreadDialogs() {
    std::vector<HWND> found;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

void PumpWaitingMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

ModalScript::ModalScript(std::function<void()> script, UINT watchdogMs) : script_(std::move(script)) {
    // Without a window the system ignores the id 0 and returns a new one, which becomes the map
    // key.
    scriptTimer_ = ::SetTimer(nullptr, 0, 50, OnTimer);
    watchdogTimer_ = ::SetTimer(nullptr, 0, watchdogMs, OnTimer);
    Scripts()[scriptTimer_] = this;
    Scripts()[watchdogTimer_] = this;
}

ModalScript::~ModalScript() {
    for (UINT_PTR id : {scriptTimer_, watchdogTimer_}) {
        if (id) {
            ::KillTimer(nullptr, id);
            Scripts().erase(id);
        }
    }
}

// The script also runs when no dialog appears, once waits_ reaches 40; forty ticks of 50 ms are
// about two seconds.
void CALLBACK ModalScript::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = Scripts().find(id);
    if (found == Scripts().end()) return;
    ModalScript* self = found->second;
    // A modal loop shows its dialog once no message waits; give it a few ticks to appear.
    if (id == self->scriptTimer_ && ThreadDialogs().empty() && ++self->waits_ < 40) return;
    ::KillTimer(nullptr, id);
    // Removed before the script runs, because the script may pump messages and must not be started
    // again by a further tick.
    Scripts().erase(found);
    if (id == self->scriptTimer_) {
        // Zero tells the destructor that this timer is already gone.
        self->scriptTimer_ = 0;
        self->ran_ = true;
        try {
            self->script_();
        } catch (...) {
        }
    } else {
        self->watchdogTimer_ = 0;
        self->watchdogFired_ = true;
        // Ending the dialogs makes their modal loops return, so the blocked caller continues with
        // IDABORT.
        for (HWND dialog : ThreadDialogs()) ::EndDialog(dialog, IDABORT);
    }
}

MessageBoxAnswerer::MessageBoxAnswerer(int answer) : answer_(answer) {
    timer_ = ::SetTimer(nullptr, 0, 50, OnTimer);
    Answerers()[timer_] = this;
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    ::KillTimer(nullptr, timer_);
    Answerers().erase(timer_);
}

void CALLBACK MessageBoxAnswerer::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = Answerers().find(id);
    if (found == Answerers().end()) return;
    MessageBoxAnswerer* self = found->second;
    // The timer keeps ticking until destruction, so boxes that open one after another are answered
    // too.
    for (HWND dialog : ThreadDialogs()) {
        if (!IsMessageBox(dialog)) continue;
        self->seen_.push_back({WindowText(dialog).str(), WindowText(::GetDlgItem(dialog, 0xFFFF)).str()});
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(self->answer_, BN_CLICKED), 0);
    }
}

}  // namespace tv::win::testing
