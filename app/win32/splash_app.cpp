// The application's splash window and help.
#include "app/win32/corbelin_app.h"

#include <functional>

#include "app/win32/help_seam.h"
#include "app/win32/splash.h"

void CCorbelinApp::ShowSplash() {
    if (splash) return;
    splash = std::make_unique<Splash>();
    // An object without a window is dropped, so a later call can try again.
    if (!splash->Create()) splash.reset();
}

// Ending the object also destroys its window; without a splash this does nothing.
void CCorbelinApp::CloseSplash() { splash.reset(); }

void CCorbelinApp::ShowContextHelp(std::int32_t helpId) {
    if (helpId == -1 || helpId == -2) {
        ::MessageBoxA(nullptr, "No help is available for this topic.", "Help", MB_ICONINFORMATION);
        return;
    }
    OpenHelp(hostHwnd, exeDirectory + "zelp.hlp", helpId);
}
