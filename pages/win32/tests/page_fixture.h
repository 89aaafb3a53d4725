// Test fixture: the property window as the program has it, owned by the stand-in host's main
// window, over a chart whose symbols carry the ids of real host shapes and lines; the idle pass
// done by the test; a person's typing, choosing and clicking as the window sees them.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "host/win32/abcflow_application.h"
#include "pages/win32/ppage.h"
#include "pages/win32/property_window.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/testing/screenshot.h"
#include "session/reserved_words.h"
#include "session/session.h"
#include "standins/host/tests/test_control_client.h"

namespace pagetest {

class TestSession : public Session {
public:
    PROP_WINDOW* GetPropWindow() override { return window; }
    ABCFlowApplication* GetHostApp() override { return host; }
    tv::WindowHandle GetHostHwnd() override { return reinterpret_cast<tv::WindowHandle>(hostWnd.m_hWnd); }
    CWnd* GetHostWnd() override { return &hostWnd; }
    void ShowContextHelp(std::int32_t id) override { helpIds.push_back(id); }
    bool RunShiftEditor() override {
        ++shiftEditors;
        return true;
    }

    PROP_WINDOW* window = nullptr;
    ABCFlowApplication* host = nullptr;
    CWnd hostWnd;
    std::vector<int> helpIds;
    int shiftEditors = 0;
};

class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        host = std::make_unique<ABCFlowApplication>();
        ASSERT_FALSE(host->IsEmpty()) << "the stand-in host is not registered";
        control = std::make_unique<standin_test::TestControlClient>(host->GetDispatch());
        control->Call("NewChart");
        host->SetVisible(TRUE);
        session.host = host.get();
        session.hostWnd.Attach(reinterpret_cast<HWND>(static_cast<INT_PTR>(host->GetWindowHandle())));
        LoadReservedWords();
        servicesInstalled.emplace(services);
        sessionInstalled.emplace(session);
        chart = std::make_unique<DBChart>(folder.Path("plant.flo").c_str(), 0);
        active.chart = chart.get();
        ::WritePrivateProfileStringA("WindowLocations", "Properties", nullptr, "tallyvr3.ini");
        window = std::make_unique<PropertyWindow>(session.GetHostHwnd());
        session.window = window.get();
        ASSERT_TRUE(window->FrameWindowExists());
        window->Show();
        Pump();
    }

    void TearDown() override {
        window.reset();
        session.window = nullptr;
        sessionInstalled.reset();
        servicesInstalled.reset();
        chart.reset();
        session.hostWnd.Detach();
        if (host) host->Quit();
        control.reset();
        host.reset();
        ::OleUninitialize();
    }

    // A shape of the host with a symbol of that kind under the shape's id, in the chart.
    template <class T>
    T* Shape(const char* name, double left = 1, double top = 1) {
        const long id = control->AddShape("Process", name, left, top);
        auto* symbol = new T(static_cast<std::uint32_t>(id));
        symbol->name = name;
        chart->AddSymbol(symbol);
        return symbol;
    }
    // A host line between two shapes with a symbol of that kind, its ends attached.
    template <class T>
    T* Line(SYMBOL* from, SYMBOL* to) {
        const long id = control->AddLine(static_cast<long>(from->GetId()), static_cast<long>(to->GetId()));
        auto* line = new T(static_cast<std::uint32_t>(id));
        chart->AddSymbol(line);
        line->SetSource(static_cast<std::int32_t>(from->GetId()));
        line->SetDest(static_cast<std::int32_t>(to->GetId()));
        return line;
    }
    // A symbol in the chart that has no host object.
    template <class T>
    T* Loose(std::uint32_t id, const char* name = "") {
        auto* symbol = new T(id);
        symbol->name = name;
        chart->AddSymbol(symbol);
        return symbol;
    }

    // The idle pass: the pending commands, then the symbols no page shows any more are deleted.
    void IdlePass() {
        for (const PendingWork::Command& command : session.Pending().TakeCommands()) {
            if (command.code == PendingShowSymbol) window->ShowSymbol(command.argument);
        }
        session.Pending().DeleteAwaiting(window->GetSymbol());
        Pump();
    }
    void Show(SYMBOL* symbol) {
        window->ShowSymbol(symbol);
        Pump();
    }
    static void Pump() {
        for (int i = 0; i < 3; ++i) tv::win::testing::PumpWaitingMessages();
    }

    PSheet& Sheet() { return *window->GetFrame()->sheet; }
    PPage& Page(int index) { return *dynamic_cast<PPage*>(Sheet().GetPage(index)); }
    // Makes the page the active tab and gives it its window.
    PPage& Activate(int index) {
        Sheet().SetActivePage(index);
        Pump();
        return Page(index);
    }
    std::string Caption() { return tv::win::WindowText(window->GetFrame()->m_hWnd).str(); }
    std::vector<std::string> Tabs() {
        std::vector<std::string> tabs;
        HWND tab = PropSheet_GetTabControl(Sheet().m_hWnd);
        const int count = static_cast<int>(::SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(tab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
            tabs.push_back(text);
        }
        return tabs;
    }

    static HWND Item(PPage& page, int id) { return ::GetDlgItem(page.m_hWnd, id); }
    static std::string Text(PPage& page, int id) { return tv::win::WindowText(Item(page, id)).str(); }
    static bool Enabled(PPage& page, int id) { return ::IsWindowEnabled(Item(page, id)) != FALSE; }
    static bool Visible(PPage& page, int id) { return (::GetWindowLongA(Item(page, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    static int Selection(PPage& page, int id) { return static_cast<int>(::SendMessageA(Item(page, id), CB_GETCURSEL, 0, 0)); }
    void Focus(HWND control) {
        ::SetForegroundWindow(window->GetFrame()->m_hWnd);
        ::SetFocus(control);
        Pump();
    }
    // Types into an edit as a person does: focus in, the text, then the focus moves on (a real
    // EN_KILLFOCUS).
    void Type(PPage& page, int id, const char* text) {
        Focus(Item(page, id));
        ::SetWindowTextA(Item(page, id), text);
        Focus(Item(page, FocusTarget(page, id)));
    }
    // Chooses an item of a drop-down list; the list tells its page.
    static void Choose(PPage& page, int id, int index) {
        ::SendMessageA(Item(page, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(page, id)));
        Pump();
    }
    static void Click(PPage& page, int id) {
        ::SendMessageA(Item(page, id), BM_CLICK, 0, 0);
        Pump();
    }
    // Another control of the page to move the focus to: an edit when there is one, else any
    // control that takes the focus.
    static int FocusTarget(PPage& page, int leaving) {
        int any = leaving;
        for (HWND child = ::GetWindow(page.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const int id = ::GetDlgCtrlID(child);
            if (id == leaving || id <= 0 || !::IsWindowVisible(child) || !::IsWindowEnabled(child)) continue;
            if (!(::GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP)) continue;
            char cls[32] = {};
            ::GetClassNameA(child, cls, sizeof cls);
            if (std::string(cls) == "Edit") return id;
            if (any == leaving) any = id;
        }
        return any;
    }

    // The chart as its data file holds it.
    std::unique_ptr<CHART> Saved() {
        chart->SaveData();
        auto read = std::make_unique<CHART>(chart->GetPath());
        read->LoadData();
        return read;
    }

    void Shot(const std::string& name, HWND hwnd = nullptr) {
        HWND target = hwnd ? hwnd : window->GetFrame()->m_hWnd;
        std::string why;
        EXPECT_TRUE(tv::win::testing::ShotOf(target, TV_SHOT_DIR, (name + ".png").c_str(), TV_DISPLAY_FILE, &why)) << why;
    }

    TempFolder folder;
    RecordingServices services;
    ScopedActiveChart active;
    TestSession session;
    std::unique_ptr<ABCFlowApplication> host;
    std::unique_ptr<standin_test::TestControlClient> control;
    std::unique_ptr<DBChart> chart;
    std::unique_ptr<PropertyWindow> window;
    std::optional<tv::ScopedSeam<AppServices>> servicesInstalled;
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
};

}  // namespace pagetest
