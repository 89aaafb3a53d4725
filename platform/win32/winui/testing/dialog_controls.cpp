/*
 * Finds controls by id and works them with sent messages, so the control and its parent have
 * reacted by the time a helper returns. FileDialogAnswerer works the other way round: a thread
 * timer ticks inside the file dialog's own message loop, looks its object up by timer id, fills in
 * the path and posts OK.
 */
#include "platform/win32/winui/testing/dialog_controls.h"

#include <map>

#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/wnd.h"

namespace tv::win::testing {

// Returns only after the parent has handled the click; if that opens a modal dialog, the call
// waits until it closes.
void Click(HWND parent, int id) { ::SendMessageA(::GetDlgItem(parent, id), BM_CLICK, 0, 0); }

// The third state of a three-state box counts as not checked.
bool Checked(HWND parent, int id) { return ::IsDlgButtonChecked(parent, id) == BST_CHECKED; }

bool Enabled(HWND parent, int id) { return ::IsWindowEnabled(::GetDlgItem(parent, id)) != FALSE; }

// Also false when the control is shown but a parent is hidden.
bool Visible(HWND parent, int id) { return ::IsWindowVisible(::GetDlgItem(parent, id)) != FALSE; }

std::string Text(HWND parent, int id) { return WindowText(::GetDlgItem(parent, id)).str(); }

void SetText(HWND parent, int id, const char* text) { ::SetDlgItemTextA(parent, id, text); }

void Focus(HWND parent, int id) { ::SetFocus(::GetDlgItem(parent, id)); }

// CB_SETCURSEL does not notify the parent, so the notification is sent by hand. An index of -1
// clears the selection.
void SelectComboItem(HWND parent, int id, int index) {
    HWND combo = ::GetDlgItem(parent, id);
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void SelectListLine(HWND parent, int id, int index) {
    HWND list = ::GetDlgItem(parent, id);
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

std::vector<std::string> ComboItems(HWND parent, int id) {
    HWND combo = ::GetDlgItem(parent, id);
    std::vector<std::string> items;
    const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The length leaves out the terminator that CB_GETLBTEXT writes: "Red" gives 3, so 4 bytes
        // are reserved, and c_str() below drops the extra one again.
        std::string text(static_cast<size_t>(::SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(text.c_str());
    }
    return items;
}

// -1 when nothing is selected.
int ComboSelection(HWND parent, int id) { return static_cast<int>(::SendDlgItemMessageA(parent, id, CB_GETCURSEL, 0, 0)); }

std::vector<std::string> ListLines(HWND parent, int id) {
    HWND list = ::GetDlgItem(parent, id);
    std::vector<std::string> lines;
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(::SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        lines.push_back(text.c_str());
    }
    return lines;
}

int ListSelection(HWND parent, int id) { return static_cast<int>(::SendDlgItemMessageA(parent, id, LB_GETCURSEL, 0, 0)); }

namespace {

// A timer callback receives only the timer's id, so this map leads back to the object.
std::map<UINT_PTR, FileDialogAnswerer*>& FileAnswerers() {
    static std::map<UINT_PTR, FileDialogAnswerer*> map;
    return map;
}

}  // namespace

FileDialogAnswerer::FileDialogAnswerer(std::string path) : path_(std::move(path)) {
    // With no window the system picks a fresh id. Ticks arrive only while this thread pumps
    // messages.
    timer_ = ::SetTimer(nullptr, 0, 50, OnTimer);
    FileAnswerers()[timer_] = this;
}

FileDialogAnswerer::~FileDialogAnswerer() {
    ::KillTimer(nullptr, timer_);
    // A tick still queued after KillTimer finds no entry and does nothing.
    FileAnswerers().erase(timer_);
}

void CALLBACK FileDialogAnswerer::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = FileAnswerers().find(id);
    if (found == FileAnswerers().end() || found->second->answered_) return;
    for (HWND dialog : ThreadDialogs()) {
        HWND name = ::GetDlgItem(dialog, 0x47c);  // the explorer-style dialog's file name box
        if (!name) continue;
        ::SetWindowTextA(name, found->second->path_.c_str());
        // Set before OK is posted, so a tick that comes while the dialog is closing does not
        // answer again.
        found->second->answered_ = true;
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
    }
}

}  // namespace tv::win::testing
