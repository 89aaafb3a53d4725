// The application object beside the stand-in host: start-up, show and quit with the host window's
// place, the event window, automation events, the idle pass, the lock count, help and About.
#include "app/win32/corbelin_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/win32/about_dlg.h"
#include "app/win32/help_seam.h"
#include "app/win32/tests/app_fixture.h"
#include "app/win32/tests/recording_automation.h"
#include "chart/node_symbols.h"
#include "platform/win32/com/com_module.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/testing/screenshot.h"
#include "resources/about_dlg_ids.h"
#include "resources/export_dlg_ids.h"
#include "session/prop_window.h"
#include "session/reserved_words.h"

using apptest::AppTest;
using apptest::RecordingAutomation;
using apptest::TakeQuitMessage;
using tv::win::testing::MessageBoxAnswerer;
using tv::win::testing::ModalScript;

namespace {

// Reads back the place a quit saved for the host window. The file name has no path, so Windows
// looks for it in its own directory. An entry that is not there reads as an empty string.
std::string HostWindowEntry() {
    char entry[128] = {};
    ::GetPrivateProfileStringA("WindowLocations", "ABC", "", entry, sizeof entry, "tallyvr3.ini");
    return entry;
}

// rfind with position 0 matches only at the start of a line, so "Application." leaves out the
// calls made on charts. The order of the log is kept, which lets tests compare sequences and not
// just counts.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// A symbol whose deletion the test can see.
struct Watched : ACTIVITY_NODE {
    // The flag belongs to the test and is written by the destructor, so it must outlive the
    // symbol. Whoever the symbol is handed to deletes it.
    Watched(std::uint32_t id, bool* gone) : ACTIVITY_NODE(id), gone(gone) {}
    ~Watched() override { *gone = true; }
    bool* gone;
};

TEST_F(AppTest, StartsOnceAndASecondStartupChangesNothing) {
    Start();
    EXPECT_EQ(App().GetStartupState(), CCorbelinApp::Started);
    EXPECT_TRUE(App().IsReady());
    // The cast makes the compiler adjust the pointer to the Session base before comparing, so this
    // holds only when the session and the application are one object.
    EXPECT_EQ(&tv::TheSession(), static_cast<Session*>(&App()));
    EXPECT_EQ(App().m_pMainWnd->m_hWnd, reinterpret_cast<HWND>(App().GetHostHwnd()));
    EXPECT_EQ(App().GetSplash(), nullptr);
    EXPECT_EQ(Host().Str("Registrations"), apptest::AllEventNames());
    EXPECT_EQ(Host().Str("Caption"), "Tallyvorence");
    EXPECT_TRUE(Host().Bool("StartupFlag"));
    Host().Call("ClearLogs");
    // The log was cleared just before, so an empty one afterwards shows that the second call
    // reports success without asking the host for anything.
    EXPECT_TRUE(App().Startup());
    EXPECT_TRUE(Calls().empty());
    // Every start loads the reserved words; the table holds each once.
    EXPECT_EQ(ReservedWords.GetEntryCount(), 138);
}

TEST(CorbelinAppStartup, WithoutTheHostItSaysSoStartsNoHostAndEndsWithAFailure) {
    // The answerer must be there before InitInstance, because the failure is told in a message box
    // that would otherwise wait for a person.
    MessageBoxAnswerer answerer;
    struct Missing : HostProgId {
        const char* ProgId() override { return "ABCFlow.NoSuchApplication"; }
    } missing;
    // Declared before the application, so on leaving the test the application is destroyed first,
    // while the replaced ProgID is still installed.
    tv::ScopedSeam<HostProgId> installed(missing);
    CCorbelinApp app;
    app.m_lpCmdLine = "tallyvorence.exe";
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.GetHostApp(), nullptr);
    EXPECT_FALSE(app.IsReady());
    EXPECT_NE(app.ExitInstance(), 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "Unable to load ABC Automation Server.\rPlease reinstall ABC FlowCharter.");
}

// An application whose start-up raises once the host is there.
struct RefusingApp : CCorbelinApp {
    // Registering the events comes after the host was created, so throwing here leaves a start
    // that has a host but is not ready. The exception's text ends up as the second line of the
    // message box.
    void RegisterHostEvents() override { throw std::runtime_error("The host refused the events."); }
};

TEST(CorbelinAppStartup, AFailureStartUpRaisesIsToldAndTheStartFails) {
    MessageBoxAnswerer answerer;
    RefusingApp app;
    app.m_lpCmdLine = "tallyvorence.exe";
    EXPECT_FALSE(app.InitInstance());
    EXPECT_FALSE(app.IsReady());
    // The host had been started: it goes, so the tests after find none.
    ASSERT_NE(app.GetHostApp(), nullptr);
    // Asked of the host directly, because the failed start leaves it running, and done before
    // ExitInstance while the application still holds it.
    app.GetHostApp()->Quit();
    EXPECT_NE(app.ExitInstance(), 0);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "Tallyvorence could not start.\nThe host refused the events.");
}

TEST(IsProgIDAvailable, CreatesAndReleasesOneInstanceOfARegisteredClassOnly) {
    // No application is started in this test, so COM has to be initialised here for the probe and
    // for the calls below.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    EXPECT_TRUE(CCorbelinApp::IsProgIDAvailable("ABCFlow.Application"));
    EXPECT_FALSE(CCorbelinApp::IsProgIDAvailable("ABCFlow.NoSuchApplication"));
    // The probe's instance is the host's own application object, which outlives it.
    IUnknown* running = nullptr;
    const CLSID host = {0xB9513B80, 0xECC8, 0x101A, {0x9D, 0xC4, 0x00, 0x00, 0xC0, 0xB5, 0x8E, 0x81}};
    // GetActiveObject looks in the table of running objects. S_OK means the host is still
    // registered there after the probe let go of its own reference.
    EXPECT_EQ(::GetActiveObject(host, nullptr, &running), S_OK);
    if (running) {
        IDispatch* app = nullptr;
        // The result shows in the pointer: when the interface is refused, app stays null and the
        // quit is skipped. The first reference can go at once, since app holds one of its own.
        running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&app));
        running->Release();
        if (app) {
            DISPPARAMS none = {nullptr, nullptr, 0, 0};
            app->Invoke(72, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);  // Quit
            app->Release();
        }
    }
    ::OleUninitialize();
}

// Each case writes a saved place, shows the program and compares the whole list of application
// calls. A place that fits is set with four property puts, one 5000 wide leads to a single other
// call, and a place of zeros leads to no placing at all.
TEST_F(AppTest, ShowPlacesTheHostWindowAsSavedAndMaximisesWhatDoesNotFit) {
    Start();
    const std::vector<std::string> shown = {"Application.31 put(11)", "Application.52 method()"};
    struct Case {
        const char* saved;
        std::vector<std::string> placing;
    } cases[] = {
        {"100,50,800,600  (x,y,cx,cy)",
         {"Application.14 put(3)", "Application.28 put(3)", "Application.32 put(3)", "Application.10 put(3)"}},
        {"100,50,5000,600  (x,y,cx,cy)", {"Application.64 method()"}},
        {"0,0,0,0", {}},
    };
    for (const Case& c : cases) {
        ::WritePrivateProfileStringA("WindowLocations", "ABC", c.saved, "tallyvr3.ini");
        // Cleared for each case, so the comparison sees the calls of this Show alone.
        Host().Call("ClearLogs");
        App().Show(true);
        std::vector<std::string> expected = c.placing;
        // The placing has to come before these two calls, so that the window is already where it
        // belongs when it appears.
        expected.insert(expected.end(), shown.begin(), shown.end());
        EXPECT_EQ(Only(Calls(), "Application."), expected) << c.saved;
        // Only the first case has four placing calls, so only there is the real window measured:
        // from 100,50 with a size of 800 by 600 it reaches to 900,650.
        if (c.placing.size() == 4) {
            RECT r;
            ::GetWindowRect(reinterpret_cast<HWND>(App().GetHostHwnd()), &r);
            EXPECT_EQ(r.left, 100);
            EXPECT_EQ(r.top, 50);
            EXPECT_EQ(r.right - r.left, 800);
            EXPECT_EQ(r.bottom - r.top, 600);
        }
    }
    Host().Call("ClearLogs");
    App().Show(false);
    // Hiding makes the same put on member 31 that showing does, but neither places the window nor
    // makes the second call of a show.
    EXPECT_EQ(Only(Calls(), "Application."), std::vector<std::string>{"Application.31 put(11)"});
    EXPECT_FALSE(Host().Bool("IsVisible"));
    EXPECT_FALSE(App().IsVisible());
}

// The quit runs in a fixed order: read and save the window's place, take back the registrations,
// then quit the host. The place and the registrations need a host that still runs, so its quit has
// to be last.
TEST_F(AppTest, QuitSavesTheHostWindowTakesBackEveryEventAndQuitsTheHost) {
    Start();
    ::SetWindowPos(reinterpret_cast<HWND>(App().GetHostHwnd()), nullptr, 10, 20, 800, 600, SWP_NOZORDER);
    Host().Call("ClearLogs");
    App().Quit();
    EXPECT_EQ(HostWindowEntry(), "10,20,800,600  (x,y,cx,cy)");
    // These four reads supply the numbers of the saved entry; 10,20 and 800,600 are what
    // SetWindowPos gave the window above.
    std::vector<std::string> expected = {"Application.14 get()", "Application.28 get()", "Application.24 get()",
                                         "Application.3 get()"};
    // One call for each registered event. The log shows the same text for them, so only their
    // number and their place before the quit are checked.
    expected.insert(expected.end(), 40, "Application.79 method(9,8,0)");
    expected.push_back("Application.72 method()");
    EXPECT_EQ(Only(Calls(), "Application."), expected);
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    EXPECT_EQ(App().GetPropWindow(), nullptr);
    EXPECT_FALSE(App().GetEventWindow().IsWindow());
    // This also takes the message off the queue. Without that, the check after the second quit
    // would find the first one's message again.
    EXPECT_TRUE(TakeQuitMessage());
    // A second quit (the host's event after the automation method) does nothing.
    Host().Call("ClearLogs");
    App().Quit();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(TakeQuitMessage());
}

TEST_F(AppTest, AtExitTheChartsAndTheSymbolsAwaitingDeletionGoBeforeTheHost) {
    Start();
    Host().Call("NewChart");
    // One is the chart the host has from its start, the other the one just made.
    ASSERT_EQ(App().Charts().GetCount(), 2u);
    // The chart data refers to an object that lives in the host, which is why it has to be
    // released before the host goes.
    ASSERT_NE(App().GetChart(1)->GetHostChart(), nullptr);
    bool gone = false;
    // Ownership passes to the pending list here. No idle pass runs in this test, so the symbol is
    // still waiting when ExitInstance clears the list.
    App().SetPendingDelete(new Watched(1, &gone));
    // The quit takes back the host's events first, so no close event removes the charts.
    App().Quit();
    EXPECT_TRUE(TakeQuitMessage());
    App().ExitInstance();
    EXPECT_EQ(App().Charts().GetCount(), 0u);
    EXPECT_EQ(App().GetActiveChart(), nullptr);
    EXPECT_TRUE(gone);
    EXPECT_EQ(App().Pending().GetAwaitingDeletionCount(), 0u);
}

TEST_F(AppTest, AProgramEndingWithoutQuitTellsTheHostToDropItsRegistrations) {
    // COM runs on past the program's end, so the host can still be asked afterwards.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    Start("tallyvorence.exe -Embedding");
    // Makes sure there is a sink to begin with, otherwise finding none after the exit would prove
    // nothing.
    ASSERT_NE(AddOnSink::Existing(), nullptr);
    // As when the last automation client leaves: the loop ends with no Quit.
    App().ExitInstance();
    EXPECT_EQ(AddOnSink::Existing(), nullptr);
    // A normal quit takes the events back one by one; this way out leaves a single entry for the
    // lot in the host's log.
    EXPECT_TRUE(Host().LogHas("EventLog", "_UnRegAll"));
    // The fixture ends before the test gives up its own COM initialisation, so whatever it still
    // releases can reach the host.
    End();
    ::OleUninitialize();
}

TEST_F(AppTest, AQuitWhileTheHostIsMinimisedKeepsThePlaceSavedBefore) {
    Start();
    ::WritePrivateProfileStringA("WindowLocations", "ABC", "100,50,800,600  (x,y,cx,cy)", "tallyvr3.ini");
    HWND host = reinterpret_cast<HWND>(App().GetHostHwnd());
    ::ShowWindow(host, SW_MINIMIZE);
    // The test means something only if the window really is minimised: Windows then reports the
    // rectangle of the minimised window, which would be a useless place to restore.
    ASSERT_TRUE(::IsIconic(host));
    App().Quit();
    EXPECT_TRUE(TakeQuitMessage());
    EXPECT_EQ(HostWindowEntry(), "100,50,800,600  (x,y,cx,cy)");
}

// Here the quit starts in the host. Its event has to reach the program, which then goes through
// its own quit and posts the quit message.
TEST_F(AppTest, TheHostsQuitEventQuitsTheProgram) {
    Start();
    Host().Call("Quit");
    EXPECT_TRUE(App().IsQuitting());
    EXPECT_TRUE(TakeQuitMessage());
}

TEST_F(AppTest, TheEventWindowIsAHiddenPopupThatRunsOnlyAPendingMenuText) {
    Start();
    HWND window = ::FindWindowA(nullptr, "__ZEL__EventWnd");
    ASSERT_NE(window, nullptr);
    // The search goes by title alone, so comparing handles shows that the window found is this
    // application's and not another one with the same title.
    EXPECT_EQ(window, App().GetEventWindow().m_hWnd);
    EXPECT_TRUE(::GetWindowLongA(window, GWL_STYLE) & WS_POPUP);
    EXPECT_FALSE(::IsWindowVisible(window));
    RECT r;
    ::GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 10);
    EXPECT_EQ(r.bottom - r.top, 10);

    // With no text pending the message has nothing to run and simply returns 0.
    EXPECT_EQ(::SendMessageA(window, WM_USER + 1, 0, 0), 0);
    App().SetPendingMenuText("&Simulate Chart");
    EXPECT_EQ(::SendMessageA(window, WM_USER + 1, 0, 0), 0);
    // The first message ran the text and cleared it, so a repeated message would not run the
    // command twice.
    EXPECT_FALSE(App().HasPendingMenuText());
    App().SetPendingMenuText("S&cenarios...");
    EXPECT_EQ(::SendMessageA(window, WM_USER + 2, 0, 0), 0);
    EXPECT_EQ(::SendMessageA(window, WM_USER + 3, 0, 0), 0);
    // The two neighbouring messages return 0 as well, but the text set before them is still
    // waiting: only WM_USER + 1 picks it up.
    EXPECT_TRUE(App().HasPendingMenuText());
}

TEST_F(AppTest, FireEventPassesTheKeptChartOrNoChartAndTheClientsAnswer) {
    Start();
    const ABCFlowChart active = App().GetHostApp()->GetActiveChart();
    ASSERT_TRUE(active.IsValid());
    // Seven is neither TRUE nor FALSE, so a value that was left alone can be told from one that
    // was written.
    BOOL override = 7;
    App().FireEvent(AutoEventDoubleClick, "DoubleClickSUBCLASS ObjID:3", &active, &override);
    EXPECT_EQ(override, 7) << "without an automation application the caller's value stays";

    // The host's new chart was given its chart data at start-up; without it no chart is passed.
    DBChart* made = App().FindChartByFileName(active.GetFullName());
    ASSERT_NE(made, nullptr);
    // The host's chart stays open while the program's data for it goes, which gives the first
    // recorded event a host chart that has no chart to pass.
    App().RemoveChart(made);
    RecordingAutomation clients;
    App().SetAutomationApp(&clients);
    clients.answer = 1;
    App().FireEvent(AutoEventDoubleClick, "DoubleClickSUBCLASS ObjID:3", &active, &override);
    EXPECT_EQ(override, TRUE);
    // Added under the same file name, so the next event finds it again from the host chart, and
    // the client is handed this very object.
    DBChart* kept = App().AddChart(active.GetFullName());
    clients.answer = 0;
    App().FireEvent(AutoEventChartClose, nullptr, &active, &override);
    EXPECT_EQ(override, FALSE);
    // Neither a chart nor a place for the answer is given here, so firing has to cope with null
    // for both.
    App().FireEvent(AutoEventAppQuit, "AppQuitNOTIFY", nullptr, nullptr);
    // The recorder is a local of this test, so the application must let go of it before it is
    // destroyed.
    App().SetAutomationApp(nullptr);

    ASSERT_EQ(clients.fired.size(), 3u);
    EXPECT_EQ(clients.fired[0].chart, nullptr);
    EXPECT_EQ(clients.fired[0].description, "DoubleClickSUBCLASS ObjID:3");
    EXPECT_EQ(clients.fired[1].chart, kept);
    // A null description reaches the client as an empty text.
    EXPECT_EQ(clients.fired[1].description, "");
    EXPECT_EQ(clients.fired[2].chart, nullptr);
    // The level is 1 while a client handles an event and back at 0 once it returns. The idle pass
    // relies on it to know when it must wait.
    for (const auto& f : clients.fired) EXPECT_EQ(f.nesting, 1);
    EXPECT_EQ(App().GetEventNesting(), 0);
}

TEST_F(AppTest, PendingCommandsWaitWhileAnEventIsFired) {
    Start();
    DBChart* closed = App().AddChart("C:\\charts\\closed");
    App().SetChartToRemove(closed);
    App().SetPendingCommand(PendingShowSymbol, nullptr);
    RecordingAutomation clients;
    bool stillQueued = false;
    // Runs inside FireEvent and makes an idle pass there, as happens when a client runs a message
    // loop while it handles the event. Both the command and the chart's removal have to survive
    // that pass.
    clients.during = [&] {
        App().OnIdle(0);
        stillQueued = App().Pending().HasCommand() && App().Charts().Contains(closed);
    };
    App().SetAutomationApp(&clients);
    App().FireEvent(AutoEventSelectionChange, "OnSelectionChangeNOTIFY NumSelObj: 0", nullptr, nullptr);
    App().SetAutomationApp(nullptr);
    EXPECT_TRUE(stillQueued);
    // The event is over, so the same pass now does the waiting work.
    Idle();
    EXPECT_FALSE(App().Charts().Contains(closed));
}

TEST_F(AppTest, TheIdlePassShowsThePagesBeforeItReleasesWhatWaitsForThem) {
    Start();
    DBChart* closed = App().AddChart("C:\\charts\\closed");
    DBChart* open = App().AddChart("C:\\charts\\open");
    bool gone[2] = {false, false};
    App().SetPendingCommand(PendingShowSymbol, nullptr);
    // Two symbols, so that a pass which released only the first or the last of the list would be
    // noticed.
    App().SetPendingDelete(new Watched(1, &gone[0]));
    App().SetPendingDelete(new Watched(2, &gone[1]));
    App().SetChartToRemove(closed);
    // A newer command does not drop the show the deletions wait for.
    App().SetPendingCommand(PendingOptions, nullptr);
    // The options sheet that command opens is closed as a person closes it.
    bool sheetShown = false;
    // The options sheet is modal and holds up the idle pass until it closes, so the script has to
    // close it from inside the sheet's own message loop.
    ModalScript closeSheet([&] {
        for (HWND sheet : tv::win::testing::ThreadDialogs()) {
            sheetShown = true;
            ::PostMessageA(sheet, WM_CLOSE, 0, 0);
        }
    });
    Idle();
    EXPECT_TRUE(sheetShown);
    // The watchdog stayed quiet, so the sheet was ended by the script and not by running out of
    // time.
    EXPECT_FALSE(closeSheet.WatchdogFired());
    EXPECT_TRUE(gone[0]);
    EXPECT_TRUE(gone[1]);
    EXPECT_FALSE(App().Charts().Contains(closed));
    EXPECT_TRUE(App().Charts().Contains(open));
    EXPECT_FALSE(App().Pending().HasCommand());
    EXPECT_NE(App().GetPropWindow(), nullptr);
}

TEST_F(AppTest, AnImportDoesNotShowAgainASymbolTheHostDeletedWhileItsDialogWasUp) {
    TempFolder folder;
    Start();
    const long shape = Host().AddShape("Process", "first", 1, 1);
    ASSERT_TRUE(Host().Bool("SaveChartAs", {folder.Path("plant.flo")}));
    // The click selects the shape, which is what makes the host's Delete below remove this one.
    Host().Call("Click", {shape});
    Idle();
    SYMBOL* shown = App().GetActiveChart()->FindSymbol(static_cast<std::uint32_t>(shape));
    ASSERT_NE(shown, nullptr);
    App().GetPropWindow()->ShowSymbol(shown);
    AnswerBoxesInTheTest();
    // The import of a file that is not there fails, and says so.
    MessageBoxAnswerer failure;
    ModalScript script([&] {
        auto dialogs = tv::win::testing::ThreadDialogs();
        if (dialogs.empty()) return;
        // The host deletes the shape while the import is still running. A page that the command
        // fills again afterwards must not be given the symbol it showed before.
        Host().Call("Delete");
        ::SetDlgItemTextA(dialogs[0], IDC_EXPORT_FILE, folder.Path("missing.xls").c_str());
        ::SendMessageA(::GetDlgItem(dialogs[0], IDOK), BM_CLICK, 0, 0);
    });
    App().SetPendingCommand(PendingImport, nullptr);
    // The command alone: the show the delete asked for waits for the next pass.
    App().OnIdle(0);
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_FALSE(failure.Seen().empty());
    // The symbol is only queued so far, so its memory still exists; showing it again now would
    // leave the page with a dangling pointer after the next pass.
    EXPECT_TRUE(App().Pending().IsAwaitingDeletion(shown));
    EXPECT_EQ(App().GetPropWindow()->GetSymbol(), nullptr);
    Idle();
    EXPECT_EQ(App().Pending().GetAwaitingDeletionCount(), 0u);
}

struct OwnedSearch {
    HWND owner;
    bool visibleOnly;
    std::vector<HWND> found;
};

// Windows stops the enumeration when the callback returns FALSE, so it returns TRUE for windows
// that do not match as well.
BOOL CALLBACK MatchOwned(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<OwnedSearch*>(data);
    if (::GetWindow(window, GW_OWNER) == s->owner && (!s->visibleOnly || ::IsWindowVisible(window)))
        s->found.push_back(window);
    return TRUE;
}

// The windows of this thread that the host's main window owns: the property window's frame.
std::vector<HWND> OwnedBy(HWND owner, bool visibleOnly) {
    OwnedSearch search{owner, visibleOnly, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window is lost in two ways in each round: first the object itself, then only its frame. The
// idle pass repairs both, and the new frame is visible only when the program was started for a
// person.
TEST_F(AppTest, APropertyWindowMadeAgainShowsOnlyWhileTheProgramIsShown) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        Start(shown ? "tallyvorence.exe" : "tallyvorence.exe -Embedding");
        HWND host = reinterpret_cast<HWND>(App().GetHostHwnd());
        // Deleting the object does not by itself tell the application, so its pointer is cleared
        // at once. The idle pass then finds no property window and makes one.
        delete App().GetPropWindow();
        App().SetPropWindow(nullptr);
        Idle();
        ASSERT_NE(App().GetPropWindow(), nullptr);
        EXPECT_EQ(OwnedBy(host, true).size(), shown ? 1u : 0u);
        // Its frame destroyed from outside.
        const std::vector<HWND> frames = OwnedBy(host, false);
        // Counted with hidden frames too, so the one handle destroyed next is the right one in
        // both rounds.
        ASSERT_EQ(frames.size(), 1u);
        ::DestroyWindow(frames[0]);
        ASSERT_FALSE(App().GetPropWindow()->FrameWindowExists());
        Idle();
        EXPECT_TRUE(App().GetPropWindow()->FrameWindowExists());
        EXPECT_EQ(OwnedBy(host, true).size(), shown ? 1u : 0u);
        // The round ends its application itself, because the next one starts another with a
        // different command line.
        End();
    }
}

TEST_F(AppTest, ARepaintAfterDeletesReachesTheHostOnceAtTheNextIdlePass) {
    Start();
    App().SetRefresh();
    App().SetRefresh();
    Host().Call("ClearLogs");
    Idle();
    // The two requests were merged into one repaint. The request is spent by that pass, so the
    // second pass below sends none.
    EXPECT_EQ(Only(Calls(), "Chart.84").size(), 1u);
    Host().Call("ClearLogs");
    Idle();
    EXPECT_TRUE(Only(Calls(), "Chart.84").empty());
}

// A class of the tests whose objects hold the module's lock while they live.
class LockHolder : public IUnknown {
public:
    // The lock is taken and given back with the object's life, so the module's lock count equals
    // the number of these objects that are alive.
    LockHolder() { tv::com::TheModule().Lock(); }
    virtual ~LockHolder() { tv::com::TheModule().Unlock(); }
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = IsEqualIID(iid, IID_IUnknown) ? this : nullptr;
        // By now the caller's pointer is already null, as COM requires when an interface is
        // refused.
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs_); }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is copied first, since after the delete the member can no longer be read.
        const LONG n = --refs_;
        if (n == 0) delete this;
        return static_cast<ULONG>(n);
    }

private:
    // Starts at one for the code that creates the object, which has to release it.
    LONG refs_ = 1;
};

HRESULT MakeLockHolder(REFIID iid, void** out) {
    auto* holder = new LockHolder();
    const HRESULT hr = holder->QueryInterface(iid, out);
    // Gives up the creator's reference. On success the count went from 1 to 2 and is now 1, held
    // by the caller; when the interface was refused it falls to 0 and the object deletes itself,
    // which also undoes its lock.
    holder->Release();
    return hr;
}

// {7D4E2B61-0C3A-4E7F-9B21-5A6C8D0E1F23}
const CLSID kLockHolderClass = {0x7D4E2B61, 0x0C3A, 0x4E7F, {0x9B, 0x21, 0x5A, 0x6C, 0x8D, 0x0E, 0x1F, 0x23}};

class LockCountTest : public AppTest {
protected:
    void SetUp() override {
        table_[0] = {&kLockHolderClass, MakeLockHolder, 0, nullptr, 0};
        // Init is given no length, so this empty entry marks the end of the table.
        table_[1] = {nullptr, nullptr, 0, nullptr, 0};
        tv::com::TheModule().Init(table_, ::GetModuleHandleA(nullptr));
    }
    void TearDown() override {
        // The application ends first, while the module still has its table. The module outlives
        // the test, so it is then set back for the next one, before the table goes with the
        // fixture.
        End();
        tv::com::TheModule().QuitOnLastUnlock(0);
        tv::com::TheModule().Term();
    }
    // A client makes one object through the class object and lets it go.
    static void ConnectAndDisconnect() {
        IClassFactory* factory = nullptr;
        ASSERT_EQ(tv::com::TheModule().GetClassObject(kLockHolderClass, IID_IClassFactory,
                                                       reinterpret_cast<void**>(&factory)),
                  S_OK);
        IUnknown* object = nullptr;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
        // The class object goes before the count is read, so the 1 below comes from the object
        // alone.
        factory->Release();
        EXPECT_EQ(tv::com::TheModule().GetLockCount(), 1);
        // This release brings the count to 0, the moment at which a program that automation
        // started may end itself.
        object->Release();
        EXPECT_EQ(tv::com::TheModule().GetLockCount(), 0);
    }

private:
    tv::com::ClassEntry table_[2];
};

// The same connection as in the next test; only the command line differs, and with it whether the
// last unlock ends the program.
TEST_F(LockCountTest, ALastClientLeavingASessionAPersonStartedKeepsTheProgram) {
    Start("tallyvorence.exe");
    ConnectAndDisconnect();
    EXPECT_FALSE(TakeQuitMessage());
    EXPECT_FALSE(App().IsQuitting());
}

TEST_F(LockCountTest, ALastClientLeavingAProgramAutomationStartedAndNeverShowedEndsIt) {
    Start("tallyvorence.exe -Embedding");
    ConnectAndDisconnect();
    EXPECT_TRUE(TakeQuitMessage());
}

TEST_F(LockCountTest, OnceShownAProgramAutomationStartedStaysForThePerson) {
    Start("tallyvorence.exe /Automation");
    // The show has to come before the client leaves, since that is when it is decided whether the
    // program stays.
    App().Show(true);
    ConnectAndDisconnect();
    EXPECT_FALSE(TakeQuitMessage());
}

TEST_F(AppTest, HelpOpensTheTopicOfTheHelpFileOrSaysThereIsNone) {
    Start();
    struct Opened {
        HWND owner;
        std::string file;
        std::int32_t topic;
    };
    struct Recording : HelpOpener {
        // Stands in for the real help viewer, so that no window opens and the owner, file and
        // topic can be checked.
        void Open(HWND owner, const CString& file, std::int32_t topic) override { opened.push_back({owner, file.str(), topic}); }
        std::vector<Opened> opened;
    } recording;
    std::vector<Opened>& opened = recording.opened;
    {
        tv::ScopedSeam<HelpOpener> installed(recording);
        App().ShowContextHelp(42);
        AnswerBoxesInTheTest();
        {
            MessageBoxAnswerer answerer;
            // Negative topics stand for no help. They must bring up the box and not reach the
            // opener, which the count of one below confirms.
            App().ShowContextHelp(-1);
            App().ShowContextHelp(-2);
            ASSERT_EQ(answerer.Seen().size(), 2u);
            for (const auto& box : answerer.Seen()) {
                EXPECT_EQ(box.caption, "Help");
                EXPECT_EQ(box.text, "No help is available for this topic.");
            }
        }
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].owner, reinterpret_cast<HWND>(App().GetHostHwnd()));
    // Nothing is put between the two parts, so the directory's text has to end with its own
    // separator.
    EXPECT_EQ(opened[0].file, App().GetExeDirectory().str() + "zelp.hlp");
    EXPECT_EQ(opened[0].topic, 42);
}

TEST_F(AppTest, AboutShowsTheVersionTextOfTheProgramsOwnResource) {
    Start();
    AnswerBoxesInTheTest();
    std::string caption, text;
    ModalScript script([&] {
        auto dialogs = tv::win::testing::ThreadDialogs();
        if (dialogs.empty()) return;
        HWND about = dialogs[0];
        // Caption and text are copied while the box is up, because its windows are gone once the
        // idle pass returns.
        caption = tv::win::WindowText(about).str();
        text = tv::win::WindowText(::GetDlgItem(about, IDC_ABOUT_VERSION)).str();
        ::PostMessageA(about, WM_COMMAND, IDOK, 0);
    });
    App().SetPendingCommand(PendingAbout, nullptr);
    Idle();
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_EQ(caption, "About Tallyvorence");
    EXPECT_EQ(text, "Tallyvorence\n3.0.0.1\nKestravo\nCopyright (C) Kestravo");
}

TEST_F(AppTest, TheAboutBoxAsAPersonSeesIt) {
    Start();
    AnswerBoxesInTheTest();
    // Under Wine without a window manager, a window owned by a visible window draws black in a
    // picture of the display where the two overlap: the host is hidden for the picture.
    App().Show(false);
    CAboutDlg about(App().m_pMainWnd);
    // Create makes the box without a modal loop, so the test goes on and can take the picture
    // while it is up.
    ASSERT_TRUE(about.Create(IDD_ABOUTBOX, App().m_pMainWnd));
    about.ShowWindow(SW_SHOW);
    EXPECT_TRUE(apptest::Shot(about.m_hWnd, "about_box.png"));
    // The box was not run as a modal dialog, so nothing else closes it; its window goes here,
    // before the object on the stack does.
    about.DestroyWindow();
}

}  // namespace
