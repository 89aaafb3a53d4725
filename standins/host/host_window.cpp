// The stand-in host's windows: the main window with its menu bar and status line, one child window
// per chart, the add-on menus in that bar, and the clipboard copy with its enhanced metafile.
#include "standins/host/host_state.h"

#include "standins/host/host_ids.h"

#include <algorithm>
#include <cstring>

namespace standin {

namespace {

const char kMainClass[] = "ABCFlowStandinMain";
const char kMenuClass[] = "ABCFlowStandinMenu";
// ShowMenu adds these heights up to size the picture of an open menu, and MenuProc steps down by
// the same heights while drawing it, so both must keep using them or the last items are cut off.
const int kMenuItemHeight = 20, kMenuSeparatorHeight = 9;
const char kChartClass[] = "ABCFlowStandinChart";
const int kStatusHeight = 22;
const int kScreenPerInch = 96;     // the chart windows draw at a fixed 96 pixels per inch
const int kMetafilePerInch = 1000;

// The host's own command ids all lie far below 40000, where NewCommandId starts, and MenuOfCommand
// relies on that gap to tell them from add-on items. Unnumbered names count on from the one
// before, so cmdSaveAs is 104 and cmdAbout is 131.
enum : UINT {
    cmdNew = 100, cmdOpen, cmdClose, cmdSave, cmdSaveAs, cmdPrint, cmdPrintSetup, cmdExit,
    cmdCut = 110, cmdCopy, cmdPaste, cmdDelete, cmdSelectAll,
    cmdZoom = 118, cmdCascade = 120, cmdContents = 130, cmdAbout, cmdProperties = 140
};

// Turns window messages into HostState calls. The test control's menu functions send the same
// messages with SendMessage, so a scripted choice and a person's choice take one path through
// here.
LRESULT CALLBACK MainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    HostState& h = Host();
    switch (msg) {
    case WM_COMMAND:
        h.OnCommand(LOWORD(wp));
        return 0;
    case WM_INITMENUPOPUP:
        h.OnMenuPopup(reinterpret_cast<HMENU>(wp), LOWORD(lp));
        return 0;
    case WM_MENUSELECT:
        // For an item that opens a submenu the low word is a position, not a command id, so it is
        // skipped. The message sent when a menu closes has all flag bits set, MF_POPUP among them,
        // and is skipped as well.
        if (!(HIWORD(wp) & MF_POPUP)) h.OnMenuSelect(LOWORD(wp), reinterpret_cast<HMENU>(lp));
        return 0;
    case WM_SIZE:
        h.LayoutCharts();
        return 0;
    case WM_TIMER:
        if (wp == kSavedEventTimer) h.DeliverDelayedSaves();
        return 0;

    // Returning 0 keeps DefWindowProc from destroying the window. A cancelled quit therefore
    // leaves it standing, and a completed one destroys it in Stop.
    case WM_CLOSE:
        h.UserQuit();
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT rc;
        GetClientRect(wnd, &rc);
        // The status line is the bottom kStatusHeight pixels of the client area, the strip that
        // LayoutCharts leaves free below the active chart.
        rc.top = rc.bottom - kStatusHeight;
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        rc.left += 4;
        SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, h.status.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        EndPaint(wnd, &ps);
        return 0;
    }
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

// Finds the chart by its window handle. It returns null for messages that arrive while
// CreateWindowExA is still running, because the handle is stored in the chart only after that call
// returns; callers must allow for it.
Chart* ChartOfWindow(HWND wnd) {
    for (auto& c : Host().Charts())
        if (c->wnd == wnd) return c.get();
    return nullptr;
}

LRESULT CALLBACK ChartProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    HostState& h = Host();
    Chart* c = ChartOfWindow(wnd);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        h.Paint(wnd, dc);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (c) {
            // The coordinates are signed 16-bit values, so the casts to short keep a negative
            // position negative instead of turning it into a large positive one.
            HostObject* o = h.HitTest(*c, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            // A press on empty ground clears the selection. The chart class has CS_DBLCLKS, so the
            // second press of a double click arrives as WM_LBUTTONDBLCLK: the object gets one
            // Click and then one DoubleClick.
            if (!o) h.SelectAll(*c, false);
            else if (msg == WM_LBUTTONDOWN) h.Click(*c, o->uid);
            else h.DoubleClick(*c, o->uid);
        }
        return 0;
    case WM_RBUTTONDOWN:
        if (c) {
            POINT at = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            if (HostObject* o = h.HitTest(*c, at.x, at.y)) h.RightClick(*c, o->uid, at);
        }
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

std::string MenuText(HMENU m, UINT pos);

// The picture of an open menu: its items, greyed ones grey, separators as lines.
LRESULT CALLBACK MenuProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return DefWindowProcA(wnd, msg, wp, lp);
    // ShowMenu stores the menu handle here after creating the window, which starts hidden so that
    // it is not painted before then. The items are read anew at each paint, and a missing handle
    // gives an empty picture.
    HMENU menu = reinterpret_cast<HMENU>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(wnd, &ps);
    RECT client;
    GetClientRect(wnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int y = 2;
    const int n = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < n; ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            RECT line = {4, y + kMenuSeparatorHeight / 2, client.right - 4, y + kMenuSeparatorHeight / 2 + 1};
            FillRect(dc, &line, GetSysColorBrush(COLOR_GRAYTEXT));
            y += kMenuSeparatorHeight;
            continue;
        }
        SetTextColor(dc, GetSysColor(state & MF_GRAYED ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        RECT item = {20, y, client.right - 8, y + kMenuItemHeight};
        DrawTextA(dc, MenuText(menu, static_cast<UINT>(i)).c_str(), -1, &item, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        y += kMenuItemHeight;
    }
    EndPaint(wnd, &ps);
    return 0;
}

// Builds a popup from text and id pairs; a null text makes a separator. The caller owns the result
// until it is attached to a bar, which then destroys it along with itself.
HMENU Popup(std::initializer_list<std::pair<const char*, UINT>> items) {
    HMENU m = CreatePopupMenu();
    for (auto& it : items) {
        if (!it.first) AppendMenuA(m, MF_SEPARATOR, 0, nullptr);
        else AppendMenuA(m, MF_STRING, it.second, it.first);
    }
    return m;
}

std::string MenuText(HMENU m, UINT pos) {
    char buf[1024] = "";
    GetMenuStringA(m, pos, buf, sizeof buf, MF_BYPOSITION);
    return buf;
}

// Compares the whole text without regard to case, the ampersand included: "&window" finds
// "&Window" but "Window" does not. Returns -1 when there is no such menu; callers that need the
// exact case compare again.
int PositionOf(HMENU bar, const char* text) {
    int n = GetMenuItemCount(bar);
    for (int i = 0; i < n; ++i)
        if (lstrcmpiA(MenuText(bar, i).c_str(), text) == 0) return i;
    return -1;
}

}  // namespace

void HostState::Start() {
    if (running_) return;
    running_ = true;
    CreateWindows();
}

void HostState::CreateWindows() {
    static bool registered = false;
    // Window classes stay registered after the windows are gone, so the flag is static and
    // outlives Stop. A second Start creates new windows from the classes registered the first
    // time.
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = MainProc;
        wc.hInstance = module_;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
        wc.lpszClassName = kMainClass;
        RegisterClassA(&wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ChartProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kChartClass;
        RegisterClassA(&wc);
        wc.style = 0;
        wc.lpfnWndProc = MenuProc;
        wc.hbrBackground = nullptr;
        wc.lpszClassName = kMenuClass;
        RegisterClassA(&wc);
        registered = true;
    }
    // The main window and its menus are made once per run, while the loop further down makes a
    // window for each chart that lacks one. The function can thus be called again after a chart is
    // added without touching what exists.
    if (!main_) {
        bar_ = CreateMenu();
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{"&New", cmdNew}, {"&Open...", cmdOpen},
            {"&Close", cmdClose}, {nullptr, 0}, {"&Save", cmdSave}, {"Save &As...", cmdSaveAs}, {nullptr, 0},
            {"&Print...", cmdPrint}, {"P&rint Setup...", cmdPrintSetup}, {nullptr, 0}, {"E&xit", cmdExit}})), "&File");
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{"Cu&t", cmdCut}, {"&Copy", cmdCopy},
            {"&Paste", cmdPaste}, {"&Delete", cmdDelete}, {nullptr, 0}, {"Select &All", cmdSelectAll}})), "&Edit");
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{"&Zoom", cmdZoom}})), "&View");
        windowPopup_ = Popup({{"&Cascade", cmdCascade}});
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(windowPopup_), "&Window");
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(Popup({{"&Contents", cmdContents},
            {"&About ABC FlowCharter...", cmdAbout}})), "&Help");
        // These two context menus hang on no bar, so destroying the main window does not free
        // them; Stop destroys them itself.
        popups_[0] = Popup({{"Cu&t", cmdCut}, {"&Copy", cmdCopy}, {nullptr, 0}, {"&Properties", cmdProperties}});
        popups_[1] = Popup({{"&Properties", cmdProperties}});
        main_ = CreateWindowExA(0, kMainClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 30, 900,
                                680, nullptr, bar_, module_, nullptr);
    }
    // The size of 100 by 100 is a placeholder. LayoutCharts gives the active chart its real size
    // and shows it, and keeps the others hidden.
    for (auto& c : charts_)
        if (!c->wnd)
            c->wnd = CreateWindowExA(WS_EX_CLIENTEDGE, kChartClass, c->fullName.c_str(), WS_CHILD | WS_CLIPSIBLINGS,
                                     0, 0, 100, 100, main_, nullptr, module_, nullptr);
    LayoutCharts();
}

void HostState::DestroyChartWindow(Chart& c) {
    if (c.wnd) DestroyWindow(c.wnd);
    c.wnd = nullptr;
}

// Takes the host back to its state before Start, so that a later Start begins afresh. The running
// flag is cleared first, which makes a nested call return at once instead of releasing the same
// sinks twice.
void HostState::Stop() {
    if (!running_) return;
    running_ = false;
    for (auto& c : charts_) DestroyChartWindow(*c);
    charts_.clear();
    active_ = nullptr;
    // Each registration holds a reference on the sink and another on its identity pointer; both
    // are given back here, before the vector forgets them.
    for (auto& r : regs_) {
        r.sink->Release();
        r.identity->Release();
    }
    regs_.clear();
    for (auto& m : menus_)
        if (m.sink) m.sink->Release();
    menus_.clear();
    // Must come before the main window goes: it removes the highlight from a bar that still has to
    // exist.
    CloseMenus();
    // A "&Window" menu taken out of the bar is not destroyed with it.
    if (windowPopup_ && (!bar_ || PositionOf(bar_, "&Window") < 0)) DestroyMenu(windowPopup_);
    windowPopup_ = nullptr;
    windowMenuRule_ = kWindowMenuAlways;
    if (main_) DestroyWindow(main_);  // destroys the bar and its popups with it
    for (HMENU& p : popups_) {
        if (p) DestroyMenu(p);
        p = nullptr;
    }
    main_ = nullptr;
    bar_ = nullptr;
    untitled_ = 0;
    status.clear();
    failNext = 0;
    nextSavedEventDelay = 0;
    delayedSaves_.clear();
}

// A quit passes three stages: add-ons may veto it by answering TRUE, then the person is asked
// about each chart, and only then are the add-ons told that it happens. A Cancel at any chart
// stops it before the notification, with all charts still open.
void HostState::UserQuit() {
    EventArgs a;
    if (Raise(evAppQuitSUBCLASS, a)) {
        LogEvent("host quit cancelled");
        return;
    }
    // A copy, because asking can run add-on code that changes the chart list, which would upset a
    // loop over the list itself. The copied pointers also keep each chart alive meanwhile.
    std::vector<ChartPtr> all = charts_;
    for (auto& c : all) {
        if (!AskToSave(c)) {
            LogEvent("host quit cancelled");
            return;
        }
    }
    Raise(evAppQuitNOTIFY, a);
    // An add-on may already have ended the host while handling the notification, so the flag is
    // looked at again.
    if (running_) QuitHost();
}

void HostState::LayoutCharts() {
    if (!main_) return;
    RECT rc;
    GetClientRect(main_, &rc);
    for (auto& c : charts_) {
        if (!c->wnd) continue;
        bool on = c == active_;
        // The height is held at 0 when the main window is lower than the status line. Hidden
        // charts are not resized; they get the current size when they become active and this runs
        // again.
        if (on) MoveWindow(c->wnd, 0, 0, rc.right, rc.bottom - kStatusHeight > 0 ? rc.bottom - kStatusHeight : 0, TRUE);
        ShowWindow(c->wnd, on ? SW_SHOW : SW_HIDE);
    }
    std::string title = caption + (active_ ? " - [" + active_->fullName + "]" : std::string());
    SetWindowTextA(main_, title.c_str());
    InvalidateRect(main_, nullptr, TRUE);
}

void HostState::DrawObjects(HDC dc, Chart& c, bool selectedOnly, int perInch) {
    // Converts inches to device units, rounded to the nearest for positive values. 1.25 inches
    // gives 120 at the screen's 96 per inch and 1250 at the metafile's 1000 per inch.
    auto U = [perInch](double inches) { return static_cast<int>(inches * perInch + 0.5); };
    SetBkMode(dc, TRANSPARENT);
    // Lines first, so that they meet the shapes at their edges.
    for (int pass = 1; pass >= 0; --pass)
    for (auto& o : c.objects) {
        // The pass number is also the object type: pass 1 takes the lines and pass 0 the shapes,
        // so filled shapes cover the line ends that reach into them.
        if ((selectedOnly && !o.selected) || o.type != pass) continue;
        if (o.type == 0) {
            RECT r = {U(o.left), U(o.top), U(o.right), U(o.bottom)};
            HBRUSH fill = CreateSolidBrush(RGB(224, 236, 255));
            HGDIOBJ oldBrush = SelectObject(dc, fill);
            // Leaving out the first letter lets both "Entity" and "entity" match. A type name
            // without this part is drawn as a rectangle.
            if (o.shapeType.find("ntity") != std::string::npos) Ellipse(dc, r.left, r.top, r.right, r.bottom);
            else Rectangle(dc, r.left, r.top, r.right, r.bottom);
            SelectObject(dc, oldBrush);
            DeleteObject(fill);
            DrawTextA(dc, o.text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else if (o.points.size() >= 2) {
            // A pen from CreatePen draws dashes or dots only at a width of at most 1, so the
            // weight counts for pattern 1 alone, with 1 in place of a zero or negative weight.
            HPEN pen = CreatePen(o.pattern == 2 ? PS_DASH : o.pattern == 3 ? PS_DOT : PS_SOLID,
                                 o.pattern == 1 ? (o.weight > 0 ? o.weight : 1) : 1, RGB(0, 0, 0));
            HGDIOBJ oldPen = SelectObject(dc, pen);
            std::vector<POINT> pts;
            for (auto& p : o.points) pts.push_back({U(p.first), U(p.second)});
            Polyline(dc, pts.data(), static_cast<int>(pts.size()));
            // The radius of the end mark is a 24th of an inch at either scale: 4 units on the
            // screen and 41 in the metafile.
            int dot = perInch / 24;
            if (o.endArrow) Ellipse(dc, pts.back().x - dot, pts.back().y - dot, pts.back().x + dot, pts.back().y + dot);
            // A pen must not be deleted while it is selected into a device context, so the old one
            // goes back first. The brush above is handled the same way.
            SelectObject(dc, oldPen);
            DeleteObject(pen);
        }
    }
}

void HostState::Paint(HWND wnd, HDC dc) {
    Chart* c = ChartOfWindow(wnd);
    if (!c) return;
    DrawObjects(dc, *c, false, kScreenPerInch);
    for (auto& o : c->objects) {
        if (!o.selected) continue;
        // The frame stands 3 pixels outside the object's box, the same margin that HitTest
        // accepts, so a press on the frame still hits the object.
        RECT r = {Px(o.left) - 3, Px(o.top) - 3, Px(o.right) + 3, Px(o.bottom) + 3};
        FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    }
}

// Walks the list backwards, so where boxes overlap the object added later wins. A line is hit
// anywhere in its bounding box, not just along its path. An object whose left edge is at 1 inch
// (pixel 96) is hit from x = 93. The pointer leads into the chart's vector and is good only until
// the objects change.
HostObject* HostState::HitTest(Chart& c, int x, int y) {
    for (auto it = c.objects.rbegin(); it != c.objects.rend(); ++it)
        if (x >= Px(it->left) - 3 && x <= Px(it->right) + 3 && y >= Px(it->top) - 3 && y <= Px(it->bottom) + 3)
            return &*it;
    return nullptr;
}

// Puts two forms of the selection on the clipboard: the serialized objects in a private format and
// a picture. The result depends on the picture alone. It returns false with the clipboard
// untouched when nothing is selected or the chart has no window.
bool HostState::CopySelection(Chart& c) {
    if (c.SelectedCount() == 0 || !c.wnd) return false;
    static UINT format = RegisterClipboardFormatA("ABCFlow Stand-in Objects");
    if (!OpenClipboard(c.wnd)) return false;
    // Emptying makes the chart window the clipboard's owner and has to come before any data is
    // set, or it would throw that data away.
    EmptyClipboard();
    std::string text = SerializeObjects(c, true);
    if (HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(g), text.c_str(), text.size() + 1);
        GlobalUnlock(g);
        // Once SetClipboardData succeeds the system owns the memory and it must not be freed here.
        // When it fails the block is still ours. The metafile below follows the same rule.
        if (!SetClipboardData(format, g)) GlobalFree(g);
    }
    // The picture of the selection, drawn with GDI into an enhanced metafile.
    HDC ref = GetDC(c.wnd);
    RECT bounds = {0, 0, 0, 0};
    bool first = true;
    for (auto& o : c.objects) {
        if (!o.selected) continue;
        // The extra pixel keeps the box of a level or upright line from being empty. UnionRect
        // ignores empty rectangles, so such a line would otherwise not widen the bounds.
        RECT r = {Px(o.left), Px(o.top), Px(o.right) + 1, Px(o.bottom) + 1};
        if (first) bounds = r;
        else UnionRect(&bounds, &bounds, &r);
        first = false;
    }
    int dpiX = GetDeviceCaps(ref, LOGPIXELSX), dpiY = GetDeviceCaps(ref, LOGPIXELSY);
    // The frame is given in hundredths of a millimetre, 2540 to the inch. At 96 dots per inch,
    // bounds from 96 to 192 become 2540 to 5080.
    RECT frame = {MulDiv(bounds.left, 2540, dpiX), MulDiv(bounds.top, 2540, dpiY), MulDiv(bounds.right, 2540, dpiX),
                  MulDiv(bounds.bottom, 2540, dpiY)};
    HDC emf = CreateEnhMetaFileA(ref, nullptr, &frame, "ABC FlowCharter\0Selection\0\0");
    ReleaseDC(c.wnd, ref);
    bool ok = false;
    if (emf) {
        // Drawn in thousandths of an inch and mapped to the reference device, as a drawing program
        // records its pictures: the metafile carries its window and viewport extents.
        SetMapMode(emf, MM_ANISOTROPIC);
        // The extents take effect only in a mapping mode that allows them, so the mode is set
        // first. 1000 logical units then cover as many pixels as the device has per inch, which is
        // exactly one inch.
        SetWindowExtEx(emf, kMetafilePerInch, kMetafilePerInch, nullptr);
        SetViewportExtEx(emf, dpiX, dpiY, nullptr);
        DrawObjects(emf, c, true, kMetafilePerInch);
        if (HENHMETAFILE h = CloseEnhMetaFile(emf)) {
            ok = SetClipboardData(CF_ENHMETAFILE, h) != nullptr;
            if (!ok) DeleteEnhMetaFile(h);
        }
    }
    CloseClipboard();
    return ok;
}

void HostState::RightClick(Chart& c, LONG uid, POINT at) {
    HostObject* o = c.Find(uid);
    if (!o) return;
    // The type is copied before the event is raised, since an add-on handling it may change the
    // chart's objects and leave the pointer dangling.
    int type = o->type;
    EventArgs a;
    a.chart = &c;
    a.obj = uid;
    if (Raise(evObjectRightClickSUBCLASS, a)) return;
    // The host's own action: the context menu of a shape or a line.
    ClientToScreen(c.wnd, &at);
    TrackPopupMenu(popups_[type == 0 ? 0 : 1], TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, main_, nullptr);
}

void HostState::UserCopy(Chart& c) {
    if (!CopySelection(c)) return;
    EventArgs a;
    a.chart = &c;
    Raise(evChartCopyNOTIFY, a);
}

// Menus.

int HostState::AddMenu(const std::string& name, IDispatch* sink, int kind) {
    if (!main_) return -1;
    // The new sink's reference is taken before the old one is released further down. If both are
    // the same object, it cannot drop to zero in between.
    if (sink) sink->AddRef();
    if (kind != 0) {
        // The two "Properties" popups exist once; a later add-on takes their item commands over.
        for (size_t i = 0; i < menus_.size(); ++i)
            if (menus_[i].kind == kind) {
                if (menus_[i].sink) menus_[i].sink->Release();
                menus_[i].sink = sink;
                return static_cast<int>(i);
            }
        menus_.push_back({"Properties", popups_[kind - 1], sink, kind, true});
        return static_cast<int>(menus_.size() - 1);
    }
    HMENU m = CreatePopupMenu();
    // Add-on menus go in just before "&Window", in the order they are added. Without that menu the
    // position is -1, which InsertMenuA takes as the end of the bar.
    int pos = PositionOf(bar_, "&Window");
    InsertMenuA(bar_, pos < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(pos), MF_BYPOSITION | MF_POPUP,
                reinterpret_cast<UINT_PTR>(m), name.c_str());
    DrawMenuBar(main_);
    menus_.push_back({name, m, sink, 0, true});
    return static_cast<int>(menus_.size() - 1);
}

void HostState::SetWindowMenuRule(int rule) {
    windowMenuRule_ = rule;
    FollowWindowMenuRule();
}

void HostState::FollowWindowMenuRule() {
    if (!bar_ || !main_) return;
    const bool want = windowMenuRule_ == kWindowMenuAlways || (windowMenuRule_ == kWindowMenuWithCharts && !charts_.empty());
    const int at = PositionOf(bar_, "&Window");
    // Nothing to do when the bar already agrees with the rule. Past this line the menu is either
    // present and unwanted or absent and wanted.
    if (want == (at >= 0)) return;
    if (windowMenuRule_ == kWindowMenuNever) {
        // Reached only while the menu is present, as the rule never wants it, so the position is
        // valid. RemoveMenu detaches the popup without destroying it, and windowPopup_ can be put
        // back later.
        RemoveMenu(bar_, static_cast<UINT>(at), MF_BYPOSITION);
        DrawMenuBar(main_);
        return;
    }
    // A new bar with the same menus, "&Window" taken out or put back before the last menu.
    HMENU fresh = CreateMenu();
    const int n = GetMenuItemCount(bar_);
    for (int i = 0; i < n; ++i) {
        HMENU sub = GetSubMenu(bar_, i);
        if (sub == windowPopup_) continue;
        // With the usual bar, "&Window" goes in ahead of the last menu, "&Help", and so after the
        // add-on menus.
        if (want && i == n - 1) AppendMenuA(fresh, MF_POPUP, reinterpret_cast<UINT_PTR>(windowPopup_), "&Window");
        AppendMenuA(fresh, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), MenuText(bar_, static_cast<UINT>(i)).c_str());
    }
    while (GetMenuItemCount(bar_) > 0) RemoveMenu(bar_, 0, MF_BYPOSITION);
    HMENU old = bar_;
    bar_ = fresh;
    SetMenu(main_, bar_);
    // DestroyMenu also destroys the popups still attached, so the old bar is emptied above, and it
    // is replaced in the window before it goes.
    DestroyMenu(old);
    DrawMenuBar(main_);
}

int HostState::MenuOfCommand(UINT id) const {
    // The shape popup also holds host items such as cmdCut. Without this test they would be found
    // in an add-on's "Properties" entry and sent to the add-on instead of being carried out.
    if (id < 40000) return -1;
    for (size_t i = 0; i < menus_.size(); ++i)
        if (GetMenuState(menus_[i].menu, id, MF_BYCOMMAND) != static_cast<UINT>(-1)) return static_cast<int>(i);
    return -1;
}

int HostState::MenuOfHandle(HMENU h) const {
    for (size_t i = 0; i < menus_.size(); ++i)
        if (menus_[i].menu == h) return static_cast<int>(i);
    return -1;
}

// The index must be valid, as it is not checked. Hiding detaches the menu but keeps its handle and
// items. Showing it again puts it before "&Window", so it can end up behind add-on menus it once
// preceded.
void HostState::ShowMenu(int index, bool visible) {
    AddonMenu& m = menus_[index];
    if (m.kind != 0 || !bar_) return;
    int n = GetMenuItemCount(bar_), at = -1;
    for (int i = 0; i < n; ++i)
        if (GetSubMenu(bar_, i) == m.menu) at = i;
    if (!visible && at >= 0) RemoveMenu(bar_, at, MF_BYPOSITION);
    if (visible && at < 0) {
        int pos = PositionOf(bar_, "&Window");
        InsertMenuA(bar_, pos < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(pos), MF_BYPOSITION | MF_POPUP,
                    reinterpret_cast<UINT_PTR>(m.menu), m.name.c_str());
    }
    m.visible = visible;
    DrawMenuBar(main_);
}

HMENU HostState::FindItem(const std::string& text, UINT* id, HMENU* owner) const {
    // The list is used as a stack, so the context popups are searched before the bar. "&Copy" is
    // found in the shape popup first, though it has the same command id in "&Edit". The text must
    // match exactly, ampersand included.
    std::vector<HMENU> todo = {bar_, popups_[0], popups_[1]};
    while (!todo.empty()) {
        HMENU m = todo.back();
        todo.pop_back();
        if (!m) continue;
        int n = GetMenuItemCount(m);
        for (int i = 0; i < n; ++i) {
            if (HMENU sub = GetSubMenu(m, i)) {
                todo.push_back(sub);
                continue;
            }
            if (MenuText(m, i) == text) {
                *id = GetMenuItemID(m, i);
                *owner = m;
                return m;
            }
        }
    }
    return nullptr;
}

bool HostState::ChooseMenuItem(const std::string& text) {
    UINT id = 0;
    HMENU owner = nullptr;
    if (!FindItem(text, &id, &owner)) return false;
    if (GetMenuState(owner, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) return false;
    // SendMessageA returns after the command has been handled, so the caller can read the logs and
    // results right away.
    SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

bool HostState::OpenMenu(const std::string& text) {
    if (text == "Properties") {
        SendMessageA(main_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popups_[0]), 0);
        return true;
    }
    int pos = PositionOf(bar_, text.c_str());
    // PositionOf ignores case, so the exact text is checked here: "&file" finds a position but is
    // refused.
    if (pos < 0 || MenuText(bar_, pos) != text) return false;
    SendMessageA(main_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(bar_, pos)), MAKELPARAM(pos, FALSE));
    return true;
}

bool HostState::ShowMenu(const std::string& text) {
    CloseMenus();
    const int pos = PositionOf(bar_, text.c_str());
    if (pos < 0 || MenuText(bar_, pos) != text) return false;
    HMENU sub = GetSubMenu(bar_, pos);
    RECT item;
    if (!sub || !GetMenuItemRect(main_, bar_, static_cast<UINT>(pos), &item)) return false;
    // The popup event first, as when the menu opens: an add-on changes its items there.
    SendMessageA(main_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(pos, FALSE));
    HDC dc = GetDC(main_);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // The 4 pixels are the margin above and below the items, and the 48 added to the text leave
    // room for its indent. "&File" with 8 items and 3 separators comes to 4 + 160 + 27 = 191 high.
    int width = 120, height = 4;
    const int n = GetMenuItemCount(sub);
    for (int i = 0; i < n; ++i) {
        if (GetMenuState(sub, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
            height += kMenuSeparatorHeight;
            continue;
        }
        SIZE size = {};
        const std::string t = MenuText(sub, static_cast<UINT>(i));
        GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &size);
        width = std::max(width, static_cast<int>(size.cx) + 48);
        height += kMenuItemHeight;
    }
    SelectObject(dc, old);
    ReleaseDC(main_, dc);
    // A child of the main window over the charts: top-level popups stay unpainted under Xvfb too.
    POINT at = {item.left, item.bottom};
    // GetMenuItemRect answers in screen coordinates, while a child window is placed in its
    // parent's client coordinates.
    ScreenToClient(main_, &at);
    shownMenu_ = CreateWindowExA(0, kMenuClass, "", WS_CHILD | WS_BORDER | WS_CLIPSIBLINGS, at.x, at.y, width, height,
                                 main_, nullptr, module_, nullptr);
    if (!shownMenu_) return false;
    SetWindowLongPtrA(shownMenu_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(sub));
    HiliteMenuItem(main_, bar_, static_cast<UINT>(pos), MF_BYPOSITION | MF_HILITE);
    shownMenuPosition_ = pos;
    SetWindowPos(shownMenu_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Paints the picture before returning, without waiting for the message loop to get to it.
    UpdateWindow(shownMenu_);
    return true;
}

void HostState::CloseMenus() {
    if (shownMenu_) DestroyWindow(shownMenu_);
    shownMenu_ = nullptr;
    if (shownMenuPosition_ >= 0 && bar_)
        HiliteMenuItem(main_, bar_, static_cast<UINT>(shownMenuPosition_), MF_BYPOSITION | MF_UNHILITE);
    shownMenuPosition_ = -1;
}

bool HostState::HoverMenuItem(const std::string& text) {
    UINT id = 0;
    HMENU owner = nullptr;
    if (!FindItem(text, &id, &owner)) return false;
    SendMessageA(main_, WM_MENUSELECT, MAKEWPARAM(id, MF_STRING), reinterpret_cast<LPARAM>(owner));
    return true;
}

namespace {

// "item|item", separators as "-", greyed items marked "(grey)".
std::string DescribeItems(HMENU menu) {
    std::string out;
    int k = menu ? GetMenuItemCount(menu) : 0;
    for (int j = 0; j < k; ++j) {
        std::string t = MenuText(menu, j);
        UINT state = GetMenuState(menu, j, MF_BYPOSITION);
        if (state & MF_SEPARATOR) t = "-";
        else if (state & MF_GRAYED) t += "(grey)";
        out += (j ? "|" : "") + t;
    }
    return out;
}

}  // namespace

std::string HostState::DescribeMenuBar() const {
    std::string out;
    if (!bar_) return out;
    int n = GetMenuItemCount(bar_);
    for (int i = 0; i < n; ++i) {
        if (i) out += "\n";
        out += MenuText(bar_, i) + ":" + DescribeItems(GetSubMenu(bar_, i));
    }
    return out;
}

std::string HostState::DescribePopup(int which) const {
    return which == 1 || which == 2 ? DescribeItems(popups_[which - 1]) : std::string();
}

void HostState::OnCommand(UINT id) {
    int m = MenuOfCommand(id);
    if (m >= 0) {
        EventArgs a;
        a.item = id;
        a.itemMenu = m;
        // The event goes to the sink that owns the menu, not to other add-ons registered for the
        // same event.
        Raise(evAppMenuSUBCLASS, a, menus_[m].sink);
        return;
    }
    // A counted pointer of its own keeps the chart alive through the command, even when the
    // command closes it and the host lets go of it.
    ChartPtr c = active_;
    switch (id) {
    case cmdNew: NewChart(); break;
    case cmdClose: if (c) CloseChart(c, true); break;
    // A chart that has no file yet is left alone. The format follows from the path's ending.
    case cmdSave: if (c && !c->filePath.empty()) SaveChartAs(c, c->filePath, FormatForPath(c->filePath)); break;
    case cmdExit: UserQuit(); break;
    case cmdCopy: if (c) UserCopy(*c); break;
    case cmdPaste: if (c) Paste(*c); break;
    case cmdCut: if (c) Cut(*c); break;
    case cmdDelete: if (c) DeleteSelection(*c, true); break;
    case cmdSelectAll: if (c) SelectAll(*c, true); break;
    // Commands without a case are only logged by number, so "Save &As..." gives "host command
    // 104".
    default: LogEvent("host command " + std::to_string(id)); break;
    }
}

void HostState::OnMenuPopup(HMENU menu, int position) {
    int m = MenuOfHandle(menu);
    // The host's own menus, such as "&File", have no entry in the add-on list and raise no event.
    if (m < 0) return;
    EventArgs a;
    a.menu = m;
    a.longValue = position;
    Raise(evAppMenuPopupSUBCLASS, a, menus_[m].sink);
}

void HostState::OnMenuSelect(UINT id, HMENU) {
    int m = MenuOfCommand(id);
    if (m < 0) return;
    EventArgs a;
    a.item = id;
    a.itemMenu = m;
    Raise(evAppMenuHintSUBCLASS, a, menus_[m].sink);
}

}  // namespace standin
