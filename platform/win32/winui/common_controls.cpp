/*
 * Runs InitCommonControlsEx until it has succeeded once; a failed call is tried again the next
 * time.
 */
#include "platform/win32/winui/common_controls.h"

#include <windows.h>
#include <commctrl.h>

namespace tv::win {

void EnsureCommonControls() {
    static bool done = false;
    if (done) return;
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    done = ::InitCommonControlsEx(&init) != FALSE;
}

}  // namespace tv::win
