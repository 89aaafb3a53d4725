#include "platform/win32/winui/message_box.h"

#include <string>

#include "platform/services/held_boxes.h"
#include "platform/win32/winui/win_app.h"
#include "platform/win32/winui/wnd.h"

namespace tv::win {

const char* AppName() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "Tallyvorence";
}

}  // namespace tv::win

int AfxMessageBox(const char* text, UINT type, UINT) {
    // Boxes a client's call raises in a program nobody sees are held, whichever way they come.
    if (tv::HeldBoxes* held = tv::HeldBoxes::Current()) return held->Hold(text, type);
    if ((type & MB_ICONMASK) == 0) {
        UINT buttons = type & MB_TYPEMASK;
        type |= (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    }
    HWND owner = nullptr;
    if (CWnd* main = AfxGetMainWnd()) owner = ::GetLastActivePopup(main->m_hWnd);
    if (owner && !::IsWindowEnabled(owner)) owner = nullptr;
    return ::MessageBoxA(owner, text ? text : "", tv::win::AppName(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
    CString text = AfxLoadString(stringId);
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? stringId : helpId);
}

CString AfxLoadString(UINT stringId) {
    // A string table entry can be longer than any fixed buffer: grow until it fits.
    for (int size = 256; size <= 65536; size *= 4) {
        std::string buffer(static_cast<size_t>(size), '\0');
        int got = ::LoadStringA(AfxGetResourceHandle(), stringId, buffer.data(), size);
        if (got <= 0) return CString();
        if (got < size - 1) {
            buffer.resize(static_cast<size_t>(got));
            return CString(buffer);
        }
    }
    return CString();
}
