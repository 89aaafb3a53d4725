// The idle pass: the pending commands, the property window kept alive, the charts the host closed,
// the symbols the pages let go of and the repaint after deletes; and the chart data exchange that
// automation runs without a dialog.
#include "app/win32/corbelin_app.h"

#include "app/win32/about_dlg.h"
#include "app/win32/host_event_handlers.h"
#include "app/win32/program_calls.h"
#include "chart/backups.h"
#include "foundation/list_exceptions.h"
#include "host/win32/ui/restore_bk_dlg.h"
#include "pages/win32/property_window.h"
#include "platform/services/app_services.h"
#include "platform/scope_exit.h"
#include "platform/win32/winui/callback_guard.h"
#include "platform/win32/winui/message_box.h"
#include "session/prop_window.h"

namespace {

const char* const kImportFailed = "Unknown Exception Error while importing Data!";
const char* const kExportFailed = "Error Exporting Data!";

// An exchange's failure that escaped the exchange's own reports: a list failure with its own
// text, a file failure with its report, anything else with one text. False with that text when
// the exchange did not carry everything over.
bool RunImport(DBChart& chart, const ExchangeRequest& request, CString& error) {
    try {
        return RunChartExchange(chart, request, error);
    } catch (X_BASE* failure) {
        error = failure->GetMessage();
        delete failure;
        tv::Services().AppMessageBox(error, MB_OK, nullptr);
    } catch (CFileException* failure) {
        error = tv::FileExceptionText(*failure);
        tv::Services().ReportFileException(*failure);
        failure->Delete();
    } catch (...) {
        error = kImportFailed;
        tv::Services().AppMessageBox(kImportFailed, MB_OK, nullptr);
    }
    return false;
}

bool RunExport(DBChart& chart, const ExchangeRequest& request, CString& error) {
    try {
        return RunChartExchange(chart, request, error);
    } catch (X_BASE* failure) {
        delete failure;
    } catch (CFileException* failure) {
        failure->Delete();
    } catch (...) {
    }
    error = kExportFailed;
    tv::Services().AppMessageBox(kExportFailed, MB_OK, nullptr);
    return false;
}

// The chart of that id and path, or null. A modal loop lets the host close a chart (an automation
// client may close it meanwhile) and another take its memory, so after one the chart a command
// started with is found again by these.
DBChart* FindChart(const ChartList& charts, std::int32_t id, const CString& path) {
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i) {
        DBChart* chart = charts.GetChart(static_cast<std::int32_t>(i));
        if (chart->GetId() == id && chart->GetPath() == path) return chart;
    }
    return nullptr;
}

}  // namespace

BOOL CCorbelinApp::OnIdle(LONG count) {
    if (hostApp) {
        // Commands wait while an automation event is being fired.
        if (eventNesting == 0 && Pending().HasCommand()) {
            for (const PendingWork::Command& command : Pending().TakeCommands()) {
                tv::win::GuardCallback("idle command", 0, [&] {
                    RunPendingCommand(command.code, command.argument);
                    return 0;
                });
            }
        }
        tv::win::GuardCallback("idle", 0, [&] {
            if (!quitting) eventHandlers->TellHostOfChanges();
            KeepPropertyWindow();
            if (refresh) {
                refresh = false;
                hostApp->GetActiveChart().Refresh();
            }
            return 0;
        });
    }
    return CWinApp::OnIdle(count);
}

void CCorbelinApp::KeepPropertyWindow() {
    if (quitting) return;
    if (!propWindow) {
        propWindow = NewPropertyWindow(GetHostHwnd());
    } else if (!propWindow->FrameWindowExists()) {
        propWindow->Create(GetHostHwnd());
    } else {
        return;
    }
    // A program that is hidden (an automation client started it) shows its frame with the host.
    if (visible) propWindow->Show();
}

void CCorbelinApp::RunPendingCommand(PendingCommand code, SYMBOL* argument) {
    if (code == PendingShowSymbol) {
        ShowPendingPages(argument);
        return;
    }
    if (code == PendingAbout) {
        CAboutDlg about(m_pMainWnd);
        about.DoModal();
        return;
    }
    DBChart* chart = CommandChart();
    if (!chart) return;
    // A sheet edits the chart in place through its modal loop, in which the host may close the
    // chart (an automation client closes and opens its file): the chart stays alive until the
    // sheet is gone, out of the chart list, and what the sheet did to it goes with it.
    ChartHold hold(Charts(), chart);
    switch (code) {
    case PendingOptions:
        RunOptionsSheet(chart->options, "Options", &hostWnd);
        break;
    case PendingAttributesVariables:
        RunAttributesVariablesSheet(chart->options, "Attributes & Variables", &hostWnd);
        break;
    case PendingScenarios:
        RunScenarioSheet(chart->options, "Scenarios & Parameters", &hostWnd);
        break;
    case PendingImport:
        RunExchangeCommand(*chart, true);
        break;
    case PendingExport:
        RunExchangeCommand(*chart, false);
        break;
    case PendingRestoreBackup:
        RunBackupRestore(*chart);
        break;
    default:
        break;
    }
}

void CCorbelinApp::ShowPendingPages(SYMBOL* symbol) {
    const ABCFlowChart active = hostApp->GetActiveChart();
    if (!propWindow) {
        // No pages show anything: what waits for them can go.
        Pending().DeleteAwaiting(nullptr);
    } else if (active.IsValid()) {
        propWindow->ShowSymbol(symbol);
        Pending().DeleteAwaiting(propWindow->GetSymbol());
        if (followSelection && visible) hostApp->Activate();
    } else if (!quitting) {
        propWindow->ShowNoSelection();
        Pending().DeleteAwaiting(propWindow->GetSymbol());
    }
    ReleaseClosedCharts();
}

void CCorbelinApp::ReleaseClosedCharts() {
    for (DBChart* chart : Pending().TakeChartsToRemove()) RemoveChart(chart);
}

void CCorbelinApp::RunExchangeCommand(DBChart& commandChart, bool import) {
    DBChart* chart = &commandChart;
    const std::int32_t id = chart->GetId();
    const CString path = chart->GetPath();
    ExchangeRequest request;
    request.path = path;
    request.import = import;
    if (!RunExchangeDialog(request, &hostWnd)) return;
    chart = FindChart(Charts(), id, path);
    if (!chart) return;
    CString error;
    if (!import) {
        RunExport(*chart, request, error);
        return;
    }
    // What the pages show once the dialog is gone: a symbol the host deleted meanwhile only waits
    // for the pages to let go of it.
    SYMBOL* shown = propWindow ? propWindow->GetSymbol() : nullptr;
    if (Pending().IsAwaitingDeletion(shown)) shown = nullptr;
    if (propWindow) propWindow->ShowNoSelection();
    RunImport(*chart, request, error);
    if (propWindow) propWindow->ShowSymbol(shown);
}

bool CCorbelinApp::ExportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) {
    ExchangeRequest request;
    request.path = fileName;
    request.fileType = fileType;
    return RunExport(chart, request, error);
}

bool CCorbelinApp::ImportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) {
    SYMBOL* shown = propWindow ? propWindow->GetSymbol() : nullptr;
    ExchangeRequest request;
    request.path = fileName;
    request.import = true;
    request.fileType = fileType;
    if (propWindow) propWindow->ShowNoSelection();
    const bool done = RunImport(chart, request, error);
    if (propWindow) propWindow->ShowSymbol(shown);
    return done;
}

void CCorbelinApp::RunBackupRestore(DBChart& commandChart) {
    DBChart* chart = &commandChart;
    const std::int32_t id = chart->GetId();
    const CString path = chart->GetPath();
    // The list and the restore work on the files the path names; they do not go back to the chart.
    TBkInfo info(*chart, static_cast<int>(GetBackupsOn()), static_cast<std::int32_t>(GetNumBackups()));
    CRestoreBkDlg dialog(info, &hostWnd);
    if (dialog.DoModal() != IDOK || dialog.GetSelection() < 0) return;
    chart = FindChart(Charts(), id, path);
    if (!chart) return;
    RestoreBackup(*chart, info, static_cast<std::uint32_t>(dialog.GetSelection()));
}

bool CCorbelinApp::RestoreBackup(DBChart& chart, TBkInfo& info, std::uint32_t position) {
    if (!hostApp) return false;
    // A reference of its own: the chart data, which owns its host chart, goes below.
    const auto* held = dynamic_cast<const ABCFlowChart*>(chart.GetHostChart());
    const ABCFlowChart host = held ? *held : ABCFlowChart();

    UnregisterHostEvents();
    hostApp->SetBusy(TRUE);
    tv::ScopeExit settle([this] {
        if (!hostEventsRegistered) RegisterHostEvents();
        hostApp->SetBusy(FALSE);
    });

    host.Close();
    if (!held || host.IsValid()) {
        AfxMessageBox("The backup was not restored because the chart stayed open.", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (propWindow) propWindow->ShowNoSelection();
    RemoveChart(&chart);
    // A failed copy is reported by the backups; the host then opens the chart file unchanged.
    info.Restore(position);
    RegisterHostEvents();
    ABCFlowChart reopened = hostApp->OpenChart(info.GetChartFilePath(), FALSE);
    return true;
}
