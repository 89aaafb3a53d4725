/*
 * Lets a test act inside a modal loop that blocks its own code. Each driver starts thread timers
 * before the dialog opens; the loop dispatches their ticks, and a static OnTimer finds the object
 * by timer id in a map. ModalScript runs one function, ModalSteps one function per tick, and
 * MessageBoxAnswerer records message boxes and presses a button. The first two also have a
 * watchdog timer that ends the open dialogs if a run takes too long.
 */
#include "platform/win32/winui/testing/modal_driver.h"

#include <map>

#include "platform/win32/winui/wnd.h"

namespace tv::win::testing {
namespace {

// An object appears here twice, under its script timer and its watchdog, until each has fired.
std::map<UINT_PTR, ModalScript*>& Scripts() {
    static std::map<UINT_PTR, ModalScript*> map;
    return map;
}

std::map<UINT_PTR, ModalSteps*>& StepLists() {
    static std::map<UINT_PTR, ModalSteps*> map;
    return map;
}

std::map<UINT_PTR, MessageBoxAnswerer*>& Answerers() {
    static std::map<UINT_PTR, MessageBoxAnswerer*> map;
    return map;
}

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM param) {
    char name[16] = {};
    ::GetClassNameA(hwnd, name, sizeof name);
    // #32770 is the system's dialog class. Longer class names are cut to fit the buffer and cannot
    // match it.
    if (std::string(name) == "#32770" && ::IsWindowVisible(hwnd)) reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// A message box is a dialog whose text is the static control 0xFFFF and that holds nothing but
// statics and buttons (a dialog's own labels have that id too).
bool IsMessageBox(HWND dialog) {
    HWND text = ::GetDlgItem(dialog, 0xFFFF);
    if (!text) return false;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = {};
        ::GetClassNameA(child, name, sizeof name);
        if (std::string(name) != "Static" && std::string(name) != "Button") return false;
    }
    return true;
}

}  // namespace

// Lists only visible top-level dialogs of the calling thread, so a page inside a sheet is not
// found.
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
    scriptTimer_ = ::SetTimer(nullptr, 0, 50, OnTimer);
    watchdogTimer_ = ::SetTimer(nullptr, 0, watchdogMs, OnTimer);
    Scripts()[scriptTimer_] = this;
    Scripts()[watchdogTimer_] = this;
}

ModalScript::~ModalScript() {
    // OnTimer sets an id to 0 once it has fired, so only timers still running are stopped here.
    for (UINT_PTR id : {scriptTimer_, watchdogTimer_}) {
        if (id) {
            ::KillTimer(nullptr, id);
            Scripts().erase(id);
        }
    }
}

void CALLBACK ModalScript::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = Scripts().find(id);
    if (found == Scripts().end()) return;
    // The first 39 ticks without a dialog only wait; the 40th, after about 2 seconds at 50 ms,
    // runs the script anyway.
    ModalScript* self = found->second;
    // A modal loop shows its dialog once no message waits; give it a few ticks to appear.
    if (id == self->scriptTimer_ && ThreadDialogs().empty() && ++self->waits_ < 40) return;
    ::KillTimer(nullptr, id);
    // The entry goes before the script runs, because the script may pump messages or open a dialog
    // of its own.
    Scripts().erase(found);
    if (id == self->scriptTimer_) {
        self->scriptTimer_ = 0;
        self->ran_ = true;
        // An exception must not travel through the system's timer dispatch, so it ends here. ran_
        // therefore means started, not succeeded.
        try {
            self->script_();
        } catch (...) {
        }
    } else {
        self->watchdogTimer_ = 0;
        self->watchdogFired_ = true;
        // EndDialog hides a property sheet rather than destroying it, and CPropertySheet::DoModal
        // takes the hidden window as the end of its run.
        for (HWND dialog : ThreadDialogs()) ::EndDialog(dialog, IDABORT);
    }
}

ModalSteps::ModalSteps(std::vector<std::function<void()>> steps, UINT watchdogMs, std::function<bool()> ready)
    : steps_(std::move(steps)), ready_(std::move(ready)) {
    stepTimer_ = ::SetTimer(nullptr, 0, 50, OnTimer);
    watchdogTimer_ = ::SetTimer(nullptr, 0, watchdogMs, OnTimer);
    StepLists()[stepTimer_] = this;
    StepLists()[watchdogTimer_] = this;
}

ModalSteps::~ModalSteps() {
    for (UINT_PTR id : {stepTimer_, watchdogTimer_}) {
        if (id) {
            ::KillTimer(nullptr, id);
            StepLists().erase(id);
        }
    }
}

void CALLBACK ModalSteps::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = StepLists().find(id);
    if (found == StepLists().end()) return;
    ModalSteps* self = found->second;
    // Takes the id by reference and zeroes it last, so the destructor does not kill the timer
    // twice.
    auto stop = [&](UINT_PTR& timer) {
        ::KillTimer(nullptr, timer);
        StepLists().erase(timer);
        timer = 0;
    };
    if (id == self->watchdogTimer_) {
        stop(self->watchdogTimer_);
        self->watchdogFired_ = true;
        for (HWND dialog : ThreadDialogs()) ::EndDialog(dialog, IDABORT);
        return;
    }
    if (ThreadDialogs().empty()) {
        // Not yet shown, or already gone after a step ended it.
        if (self->next_ > 0 || ++self->waits_ >= 40) stop(self->stepTimer_);
        return;
    }
    // Asked only before the first step. It shares waits_ with the wait for a dialog: after 10
    // ticks without one, 30 refusals are left, and the last of them stops the timer with no step
    // run.
    if (self->next_ == 0 && self->ready_ && !self->ready_()) {
        if (++self->waits_ >= 40) stop(self->stepTimer_);
        return;
    }
    // Reached when the list of steps is empty.
    if (self->next_ >= self->steps_.size()) {
        stop(self->stepTimer_);
        return;
    }
    // A step that pumps messages or opens a dialog ticks again inside: the next step waits.
    if (self->running_) return;
    // The count moves on before the step runs, so a step that throws is not repeated. With three
    // steps, the third tick makes next_ 3 and stops the timer before running steps_[2].
    size_t step = self->next_++;
    if (self->next_ >= self->steps_.size()) stop(self->stepTimer_);
    self->running_ = true;
    try {
        self->steps_[step]();
    } catch (...) {
    }
    // The object is used after the step returns, so a step must not destroy it.
    self->running_ = false;
}

void PostKey(UINT virtualKey) {
    HWND focus = ::GetFocus();
    if (!focus) return;
    // The scan code goes into bits 16 to 23 above a repeat count of 1; key-up also sets the two
    // top bits. For Enter, scan code 0x1C, that gives 0x001C0001 and 0xC01C0001.
    UINT scan = ::MapVirtualKeyA(virtualKey, 0);
    // The loop's TranslateMessage (or the dialog manager's) makes the character.
    ::PostMessageA(focus, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    ::PostMessageA(focus, WM_KEYUP, virtualKey, 1 | (scan << 16) | (3u << 30));
}

void PostText(const char* text) {
    HWND focus = ::GetFocus();
    if (!focus || !text) return;
    // The cast keeps bytes above 127 positive: 0xE9 is posted as 233, not as a sign-extended
    // value.
    for (const char* c = text; *c; ++c) ::PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(*c), 1);
}

MessageBoxAnswerer::MessageBoxAnswerer(int answer) : answer_(answer) {
    timer_ = ::SetTimer(nullptr, 0, 50, OnTimer);
    Answerers()[timer_] = this;
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    ::KillTimer(nullptr, timer_);
    Answerers().erase(timer_);
}

// Keeps answering for as long as the object lives, so several boxes in a row are handled.
void CALLBACK MessageBoxAnswerer::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = Answerers().find(id);
    if (found == Answerers().end()) return;
    MessageBoxAnswerer* self = found->second;
    for (HWND dialog : ThreadDialogs()) {
        if (!IsMessageBox(dialog)) continue;
        self->seen_.push_back({WindowText(dialog).str(), WindowText(::GetDlgItem(dialog, 0xFFFF)).str()});
        int answer = self->answer_;
        // Picks the most negative button present: IDNO for Yes/No/Cancel, IDCANCEL for
        // Retry/Cancel.
        if (answer == kRefuse)
            answer = ::GetDlgItem(dialog, IDNO) ? IDNO : ::GetDlgItem(dialog, IDCANCEL) ? IDCANCEL : IDOK;
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    }
}

}  // namespace tv::win::testing
