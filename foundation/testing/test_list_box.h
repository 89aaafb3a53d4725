// Test helper: a list box to bind lists to. Under Wine it is a real LISTBOX control in a hidden
// parent window; natively the in-memory list box.
#pragma once

#include "platform/listbox.h"

#if defined(_WIN32)
#include "platform/win/list_box.h"
#endif

namespace tv::testing {

class TestListBox {
public:
    TestListBox() {
#if defined(_WIN32)
        parent_.CreateEx(0, nullptr, "list box test", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr);
        box_.CreateEx(0, "LISTBOX", "", WS_CHILD | WS_VSCROLL | LBS_NOTIFY, 0, 0, 200, 200, parent_.m_hWnd,
                      reinterpret_cast<HMENU>(100));
#endif
    }

    CListBox* get() { return &box_; }
    CListBox* operator->() { return &box_; }
    bool IsReal() const { return box_.GetSafeHwnd() != nullptr; }

private:
#if defined(_WIN32)
    CWnd parent_;
#endif
    CListBox box_;  // destroyed before its parent
};

}  // namespace tv::testing
