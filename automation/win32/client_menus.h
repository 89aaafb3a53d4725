// The menu items that automation clients put into the host's menus. The host gives command ids
// only to items of an add-on menu, so each item goes first into the hidden add-on menu
// "ZELAutoMenu" and then, with that id, into the host window's own menu. The records are what the
// menu event handlers look up (popup, hint and the choice that fires event 41).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "host/win32/abcflow_application.h"
#include "host/win32/abcflow_menu.h"
#include "platform/cstring.h"
#include "platform/os/seam.h"

namespace tv::automation {

// What puts an item into a host menu: InsertMenuA by default; tests install one that refuses.
class MenuItemInserter {
public:
    virtual ~MenuItemInserter() = default;
    virtual BOOL Insert(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) = 0;
};

struct CAutoMenuItemInfo {
    CString parentMenu;  // the top-level host menu's text as the bar shows it ("&File")
    CString itemText;    // "-" for a separator
    CString hint;
    UINT commandId = 0;
    int position = 0;
    HMENU parentHandle = nullptr;
    // The item's companion in the hidden menu, which holds its command id.
    ABCFlowMenuItem hiddenItem;
};

class CAutoMenu {
public:
    static constexpr const char* kHiddenMenuName = "ZELAutoMenu";

    // The host and its main window; without them every request fails.
    void SetHost(ABCFlowApplication* host, HWND mainWindow);
    // Lets go of the hidden menu and forgets every record (before the host goes).
    void Reset();

    // True when the item was put into the parent menu.
    bool AddItem(const CString& parent, const CString& item, const CString& hint, int position);
    // Gives the first item of that text in the parent menu (from its second item on) a new command
    // id and hint; false, with the menu and the records as they were, when no such item was found
    // or the host's menu refused the new item.
    bool ReplaceItem(const CString& parent, const CString& item, const CString& hint);
    // Deletes the first item of that text (from the second item on), or the item at the position
    // when the text is empty, with its hidden companion and record; false when nothing was found.
    bool RemoveItem(const CString& parent, const CString& item, int position);

    // The records in the order of the requests.
    const std::vector<std::unique_ptr<CAutoMenuItemInfo>>& Items() const { return items_; }
    const CAutoMenuItemInfo* FindByText(const char* text) const;
    const CAutoMenuItemInfo* FindByCommandId(UINT id) const;

private:
    bool Attach();
    // The hidden menu shown, and its handle in the bar; null (hidden again) when it is not there.
    HMENU ShowHiddenMenu(int firstPosition);
    void HideHiddenMenu();
    HMENU FindTopLevelMenu(const CString& text, int firstPosition) const;
    // A new record with its hidden companion and command id; null when the host gave none.
    std::unique_ptr<CAutoMenuItemInfo> MakeRecord(const CString& parent, const CString& item, const CString& hint,
                                                  int position, int firstPosition);
    void Forget(UINT commandId);

    ABCFlowApplication* host_ = nullptr;
    HWND mainWindow_ = nullptr;
    bool attached_ = false;
    ABCFlowMenu hidden_;
    std::vector<std::unique_ptr<CAutoMenuItemInfo>> items_;
};

// The program's one list of client menu items.
CAutoMenu& ClientMenus();

}  // namespace tv::automation

namespace tv {
template <>
automation::MenuItemInserter& SeamDefault<automation::MenuItemInserter>();
}
