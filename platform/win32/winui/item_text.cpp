// Texts of list box and combo box items, read with the length the control reports.
#include <string>

#include "platform/win32/winui/combo_box.h"
#include "platform/win32/winui/list_box.h"

namespace {

// Asks the control for the item's length first, then copies the text into a buffer of that size. A
// bad index makes the length negative and gives an empty string.
CString ItemText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    LRESULT length = ::SendMessageA(control, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0) return CString();
    // One more byte for the terminating NUL the control writes.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT got = ::SendMessageA(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // The reported length may exceed the real one, so cut to what was copied.
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return CString(text);
}

}  // namespace

CString CListBox::GetText(int index) const { return ItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, index); }

CString CComboBox::GetLBText(int index) const { return ItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }
