/*
 * Carries the program from its start beside the host to the release of all it holds. InitInstance
 * runs StartInstance, which installs the seams and starts OLE, and then Startup, which creates the
 * host's wrapper, registers for its events and, unless a client launched the program, shows it. In
 * between, commands and events find their chart data through the full name of a host chart. Quit
 * stops the events, asks the host to quit and posts the quit message. ExitInstance then lets go of
 * charts, host, OLE and seams, in that order, and can run a second time from the destructor.
 */
#include "app/win32/corbelin_app.h"

#include <objbase.h>
#include <ole2.h>

#include <exception>
#include <new>

#include "app/win32/host_event_handlers.h"
#include "app/active_chart.h"
#include "app/server_switch.h"
#include "app/win32/program_services.h"
#include "app/win32/splash.h"
#include "automation/win32/client_menus.h"
#include "chart/backups.h"
#include "foundation/list_exceptions.h"
#include "host/win32/event_registration.h"
#include "pages/win32/property_window.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "platform/win32/com/com_module.h"
#include "platform/win32/com/variant.h"
#include "platform/scope_exit.h"
#include "platform/win32/winui/message_box.h"
#include "resources/app_strings_ids.h"
#include "session/prop_window.h"
#include "session/reserved_words.h"

// The thread that builds the object is taken as the main thread, the one UpdateUnlockRule hands to
// the COM module.
CCorbelinApp::CCorbelinApp()
    : CWinApp("Tallyvorence"), mainThreadId(::GetCurrentThreadId()),
      eventHandlers(std::make_unique<HostEventHandlers>(*this)) {}

CCorbelinApp::~CCorbelinApp() { ExitInstance(); }

// Takes the seams out in the reverse of the order StartInstance puts them in. Resetting an empty
// optional does nothing, so this can run before the first start and again at exit.
void CCorbelinApp::UninstallSeams() {
    graphicsInstalled.reset();
    servicesInstalled.reset();
    chartSourceInstalled.reset();
    sessionInstalled.reset();
}

BOOL CCorbelinApp::InitInstance() {
    // Nothing a failed start raises may reach the process entry: the person is told, the start fails.
    CString reason;
    try {
        // A plain FALSE passes straight through without the message below; only exceptions lead
        // there.
        return StartInstance();
    } catch (X_BASE* failure) {
        // The text is copied out before the exception object, thrown by pointer, is deleted.
        reason = failure->GetMessage();
        delete failure;
    } catch (CFileException* failure) {
        reason = tv::FileExceptionText(*failure);
        failure->Delete();
    } catch (const std::exception& failure) {
        reason = failure.what();
    } catch (...) {
    }
    CString text("Tallyvorence could not start.");
    // An exception of unknown type leaves the reason empty, and only the first sentence is shown.
    if (!reason.IsEmpty()) text += "\n" + reason;
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
    return FALSE;
}

BOOL CCorbelinApp::StartInstance() {
    // Seams of an earlier start refer to the services object that is about to be replaced, so they
    // go first.
    UninstallSeams();
    sessionInstalled.emplace(*this);
    chartSourceInstalled.emplace(*this);
    services = std::make_unique<ProgramServices>(*this);
    servicesInstalled.emplace(*services);
    graphicsInstalled.emplace(*services);
    if (FAILED(::OleInitialize(nullptr))) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK);
        return FALSE;
    }
    // Counted only after success, so that exit undoes exactly the starts that were made.
    ++oleInitCount;
    // Must be known before Startup, which decides by it on the splash, the first chart and showing
    // the host.
    launchedByAutomation = IsAutomationLaunch(m_lpCmdLine);
    UpdateUnlockRule();
    return Startup();
}

// Does its work once: any later call returns TRUE at once. A failure leaves the state at Starting,
// which ExitInstance turns into a failing exit code.
BOOL CCorbelinApp::Startup() {
    if (startupState != NotStarted) return TRUE;
    startupState = Starting;
    if (!launchedByAutomation) ShowSplash();
    LoadSettings();
    eventWindow.Create();
    if (!IsProgIDAvailable(tv::Seam<HostProgId>::Get().ProgId())) {
        AfxMessageBox(IDS_NO_HOST, MB_OK);
        return FALSE;
    }
    hostApp.reset(new (std::nothrow) ABCFlowApplication());
    if (!hostApp) return FALSE;
    // The wrapper started OLE once more; the program balances that at exit.
    ++oleInitCount;
    if (hostApp->IsEmpty()) {
        // Without the host's object there is nothing to follow and no quit would ever come.
        AfxMessageBox(IDS_NO_HOST, MB_OK);
        return FALSE;
    }
    // The handler is in place before the events are registered, so the first event already finds
    // its receiver.
    AddOnSink::SetHandler(this);
    RegisterMenuEvents();
    RegisterHostEvents();
    hostApp->SetCaption("Tallyvorence");
    hostHwnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(hostApp->GetWindowHandle()));
    if (hostHwnd && hostWnd.Attach(hostHwnd)) m_pMainWnd = &hostWnd;
    propWindow = NewPropertyWindow(GetHostHwnd());
    LoadReservedWords();
    if (!launchedByAutomation) {
        {
            // The inner block releases this wrapper before the host is shown.
            ABCFlowChart first = hostApp->NewChart();
        }
        Show(true);
        hostApp->SetStartupFlag(TRUE);
        CloseSplash();
    }
    ready = true;
    startupState = Started;
    return TRUE;
}

// A registered name is not enough: the object is really created and released again, so a
// registration whose server cannot run gives FALSE.
BOOL CCorbelinApp::IsProgIDAvailable(const char* progId) {
    CLSID clsid;
    if (FAILED(::CLSIDFromProgID(tv::com::Bstr(progId).get(), &clsid))) return FALSE;
    IUnknown* probe = nullptr;
    const HRESULT made = ::CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IUnknown,
                                            reinterpret_cast<void**>(&probe));
    if (probe) probe->Release();
    return SUCCEEDED(made) && probe ? TRUE : FALSE;
}

void CCorbelinApp::RegisterMenuEvents() {
    if (hostApp) RegisterHostEventGroup(*hostApp, HostEventGroup::kMenu);
}

void CCorbelinApp::UnregisterMenuEvents() {
    if (hostApp) UnregisterHostEventGroup(*hostApp, HostEventGroup::kMenu);
}

// The flag follows this group alone, not the menu events. While it is false, SetFollowSelection
// ignores a request to pass over the next selection.
void CCorbelinApp::RegisterHostEvents() {
    if (!hostApp) return;
    RegisterHostEventGroup(*hostApp, HostEventGroup::kOther);
    hostEventsRegistered = true;
}

void CCorbelinApp::UnregisterHostEvents() {
    if (!hostApp) return;
    UnregisterHostEventGroup(*hostApp, HostEventGroup::kOther);
    hostEventsRegistered = false;
}

void CCorbelinApp::Show(bool show) {
    if (!hostApp) return;
    // Menus are tried at each Show until AddMenus succeeds. Removing first keeps a partly built
    // set from being doubled.
    if (menusPending) {
        RemoveMenus();
        if (AddMenus()) menusPending = false;
    }
    if (show) {
        // The position is set while the window may still be hidden, so that it appears in its
        // place.
        RestoreHostWindowPos(*hostApp);
        hostApp->SetVisible(TRUE);
        hostApp->Activate();
        if (propWindow) propWindow->Show();
        // Hiding does not clear this. Once shown, a program started by a client no longer ends
        // with its last COM object, and the rule is renewed at once to say so.
        everShown = true;
        UpdateUnlockRule();
    } else {
        hostApp->SetVisible(FALSE);
        if (propWindow) propWindow->Hide();
    }
    visible = show;
}

void CCorbelinApp::Quit() {
    if (quitting || !hostApp) return;
    // Set before any call to the host, so that a Quit arriving during these steps returns at once.
    quitting = true;
    // The position has to be read while the host's window still exists. The events are then taken
    // back before the host quits, so its closing does not call into a program being taken down.
    SaveHostWindowPos(*hostApp, hostHwnd);
    UnregisterMenuEvents();
    UnregisterHostEvents();
    delete propWindow;
    propWindow = nullptr;
    if (eventWindow.IsWindow()) eventWindow.DestroyWindow();
    // The window is the host's: detaching keeps our wrapper from acting on it later. The host
    // object itself stays until ExitInstance, as the charts must go before it.
    if (hostWnd.m_hWnd) hostWnd.Detach();
    m_pMainWnd = nullptr;
    hostApp->Quit();
    ::PostQuitMessage(0);
}

int CCorbelinApp::ExitInstance() {
    // Also reached from the destructor; every step is done once.
    CloseSplash();
    progressDlg.DestroyWindow();
    if (AddOnSink::Existing()) ShutdownAddOnSink();
    AddOnSink::SetHandler(nullptr);
    delete propWindow;
    propWindow = nullptr;
    if (eventWindow.IsWindow()) eventWindow.DestroyWindow();
    if (hostWnd.m_hWnd) hostWnd.Detach();
    m_pMainWnd = nullptr;
    // The clients' menu items speak to the host: they go first.
    tv::automation::ClientMenus().Reset();
    // The charts hold their host charts: they are let go of while COM and the host are still there.
    while (DBChart* chart = Charts().GetChart(0)) RemoveChart(chart);
    Pending().DeleteAwaiting(nullptr);
    // COM pointers must be released before OLE is shut down. After a full start the count is 2,
    // one for the program and one for the wrapper; a second pass finds 0 and calls nothing.
    hostApp.reset();
    // Nothing else balances the host wrapper's start of OLE, nor the program's own.
    for (; oleInitCount > 0; --oleInitCount) ::OleUninitialize();
    UninstallSeams();
    // The seams refer to this object and are already gone here.
    services.reset();
    // A failed OLE start leaves NotStarted and a missing host leaves Starting; with a code of 0
    // both end the process with 1.
    const int code = CWinApp::ExitInstance();
    // A start-up that did not complete ends the process with a failure.
    return startupState == Started || code != 0 ? code : 1;
}

void CCorbelinApp::SetHostBusy(bool busy) {
    if (hostApp) hostApp->SetBusy(busy ? TRUE : FALSE);
}

// Has to run after a change to either flag QuitsOnLastUnlock reads; a thread id of 0 is passed
// when the rule does not apply.
void CCorbelinApp::UpdateUnlockRule() {
    tv::com::TheModule().QuitOnLastUnlock(QuitsOnLastUnlock() ? mainThreadId : 0);
}

bool CCorbelinApp::IsHostActive(const ABCFlowChart& hostChart) const {
    if (!hostApp || !hostChart.IsValid()) return false;
    const ABCFlowChart active = hostApp->GetActiveChart();
    // Two wrappers can stand for one chart, so the full names are compared and not the objects.
    return active.IsValid() && active.GetFullName() == hostChart.GetFullName();
}

DBChart* CCorbelinApp::CommandChart() {
    if (!hostApp) return nullptr;
    const ABCFlowChart active = hostApp->GetActiveChart();
    DBChart* chart = active.IsValid() ? OpenChartNamed(Charts(), Pending(), active.GetFullName()) : nullptr;
    // Also done with null, so that a command finding no chart does not leave the previous one
    // active.
    SetActiveChart(chart);
    return chart;
}

// Pages and pending work drop their pointers into the chart before the chart itself goes, since
// the checks ask the symbols for their chart. ExitInstance repeats this on index 0 until no chart
// is left, by which time the property window is already null.
void CCorbelinApp::RemoveChart(DBChart* chart) {
    if (!chart) return;
    // The pages must not go on showing a symbol of the chart that goes.
    if (propWindow) {
        SYMBOL* shown = propWindow->GetSymbol();
        if (shown && shown->GetChart() == chart) propWindow->ShowNoSelection();
    }
    SYMBOL* queued = GetPendingSymbol();
    if (queued && queued->GetChart() == chart) Pending().ForgetSymbol(queued);
    Pending().ForgetChart(chart);
    Charts().RemoveChart(chart);
}

void CCorbelinApp::MakeBackup(DBChart* chart) {
    if (!chart) return;
    TBkInfo info(*chart, static_cast<int>(GetBackupsOn()), static_cast<std::int32_t>(GetNumBackups()));
    info.Backup();
}

void CCorbelinApp::FireEvent(AutomationEventId id, const char* description, const ABCFlowChart* hostChart,
                             BOOL* override) {
    // Counted even when no client is there; the scope guard lowers it again on each way out, an
    // exception included.
    ++eventNesting;
    tv::ScopeExit done([this] { --eventNesting; });
    if (!automationApp) return;
    DBChart* chart = nullptr;
    if (hostChart) chart = FindChartOfHost(hostChart->GetFullName());
    // A null description is sent as empty text, and any answer other than 0 becomes TRUE.
    const std::int32_t answer = automationApp->FireZelEvent(id, description ? description : "", chart);
    if (override) *override = answer != 0 ? TRUE : FALSE;
}
