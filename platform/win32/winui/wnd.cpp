/*
 * Binds C++ objects to window handles and routes window messages to them. TvStdWndProc finds the
 * object in the permanent map and calls Dispatch, which records the message in g_current and runs
 * WindowProc; registered handlers come first, and Default passes on what they leave to the
 * subclassed or the system procedure. A handle enters the map through BindHandle and leaves
 * through Unbind, for a routed window when WM_NCDESTROY has been handled. Handles without an
 * object get wrappers in a second map, usable only until DeleteTempMap.
 */
#include "platform/win32/winui/wnd.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/services/held_boxes.h"
#include "platform/win32/winui/callback_guard.h"
#include "platform/win32/winui/data_exchange.h"
#include "platform/win32/winui/message_box.h"

namespace {

// One user-interface thread: plain maps suffice.
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& TempMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// The message being handled, innermost first. Kept for the thread rather than in the object, so
// nothing of an object that a handler deleted is touched after its handler returns.
struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool defaulted;
};
CurrentMessage* g_current = nullptr;

}  // namespace

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    static std::unordered_map<std::string, std::string> registered;
    // The key holds all four arguments and doubles as the class name: style 8 with three null
    // handles gives "TvWnd:8:0:0:0".
    std::string key = "TvWnd:" + std::to_string(classStyle) + ":" + std::to_string(reinterpret_cast<UINT_PTR>(cursor)) +
                      ":" + std::to_string(reinterpret_cast<UINT_PTR>(background)) + ":" +
                      std::to_string(reinterpret_cast<UINT_PTR>(icon));
    auto found = registered.find(key);
    if (found != registered.end()) return found->second.c_str();
    WNDCLASSA wc = {};
    wc.style = classStyle;
    wc.lpfnWndProc = TvStdWndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = key.c_str();
    if (!::RegisterClassA(&wc)) return nullptr;
    // The pointer stays valid because entries are not erased and an unordered_map does not move
    // its elements when it grows.
    return registered.emplace(key, key).first->second.c_str();
}

LRESULT CALLBACK TvStdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd && message == WM_NCCREATE) {
        // Only windows of the layer's own classes pass their CWnd as the creation parameter.
        wnd = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // Binding now, before CreateWindowExA has returned, lets later creation messages such as
        // WM_CREATE reach the object.
        if (wnd) wnd->BindHandle(hwnd);
    }
    if (!wnd) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    return wnd->Dispatch(message, wParam, lParam);
}

// Destroying an owned window normally runs Dispatch for WM_NCDESTROY, which clears m_hWnd, so the
// second test then finds nothing to do. Virtual calls made from here reach CWnd's own versions,
// not the overrides of a derived class.
CWnd::~CWnd() {
    if (m_hWnd && m_ownsWindow) {
        ::DestroyWindow(m_hWnd);
    }
    if (m_hWnd) {
        if (m_pfnSuper) UnsubclassWindow();
        Unbind();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    auto found = PermanentMap().find(hwnd);
    return found == PermanentMap().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hwnd)) return wnd;
    auto& temps = TempMap();
    auto found = temps.find(hwnd);
    if (found != temps.end()) return found->second.get();
    auto temp = std::make_unique<CWnd>();
    // The wrapper stays out of the permanent map and does not own the window, so it receives no
    // messages.
    temp->m_hWnd = hwnd;
    return temps.emplace(hwnd, std::move(temp)).first->second.get();
}

void CWnd::DeleteTempMap() {
    // With its handle cleared, a wrapper's destructor has nothing to destroy or unbind.
    for (auto& entry : TempMap()) entry.second->m_hWnd = nullptr;
    TempMap().clear();
}

void CWnd::BindHandle(HWND hwnd) {
    m_hWnd = hwnd;
    PermanentMap()[hwnd] = this;
}

void CWnd::Unbind() {
    auto found = PermanentMap().find(m_hWnd);
    // The entry is removed only if it still leads to this object, so another object's binding
    // survives.
    if (found != PermanentMap().end() && found->second == this) PermanentMap().erase(found);
    m_hWnd = nullptr;
    m_ownsWindow = false;
}

BOOL CWnd::Attach(HWND hwnd) {
    // Keeps the binding one to one: an object holds at most one window, and a handle already bound
    // is refused.
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
    BindHandle(hwnd);
    m_ownsWindow = false;
    return TRUE;
}

HWND CWnd::Detach() {
    // Read first, because both calls below clear m_hWnd.
    HWND hwnd = m_hWnd;
    if (hwnd) {
        if (m_pfnSuper) UnsubclassWindow();
        Unbind();
    }
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    // The object is bound before the procedure is switched, so the first message to arrive already
    // finds it.
    if (!Attach(hwnd)) return FALSE;
    // A window of the layer's own class already comes here; chaining to ourselves would recurse.
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) == TvStdWndProc) {
        // A non-null m_pfnSuper marks the window as subclassed; DefWindowProcA here also tells
        // UnsubclassWindow that no procedure was replaced and none needs restoring.
        m_pfnSuper = ::DefWindowProcA;
        return TRUE;
    }
    m_pfnSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TvStdWndProc)));
    if (!m_pfnSuper) {
        Unbind();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    HWND item = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_pfnSuper) return nullptr;
    if (m_pfnSuper != ::DefWindowProcA) ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    HWND hwnd = m_hWnd;
    Unbind();
    return hwnd;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId) {
    if (m_hWnd) return FALSE;
    if (!className) {
        // A class background given as a system colour is the colour index plus one, which keeps
        // index 0 distinct from a null brush.
        className = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    }
    // Windows of the layer's classes bind themselves at WM_NCCREATE; others are subclassed.
    WNDCLASSA info = {};
    bool ownClass = className && ::GetClassInfoA(::GetModuleHandleA(nullptr), className, &info) &&
                    info.lpfnWndProc == TvStdWndProc;
    // The creation parameter carries the object only for the layer's own classes, since
    // TvStdWndProc casts it to CWnd. A window of another class handles its creation messages
    // itself and is subclassed only afterwards.
    HWND hwnd = ::CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent, menuOrId,
                                  ::GetModuleHandleA(nullptr), ownClass ? this : nullptr);
    if (!hwnd) return FALSE;
    if (!ownClass && m_hWnd != hwnd && !SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    // From here on the destructor destroys the window, until Unbind gives up the ownership.
    m_ownsWindow = true;
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    HWND hwnd = m_hWnd;
    BOOL ok = ::DestroyWindow(hwnd);
    // A window of another thread or one already gone leaves no WM_NCDESTROY to let it go.
    if (m_hWnd == hwnd && !::IsWindow(hwnd)) Detach();
    return ok;
}

void CWnd::OnControlNotify(UINT code, UINT id, Handler handler) {
    m_commands.push_back({code, id, std::move(handler)});
}

void CWnd::OnNotifyCode(UINT code, UINT id, NotifyHandler handler) {
    m_notifies.push_back({code, id, std::move(handler)});
}

void CWnd::OnMessage(UINT message, MessageHandler handler) {
    m_messages.push_back({message, std::move(handler)});
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool* defaulted) {
    CurrentMessage current{message, wParam, lParam, false};
    // A handler can send messages that enter Dispatch again. Saving and restoring the outer record
    // lets Default still see the right message after such a nested call.
    CurrentMessage* outer = g_current;
    g_current = &current;
    LRESULT result = tv::win::GuardCallback("window procedure", LRESULT(0), [&] { return WindowProc(message, wParam, lParam); });
    g_current = outer;
    if (defaulted) *defaulted = current.defaulted;
    if (message == WM_NCDESTROY) {
        // The window is gone; the original procedure has seen WM_NCDESTROY through Default.
        m_pfnSuper = nullptr;
        Unbind();
        tv::win::GuardCallback("window clean-up", 0, [&] {
            PostNcDestroy();
            return 0;
        });
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The first matching entry takes the message whole: a handler for WM_COMMAND keeps OnCommand
    // from running, and one that wants the default processing must call Default itself.
    for (const MessageEntry& entry : m_messages) {
        if (entry.message == message) return entry.handler(wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) return 0;
        break;
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (OnNotify(wParam, lParam, &result)) return result;
        break;
    }
    default:
        break;
    }
    return Default();
}

LRESULT CWnd::Default() {
    // Outside a message there is nothing to pass on. Otherwise the parameters Dispatch received
    // are used, so altered values handed to a base WindowProc do not arrive here.
    if (!g_current) return 0;
    g_current->defaulted = true;
    return DefWindowProc(g_current->message, g_current->wParam, g_current->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // For example, wParam 0x030003E9 splits into id 1001 and code 0x0300, which is EN_CHANGE.
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    for (const CommandEntry& entry : m_commands) {
        if (entry.id == id && entry.code == code) {
            entry.handler();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    for (const NotifyEntry& entry : m_notifies) {
        if (entry.code == header->code && entry.id == header->idFrom) {
            // WindowProc presets the result to 0, so a handler writes it only to answer something
            // else.
            entry.handler(header, result);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        // An exchange reports failure by throwing Failure, which becomes FALSE here; other
        // exceptions pass through to the caller.
        DoDataExchange(&dx);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

CString tv::win::WindowText(HWND hwnd) {
    int length = ::GetWindowTextLengthA(hwnd);
    // One extra byte holds the terminator: a text of 5 characters needs 6 bytes and is cut back to
    // 5 below. The reported length may exceed the real one, so the count actually copied decides.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = ::GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(got > 0 ? got : 0));
    return CString(text);
}

CString CWnd::GetWindowText() const { return tv::win::WindowText(m_hWnd); }

CString CWnd::GetDlgItemText(int id) const {
    HWND item = ::GetDlgItem(m_hWnd, id);
    return item ? tv::win::WindowText(item) : CString();
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    // While a HeldBoxes is current it takes the text and supplies the answer, and no box opens
    // here.
    if (tv::HeldBoxes* held = tv::HeldBoxes::Current()) return held->Hold(text, type);
    return ::MessageBoxA(m_hWnd, text, caption ? caption : tv::win::AppName(), type);
}
