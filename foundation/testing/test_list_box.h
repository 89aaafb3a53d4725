// Test helper: a list box to bind lists to. Under Wine it is a real LISTBOX control in a hidden
// parent window; natively the in-memory list box.
#pragma once

#include "platform/os/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#include "platform/winui/list_box.h"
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

// The box's lines, top to bottom.
inline std::vector<std::string> BoxLines(CListBox* box) {
    std::vector<std::string> lines;
    for (int i = 0; i < tv::ListBoxGetCount(box); ++i) lines.push_back(tv::ListBoxGetText(box, i).str());
    return lines;
}

// The box shows every element's line in list order, with the current element selected.
template <class List>
void ExpectBoxInStep(const List& list, CListBox* box) {
    std::vector<std::string> expected;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) expected.push_back(CString(list.GetAt(i)->ToString()).str());
    EXPECT_EQ(BoxLines(box), expected);
    EXPECT_EQ(tv::ListBoxGetCurSel(box), list.GetCurrent() ? list.current : -1);
}

// What a click on a line does: the box selects it, then the page forwards the change.
template <class List>
void ClickLine(List& list, CListBox* box, int line) {
    tv::ListBoxSetCurSel(box, line);
    list.OnSelChange();
}

}  // namespace tv::testing
