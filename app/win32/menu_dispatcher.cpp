/*
 * Carries out the simulation menu's commands. One command runs at a time; a command's text becomes
 * an action, which works on the host chart that was active when the command began. The simulating
 * actions make that chart's data the program's active chart, save first if asked to, generate the
 * model and start the simulator. A save goes through the host and counts as done once the
 * application's saving flag is cleared, so the code handles messages while it waits, and other
 * commands can arrive meanwhile. The commands share one progress window.
 */
#include "app/win32/menu_dispatcher.h"

#include <shellapi.h>

#include <stdexcept>
#include <string>

#include "app/win32/corbelin_app.h"
#include "app/win32/event_window.h"
#include "app/win32/host_event_handlers.h"
#include "app/command_guards.h"
#include "app/command_lines.h"
#include "app/host_event_rules.h"
#include "app/menu_command_queue.h"
#include "app/menu_commands.h"
#include "app/win32/simulator_launch.h"
#include "chart/chart.h"
#include "foundation/file_path.h"
#include "modelgen/translate/generate_model.h"
#include "platform/services/app_services.h"
#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/scope_exit.h"
#include "platform/win32/winui/file_dialog.h"
#include "platform/win32/winui/message_box.h"
#include "resources/shell_strings_ids.h"
#include "session/prop_window.h"

namespace {

TTRNProgressDlg& Progress() { return CCorbelinApp::Get()->GetProgressDlg(); }


void TellInHost(const char* text) { tv::Services().HostMessageBox(text, tv::mb::kOk, kHostCaption); }

// Handles the messages that wait, for at most `milliseconds` or until done() holds.
template <class F>
void PumpUntil(DWORD milliseconds, F done) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32 milliseconds.
    const DWORD start = ::GetTickCount();
    while (!done() && ::GetTickCount() - start < milliseconds) {
        MSG msg;
        bool any = false;
        // Testing done() before each message leaves the rest in the queue for the main loop once
        // the awaited thing has happened.
        while (!done() && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            // The quit message is posted again, or this loop would swallow it and the main loop
            // would go on. The wait ends early, so callers must test their condition again.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (!any) ::Sleep(10);
    }
}

void SelectShape(const ABCFlowChart& hostChart, std::uint32_t symbolId) {
    const ABCFlowObject shape = hostChart.GetObjects().FindByUniqueID(static_cast<long>(symbolId));
    // Tested before the selection is cleared, so an id without a shape leaves the person's
    // selection as it was.
    if (!shape.IsValid()) return;
    hostChart.Select(ABCFlowChart::kSelectNone);
    shape.SetSelected(TRUE);
}

void ShowHelpContents() {
    char exe[MAX_PATH + 1] = "";
    ::GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // Only the file name of the running executable's path is replaced, so the help file is looked
    // for in the same folder.
    FILE_PATH help{CString(exe)};
    help.SetBaseNameAndExtension("zelp", "hlp");
    CCorbelinApp* app = CCorbelinApp::Get();
    ::WinHelpA(reinterpret_cast<HWND>(app->GetHostHwnd()), help.GetPath(), HELP_CONTENTS, 0);
}

void ShowOnlineDocs() {
    // Appended without a separator, so the directory must already end in a backslash.
    const CString folder = CCorbelinApp::Get()->GetExeDirectory() + "book\\";
    const CString document = folder + "toc.pdf";
    char viewer[MAX_PATH + 1] = "";
    char shortPath[512] = "";
    // FindExecutableA reports success by a value above 32. The viewer's command line is built only
    // when both buffers have been filled.
    const bool found =
        reinterpret_cast<INT_PTR>(::FindExecutableA(document, folder, viewer)) > 32 &&
        ::GetShortPathNameA(document, shortPath, sizeof shortPath) > 0;
    if (!found || !RunProgram(ViewerCommandLine(viewer, shortPath)))
        TellInHost("Unable to launch online docs.\n Make sure Adobe Acrobat reader is installed.");
}

// False when the command ended before its work (nothing to close afterwards).
bool ShowTutorial() {
    const CString path = CCorbelinApp::Get()->GetTutorialPath();
    if (path.IsEmpty()) {
        AfxMessageBox(IDS_NOT_INSTALLED, MB_OK);
        return false;
    }
    // Repeats until the file can be seen or the person cancels. Each OK allows the drive a second
    // before the next look.
    while (!tv::FileExists(path)) {
        CString prompt = AfxLoadString(IDS_CD_PROMPT);
        prompt.Replace("%1", FILE_PATH(path).GetDrive());
        if (AfxMessageBox(prompt, MB_ICONERROR | MB_OKCANCEL) != IDOK) return false;
        ::Sleep(1000);
    }
    const CString command = GetOpenCommandForExtension(".pdf");
    if (command.IsEmpty()) {
        AfxMessageBox(IDS_NO_ACROBAT, MB_OK);
    } else if (!RunProgram(TutorialCommandLine(command, path))) {
        AfxMessageBox(IDS_TUTORIAL_FAILED, MB_OK);
    }
    // Also true after a viewer problem, which has been reported by then; only a missing path or a
    // cancelled prompt gives false.
    return true;
}

// "&Save && Simulate Chart": false when the person cancelled the save.
bool SaveForSimulation(const ABCFlowChart& hostChart, CHART& chart) {
    switch (SaveBeforeSimulating(hostChart.IsReadOnly() != FALSE, hostChart.IsSaved() != FALSE, chart.IsModified())) {
    case SaveBeforeSimulation::Nothing:
        break;
    case SaveBeforeSimulation::SaveChart:
        // A failed save has been reported and still returns TRUE, so the simulation goes on; a
        // cancelled dialog or a refused replacement stops it.
        return SaveChart(hostChart) != FALSE;
    case SaveBeforeSimulation::WriteChartData:
        Progress().Start(PM_DATA_SAVE_SIMULATE);
        Progress().Step();
        // Must come before SaveData, which would overwrite the unreadable file. The exception
        // skips the write and the rest of the command.
        if (!KeepUnreadableDataFileAside(chart)) throw std::runtime_error("unreadable data file not kept aside");
        chart.SaveData();
        break;
    }
    return true;
}

// The chart data of the host chart a simulation command started with, as the program's active
// chart; null, with the person told, when there is none.
DBChart* ChartToSimulate(const ABCFlowChart& hostChart) {
    CCorbelinApp* app = CCorbelinApp::Get();
    // The lookup goes by host chart, not by the program's active chart, which may have changed
    // while messages were handled.
    DBChart* chart = hostChart.IsValid() ? app->GetEventHandlers().FindOpenChart(hostChart) : nullptr;
    if (!chart) {
        TellInHost("No chart is open.  Open or create a chart to simulate it.");
        return nullptr;
    }
    app->SetActiveChart(chart);
    return chart;
}

// One command at a time: a save waiting for the host handles messages, among them another
// command's, which runs after this one.
MenuCommandQueue g_commands;

void RunMenuCommand(CCorbelinApp* app, const CString& itemText) {
    const ABCFlowApplication& host = *app->GetHostApp();
    const MenuCommand command = MenuCommandOf(itemText);
    // Stays true unless the save was cancelled or the tutorial ended early. A return inside the
    // guarded lambda leaves only the lambda, so the closing step after it still looks at this
    // flag.
    bool closeProgress = true;
    GuardMenuCommand([&] {
        // The chart of the whole command, whatever the host makes active while the command waits.
        const ABCFlowChart hostChart = host.GetActiveChart();
        switch (command.action) {
        case MenuAction::SaveAndSimulate: {
            DBChart* chart = ChartToSimulate(hostChart);
            if (!chart) return;
            if (!SaveForSimulation(hostChart, *chart)) {
                closeProgress = false;
                return;
            }
            // The save step may have left the window open, with its progress shown; it is started
            // only when nothing had to be saved.
            if (!Progress().IsOpen()) Progress().Start(PM_SIMULATE);
            GuardSimulateCommand([&] { SimulateChart(hostChart, 0); });
            Progress().DestroyWindow();
            hostChart.SetLocked(FALSE);
            app->SetFollowSelection(true);
            break;
        }
        case MenuAction::Simulate:
            if (!ChartToSimulate(hostChart)) return;
            Progress().Start(PM_SIMULATE);
            GuardSimulateCommand([&] { SimulateChart(hostChart, 0); });
            Progress().DestroyWindow();
            break;
        case MenuAction::RunScenarios:
            if (!ChartToSimulate(hostChart)) return;
            Progress().Start(PM_SIMULATE);
            Progress().Step();
            // Mode 1 runs the scenarios. The progress window is closed after the guard, not in
            // this case.
            SimulateChart(hostChart, 1);
            break;
        case MenuAction::Queue:
            app->SetPendingCommand(command.pending, nullptr);
            break;
        case MenuAction::ShowProperties:
            if (PROP_WINDOW* window = app->GetPropWindow()) window->Show();
            break;
        case MenuAction::RunCurvelane:
            if (!RunProgram("curvelane.exe")) TellInHost("Can't find curvelane.exe");
            break;
        case MenuAction::Help:
            ShowHelpContents();
            break;
        case MenuAction::OnlineDocs:
            ShowOnlineDocs();
            break;
        case MenuAction::Tutorial:
            closeProgress = ShowTutorial();
            break;
        case MenuAction::None:
            break;
        }
    });
    // Some cases have closed the window already, so DestroyWindow has to accept a second call.
    if (closeProgress) Progress().DestroyWindow();
}

}  // namespace

void RunSimulationMenuCommand(const CString& itemText) {
    CCorbelinApp* app = CCorbelinApp::Get();
    if (!app || !app->GetHostApp()) return;
    CString text = itemText;
    // If command B is dispatched while A waits in a save, B is refused here and this inner call
    // returns at once; A's loop below then takes B from the queue.
    if (!g_commands.Offer(text)) return;
    // However a command ends, the next one chosen is not kept waiting for ever.
    tv::ScopeExit done([] {
        // Waiting commands go first, so that Next finds nothing and leaves the queue idle;
        // otherwise it would take up a command that nobody runs.
        g_commands.DropWaiting();
        CString none;
        g_commands.Next(none);
    });
    do {
        // Tested before each command, because the one before may have handled messages that began
        // the quit.
        if (app->IsQuitting() || !app->GetHostApp()) break;
        RunMenuCommand(app, text);
    } while (g_commands.Next(text));
}

bool PromptSaveAsPath(CString& target, CWnd* parent, const char* defaultExtension, const char* defaultName) {
    CString filter;
    filter.Format("Micrografx ABC FlowCharter 7.0 (*.flo)|*.%s|Micrografx ABC FlowCharter 6.0 (*.abc)|*.abc||",
                  defaultExtension);
    CFileDialog dialog(FALSE, defaultExtension, defaultName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, parent);
    // Declared outside the condition because the dialog keeps a pointer to its text, which must
    // live until DoModal returns.
    CString folder;
    if (const ABCFlowApplication* host = CCorbelinApp::Get()->GetHostApp()) folder = host->GetDefaultDirectory();
    if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return false;
    target = dialog.GetPathName();
    return true;
}

bool MayReplaceWithChart(const CString& target, const CString& current) {
    // Letter case is ignored, as Windows file names do: C:\Work\Plan.flo and c:\work\plan.flo are
    // one file, and saving a chart over itself needs no question.
    if (target.CompareNoCase(current) == 0 || !tv::FileExists(target)) return true;
    CString question;
    question.Format("The chart \"%s\" already exists.\nReplace it with this chart?", target.c_str());
    return tv::Services().HostMessageBox(question, MB_YESNO | MB_ICONQUESTION, kHostCaption) == IDYES;
}

BOOL SaveChart(const ABCFlowChart& hostChart) {
    CCorbelinApp* app = CCorbelinApp::Get();
    CString chosen;
    if (!hostChart.HasPath()) {
        if (!PromptSaveAsPath(chosen, app->GetHostWnd(), "flo", nullptr)) return FALSE;
    } else {
        chosen = hostChart.GetFullName();
    }
    // When the target equals the chosen path, no further question follows: it is the chart's own
    // file, or the dialog has already asked about overwriting.
    const SaveTarget target = SaveTargetFor(chosen);
    // A path of another extension becomes a ".flo" one: a chart already there is not lost unasked.
    if (!MayReplaceWithChart(target.path, chosen)) return FALSE;
    Progress().Start(PM_SAVE_CHART);
    Progress().Step();
    // Set before SaveAs, since the saved event normally arrives inside that call. Set afterwards,
    // the flag would miss the event, and a good save would wait five seconds and be reported as
    // failed.
    app->SetSaving(true);
    if (!hostChart.SaveAs(target.path, target.format)) {
        AfxMessageBox("Chart Not Saved !!!", MB_OK);
        app->SetSaving(false);
        return TRUE;
    }
    // The saved event normally comes inside SaveAs; a host may deliver it a little later.
    if (app->IsSaving()) PumpUntil(kSavedEventWait, [app] { return !app->IsSaving(); });
    // Still set means that the event did not come within kSavedEventWait, or that a quit message
    // ended the wait.
    if (app->IsSaving()) {
        // The chart data was not written with the chart: the chart must not pass for saved.
        app->SetSaving(false);
        hostChart.SetSaved(FALSE);
        AfxMessageBox("Chart Not Saved !!!", MB_OK);
    }
    return TRUE;
}

void SimulateChart(const ABCFlowChart& hostChart, int mode) {
    // Looked up again although the menu command has done so, because a save in between handles
    // messages and the chart may have been closed.
    DBChart* chart = ChartToSimulate(hostChart);
    if (!chart) return;
    GuardSimulation(
        [&] {
            const FILE_PATH name{hostChart.GetFullName()};
            // The extension is left off: for C:\work\plan.flo the chart's file name becomes
            // C:\work\plan, and the model's extension is added later.
            chart->SetFileName(name.directory + name.baseName);
            // The generation captures the chart (which clears the data's modified flags) and
            // redraws its picture (which marks the host chart saved); neither saves anything.
            const BOOL wasSaved = hostChart.IsSaved();
            const std::int32_t wasModified = chart->modified, optionsWereModified = chart->options.modified;
            // Runs when the lambda ends, by return or by exception, so a failed generation
            // restores the flags too. It must be set up after the values are read and before
            // GenerateModel changes them.
            tv::ScopeExit restore([&] {
                hostChart.SetSaved(wasSaved);
                chart->modified = wasModified;
                chart->options.modified = optionsWereModified;
            });
            Progress().Step();
            GenerateModel(*chart);
            // The name the model writer gave the file, in its own letter case.
            const CString model = chart->GetPath() + ".MOD";
            Progress().Step();
            RunModelInSimulator(model, mode);
        },
        [&](std::uint32_t symbolId) { SelectShape(hostChart, symbolId); });
}

void ReportFileException(const CFileException& error) { tv::Services().ReportFileException(error); }

CString GetOpenCommandForExtension(const char* extension) {
    auto read = [](const char* key) {
        char value[512] = "";
        // One byte less than the zeroed buffer, so the text stays terminated whatever the registry
        // holds. A longer value makes the call fail and reads as empty.
        LONG size = sizeof value - 1;
        if (::RegQueryValueA(HKEY_CLASSES_ROOT, key, value, &size) != ERROR_SUCCESS) return CString();
        return CString(value);
    };
    // Two lookups: the extension's key names a file type, and that type's key holds the command.
    // If ".pdf" gives "DocType", the second key is DocType\Shell\Open\Command.
    const CString type = read(extension);
    if (type.IsEmpty()) return CString();
    CString key;
    key.Format("%s\\%s", type.c_str(), "Shell\\Open\\Command");
    return read(key);
}
