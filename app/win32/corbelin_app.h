// CCorbelinApp: the application object. It starts beside the host (adopting the host's main
// window as its own), follows the host's charts, keeps the pending work for the idle pass, the
// settings and the windows of its own, and quits the host at the end. The program has one; what
// pages, exchange and automation need of it they reach through Session.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/win32/app_settings.h"
#include "app/win32/event_window.h"
#include "host/win32/abcflow_application.h"
#include "host/win32/addon_sink.h"
#include "host/win32/ui/progress_dlg.h"
#include "platform/cstring.h"
#include "platform/win32/winui/win_app.h"
#include "platform/win32/winui/wnd.h"
#include "session/session.h"

class Splash;
class ProgramServices;
class GraphicsServices;
class HostEventHandlers;
class TBkInfo;

// The ProgID of the host's application object.
constexpr const char* kHostProgId = "ABCFlow.Application";

// The ProgID start-up looks for before it starts the host; tests install one that is missing.
class HostProgId {
public:
    virtual ~HostProgId() = default;
    virtual const char* ProgId() { return kHostProgId; }
};

class CCorbelinApp : public CWinApp, public Session, public HostEventHandler, private ProgressHost {
public:
    enum StartupState : std::int32_t { NotStarted = 0, Starting = 1, Started = 2 };

    CCorbelinApp();
    ~CCorbelinApp() override;

    // The one application object of the process, or null before it is built.
    static CCorbelinApp* Get() { return static_cast<CCorbelinApp*>(AfxGetApp()); }

    // Life cycle.
    BOOL InitInstance() override;
    BOOL Startup();
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    void Show(bool show) override;
    void Quit() override;
    static BOOL IsProgIDAvailable(const char* progId);
    void RegisterMenuEvents();
    void UnregisterMenuEvents();
    void RegisterHostEvents() override;
    void UnregisterHostEvents() override;

    // The charts open in the host.
    DBChart* AddChart(const char* name) { return Charts().AddChart(name); }
    void RemoveChart(DBChart* chart);
    DBChart* GetChart(std::int32_t index) { return Charts().GetChart(index); }
    void SetActiveChart(DBChart* chart) { Charts().SetActiveChart(chart); }
    // Whether the host chart is the host's active chart.
    bool IsHostActive(const ABCFlowChart& hostChart) const;
    // The chart a command acts on: the chart data of the host's active chart, looked up by its
    // full name (a chart the host closed is not found) and made the program's active chart for the
    // work that asks for that; null when the host has no active chart or none is kept for it.
    DBChart* CommandChart();
    // One backup of the chart's files with the backup settings.
    void MakeBackup(DBChart* chart);

    // Fires an event to the automation clients; the chart is the one kept for hostChart's full
    // name, none when hostChart is null or no chart is kept for it. Override, when given,
    // receives the clients' answer; without an automation application it keeps its value.
    void FireEvent(AutomationEventId id, const char* description, const ABCFlowChart* hostChart, BOOL* override);

    // Host events, as the add-on sink hands them over.
    BOOL OnHostEvent(const HostEvent& event) override;
    // The handlers of the chart and object events, with the copy list and the delete count.
    HostEventHandlers& GetEventHandlers() { return *eventHandlers; }
    // The progress dialog of opening, saving, translating and simulating.
    TTRNProgressDlg& GetProgressDlg() { return progressDlg; }

    // Settings (and the program's folder, which the default library is in).
    void LoadSettings() {
        exeDirectory = ProgramFolder();
        settings.Load(exeDirectory);
    }
    BOOL HasOnlineDocs() const { return AppSettings::HasOnlineDocs(exeDirectory); }
    const CString& GetTutorialPath() const { return settings.GetTutorialPath(); }
    const CString& GetDefaultGlib() const { return settings.GetDefaultGlib(); }
    DWORD GetBackupsOn() const { return settings.GetBackupsOn(); }
    DWORD GetNumBackups() const { return settings.GetNumBackups(); }

    // Splash, About box and help.
    void ShowSplash();
    void CloseSplash();
    Splash* GetSplash() const { return splash.get(); }
    BOOL GetVersionText(CString& text);
    // The program's version resource in a new buffer, or null.
    static std::unique_ptr<BYTE[]> LoadVersionBlock();
    void ShowContextHelp(std::int32_t helpId) override;

    // The outside programs in the program's folder.
    bool RunProgram(const char* exeName) override;
    bool RunShiftEditor() override;

    // The chart data exchange without a dialog (automation Chart.Export and Chart.Import).
    bool ExportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) override;
    bool ImportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) override;

    // Session.
    PROP_WINDOW* GetPropWindow() override { return propWindow; }
    void SetPropWindow(PROP_WINDOW* window) { propWindow = window; }
    ABCFlowApplication* GetHostApp() override { return hostApp.get(); }
    tv::WindowHandle GetHostHwnd() override { return reinterpret_cast<tv::WindowHandle>(hostHwnd); }
    CWnd* GetHostWnd() override { return &hostWnd; }
    CString GetExeDirectory() override { return exeDirectory; }
    bool IsReady() const override { return ready; }
    bool IsSeen() const override { return !launchedByAutomation || everShown; }
    void SetAutomationApp(AutomationApp* app) override { automationApp = app; }
    AutomationApp* GetAutomationApp() override { return automationApp; }
    void SetDblClickOverride(bool on) override { dblClickOverride = on; }
    bool GetDblClickOverride() const override { return dblClickOverride; }
    void SetShowQvdWarning(bool on) override { showQvdWarning = on; }
    bool GetShowQvdWarning() const override { return showQvdWarning; }

    // State shared with the host-event handlers and the menus.
    StartupState GetStartupState() const { return startupState; }
    bool IsLaunchedByAutomation() const { return launchedByAutomation; }
    bool IsVisible() const { return visible; }
    bool IsQuitting() const { return quitting; }
    bool AreMenusPending() const { return menusPending; }
    bool GetFollowSelection() const { return followSelection; }
    // Passing over the next selection is for one the program itself causes in the host; while the
    // host's events are taken back (a save, a simulation's capture) none reaches the program, and
    // the person's next selection must show its pages.
    void SetFollowSelection(bool on) override {
        if (on || hostEventsRegistered) followSelection = on;
    }
    void SetRefresh() { refresh = true; }
    void SetSaving(bool on) { saving = on; }
    bool IsSaving() const { return saving; }
    std::int32_t GetEventNesting() const { return eventNesting; }
    CEventMsgWnd& GetEventWindow() { return eventWindow; }
    void SetPendingMenuText(const char* text) { pendingMenuText = text; }
    const CString& GetPendingMenuText() const { return pendingMenuText; }
    bool HasPendingMenuText() const { return !pendingMenuText.IsEmpty(); }
    void ClearPendingMenuText() { pendingMenuText.Empty(); }
    // Called by the event window's WM_APPHOOK; it has nothing to do.
    void OnAppHook() {}

    // The menus of the program in the host (built by the Simulation menu).
    void RemoveMenus();
    BOOL AddMenus();

    // Whether the COM module ends the process when its last object goes: only for a program
    // that an automation client started and that was never shown.
    bool QuitsOnLastUnlock() const { return launchedByAutomation && !everShown; }

    // The process's main thread, to which the COM module posts its quit.
    void SetMainThreadId(DWORD id) { mainThreadId = id; }

    // Restores backup `position` of the chart: the host closes the chart (no host events reach
    // the program meanwhile), the chart data goes, the backup's files replace the chart's and
    // the host opens the chart again. A chart the host does not close is left as it was, and
    // the person is told. False when nothing was restored.
    bool RestoreBackup(DBChart& chart, TBkInfo& info, std::uint32_t position);

private:
    // InitInstance's work, whose failures InitInstance reports.
    BOOL StartInstance();
    void UninstallSeams();
    // The progress dialog's parent and the host's busy mark.
    HWND GetParentWindow() override { return hostHwnd; }
    void SetHostBusy(bool busy) override;

    // The idle pass's work.
    void RunPendingCommand(PendingCommand code, SYMBOL* argument);
    void ShowPendingPages(SYMBOL* symbol);
    void ReleaseClosedCharts();
    void RunBackupRestore(DBChart& chart);
    void RunExchangeCommand(DBChart& chart, bool import);
    void KeepPropertyWindow();
    void UpdateUnlockRule();

    StartupState startupState = NotStarted;
    std::unique_ptr<ABCFlowApplication> hostApp;
    PROP_WINDOW* propWindow = nullptr;  // owned
    bool refresh = false;
    bool quitting = false;
    bool menusPending = true;
    bool followSelection = true;
    std::unique_ptr<Splash> splash;
    CWnd hostWnd;
    HWND hostHwnd = nullptr;
    CString pendingMenuText;
    bool saving = false;
    AppSettings settings;
    AutomationApp* automationApp = nullptr;
    bool visible = false;
    bool everShown = false;
    bool launchedByAutomation = false;
    std::int32_t eventNesting = 0;
    CString exeDirectory;
    CEventMsgWnd eventWindow;
    bool dblClickOverride = false;
    bool showQvdWarning = true;
    bool hostEventsRegistered = false;
    // Set as the last step of start-up; the automation Application does nothing before.
    bool ready = false;
    int oleInitCount = 0;
    DWORD mainThreadId = 0;
    std::unique_ptr<ProgramServices> services;
    // What start-up installs for the libraries below; exit lets go of them, the last first.
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
    std::optional<tv::ScopedSeam<ActiveChartSource>> chartSourceInstalled;
    std::optional<tv::ScopedSeam<AppServices>> servicesInstalled;
    std::optional<tv::ScopedSeam<GraphicsServices>> graphicsInstalled;
    std::unique_ptr<HostEventHandlers> eventHandlers;
    TTRNProgressDlg progressDlg{*this};
};
