/*
 * Fills LVCOLUMNA and LVITEMA structures for the list view messages that take one. They live on
 * the stack, which is enough because SendMessage returns after the control has handled them. Texts
 * to be set need const_cast, since the structures use the same pointer for reading and writing.
 */
#include "platform/win32/winui/list_ctrl.h"

#include <string>

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem) {
    LVCOLUMNA col = {};
    col.mask = LVCF_FMT | LVCF_TEXT;
    col.fmt = format;
    col.pszText = const_cast<char*>(heading ? heading : "");
    // A negative width or sub-item leaves its mask bit out, so the control ignores the field and
    // uses its own default.
    if (width >= 0) {
        col.mask |= LVCF_WIDTH;
        col.cx = width;
    }
    if (subItem >= 0) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col)));
}

int CListCtrl::InsertItem(int item, const char* text) {
    LVITEMA it = {};
    it.mask = LVIF_TEXT;
    it.iItem = item;
    it.pszText = const_cast<char*>(text ? text : "");
    // The result is the real position: an item beyond the end is appended, so 100 in a list of 3
    // gives 3.
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, const char* text) {
    LVITEMA it = {};
    it.iSubItem = subItem;
    it.pszText = const_cast<char*>(text ? text : "");
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    // The control gives no length: grow the buffer until the text fits.
    for (int size = 256; size <= 65536; size *= 4) {
        std::string buffer(static_cast<size_t>(size), '\0');
        LVITEMA it = {};
        it.iSubItem = subItem;
        it.pszText = buffer.data();
        it.cchTextMax = size;
        int got = static_cast<int>(SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
        // A full buffer may mean a cut text: 255 characters in 256 bytes count as not fitting and
        // go round again with 1024.
        if (got < size - 1) {
            buffer.resize(static_cast<size_t>(got > 0 ? got : 0));
            return CString(buffer);
        }
    }
    // Reached for texts of 65535 characters or more.
    return CString();
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA it = {};
    // Bits outside mask stay as they are; item -1 changes all items.
    it.state = state;
    it.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
}
