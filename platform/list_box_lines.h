// ListBoxLines: the lines of a list box as the core keeps them in step with its lists, so that
// the core needs no window class. The window layer's CListBox is one (over a real LISTBOX);
// MemoryListBox is the other, with the control's behaviour and no window, for the native build
// and for tests.
#pragma once

#include "platform/cstring.h"

#include <vector>

namespace tv {

// Positions are 0-based; -1 (LB_ERR) for none or failure, as the control answers.
class ListBoxLines {
public:
    virtual ~ListBoxLines() = default;

    virtual int AddString(const char* text) = 0;
    // index -1 appends; an index beyond the count fails.
    virtual int InsertString(int index, const char* text) = 0;
    // The number of lines left, or -1 for a bad index.
    virtual int DeleteString(int index) = 0;
    virtual void ResetContent() = 0;
    virtual int GetCount() const = 0;
    virtual int GetCurSel() const = 0;
    // -1 clears the selection (and answers -1, as the control does); a bad index fails.
    virtual int SetCurSel(int index) = 0;
    // Empty for a bad index.
    virtual CString GetText(int index) const = 0;

protected:
    ListBoxLines() = default;
    ListBoxLines(const ListBoxLines&) = default;
    ListBoxLines& operator=(const ListBoxLines&) = default;
};

// Unsorted, single selection, as the program's list boxes are.
class MemoryListBox : public ListBoxLines {
public:
    int AddString(const char* text) override;
    int InsertString(int index, const char* text) override;
    int DeleteString(int index) override;
    void ResetContent() override;
    int GetCount() const override;
    int GetCurSel() const override;
    int SetCurSel(int index) override;
    CString GetText(int index) const override;

private:
    bool IsLine(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CString> lines_;
    int selection_ = -1;
};

}  // namespace tv
