/*
 * Keeps a list box's lines and selection in memory. Inserting and deleting also adjust selection_,
 * so that it stays on the same line, or becomes -1 for none when that line goes. The tv functions
 * at the end only forward to the methods and need a non-null box.
 */
#include "platform/os/list_box.h"

#include <cstddef>

namespace {
constexpr int kError = -1;
}

int CListBox::AddString(const char* text) {
    lines_.emplace_back(text);
    return GetCount() - 1;
}

int CListBox::InsertString(int index, const char* text) {
    // -1 means append; an index equal to the count also adds at the end.
    if (index == -1) return AddString(text);
    if (index < 0 || index > GetCount()) return kError;
    lines_.insert(lines_.begin() + index, CString(text));
    if (selection_ >= index) ++selection_;
    return index;
}

int CListBox::DeleteString(int index) {
    if (!IsLine(index)) return kError;
    lines_.erase(lines_.begin() + index);
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return GetCount();
}

void CListBox::ResetContent() {
    lines_.clear();
    selection_ = -1;
}

int CListBox::GetCount() const { return static_cast<int>(lines_.size()); }

int CListBox::GetCurSel() const { return selection_; }

int CListBox::SetCurSel(int index) {
    // Clearing returns -1 just as a bad index does, but a bad index leaves the selection alone.
    if (index == -1) {
        selection_ = -1;
        return kError;
    }
    if (!IsLine(index)) return kError;
    selection_ = index;
    return index;
}

// A bad index gives empty text here, while GetTextLen gives -1.
CString CListBox::GetText(int index) const {
    return IsLine(index) ? lines_[static_cast<std::size_t>(index)] : CString();
}

int CListBox::GetTextLen(int index) const { return IsLine(index) ? lines_[static_cast<std::size_t>(index)].GetLength() : kError; }

namespace tv {

int ListBoxAddString(CListBox* box, const char* text) { return box->AddString(text); }
int ListBoxInsertString(CListBox* box, int index, const char* text) { return box->InsertString(index, text); }
int ListBoxDeleteString(CListBox* box, int index) { return box->DeleteString(index); }
void ListBoxResetContent(CListBox* box) { box->ResetContent(); }
int ListBoxGetCount(CListBox* box) { return box->GetCount(); }
int ListBoxGetCurSel(CListBox* box) { return box->GetCurSel(); }
int ListBoxSetCurSel(CListBox* box, int index) { return box->SetCurSel(index); }
CString ListBoxGetText(CListBox* box, int index) { return box->GetText(index); }

}  // namespace tv
