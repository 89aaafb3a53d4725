// CTabCtrl: a tab control.
#pragma once

#include "platform/win32/winui/wnd.h"

#include <commctrl.h>

// Each call is one message to the control with its answer cast back, so the object holds no tab
// state itself. Positions count from 0.
class CTabCtrl : public CWnd {
public:
    int InsertItem(int item, const char* text) {
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        // The structure wants a writable pointer, but inserting only reads the text.
        tab.pszText = const_cast<char*>(text ? text : "");
        return static_cast<int>(SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&tab)));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Returns the previous selection. The control sends no TCN_SELCHANGE for this, so the caller
    // must switch the contents itself.
    int SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }
    BOOL GetItemRect(int item, RECT* r) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(r))); }
    // larger FALSE: the display area inside a window rectangle; TRUE the reverse.
    void AdjustRect(BOOL larger, RECT* r) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(r)); }
};
