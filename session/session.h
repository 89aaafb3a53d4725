// Session: the running program as pages, exchange and automation reach it. It holds the charts
// open in the host and the pending work; the application derives from it, installs itself at
// start-up (tv::ScopedSeam<Session>) and fills the seams below. Until then, and in tests that install
// nothing, tv::TheSession() is a session of its own with no host, no windows and no property
// window, whose seams do nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/active_chart.h"
#include "platform/services/app_services.h"
#include "platform/cstring.h"
#include "session/automation_app.h"
#include "session/chart_list.h"
#include "session/pending_work.h"

class ABCFlowApplication;
class CWnd;
class PROP_WINDOW;
class SYMBOL;

class Session : public ActiveChartSource {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() override = default;

    ChartList& Charts() { return charts; }
    PendingWork& Pending() { return pending; }

    // Shorthands of the chart list and the pending work.
    DBChart* GetActiveChart() const { return charts.GetActiveChart(); }
    // The chart list's active chart, for the chart model and model generation once the program
    // installs the session as their source (tv::ScopedSeam<ActiveChartSource>).
    CHART* ActiveChart() override;
    DBChart* FindChartByFileName(const char* path) const { return charts.FindChartByFileName(path); }
    DBChart* FindChartOfHost(const char* hostFullName) const { return charts.FindChartOfHost(hostFullName); }
    void SetPendingCommand(PendingCommand code, SYMBOL* argument) { pending.SetPendingCommand(code, argument); }
    SYMBOL* GetPendingSymbol() const { return pending.GetPendingSymbol(); }
    void SetPendingDelete(SYMBOL* symbol) { pending.SetPendingDelete(symbol); }
    void SetChartToRemove(DBChart* chart) { pending.SetChartToRemove(chart); }

    // Why the last save of a chart left its chart data file unwritten; empty when it was written.
    // The host's save reports success either way, so Chart.Save clears this before and reads it after.
    void SetDataSaveError(const CString& text) { dataSaveError = text; }
    const CString& GetDataSaveError() const { return dataSaveError; }

    // The property window's holder; null while there is none.
    virtual PROP_WINDOW* GetPropWindow() { return nullptr; }
    // The host application wrapper; null before start-up reached the host.
    virtual ABCFlowApplication* GetHostApp() { return nullptr; }
    // The host's main window: the parent of the program's dialogs.
    virtual tv::WindowHandle GetHostHwnd() { return 0; }
    virtual CWnd* GetHostWnd() { return nullptr; }
    // The program's folder, ending in "\".
    virtual CString GetExeDirectory() { return CString(); }

    // Starts a program that lies in the program's folder ("curvelane.exe"); false when it could
    // not be started.
    virtual bool RunProgram(const char* exeName) { return false; }
    // Brings a running shift editor to the front, or starts one; false when none was started.
    virtual bool RunShiftEditor() { return false; }
    // Opens the help at a topic; -1 and -2 say that a topic has no help.
    virtual void ShowContextHelp(std::int32_t helpId) {}

    // The host events other than the menu events, taken back and registered again around work in
    // which the program itself changes the host (its saves, copies and captures).
    virtual void UnregisterHostEvents() {}
    virtual void RegisterHostEvents() {}
    // Cleared, the next exclusive selection in the host is passed over instead of showing pages.
    virtual void SetFollowSelection(bool on) {}

    // What the automation server asks of the application.
    virtual bool IsReady() const { return false; }
    // False while nobody sees the program (an automation client started it and never showed it):
    // the boxes of a client's call are then held for the call's error instead of shown.
    virtual bool IsSeen() const { return true; }
    virtual void Show(bool show) {}
    virtual void Quit() {}
    virtual void SetAutomationApp(AutomationApp* app) {}
    virtual AutomationApp* GetAutomationApp() { return nullptr; }
    virtual void SetDblClickOverride(bool on) {}
    virtual bool GetDblClickOverride() const { return false; }
    virtual void SetShowQvdWarning(bool on) {}
    virtual bool GetShowQvdWarning() const { return true; }
    // The chart data exchange without a dialog (file type 0 an Excel workbook, 1 an Access
    // database). A failure is reported to the person and comes back as false with its text, for
    // the automation client that asked.
    virtual bool ExportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) {
        error = "The program cannot exchange chart data.";
        return false;
    }
    virtual bool ImportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) {
        error = "The program cannot exchange chart data.";
        return false;
    }

private:
    ChartList charts;
    PendingWork pending;
    CString dataSaveError;
};

namespace tv {

// The installed session, or the default one.
Session& TheSession();

}  // namespace tv

// Hands a symbol taken out of its chart to the installed session's pending deletions; a pending
// show of it, or the property window showing it, gets a show of the replacement queued instead.
void RetireReplacedSymbol(std::unique_ptr<SYMBOL> old, SYMBOL* replacement);

// The symbol whose pages the session's property window shows; null when it shows none or there is
// no property window.
SYMBOL* GetShownSymbol();
// Reloads the shown symbol's pages after code outside the pages changed its fields; nothing
// without a property window.
void RefreshShownSymbol();

// The help buttons of every page and dialog.
inline void ShowContextHelp(std::int32_t helpId) { tv::TheSession().ShowContextHelp(helpId); }
