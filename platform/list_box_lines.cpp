/*
 * Keeps list box lines and a single selection in memory, answering with the control's return
 * values. The selection is an index, so inserting and deleting adjust it to stay on the same line.
 * It is either -1 or a valid index after every call.
 */
#include "platform/list_box_lines.h"

#include <cstddef>

namespace tv {
namespace {
constexpr int kError = -1;
}

int MemoryListBox::AddString(const char* text) {
    lines_.emplace_back(text);
    return GetCount() - 1;
}

int MemoryListBox::InsertString(int index, const char* text) {
    if (index == -1) return AddString(text);
    if (index < 0 || index > GetCount()) return kError;
    lines_.insert(lines_.begin() + index, CString(text));
    // A line inserted at or above the selection pushes it down: with 2 selected, inserting at 1 or
    // 2 makes it 3. With no selection, -1 is below every valid index and stays.
    if (selection_ >= index) ++selection_;
    return index;
}

int MemoryListBox::DeleteString(int index) {
    if (!IsLine(index)) return kError;
    lines_.erase(lines_.begin() + index);
    // Deleting the selected line clears the selection instead of passing it to a neighbour.
    if (selection_ == index) {
        selection_ = -1;
    } else if (selection_ > index) {
        --selection_;
    }
    return GetCount();
}

void MemoryListBox::ResetContent() {
    lines_.clear();
    selection_ = -1;
}

int MemoryListBox::GetCount() const { return static_cast<int>(lines_.size()); }

int MemoryListBox::GetCurSel() const { return selection_; }

int MemoryListBox::SetCurSel(int index) {
    if (index == -1) {
        selection_ = -1;
        return kError;
    }
    if (!IsLine(index)) return kError;
    selection_ = index;
    return index;
}

CString MemoryListBox::GetText(int index) const {
    return IsLine(index) ? lines_[static_cast<std::size_t>(index)] : CString();
}

}  // namespace tv
