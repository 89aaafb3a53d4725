// The list-box calls of the core (platform/os/list_box.h) in the windows build, sent to the window
// layer's control as list-box messages: they need its class, so they live with it.
#include "platform/os/list_box.h"

#include "platform/winui/list_box.h"

#include <string>

namespace {

int Send(CListBox* box, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return static_cast<int>(::SendMessageA(box->GetSafeHwnd(), message, wParam, lParam));
}

LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text ? text : ""); }

}  // namespace

namespace tv {

int ListBoxAddString(CListBox* box, const char* text) { return Send(box, LB_ADDSTRING, 0, Text(text)); }

int ListBoxInsertString(CListBox* box, int index, const char* text) {
    return Send(box, LB_INSERTSTRING, static_cast<WPARAM>(index), Text(text));
}

int ListBoxDeleteString(CListBox* box, int index) { return Send(box, LB_DELETESTRING, static_cast<WPARAM>(index)); }

void ListBoxResetContent(CListBox* box) { Send(box, LB_RESETCONTENT); }

int ListBoxGetCount(CListBox* box) { return Send(box, LB_GETCOUNT); }

int ListBoxGetCurSel(CListBox* box) { return Send(box, LB_GETCURSEL); }

int ListBoxSetCurSel(CListBox* box, int index) { return Send(box, LB_SETCURSEL, static_cast<WPARAM>(index)); }

CString ListBoxGetText(CListBox* box, int index) {
    int length = Send(box, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0) return CString();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = Send(box, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return CString(text);
}

}  // namespace tv
