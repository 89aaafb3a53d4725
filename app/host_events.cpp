// The host's events as the add-on sink hands them over. Quitting is handled here; the other
// events are the shell's handlers.
#include "app/corbelin_app.h"

#include "platform/winui/callback_guard.h"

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
    default:
        return FALSE;
    }
}
