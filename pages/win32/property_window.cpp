/*
 * Keeps a floating frame with a property sheet inside it and shows a symbol there by sending the
 * shared page visitor to it. PropertyWindow owns the frame, the frame owns the sheet, and the
 * pages are deleted by hand through DeleteAllPages. The frame's window can be destroyed from
 * outside while the frame object lives on, so the public operations test for the window first.
 * Create builds and places the frame hidden, Show and Hide toggle it, and the destructor saves its
 * position.
 */
#include "pages/win32/property_window.h"

#include "chart/symbol.h"
#include "pages/frame_placement.h"
#include "pages/win32/page_visitor.h"
#include "pages/win32/ppage.h"
#include "pages/win32/scoped_window_disable.h"
#include "platform/os/system.h"
#include "session/session.h"
#include "session/window_locations.h"

PSheet::PSheet() : CPropertySheet("", nullptr, 0) {
    OnMessage(WM_PAINT, [this](WPARAM, LPARAM) -> LRESULT {
        // While pages are being exchanged nothing is drawn. BeginPaint and EndPaint still have to
        // run, since they validate the window; without them Windows would keep sending WM_PAINT.
        if (!rebuilding) return Default();
        PAINTSTRUCT paint;
        ::BeginPaint(m_hWnd, &paint);
        ::EndPaint(m_hWnd, &paint);
        return 0;
    });
    // The page that lends its controls to the logic builder follows the frame's activation.
    OnMessage(WM_ACTIVATE, [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
        LRESULT result = Default();
        if (CPropertyPage* page = GetActivePage()) page->SendMessage(WM_ACTIVATE, wParam, lParam);
        return result;
    });
}

// Takes the first page each time, because the rest move up after a removal. The page leaves the
// sheet before it is deleted, so the sheet never holds a dead pointer.
void PSheet::DeleteAllPages() {
    while (GetPageCount() > 0) {
        CPropertyPage* page = GetPage(0);
        RemovePage(0);
        delete page;
    }
}

CWnd* PSheet::GetFrame() const { return m_hWnd ? GetParent() : nullptr; }

PFrame::PFrame() {
    OnMessage(WM_CREATE, [this](WPARAM, LPARAM) { return OnCreate(); });
    // The frame has nothing to type into itself, so it passes the focus to the sheet.
    OnMessage(WM_SETFOCUS, [this](WPARAM, LPARAM) -> LRESULT {
        if (sheet && sheet->m_hWnd) sheet->SetFocus();
        return 0;
    });
    OnMessage(WM_ACTIVATE, [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
        LRESULT result = Default();
        if (sheet && sheet->m_hWnd) sheet->SendMessage(WM_ACTIVATE, wParam, lParam);
        return result;
    });
}

// Works from the inside out: pages while their sheet still exists, then the sheet, then the
// frame's own window.
PFrame::~PFrame() {
    if (sheet) sheet->DeleteAllPages();
    sheet.reset();
    if (m_hWnd) DestroyWindow();
}

// Closing does not destroy the window, so the pages and the current symbol stay and Show can bring
// them back.
void PFrame::OnClose() {
    ShowWindow(SW_HIDE);
    hidden = 1;
}

// Builds the sheet while the frame is being created. A nonzero result from the default handling is
// passed on, and -1 after a failed sheet makes the creation of the frame fail.
LRESULT PFrame::OnCreate() {
    if (LRESULT result = Default()) return result;
    sheet = std::make_unique<PSheet>();
    sheet->AddPage(NewPage(PG_NOSELECT, nullptr));
    if (!sheet->Create(this, WS_CHILD | WS_VISIBLE | WS_SYSMENU, 0)) {
        sheet->DeleteAllPages();
        sheet.reset();
        return -1;
    }
    // The frame is sized around the sheet. If the sheet is 300 by 400 and the style adds 3 pixels
    // on each side and a 20 pixel caption, the frame becomes 306 by 426. The sheet then moves to
    // the client area's corner at its own size.
    RECT rect;
    sheet->GetWindowRect(&rect);
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    RECT own;
    sheet->GetWindowRect(&own);
    sheet->SetWindowPos(nullptr, 0, 0, own.right - own.left, own.bottom - own.top, SWP_NOZORDER | SWP_NOACTIVATE);
    hidden = 1;
    return 0;
}

PropertyWindow::PropertyWindow(tv::WindowHandle parent) { Create(parent); }

PropertyWindow::~PropertyWindow() {
    // The position can only be read from a living window; if the host has already destroyed it,
    // the saved one is left alone.
    if (FrameWindowExists()) {
        RECT rect;
        frame->GetWindowRect(&rect);
        tv::WritePrivateProfileString(tv::kWindowLocationsSection, tv::kPropertiesWindowKey,
                                      SavedFramePositionText(rect.left, rect.top), tv::kWindowLocationsFile);
    }
    DiscardFrame();
}

void PropertyWindow::DiscardFrame() {
    if (!frame) return;
    // The visitor is shared by the whole program and keeps a plain pointer to the sheet, which
    // would dangle once the frame is gone.
    ThePageVisitor().SetSheet(nullptr);
    // Pages go before their sheet and frame: each leaves the sheet (its window with it) and lets
    // go of the logic builder before it is deleted.
    frame.reset();
}

bool PropertyWindow::FrameWindowExists() const { return frame && frame->IsWindow(); }

HWND PropertyFrameWindow() {
    auto* window = dynamic_cast<PropertyWindow*>(tv::TheSession().GetPropWindow());
    return window && window->FrameWindowExists() ? window->GetFrame()->m_hWnd : nullptr;
}

void PropertyWindow::Create(tv::WindowHandle parent) {
    // The host destroyed the frame with its own windows: its pages still hold a symbol and
    // perhaps the logic builder.
    DiscardFrame();
    frame = std::make_unique<PFrame>();
    const HWND host = reinterpret_cast<HWND>(parent);
    CWnd* owner = host ? CWnd::FromHandle(host) : nullptr;
    const RECT none = {0, 0, 0, 0};
    // The size is zero because OnCreate sets the real one. The frame is also given up when it has
    // no sheet, which is how a failed OnCreate leaves it.
    if (!frame->CreateEx(0, nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, none, owner, 0) || !frame->sheet) {
        frame.reset();
        return;
    }
    Place(host);
}

// The saved position wins; the default, worked out from the host's right and bottom edges, is used
// when none is stored. Without a host those edges are 0. PlaceFrame gets the screen size along
// with the text, and the frame's size is not changed.
void PropertyWindow::Place(HWND host) {
    RECT hostRect = {0, 0, 0, 0};
    if (host) ::GetWindowRect(host, &hostRect);
    RECT own;
    frame->GetWindowRect(&own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    char saved[64] = {};
    tv::GetPrivateProfileString(tv::kWindowLocationsSection, tv::kPropertiesWindowKey,
                                DefaultFramePositionText(hostRect.right, hostRect.bottom, width), saved, sizeof saved,
                                tv::kWindowLocationsFile);
    const FramePoint at = PlaceFrame(saved, width, height, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    frame->MoveWindow(at.x, at.y, width, height, FALSE);
}

void PropertyWindow::Show() {
    if (!FrameWindowExists() || !frame->hidden) return;
    frame->ShowWindow(SW_SHOW);
    frame->hidden = 0;
}

void PropertyWindow::Hide() {
    if (!FrameWindowExists() || frame->hidden) return;
    frame->ShowWindow(SW_HIDE);
    frame->hidden = 1;
}

// Also while the host has destroyed the frame: its pages hold the symbol until Create.
SYMBOL* PropertyWindow::GetSymbol() const { return frame && frame->sheet ? frame->sheet->current : nullptr; }

// A frame the host destroyed is let go of here: its pages would otherwise keep a symbol that its
// chart, once closed, deletes.
bool PropertyWindow::LetGoOfDestroyedFrame() {
    if (FrameWindowExists()) return false;
    DiscardFrame();
    return true;
}

void PropertyWindow::ShowSymbol(SYMBOL* symbol) {
    if (LetGoOfDestroyedFrame()) return;
    if (!symbol) {
        ShowNoSelection();
        return;
    }
    // Set before each visit, because the visitor is shared and Create may have replaced the sheet
    // since the last one.
    ThePageVisitor().SetSheet(frame->sheet.get());
    symbol->Accept(ThePageVisitor());
}

void PropertyWindow::ShowNoSelection() {
    if (LetGoOfDestroyedFrame()) return;
    ThePageVisitor().SetSheet(frame->sheet.get());
    TheNoSelection().Accept(ThePageVisitor());
}

// Visits the current symbol again and leaves it to the visitor whether the pages can stay. Without
// a window or a symbol it does nothing.
void PropertyWindow::RefreshSymbol() {
    if (!FrameWindowExists() || !frame->sheet->current) return;
    ThePageVisitor().SetSheet(frame->sheet.get());
    frame->sheet->current->Accept(ThePageVisitor());
}

PROP_WINDOW* NewPropertyWindow(tv::WindowHandle parent) { return new PropertyWindow(parent); }
