// Test helper: a list box to bind lists to. Under Wine it is a real LISTBOX control in a hidden
// parent window; natively the in-memory list box.
#pragma once

#include "platform/list_box_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#include "platform/win32/winui/list_box.h"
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

    tv::ListBoxLines* get() { return &box_; }
    tv::ListBoxLines* operator->() { return &box_; }
    // True when it is a real control.
    bool IsReal() const {
#if defined(_WIN32)
        return box_.GetSafeHwnd() != nullptr;
#else
        return false;
#endif
    }

private:
#if defined(_WIN32)
    CWnd parent_;
    CListBox box_;  // destroyed before its parent
#else
    tv::MemoryListBox box_;
#endif
};

// The box's lines, top to bottom.
inline std::vector<std::string> BoxLines(tv::ListBoxLines* box) {
    std::vector<std::string> lines;
    for (int i = 0; i < box->GetCount(); ++i) lines.push_back(box->GetText(i).str());
    return lines;
}

// The box shows every element's line in list order, with the current element selected.
template <class List>
void ExpectBoxInStep(const List& list, tv::ListBoxLines* box) {
    std::vector<std::string> expected;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) expected.push_back(CString(list.GetAt(i)->ToString()).str());
    EXPECT_EQ(BoxLines(box), expected);
    EXPECT_EQ(box->GetCurSel(), list.GetCurrent() ? list.current : -1);
}

// What a click on a line does: the box selects it, then the page forwards the change.
template <class List>
void ClickLine(List& list, tv::ListBoxLines* box, int line) {
    box->SetCurSel(line);
    list.OnSelChange();
}

}  // namespace tv::testing
