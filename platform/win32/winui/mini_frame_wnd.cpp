/*
 * Creates a tool window from a rectangle and routes WM_CLOSE to OnClose, leaving other messages to
 * CWnd.
 */
#include "platform/win32/winui/mini_frame_wnd.h"

BOOL CMiniFrameWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                             CWnd* parent, UINT id) {
    // Windows takes a child's id and another window's menu in the same parameter, so id is ignored
    // without WS_CHILD.
    HMENU menuOrId = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    return CWnd::CreateEx(exStyle | WS_EX_TOOLWINDOW, className, title, style, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, menuOrId);
}

LRESULT CMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
