// The list box that the foundation's list-box lists (LBLIST, LBSLIST) keep in step with their
// elements, and the few list-box calls they make.
//
// In the windows build CListBox is the window layer's control (platform/winui/list_box.h, over a
// real LISTBOX); the core only holds pointers to it and calls it through the functions below, so
// it needs no window headers. Their bodies there need the control's class and are the window
// layer's (platform/winui/core_list_box.cpp), which the foundation links. The native build has no windows: CListBox is a plain in-memory list
// box with the same behaviour (unsorted, single selection).
#pragma once

#include "platform/cstring.h"

#if defined(_WIN32)

class CListBox;

#else

#include <vector>

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    // Opaque window handle; no window exists natively, so it stays null.
    void* m_hWnd = nullptr;
    void* GetSafeHwnd() const { return m_hWnd; }
};

// Positions are 0-based; -1 (LB_ERR) for none or failure, as the control answers.
class CListBox : public CWnd {
public:
    int AddString(const char* text);
    // index -1 appends; an index beyond the count fails.
    int InsertString(int index, const char* text);
    // The number of lines left, or -1 for a bad index.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection (and answers -1, as the control does); a bad index fails.
    int SetCurSel(int index);
    CString GetText(int index) const;
    void GetText(int index, CString& text) const { text = GetText(index); }
    int GetTextLen(int index) const;

private:
    bool IsLine(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CString> lines_;
    int selection_ = -1;
};

#endif

namespace tv {

int ListBoxAddString(CListBox* box, const char* text);
int ListBoxInsertString(CListBox* box, int index, const char* text);
int ListBoxDeleteString(CListBox* box, int index);
void ListBoxResetContent(CListBox* box);
int ListBoxGetCount(CListBox* box);
int ListBoxGetCurSel(CListBox* box);
int ListBoxSetCurSel(CListBox* box, int index);
CString ListBoxGetText(CListBox* box, int index);

}  // namespace tv
