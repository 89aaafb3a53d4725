// CWnd: a C++ object bound to one window handle, with the message routing the program's windows use.
// Handlers for control notifications and messages are registered per object (OnControlNotify,
// OnNotifyCode, OnMessage) instead of static message maps.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/cstring.h"

class CDataExchange;

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys a window this object created; an attached or subclassed window is only let go.
    virtual ~CWnd();

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object bound to hwnd, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // The bound object, else a temporary wrapper kept until DeleteTempMap (the idle handler runs it).
    static CWnd* FromHandle(HWND hwnd);
    static void DeleteTempMap();

    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Routes the window's messages through WindowProc; unhandled ones reach its own procedure.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // className null: the layer's own window class.
    virtual BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menuOrId = nullptr);
    virtual BOOL DestroyWindow();

    // Handlers. A control notification arrives as WM_COMMAND (code, id); BN_CLICKED is code 0,
    // so OnControlNotify(BN_CLICKED, id, ...) also catches menu commands and accelerators with that id.
    using Handler = std::function<void()>;
    using NotifyHandler = std::function<void(NMHDR*, LRESULT*)>;
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
    void OnControlNotify(UINT code, UINT id, Handler handler);
    void OnNotifyCode(UINT code, UINT id, NotifyHandler handler);
    void OnMessage(UINT message, MessageHandler handler);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Called once the window is gone (after WM_NCDESTROY).
    virtual void PostNcDestroy() {}
    // The default processing of the message being handled.
    LRESULT Default();

    virtual BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx) {}

    void SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
    CString GetWindowText() const;
    void GetWindowText(CString& text) const { text = GetWindowText(); }
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    void SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    CString GetDlgItemText(int id) const;
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(const RECT& r, BOOL repaint = TRUE) { MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, repaint); }
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) {
        return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags);
    }
    void GetWindowRect(RECT* r) const { ::GetWindowRect(m_hWnd, r); }
    void GetClientRect(RECT* r) const { ::GetClientRect(m_hWnd, r); }
    void ScreenToClient(RECT* r) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(r), 2); }
    void ClientToScreen(RECT* r) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(r), 2); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);

protected:
    // The processing a message gets when no handler takes it: the subclassed window's own procedure
    // or DefWindowProc.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Entry from the window or dialog procedure: runs WindowProc and lets go of the window after
    // WM_NCDESTROY.
    // defaulted, when given, tells whether the message reached Default.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool* defaulted = nullptr);
    void BindHandle(HWND hwnd);

    WNDPROC m_pfnSuper = nullptr;
    bool m_ownsWindow = false;

    friend LRESULT CALLBACK TvStdWndProc(HWND, UINT, WPARAM, LPARAM);

private:
    void Unbind();
    struct CommandEntry {
        UINT code;
        UINT id;
        Handler handler;
    };
    struct NotifyEntry {
        UINT code;
        UINT id;
        NotifyHandler handler;
    };
    struct MessageEntry {
        UINT message;
        MessageHandler handler;
    };
    std::vector<CommandEntry> m_commands;
    std::vector<NotifyEntry> m_notifies;
    std::vector<MessageEntry> m_messages;
};

// The window procedure of the layer's window classes and of subclassed windows.
LRESULT CALLBACK TvStdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// A window class whose windows are routed to their CWnd, for CWnd::CreateEx; one class per
// combination of arguments, registered on first use. Null when registration failed.
const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr, HICON icon = nullptr);

namespace tv::win {
// The text of any window.
CString WindowText(HWND hwnd);
}  // namespace tv::win
