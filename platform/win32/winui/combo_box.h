// CComboBox: a combo box. Positions are 0-based; CB_ERR (-1) for none or failure.
#pragma once

#include "platform/win32/winui/wnd.h"

// Wraps the CB_ messages of the control behind the window handle. Arguments pass through Pos and
// Text, most results through Index, and no state is kept here: the control itself holds the items
// and the selection. Inserting or deleting an item shifts the positions after it, so don't hold on
// to positions across such calls.
class CComboBox : public CWnd {
public:
    int AddString(const char* text) { return Index(SendMessage(CB_ADDSTRING, 0, Text(text))); }
    int InsertString(int index, const char* text) { return Index(SendMessage(CB_INSERTSTRING, Pos(index), Text(text))); }
    int DeleteString(int index) { return Index(SendMessage(CB_DELETESTRING, Pos(index))); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return Index(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return Index(SendMessage(CB_GETCURSEL)); }
    // An index of -1 clears the selection; the control answers CB_ERR for that too, so the result
    // is no sign of failure there.
    int SetCurSel(int index) { return Index(SendMessage(CB_SETCURSEL, Pos(index))); }
    CString GetLBText(int index) const;
    void GetLBText(int index, CString& text) const { text = GetLBText(index); }
    int GetLBTextLen(int index) const { return Index(SendMessage(CB_GETLBTEXTLEN, Pos(index))); }
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, Pos(index))); }
    int SetItemData(int index, DWORD_PTR data) { return Index(SendMessage(CB_SETITEMDATA, Pos(index), static_cast<LPARAM>(data))); }
    // The search starts behind position after and wraps round; -1 starts at the first item. It
    // matches a prefix, ignoring case.
    int FindString(int after, const char* text) const { return Index(SendMessage(CB_FINDSTRING, Pos(after), Text(text))); }
    int FindStringExact(int after, const char* text) const { return Index(SendMessage(CB_FINDSTRINGEXACT, Pos(after), Text(text))); }
    int SelectString(int after, const char* text) { return Index(SendMessage(CB_SELECTSTRING, Pos(after), Text(text))); }
    BOOL LimitText(int chars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, Pos(chars))); }
    // Both ends are packed into 16 bits each; start 0 with end -1 selects the whole text.
    BOOL SetEditSel(int start, int end) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end))); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }

protected:
    static int Index(LRESULT r) { return static_cast<int>(r); }
    static WPARAM Pos(int index) { return static_cast<WPARAM>(index); }
    static LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text ? text : ""); }
};
