// CListBox: a list box, and the core's lines of one (ListBoxLines). Positions are 0-based;
// LB_ERR (-1) for none or failure.
#pragma once

#include "platform/list_box_lines.h"
#include "platform/win32/winui/wnd.h"

// Turns calls into LB_ messages and keeps no copy of the items. Because it also implements
// tv::ListBoxLines, code that knows just that interface can fill and read the control. Results
// below 0 mean failure: LB_ERR, or LB_ERRSPACE (-2) when there is no memory for an added text.
class CListBox : public CWnd, public tv::ListBoxLines {
public:
    // In a sorted list box the text lands at its sorted place, so use the returned position;
    // InsertString doesn't sort.
    int AddString(const char* text) override { return Index(SendMessage(LB_ADDSTRING, 0, Text(text))); }
    int InsertString(int index, const char* text) override {
        // Position -1 appends.
        return Index(SendMessage(LB_INSERTSTRING, Pos(index), Text(text)));
    }
    int DeleteString(int index) override { return Index(SendMessage(LB_DELETESTRING, Pos(index))); }
    void ResetContent() override { SendMessage(LB_RESETCONTENT); }
    int GetCount() const override { return Index(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const override { return Index(SendMessage(LB_GETCURSEL)); }
    // -1 clears the selection and answers LB_ERR even though it worked.
    int SetCurSel(int index) override { return Index(SendMessage(LB_SETCURSEL, Pos(index))); }
    int GetTopIndex() const { return Index(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int index) { return Index(SendMessage(LB_SETTOPINDEX, Pos(index))); }
    CString GetText(int index) const override;
    void GetText(int index, CString& text) const { text = GetText(index); }
    int GetTextLen(int index) const { return Index(SendMessage(LB_GETTEXTLEN, Pos(index))); }
    // LB_ERR comes back as the all-ones value, which looks the same as stored data of -1.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, Pos(index))); }
    int SetItemData(int index, DWORD_PTR data) { return Index(SendMessage(LB_SETITEMDATA, Pos(index), static_cast<LPARAM>(data))); }
    // Starts behind position after and wraps at the end, so that item itself is checked last; -1
    // starts at the first.
    int FindString(int after, const char* text) const { return Index(SendMessage(LB_FINDSTRING, Pos(after), Text(text))); }
    int FindStringExact(int after, const char* text) const { return Index(SendMessage(LB_FINDSTRINGEXACT, Pos(after), Text(text))); }
    int SelectString(int after, const char* text) { return Index(SendMessage(LB_SELECTSTRING, Pos(after), Text(text))); }

protected:
    static int Index(LRESULT r) { return static_cast<int>(r); }
    static WPARAM Pos(int index) { return static_cast<WPARAM>(index); }
    static LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text ? text : ""); }
};
