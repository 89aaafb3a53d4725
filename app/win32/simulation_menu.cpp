#include "app/win32/simulation_menu.h"

#include <cstring>
#include <string>

#include "app/win32/corbelin_app.h"
#include "app/menu_commands.h"
#include "automation/win32/client_menus.h"
#include "chart/chart.h"
#include "platform/win32/winui/message_box.h"
#include "resources/shell_strings_ids.h"

namespace {

// Positions of a window menu count from 0, those of an add-on menu (GetItem, InsertItem) from 1.
std::string ItemText(HMENU menu, int position) {
    char text[1024] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// The first top-level position from `from` on whose text is `name` (exact), or -1.
int FindTopLevel(HMENU bar, const char* name, int from = 1) {
    const int count = ::GetMenuItemCount(bar);
    for (int i = from; i < count; ++i)
        if (ItemText(bar, i) == name) return i;
    return -1;
}

// The host's file menu: the first top-level menu with a text.
HMENU FileMenu(HMENU bar) {
    const int count = ::GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i)
        if (!ItemText(bar, i).empty()) return ::GetSubMenu(bar, i);
    return nullptr;
}

// The host's help menu: the last top-level menu with a text, position 0 left out.
HMENU HelpMenu(HMENU bar) {
    for (int i = ::GetMenuItemCount(bar) - 1; i >= 1; --i)
        if (!ItemText(bar, i).empty()) return ::GetSubMenu(bar, i);
    return nullptr;
}

bool IsSeparator(HMENU menu, int position) {
    return position >= 0 && (::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR);
}

// Removes the help items of an earlier run (the first with the separator before it).
void RemoveHelpItems(HMENU help) {
    for (int i = 1; i < ::GetMenuItemCount(help);) {
        const std::string text = ItemText(help, i);
        if (text == menu::kHelp) {
            ::RemoveMenu(help, static_cast<UINT>(i), MF_BYPOSITION);
            ::RemoveMenu(help, static_cast<UINT>(i - 1), MF_BYPOSITION);
            i = 1;
        } else if (text == menu::kOnlineDocs || text == menu::kTutorial || text == menu::kAbout) {
            ::RemoveMenu(help, static_cast<UINT>(i), MF_BYPOSITION);
            i = 1;
        } else {
            ++i;
        }
    }
}

// "Restore Backup..." of an earlier run, with the separator put in before it.
void RemoveFileItems(HMENU file) {
    for (int i = 0; i < ::GetMenuItemCount(file);) {
        if (ItemText(file, i) == menu::kRestoreBackup) {
            ::RemoveMenu(file, static_cast<UINT>(i), MF_BYPOSITION);
            if (IsSeparator(file, i - 1)) ::RemoveMenu(file, static_cast<UINT>(i - 1), MF_BYPOSITION);
            i = 0;
        } else {
            ++i;
        }
    }
}

// The "&Window" menu, compared without regard to case, from position 1.
bool HasWindowMenu(HMENU bar) {
    const CString window = AfxLoadString(IDS_WINDOW_MENU);
    const int count = bar ? ::GetMenuItemCount(bar) : 0;
    for (int i = 1; i < count; ++i)
        if (::lstrcmpiA(ItemText(bar, i).c_str(), window) == 0) return true;
    return false;
}

// The submenu of a hidden add-on menu in the bar, found by its name.
HMENU HiddenMenu(HMENU bar, const char* name) {
    const int at = FindTopLevel(bar, name);
    return at < 0 ? nullptr : ::GetSubMenu(bar, at);
}

void CopyItem(HMENU to, int position, UINT id, const char* text) {
    ::InsertMenuA(to, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING, id, text);
}

}  // namespace

HMENU HostMenuBar(const ABCFlowApplication& host) {
    return ::GetMenu(reinterpret_cast<HWND>(static_cast<INT_PTR>(host.GetWindowHandle())));
}

void RemoveProgramMenus(HMENU bar) {
    if (!bar) return;
    const CString help = AfxLoadString(IDS_HELP_MENU);
    for (int i = 1; i < ::GetMenuItemCount(bar);) {
        const std::string text = ItemText(bar, i);
        if (text == menu::kSimulation || text == menu::kOldSimulation || text == menu::kHiddenHelp ||
            text == menu::kHiddenFile) {
            ::RemoveMenu(bar, static_cast<UINT>(i), MF_BYPOSITION);
            i = 1;
            continue;
        }
        if (text == help.c_str())
            if (HMENU sub = ::GetSubMenu(bar, i)) RemoveHelpItems(sub);
        ++i;
    }
    if (HMENU file = FileMenu(bar)) RemoveFileItems(file);
}

bool AddProgramMenus(const ABCFlowApplication& host, bool onlineDocs) {
    if (!HasWindowMenu(HostMenuBar(host))) {
        {
            ABCFlowChart made = host.NewChart();
        }
        // The host may give a new chart a new menu bar: look at the one it has now.
        if (!HasWindowMenu(HostMenuBar(host))) {
            AfxMessageBox(IDS_NO_WINDOW_MENU, MB_ICONWARNING);
            return false;
        }
    }

    const ABCFlowMenu simulation = host.AddMenu(menu::kSimulation, menu::kOwner);
    for (const char* item : {menu::kSimulateChart, menu::kRunScenarios, menu::kSeparator, menu::kOptions,
                             menu::kSeparator, menu::kAttributesVariables, menu::kScenarios, menu::kSeparator,
                             menu::kImport, menu::kExport, menu::kSeparator, menu::kCurvelane})
        simulation.AddItem(item);

    host.AddPopupMenuA(menu::kPropertiesPopup, menu::kOwner).AddItem(menu::kObjectProperties);
    host.AddPopupMenuB(menu::kPropertiesPopup, menu::kOwner).AddItem(menu::kObjectProperties);

    const ABCFlowMenu hiddenHelp = host.AddMenu(menu::kHiddenHelp, menu::kOwner);
    for (const char* item : {menu::kHelp, menu::kOnlineDocs, menu::kTutorial, menu::kAbout}) hiddenHelp.AddItem(item);
    HMENU bar = HostMenuBar(host);
    HMENU helpItems = HiddenMenu(bar, menu::kHiddenHelp);
    HMENU helpMenu = HelpMenu(bar);
    if (helpItems && helpMenu) {
        UINT ids[4];
        for (int i = 0; i < 4; ++i) ids[i] = ::GetMenuItemID(helpItems, i);
        ::InsertMenuA(helpMenu, 1, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        int at = 2;
        CopyItem(helpMenu, at++, ids[0], menu::kHelp);
        if (onlineDocs) CopyItem(helpMenu, at++, ids[1], menu::kOnlineDocs);
        CopyItem(helpMenu, at++, ids[2], menu::kTutorial);
        CopyItem(helpMenu, at, ids[3], menu::kAbout);
    }
    hiddenHelp.SetVisible(FALSE);

    const ABCFlowMenu hiddenFile = host.AddMenu(menu::kHiddenFile, menu::kOwner);
    hiddenFile.AddItem(menu::kRestoreBackup);
    bar = HostMenuBar(host);
    HMENU fileItems = HiddenMenu(bar, menu::kHiddenFile);
    HMENU fileMenu = FileMenu(bar);
    if (fileItems && fileMenu) {
        ::InsertMenuA(fileMenu, 9, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        CopyItem(fileMenu, 10, ::GetMenuItemID(fileItems, 0), menu::kRestoreBackup);
    }
    hiddenFile.SetVisible(FALSE);
    ::DrawMenuBar(reinterpret_cast<HWND>(static_cast<INT_PTR>(host.GetWindowHandle())));
    return true;
}

BOOL UpdateSimulationMenu(const ABCFlowMenu& simulation, const CHART* chart, const ABCFlowChart& hostChart) {
    if (simulation.GetName() == menu::kPropertiesPopup) return FALSE;
    // Positions 10, 9, 7, 6 and 4: the commands that work on the active chart's data.
    const ABCFlowMenuItem chartItems[] = {simulation.GetItem(10), simulation.GetItem(9), simulation.GetItem(7),
                                          simulation.GetItem(6), simulation.GetItem(4)};
    const ABCFlowMenuItem runScenarios = simulation.GetItem(2);
    const ABCFlowMenuItem first = simulation.GetItem(1);
    if (chart) {
        simulation.RemoveItem(first);
        const bool upToDate = hostChart.IsSaved() && !chart->IsModified();
        simulation.InsertItem(upToDate ? menu::kSimulateChart : menu::kSaveAndSimulate, 1);
        runScenarios.SetEnabled(chart->options.scenarios.GetCount() != 0);
        for (const ABCFlowMenuItem& item : chartItems) item.SetEnabled(TRUE);
    } else {
        first.SetEnabled(FALSE);
        runScenarios.SetEnabled(FALSE);
        for (const ABCFlowMenuItem& item : chartItems) item.SetEnabled(FALSE);
    }
    return FALSE;
}

BOOL ShowMenuHint(const ABCFlowApplication& host, const ABCFlowMenuItem& item) {
    try {
        const CString text = item.GetText();
        if (const char* hint = menu::HintOf(text)) {
            host.SetStatusText(hint);
            return FALSE;
        }
        // The items automation clients added, each of that text in turn: the last one's hint stays.
        for (const auto& client : tv::automation::ClientMenus().Items()) {
            if (client->itemText == text && !client->hint.IsEmpty()) host.SetStatusText(client->hint);
        }
    } catch (...) {
        // A hint is not worth a failure.
    }
    return FALSE;
}

void CCorbelinApp::RemoveMenus() {
    if (GetHostApp()) RemoveProgramMenus(HostMenuBar(*GetHostApp()));
}

BOOL CCorbelinApp::AddMenus() {
    if (!GetHostApp()) return FALSE;
    return AddProgramMenus(*GetHostApp(), HasOnlineDocs() != FALSE) ? TRUE : FALSE;
}
