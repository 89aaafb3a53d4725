// The host's events as the add-on sink hands them over: quitting and the menus here, the chart and
// object events in the shell's handlers.
#include "app/win32/corbelin_app.h"

#include "app/win32/host_event_handlers.h"
#include "app/win32/simulation_menu.h"
#include "automation/win32/client_menus.h"

BOOL CCorbelinApp::OnHostEvent(const HostEvent& event) {
    switch (event.code) {
    case AppQuitNOTIFY:
        FireEvent(AutoEventAppQuit, "AppQuitNOTIFY", nullptr, nullptr);
        try {
            Quit();
        } catch (...) {
            // The host quits whatever happened here.
        }
        return FALSE;
    case AppMenuPopupSUBCLASS:
        // A popup named like an item an automation client added is the client's own.
        if (tv::automation::ClientMenus().FindByText(event.menu.GetName())) return FALSE;
        return UpdateSimulationMenu(event.menu, CommandChart(), hostApp->GetActiveChart());
    case AppMenuHintSUBCLASS:
        return ShowMenuHint(*hostApp, event.menuItem);
    case AppMenuSUBCLASS: {
        const CString text = event.menuItem.GetText();
        // A client's own item goes to the client, which answers whether the host goes on.
        if (tv::automation::ClientMenus().FindByText(text)) {
            BOOL override = FALSE;
            FireEvent(AutoEventClientMenuItem, text, nullptr, &override);
            return override;
        }
        // The command runs from the message loop, after the host's call has returned.
        SetPendingMenuText(text);
        ::PostMessageA(eventWindow.GetSafeHwnd(), WM_RUNMENUCOMMAND, 0, 0);
        return FALSE;
    }
    default:
        return eventHandlers->Handle(event);
    }
}
