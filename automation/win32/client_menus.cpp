/*
 * Adds, replaces and removes client items in the host window's menus and keeps a record of each
 * item put in. A request first attaches the hidden add-on menu, shows it, adds a companion item
 * there and reads the command id which the host gave it. It then uses that id for an item in the
 * visible parent menu. The hidden menu must be hidden again on each way out, and a failed request
 * must also take its companion away. SetHost has to come before any request, and Reset makes the
 * next request attach anew.
 */
#include "automation/win32/client_menus.h"

#include <algorithm>

#include "platform/services/app_services.h"

namespace tv::automation {
namespace {

constexpr int kTextBuffer = 1024;  // 1023 characters and the terminator

CString MenuText(HMENU menu, int position) {
    char text[kTextBuffer] = {};
    int length = ::GetMenuStringA(menu, static_cast<UINT>(position), text, kTextBuffer, MF_BYPOSITION);
    return length > 0 ? CString(text, length) : CString();
}

// The position of the first item of that text from firstPosition on, or -1.
int FindItem(HMENU menu, const CString& text, int firstPosition) {
    // An invalid menu gives -1 here, so the loop does not run and the answer is "not found".
    const int count = ::GetMenuItemCount(menu);
    for (int i = firstPosition; i < count; ++i) {
        if (MenuText(menu, i) == text) return i;
    }
    return -1;
}

UINT ItemFlags(const CString& text) { return MF_BYPOSITION | (text == "-" ? MF_SEPARATOR : MF_STRING); }

class SystemInserter : public MenuItemInserter {
public:
    BOOL Insert(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) override {
        return ::InsertMenuA(menu, position, flags, id, text);
    }
};

}  // namespace

CAutoMenu& ClientMenus() {
    // Never destroyed: the host it speaks to is gone by the time statics go.
    static CAutoMenu* menus = new CAutoMenu;
    return *menus;
}

void CAutoMenu::SetHost(ABCFlowApplication* host, HWND mainWindow) {
    host_ = host;
    mainWindow_ = mainWindow;
}

// The records hold companion items of the hidden menu, so they go before the menu does. The host
// and window stay set.
void CAutoMenu::Reset() {
    items_.clear();
    hidden_.Release();
    attached_ = false;
}

// Attaching waits for the first request that needs it. A failed try leaves attached_ false, so the
// next request tries again.
bool CAutoMenu::Attach() {
    if (attached_) return true;
    if (!host_ || host_->IsEmpty()) return false;
    hidden_ = host_->AddMenu(kHiddenMenuName, "Tallyvorence");
    attached_ = !hidden_.IsEmpty();
    return attached_;
}

// A top-level entry that opens no popup also gives null, because GetSubMenu finds none.
HMENU CAutoMenu::FindTopLevelMenu(const CString& text, int firstPosition) const {
    HMENU bar = mainWindow_ ? ::GetMenu(mainWindow_) : nullptr;
    if (!bar) return nullptr;
    int position = FindItem(bar, text, firstPosition);
    return position < 0 ? nullptr : ::GetSubMenu(bar, position);
}

HMENU CAutoMenu::ShowHiddenMenu(int firstPosition) {
    // The handle is searched for on the window's menu bar, so the menu has to be shown before the
    // search. On success it stays shown, and the caller must hide it.
    hidden_.SetVisible(TRUE);
    HMENU menu = FindTopLevelMenu(kHiddenMenuName, firstPosition);
    if (!menu || ::GetMenuItemCount(menu) == -1) {
        HideHiddenMenu();
        return nullptr;
    }
    return menu;
}

void CAutoMenu::HideHiddenMenu() { hidden_.SetVisible(FALSE); }

// On success the hidden menu is still shown and the companion exists: the caller either stores the
// record or removes the companion, and hides the menu in both cases. On null everything has been
// undone here.
std::unique_ptr<CAutoMenuItemInfo> CAutoMenu::MakeRecord(const CString& parent, const CString& item,
                                                         const CString& hint, int position, int firstPosition) {
    if (!Attach()) return nullptr;
    auto record = std::make_unique<CAutoMenuItemInfo>();
    record->parentMenu = parent;
    record->itemText = item;
    record->hint = hint;
    record->position = position;
    record->hiddenItem = hidden_.AddItem(item);
    HMENU hiddenMenu = ShowHiddenMenu(firstPosition);
    const int count = hiddenMenu ? ::GetMenuItemCount(hiddenMenu) : 0;
    if (!hiddenMenu || count <= 0 || record->hiddenItem.IsEmpty()) {
        if (!record->hiddenItem.IsEmpty()) hidden_.RemoveItem(record->hiddenItem);
        // A null handle means that ShowHiddenMenu has already hidden the menu.
        if (hiddenMenu) HideHiddenMenu();
        return nullptr;
    }
    // The companion was added just now and is taken to be the last item, so with 4 items the id is
    // read at position 3.
    record->commandId = ::GetMenuItemID(hiddenMenu, count - 1);
    // May be null when the bar has no such menu. That is left to the callers: ReplaceItem tests
    // it, and AddItem lets the insert refuse it.
    record->parentHandle = FindTopLevelMenu(parent, firstPosition);
    return record;
}

bool CAutoMenu::AddItem(const CString& parent, const CString& item, const CString& hint, int position) {
    std::unique_ptr<CAutoMenuItemInfo> record = MakeRecord(parent, item, hint, position, 0);
    if (!record) return false;
    // The position is passed on unchecked. A position of -1 becomes the largest UINT, which
    // InsertMenu takes as "at the end".
    if (!Seam<MenuItemInserter>::Get().Insert(record->parentHandle, static_cast<UINT>(position), ItemFlags(item), record->commandId, item)) {
        tv::Services().AppMessageBox("AddMenuItem: InsertMenu Failed", tv::mb::kOk, "Tallyvorence");
        // Nothing was inserted: its companion goes with it.
        hidden_.RemoveItem(record->hiddenItem);
        HideHiddenMenu();
        return false;
    }
    items_.push_back(std::move(record));
    HideHiddenMenu();
    return true;
}

bool CAutoMenu::ReplaceItem(const CString& parent, const CString& item, const CString& hint) {
    std::unique_ptr<CAutoMenuItemInfo> record = MakeRecord(parent, item, hint, 0, 1);
    if (!record) return false;
    // The search starts at the second item, so a match at position 0 is not considered.
    const int position = record->parentHandle ? FindItem(record->parentHandle, item, 1) : -1;
    if (position < 0) {
        hidden_.RemoveItem(record->hiddenItem);
        HideHiddenMenu();
        return false;
    }
    // The new item goes in before the old one goes, so a refused insert leaves the menu as it was.
    const UINT oldId = ::GetMenuItemID(record->parentHandle, position);
    if (!Seam<MenuItemInserter>::Get().Insert(record->parentHandle, static_cast<UINT>(position), ItemFlags(item), record->commandId, item)) {
        hidden_.RemoveItem(record->hiddenItem);
        HideHiddenMenu();
        return false;
    }
    // The insert pushed the old item down by one: if it was at 3, the new one is now at 3 and the
    // old one at 4. If the old one cannot be deleted, the new one is taken out again at 3.
    if (!::DeleteMenu(record->parentHandle, static_cast<UINT>(position + 1), MF_BYPOSITION)) {
        ::DeleteMenu(record->parentHandle, static_cast<UINT>(position), MF_BYPOSITION);
        hidden_.RemoveItem(record->hiddenItem);
        HideHiddenMenu();
        return false;
    }
    // The old id was read before the insert, while its position was still right. An item that no
    // client added has no record, and Forget then does nothing.
    Forget(oldId);
    items_.push_back(std::move(record));
    HideHiddenMenu();
    return true;
}

bool CAutoMenu::RemoveItem(const CString& parent, const CString& item, int position) {
    if (!Attach() || !ShowHiddenMenu(1)) return false;
    HMENU menu = FindTopLevelMenu(parent, 1);
    int at = -1;
    // With an empty text the position counts from 0 and must lie inside the menu; in a menu of 5
    // items, 4 is accepted and 5 is not. With a text the position is ignored.
    if (menu) at = item.IsEmpty() ? (position >= 0 && position < ::GetMenuItemCount(menu) ? position : -1) : FindItem(menu, item, 1);
    bool removed = false;
    if (at >= 0) {
        // Read before the deletion, after which this position belongs to the next item.
        const UINT id = ::GetMenuItemID(menu, at);
        removed = ::DeleteMenu(menu, static_cast<UINT>(at), MF_BYPOSITION) != FALSE;
        if (removed) Forget(id);
    }
    HideHiddenMenu();
    return removed;
}

void CAutoMenu::Forget(UINT commandId) {
    // GetMenuItemID gives -1 for an item that opens a submenu, and 0 identifies no command, so
    // neither can name a record.
    if (commandId == 0 || commandId == static_cast<UINT>(-1)) return;
    auto found = std::find_if(items_.begin(), items_.end(), [&](const auto& r) { return r->commandId == commandId; });
    if (found == items_.end()) return;
    // The companion is removed while its record still exists, since the record holds the only
    // handle to it here.
    hidden_.RemoveItem((*found)->hiddenItem);
    items_.erase(found);
}

// When several records share a text, the earliest one still kept is returned. The pointer is good
// until that record is forgotten or Reset is called.
const CAutoMenuItemInfo* CAutoMenu::FindByText(const char* text) const {
    for (const auto& record : items_) {
        if (record->itemText == text) return record.get();
    }
    return nullptr;
}

const CAutoMenuItemInfo* CAutoMenu::FindByCommandId(UINT id) const {
    for (const auto& record : items_) {
        if (record->commandId == id) return record.get();
    }
    return nullptr;
}

}  // namespace tv::automation

namespace tv {
template <>
automation::MenuItemInserter& SeamDefault<automation::MenuItemInserter>() {
    static automation::SystemInserter system;
    return system;
}
}  // namespace tv
