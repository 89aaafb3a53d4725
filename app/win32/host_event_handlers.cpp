/*
 * Turns the host's notifications into changes of the program's own charts and answers the events
 * the host lets it override. Handle passes an event to Dispatch, which picks a handler by code;
 * the handler finds the chart by the host chart's full name, updates its symbols or pages, and
 * often fires an automation event. Object events work on their chart as the active one, and Handle
 * settles the active chart afterwards. Three things outlast a single handler: the copy list filled
 * by a copy and read by later pastes, the count of a running delete, and the remembered object
 * event.
 */
#include "app/win32/host_event_handlers.h"

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/win32/corbelin_app.h"
#include "app/active_chart.h"
#include "app/command_lines.h"
#include "app/win32/menu_dispatcher.h"
#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/chart_file.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/symbol_lookup.h"
#include "host/win32/connection_styles.h"
#include "host/win32/geometry_capture.h"
#include "host/win32/host_reconciliation.h"
#include "host/chart_reconciliation.h"
#include "host/connection_kinds.h"
#include "host/win32/metafile_regeneration.h"
#include "platform/services/app_services.h"
#include "foundation/file_path.h"
#include "modelgen/graphics/graphics_services.h"
#include "platform/os/clipboard.h"
#include "platform/cfile.h"
#include "platform/os/system.h"
#include "platform/scope_exit.h"
#include "platform/win32/winui/callback_guard.h"
#include "platform/win32/winui/message_box.h"
#include "resources/shell_strings_ids.h"
#include "session/chart_list.h"
#include "session/prop_window.h"
#include "session/reserved_words.h"

namespace {

TTRNProgressDlg& Progress() { return CCorbelinApp::Get()->GetProgressDlg(); }

constexpr const char* kHostCaption = "Micrografx ABC FlowCharter";

CString Decimal(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

// The folder and base name of a path: the key a chart is kept under.
CString FolderAndBase(const CString& path) {
    const FILE_PATH name{path};
    return name.directory + name.baseName;
}

// Walks the selected objects of a host chart.
template <class F>
void ForEachSelected(const ABCFlowChart& chart, F f) {
    const ABCFlowObjects objects = chart.GetObjects();
    for (ABCFlowObject o = objects.NextSelected(); o.IsValid(); o = objects.NextSelected()) f(o);
}

// The data files that could not be read when their chart was opened, nor kept aside then.
std::set<std::string>& UnkeptDataFiles() {
    // Holds data file paths for the program's life. OnChartOpen adds a path when the copy aside
    // fails, and KeepUnreadableDataFileAside takes it out again before a save.
    static std::set<std::string> files;
    return files;
}

// Copies an unreadable data file to a free name beside it; the name, or empty when it failed.
CString KeepAside(const CString& dataFile) {
    const CString kept = UnreadableDataFileName(dataFile, [](const char* p) { return tv::FileExists(p); });
    return tv::CopyFile(dataFile, kept, true) ? kept : CString();
}

// A handler's failure is told as at every other callback edge; the handler then goes on with what
// follows its guarded steps (the automation event, the events registered again, the delete batch).
void ReportHandlerFailure(const char* event) {
    // The bare throw raises the current exception again to sort it by type, so this must be called
    // from inside a catch block; with no exception in flight it would end the program.
    try {
        throw;
    } catch (const xChartBase& error) {
        tv::win::ReportCallbackError(event, error.GetMessage().c_str());
    } catch (...) {
        tv::win::ReportCurrentException(event);
    }
}

}  // namespace

// True means a save may write the data file: it was not listed, it no longer exists, or it has now
// been copied aside. On false the path stays listed, so the next attempt at saving tries the copy
// again.
bool KeepUnreadableDataFileAside(const CHART& chart) {
    auto& unkept = UnkeptDataFiles();
    const CString dataFile = chart_file::DataFilePath(chart.GetPath());
    const auto found = unkept.find(dataFile.c_str());
    if (found == unkept.end()) return true;
    if (tv::FileExists(dataFile) && KeepAside(dataFile).IsEmpty()) return false;
    unkept.erase(found);
    return true;
}

DBChart* HostEventHandlers::FindOpenChart(const ABCFlowChart& hostChart) const {
    return OpenChartNamed(app_.Charts(), app_.Pending(), hostChart.GetFullName());
}

// The chart that was active before may have been removed while the event was handled, so the
// pointer is checked against the list before use. The question whether the host chart is active is
// passed as a function, which leaves it to the rule to ask the host or not.
void HostEventHandlers::Settle(ChartEvent event, DBChart* before, DBChart* eventChart, const ABCFlowChart& hostChart) {
    if (!app_.Charts().Contains(before)) before = nullptr;
    app_.SetActiveChart(ActiveChartAfter(event, before, eventChart, [&] { return app_.IsHostActive(hostChart); }));
}

// Returns the event's chart, or null when the host chart has none open. With chart A active and an
// event in chart B, it remembers A and B, makes B active, and EndObjectEvent decides between them
// later. When B is already active nothing is remembered. The pending test keeps A as the earlier
// chart if this is called twice in one event.
DBChart* HostEventHandlers::MakeActive(const ABCFlowChart& hostChart) {
    DBChart* chart = FindOpenChart(hostChart);
    DBChart* before = app_.GetActiveChart();
    if (!chart || chart == before) return chart;
    // The handler works on the event's chart as the active one; afterwards the program's active
    // chart is the host's again (an automation client may work in a background chart).
    if (!objectEvent_.pending) objectEvent_ = {true, before, chart, hostChart};
    app_.SetActiveChart(chart);
    return chart;
}

void HostEventHandlers::EndObjectEvent() {
    if (!objectEvent_.pending) return;
    // The record is copied and reset before settling, so a failure in Settle cannot leave a stale
    // event to be settled after the next one. A chart removed during the event is passed on as
    // null.
    const ObjectEventChart done = objectEvent_;
    objectEvent_ = ObjectEventChart();
    try {
        Settle(ChartEvent::ObjectEvent, done.before, app_.Charts().Contains(done.chart) ? done.chart : nullptr,
               done.hostChart);
    } catch (...) {
        ReportHandlerFailure("the active chart after an object event");
    }
}

// A show request without a symbol. Like ShowPages it leaves a pending command with the application
// and does not touch the property window itself, so a later request in the same handler can still
// follow it.
void HostEventHandlers::ClearPages() { app_.SetPendingCommand(PendingShowSymbol, nullptr); }

void HostEventHandlers::ShowPages(SYMBOL* symbol) { app_.SetPendingCommand(PendingShowSymbol, symbol); }

void HostEventHandlers::DropClosedChartOf(const char* fullName) {
    // A chart the host closed is released by the idle pass; one of the same file must not be
    // found again before that, nor saved over the data file the new one reads.
    const CString key = ChartList::ChartKey(fullName);
    // The whole list is taken out of the pending state, so charts of other files have to be put
    // back with SetChartToRemove or they would no longer be waiting for release.
    for (DBChart* closed : app_.Pending().TakeChartsToRemove()) {
        if (closed->GetPath() == key) app_.RemoveChart(closed);
        else app_.SetChartToRemove(closed);
    }
}

void HostEventHandlers::MarkHostUnsavedIfChanged(DBChart& chart) {
    // The flag is stored before the early returns, so it follows the chart in both directions. A
    // chart that is unmodified again resets it, and its next change counts as new.
    chart.hostToldModified = chart.IsModified();
    if (!chart.hostToldModified) return;
    // The cast gives null for a chart without a host chart or with one of another kind. A
    // read-only host chart is left alone, and one already marked unsaved is not set again.
    const auto* host = dynamic_cast<const ABCFlowChart*>(chart.GetHostChart());
    if (!host || !host->IsValid() || host->IsReadOnly()) return;
    if (host->IsSaved()) host->SetSaved(FALSE);
}

// Works by comparing two flags. After a first edit the chart is modified and the host not yet
// told, so the host is marked; on the next pass both are true and the chart is skipped. Once a
// save clears the modified state they differ again, and the call just resets the told flag.
void HostEventHandlers::TellHostOfChanges() {
    ChartList& charts = app_.Charts();
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i) {
        DBChart* chart = charts.GetChart(static_cast<std::int32_t>(i));
        if (app_.Pending().IsChartToRemove(chart)) continue;
        // Only the change from unmodified: the host is asked nothing while nothing changes.
        if (chart->IsModified() == chart->hostToldModified) continue;
        MarkHostUnsavedIfChanged(*chart);
    }
}

// Leaves out the comparison that TellHostOfChanges makes, so a chart whose change was told earlier
// is checked against the host once more and marked again if the host has since come to regard it
// as saved.
void HostEventHandlers::TellHostOfAllChanges() {
    ChartList& charts = app_.Charts();
    for (std::uint32_t i = 0; i < charts.GetCount(); ++i) {
        DBChart* chart = charts.GetChart(static_cast<std::int32_t>(i));
        if (!app_.Pending().IsChartToRemove(chart)) MarkHostUnsavedIfChanged(*chart);
    }
}

void HostEventHandlers::EndDeleteBatch(const ABCFlowChart& hostChart) {
    // Counts down what OnDeleteSubclass counted. With 2, the first deleted object leaves 1 and
    // returns; the second reaches 0, unlocks the host chart and asks for the refresh. A delete
    // that arrives at count 0 goes to -1 and also ends the batch, and the reset below keeps that
    // negative value from spoiling the next count.
    if (--deleteCount_ > 0) return;
    if (hostChart.IsLocked()) hostChart.SetLocked(FALSE);
    app_.SetRefresh();
    deleteCount_ = 0;
}

// The answer is held while the active chart is settled, because EndObjectEvent has to run after
// the handler has finished with the event's chart and before the host goes on.
BOOL HostEventHandlers::Handle(const HostEvent& e) {
    const BOOL answer = Dispatch(e);
    EndObjectEvent();
    return answer;
}

// The result matters for the SUBCLASS events: TRUE keeps the host from its own action, FALSE lets
// it proceed. Plain notifications answer FALSE whatever their handler did.
BOOL HostEventHandlers::Dispatch(const HostEvent& e) {
    switch (e.code) {
    case AppQuitSUBCLASS: {
        // The host asks about its unsaved charts next; the program's changes are among them.
        TellHostOfAllChanges();
        // Stays FALSE, letting the host quit, unless the automation event sets it through the
        // pointer.
        BOOL override = FALSE;
        app_.FireEvent(AutoEventAppQuitSubclass, "AppQuitSUBCLASS", nullptr, &override);
        return override;
    }
    case ChartNewNOTIFY: OnChartNew(e.chart); return FALSE;
    case ChartOpenNOTIFY: OnChartOpen(e.chart); return FALSE;
    case ChartSavedNOTIFY: OnChartSaved(e.chart); return FALSE;
    case ChartActivateNOTIFY: OnChartActivate(e.chart); return FALSE;
    case ChartCloseSUBCLASS: return OnChartCloseSubclass(e.chart);
    case ChartCloseNOTIFY: OnChartClose(e.chart); return FALSE;
    case ChartCopyNOTIFY: OnChartCopy(e.chart); return FALSE;
    case ExclusiveSelectionNOTIFY: OnExclusiveSelection(e.object, e.chart); return FALSE;
    case SelectionChangeNOTIFY: OnSelectionChange(e.chart, e.shortValue); return FALSE;
    case DoubleClickSUBCLASS: return OnDoubleClick(e.object, e.chart);
    case NewShapeNOTIFY: OnNewShape(e.object, e.chart); return FALSE;
    case NewLineNOTIFY: OnNewLine(e.object, e.chart); return FALSE;
    case ReplaceShapeNOTIFY: OnReplaceShape(e.object, e.chart); return FALSE;
    case ObjectTextChangedNOTIFY: OnTextChanged(e.object, e.chart); return FALSE;
    case ObjectLineAttachNOTIFY: OnLineAttach(e.second, e.chart, e.shortValue); return FALSE;
    case ObjectLineDeAttachNOTIFY: OnLineDetach(e.second, e.chart, e.shortValue); return FALSE;
    case DeleteSUBCLASS: return OnDeleteSubclass(e.chart);
    case DeleteShapeNOTIFY:
    case DeleteLineNOTIFY: OnDeleteObject(e.object, e.chart); return FALSE;
    case LinkNOTIFY: OnLink(e.linkedChart, e.object, e.chart); return FALSE;
    case ObjectMovedNOTIFY:
    // A move or a click changes no symbol here; the event's chart merely becomes the active one
    // until Handle settles it.
    case ObjectClickSUBCLASS: MakeActive(e.chart); return FALSE;
    case FieldViewerShowSUBCLASS:
    case FieldViewerHideSUBCLASS:
    case FieldSetupDialogSUBCLASS: return TRUE;  // the host shows neither its field viewer nor its setup
    default: return FALSE;
    }
}

void HostEventHandlers::OnChartNew(const ABCFlowChart& hostChart) {
    const CString fullName = hostChart.GetFullName();
    DropClosedChartOf(fullName);
    // A chart that is already open is left as it is, so a repeated notification adds no second one
    // and fires no second automation event.
    if (FindOpenChart(hostChart)) return;
    DBChart* before = app_.GetActiveChart();
    try {
        DBChart* chart = app_.AddChart(fullName);
        // Runs when the block is left, so it comes after the automation event and also after a
        // failure in the steps between. Until then the new chart's steps are not disturbed by a
        // change of active chart made here.
        tv::ScopeExit settle([&] { Settle(ChartEvent::Opened, before, chart, hostChart); });
        chart->SetHostChart(new ABCFlowChart(hostChart));
        chart->options.builder.Refresh();
        chart->options.RegisterNames(*chart);
        hostChart.SetChartID(Decimal(chart->GetId()));
        app_.FireEvent(AutoEventChartNew, "ChartNewNOTIFY", &hostChart, nullptr);
    } catch (...) {
        ReportHandlerFailure("ChartNewNOTIFY");
    }
}

void HostEventHandlers::OnChartOpen(const ABCFlowChart& hostChart) {
    const ABCFlowApplication& host = *app_.GetHostApp();
    const CString filePath = hostChart.GetFilePath();
    // Decided before anything is opened, from the file the host read. The conversion itself waits
    // until the end of the handler, when the chart has been loaded and reconciled.
    const bool otherFormat = FILE_PATH(filePath).extension != "flo";
    try {
        Progress().Start(PM_OPEN);
        Progress().Step();
        FILE_PATH named{hostChart.GetFullName()};
        named.extension.Empty();
        const CString name = named.GetPath();
        DropClosedChartOf(name);
        // The open works on the new chart as the active one (the reconciliation asks for it); the
        // chart active before stays so until the host's activation of this one.
        DBChart* before = app_.GetActiveChart();
        DBChart* chart = app_.AddChart(name);
        tv::ScopeExit settle([&] { Settle(ChartEvent::Opened, before, chart, hostChart); });
        chart->SetFileName(name);

        bool warned = false;
        // An inner try, so a chart without readable data still goes through the rest of the open:
        // built-in attributes, names and reconciliation with the host chart. A failure in those
        // later steps lands in the outer catch and its warning of corruption.
        try {
            chart->LoadData();
            ClearPages();
        } catch (...) {
            // The chart starts from nothing; a data file that is there but cannot be read is kept
            // aside, since the first save writes the new chart over it.
            const CString dataFile = chart_file::DataFilePath(chart->GetPath());
            CString kept;
            if (tv::FileExists(dataFile)) {
                kept = KeepAside(dataFile);
                // One that cannot be copied now (held by another program) is kept before a save.
                if (kept.IsEmpty()) UnkeptDataFiles().insert(dataFile.c_str());
            }
            if (app_.GetShowQvdWarning()) {
                CString text;
                // The chart as the person knows it, without the point the empty extension leaves.
                text.Format(AfxLoadString(IDS_NO_QVD_FILE), (named.directory + named.baseName).c_str());
                if (!kept.IsEmpty()) text += "\nThe file that could not be read was kept as \"" + kept + "\".";
                else if (tv::FileExists(dataFile))
                    text += "\nThe file that could not be read will be kept beside it before the chart is saved.";
                tv::Services().AppMessageBox(text, MB_OK, nullptr);
                warned = true;
            }
        }
        chart->SetHostChart(new ABCFlowChart(hostChart));
        chart->SetFileName(name);
        chart->options.AddBuiltInAttributes();
        chart->options.builder.Refresh();
        chart->options.RegisterNames(*chart);
        host.SetStatusText("Checking chart integrity...");
        ReconcileChart(*chart, hostChart);
        host.SetStatusText("");
        hostChart.SetChartID(Decimal(chart->GetId()));
        // After the warning there was no loaded data behind the chart, so no backup is made from
        // it.
        if (!warned) app_.MakeBackup(chart);
        app_.FireEvent(AutoEventChartOpen, "ChartOpenNOTIFY", &hostChart, nullptr);
    } catch (...) {
        tv::Services().HostMessageBox("Tallyvorence has detected a possible corruption in your chart that cannot be automatically "
                        "corrected.  For maximum safety, you may want to save this chart to a different name (use "
                        "Save As) and restart Tallyvorence.",
                        MB_ICONEXCLAMATION, "Unexpected Condition");
    }
    // Placed after the catch so that the progress window goes away on a failed open too.
    Progress().DestroyWindow();
    if (otherFormat) {
        FILE_PATH flo{filePath};
        flo.extension = "flo";
        // For example, a chart read from "C:\charts\plan.abc" gets the target
        // "C:\charts\plan.flo": folder and base name stay, and just the extension changes.
        const CString target = flo.GetPath();
        // A different chart of that name is not replaced without asking.
        if (MayReplaceWithChart(target, filePath)) hostChart.SaveAs(target, ABCFlowChart::kFormat70);
    }
}

void HostEventHandlers::OnChartSaved(const ABCFlowChart& hostChart) {
    // Events are off while the handler changes the host chart, so its own edits do not come back
    // as events. They are registered again after the try block, which also covers a failure inside
    // it.
    app_.UnregisterHostEvents();
    // What the program does to the host chart here (the capture's texts, the metafile's marker
    // line) is no change of the person's: the chart stays as saved as the host's save left it,
    // unless its data file could not be written: the chart then waits for another save, which the
    // host asks for when it is closed.
    const BOOL saved = hostChart.IsSaved();
    // Names the chart whose data is not yet on disk. It is set before the reconciliation and
    // cleared right after SaveData returns, so a failure anywhere between leaves it set, and the
    // code after the try block reports the save as failed.
    const DBChart* unsaved = nullptr;
    try {
        Progress().Start(PM_SAVED);
        if (DBChart* chart = FindOpenChart(hostChart)) {
            // Taken once for the capture and the picture, which both use the clipboard.
            tv::ClipboardKeeper personsClipboard(tv::ClipboardOwner(hostChart.GetWindowHandle()));
            // After a Save As the data follows the new file; a save under the same name keeps the
            // name the data has, which a client may have changed.
            const CString savedAs = FolderAndBase(hostChart.GetFilePath());
            // After saving "C:\a\one.flo" as "C:\b\two.flo" the host's file path is the new name
            // while its full name is still the old one. The keys differ, so the data moves to
            // "C:\b\two".
            if (savedAs != ChartList::ChartKey(hostChart.GetFullName())) chart->SetFileName(savedAs);
            // The reconciliation and the capture work on the active chart.
            DBChart* wasActive = app_.GetActiveChart();
            app_.SetActiveChart(chart);
            // Puts the earlier active chart back on every way out of this block, unless it has
            // left the list in the meantime.
            tv::ScopeExit back([&] {
                if (app_.Charts().Contains(wasActive)) app_.SetActiveChart(wasActive);
            });
            // Until the data file is written, the save is a failure for whoever asked for it.
            unsaved = chart;
            // Reconciliation and capture come before the write so that the data file holds their
            // results.
            ReconcileChart(*chart, hostChart);
            CaptureGeometry(*chart, hostChart);
            // Repeats until the data is written or the person declines another try. Declining
            // leaves the loop with the failure still recorded, and the metafile is regenerated in
            // either case. Keeping an unreadable file aside is part of each try, so nothing is
            // written over it before it has been copied.
            for (;;) {
                try {
                    if (!KeepUnreadableDataFileAside(*chart))
                        throw std::runtime_error("the unreadable data file cannot be kept aside");
                    chart->SaveData();
                    unsaved = nullptr;
                    break;
                } catch (...) {
                    if (tv::Services().HostMessageBox("Tallyvorence was unable to save the .QVD data file associated with your "
                                        "chart.  Your disk may be full.  Try again?",
                                        MB_YESNO | MB_ICONQUESTION, kHostCaption) != IDYES)
                        break;
                }
            }
            RegenerateMetafile(hostChart, chart);
        }
    } catch (...) {
        ReportHandlerFailure("ChartSavedNOTIFY");
    }
    if (unsaved) {
        CString error;
        error.Format("Tallyvorence was unable to save the .QVD data file \"%s\".",
                     chart_file::DataFilePath(unsaved->GetPath()).c_str());
        app_.SetDataSaveError(error);
    }
    // A successful save gives the host chart back the state it had on entry, undoing the effect of
    // the edits made above.
    hostChart.SetSaved(unsaved ? FALSE : saved);
    app_.RegisterHostEvents();
    if (app_.IsSaving()) app_.SetSaving(false);
    CString description;
    description.Format("ChartSavedNOTIFY NewName:\"%s\" OldName:\"%s\"", hostChart.GetFilePath().c_str(),
                       hostChart.GetFullName().c_str());
    app_.FireEvent(AutoEventChartSaved, description, &hostChart, nullptr);
    Progress().DestroyWindow();
}

void HostEventHandlers::OnChartActivate(const ABCFlowChart& hostChart) {
    try {
        DBChart* before = app_.GetActiveChart();
        DBChart* chart = FindOpenChart(hostChart);
        Settle(ChartEvent::Activated, before, chart, hostChart);
        if (chart) {
            // Activating the chart that was already active leaves the pages alone. For another
            // chart, exactly one selected object brings up its symbol; none or several clear the
            // pages.
            if (chart != before) {
                if (hostChart.GetSelectionCount() == 1) {
                    const ABCFlowObject selected = hostChart.GetObjects().NextSelected();
                    ShowPages(FindSymbolInChart(chart, static_cast<std::uint32_t>(selected.GetUniqueID())));
                } else {
                    ClearPages();
                }
            }
        }
    } catch (...) {
        ReportHandlerFailure("ChartActivateNOTIFY");
    }
    // The event is fired even when the steps above failed, and a host chart that is not valid is
    // passed as null.
    app_.FireEvent(AutoEventChartActivate, "OnChartActivateNOTIFY", hostChart.IsValid() ? &hostChart : nullptr,
                   nullptr);
}

BOOL HostEventHandlers::OnChartCloseSubclass(const ABCFlowChart& hostChart) {
    bool keepPages = false;
    try {
        // The host's question at close, which follows, covers the changes made only here.
        if (DBChart* chart = FindOpenChart(hostChart)) MarkHostUnsavedIfChanged(*chart);
        // A read-only chart with unsaved changes keeps its pages through this step, and
        // OnChartClose clears them if the close goes ahead. If the question to the host fails, the
        // value stays false and the pages are cleared.
        keepPages = !hostChart.IsSaved() && hostChart.IsReadOnly();
    } catch (...) {
        ReportHandlerFailure("ChartCloseSUBCLASS");
    }
    if (!keepPages) ClearPages();
    return FALSE;
}

void HostEventHandlers::OnChartClose(const ABCFlowChart& hostChart) {
    try {
        DBChart* chart = FindOpenChart(hostChart);
        // The chart is marked, not deleted, so its pointer is still good for Settle on the next
        // line.
        app_.SetChartToRemove(chart);
        Settle(ChartEvent::Closed, app_.GetActiveChart(), chart, hostChart);
        ClearPages();
    } catch (...) {
        ReportHandlerFailure("ChartCloseNOTIFY");
    }
    app_.FireEvent(AutoEventChartClose, "ChartCloseNOTIFY", &hostChart, nullptr);
}

void HostEventHandlers::OnChartCopy(const ABCFlowChart& hostChart) {
    try {
        // Emptied first, so a paste after a failed copy cannot find clones from an earlier one.
        copyList_.RemoveAll();
        DBChart* chart = FindOpenChart(hostChart);
        if (!chart) return;
        // Every mark set here comes off again, whatever fails on the way.
        tv::ScopeExit unmark([&] {
            // Setting the symbol ID to the object's own ID is the unmarked state, for objects that
            // were marked and for those that were not.
            ForEachSelected(hostChart, [](const ABCFlowObject& o) { o.SetSymbolID(o.GetUniqueID()); });
        });
        ForEachSelected(hostChart, [&](const ABCFlowObject& o) {
            const long id = o.GetUniqueID();
            try {
                std::unique_ptr<SYMBOL> clone(CloneSymbol(FindSymbolInChart(chart, static_cast<std::uint32_t>(id)),
                                                          static_cast<std::uint32_t>(id)));
                if (!clone) return;
                // The clone is released once the list has taken it, so a failing Add does not leak
                // it. The mark follows last: an object carries it when its clone is in the list.
                // Object 12, for instance, adds a clone with ID 12 and then gets MarkedForCopy(12)
                // as its symbol ID.
                copyList_.Add(clone.get());
                clone.release();
                o.SetSymbolID(MarkedForCopy(id));
            } catch (...) {
                // An object whose symbol cannot be copied is pasted as a new one.
            }
        });
        app_.UnregisterHostEvents();
        tv::ScopeExit reregister([&] { app_.RegisterHostEvents(); });
        // Copies the selection while the marks are on it, so that pasted objects bring them along
        // to OnNewShape and OnNewLine. Events are off so that this copy is not handled as a new
        // one.
        hostChart.CopySelection();
    } catch (...) {
        ReportHandlerFailure("ChartCopyNOTIFY");
    }
}

void HostEventHandlers::OnExclusiveSelection(const ABCFlowObject& object, const ABCFlowChart& hostChart) {
    DBChart* chart = MakeActive(hostChart);
    const short type = object.GetType();
    // Objects of these types have no pages to show, and for them no automation event is fired.
    if (type >= 2) {
        ClearPages();
        return;
    }
    const long id = object.GetUniqueID();
    SYMBOL* symbol = chart ? FindSymbolInChart(chart, static_cast<std::uint32_t>(id)) : nullptr;
    // A false value passes over one selection and is then set back. OnDoubleClick sets it when the
    // host keeps a double click whose selection should not change the pages.
    if (app_.GetFollowSelection()) ShowPages(symbol);
    else app_.SetFollowSelection(true);
    CString description;
    description.Format("OnExclusiveSelectionNOTIFY ObjID:%ld", id);
    app_.FireEvent(AutoEventExclusiveSelection, description, &hostChart, nullptr);
}

void HostEventHandlers::OnSelectionChange(const ABCFlowChart& hostChart, short selected) {
    MakeActive(hostChart);
    // A single selected object is left to OnExclusiveSelection, which knows the object; no
    // selection or several clear the pages.
    if (selected != 1) ClearPages();
    CString description;
    description.Format("OnSelectionChangeNOTIFY NumSelObj: %i", static_cast<int>(selected));
    app_.FireEvent(AutoEventSelectionChange, description, &hostChart, nullptr);
}

BOOL HostEventHandlers::OnDoubleClick(const ABCFlowObject& object, const ABCFlowChart& hostChart) {
    const long id = object.GetUniqueID();
    DBChart* chart = FindOpenChart(hostChart);
    SYMBOL* symbol = chart ? FindSymbolInChart(chart, static_cast<std::uint32_t>(id)) : nullptr;
    BOOL handled = FALSE;
    switch (AnswerDoubleClick(symbol != nullptr, symbol && symbol->GetType() == SYMBOL::ST_LINK_NODE,
                              app_.GetDblClickOverride())) {
    case DoubleClickAnswer::LeaveToHost:
        break;
    case DoubleClickAnswer::LeaveToHostPassingOverSelection:
        app_.SetFollowSelection(false);
        break;
    case DoubleClickAnswer::ShowPages:
        if (PROP_WINDOW* window = app_.GetPropWindow()) window->Show();
        ShowPages(symbol);
        app_.GetHostApp()->Activate();
        handled = TRUE;
        break;
    }
    // Starts as the handler's own answer, so the automation client can overrule it either way and
    // the host gets the final value.
    BOOL override = handled;
    CString description;
    description.Format("DoubleClickSUBCLASS ObjID:%ld", id);
    app_.FireEvent(AutoEventDoubleClick, description, &hostChart, &override);
    return override;
}

// A marked ID is looked up among the clones of the last copy, any other ID in the chart itself.
// Null means no source was found, and the callers then make a new symbol. The result still belongs
// to the list or the chart, so callers clone it before adding.
SYMBOL* HostEventHandlers::SourceOfCopy(long symbolId, DBChart& chart) {
    const CopySource source = CopySourceOf(symbolId);
    if (!source.fromCopyList) return FindSymbolInChart(&chart, static_cast<std::uint32_t>(symbolId));
    for (std::uint32_t i = 0; i < copyList_.GetCount(); ++i)
        if (copyList_.GetAt(i)->GetId() == source.symbolId) return copyList_.GetAt(i);
    return nullptr;
}

void HostEventHandlers::OnNewShape(const ABCFlowObject& shape, const ABCFlowChart& hostChart) {
    DBChart* chart = MakeActive(hostChart);
    if (!chart) return;
    try {
        const long symbolId = shape.GetSymbolID();
        SYMBOL* source = nullptr;
        if (symbolId != 0) {
            // The old ID was read above and is replaced before the lookup, so even a failed paste
            // does not leave the shape pointing at its source. If shape 31 is pasted from object
            // 12, it gets symbol ID 31, and the clone of 12 is cloned again under ID 31.
            shape.SetSymbolID(shape.GetUniqueID());
            source = SourceOfCopy(symbolId, *chart);
        }
        if (!source) {
            SYMBOL* made = CreateSymbolFromShape(shape, *chart);
            if (!made) return;
            // A freshly drawn shape shows the name made for it, set before the name is sanitized.
            // A shape that arrived with a symbol ID but without a source keeps its text.
            if (symbolId == 0) shape.SetText(made->name);
            made->SanitizeName();
            return;
        }
        std::unique_ptr<SYMBOL> clone(CloneSymbol(source, static_cast<std::uint32_t>(shape.GetUniqueID())));
        const CString name = UniqueCopyName(source->name, *chart);
        // The text follows the new name if it was the source's name; a text of its own is kept.
        if (shape.GetText() == source->name) shape.SetText(name);
        clone->name = name;
        chart->AddSymbol(clone.release());
    } catch (...) {
        ReportHandlerFailure("NewShapeNOTIFY");
    }
}

void HostEventHandlers::OnNewLine(const ABCFlowObject& line, const ABCFlowChart& hostChart) {
    DBChart* chart = MakeActive(hostChart);
    if (!chart) return;
    try {
        const long symbolId = line.GetSymbolID();
        SYMBOL* source = nullptr;
        if (symbolId != 0) {
            line.SetSymbolID(line.GetUniqueID());
            source = SourceOfCopy(symbolId, *chart);
        }
        if (!source) {
            CreateConnectionFromLine(line, *chart);
            return;
        }
        // The chart takes over the clone. Unlike a pasted shape, a pasted line gets no unique name
        // here.
        chart->AddSymbol(CloneSymbol(source, static_cast<std::uint32_t>(line.GetUniqueID())));
    } catch (...) {
        ReportHandlerFailure("NewLineNOTIFY");
    }
}

void HostEventHandlers::OnReplaceShape(const ABCFlowObject& shape, const ABCFlowChart& hostChart) {
    DBChart* chart = MakeActive(hostChart);
    if (!chart) return;
    try {
        SYMBOL* symbol = FindSymbolInChart(chart, static_cast<std::uint32_t>(shape.GetSymbolID()));
        // A shape without a symbol, or whose symbol is not a node, has no quantity to read and is
        // passed over.
        if (NODE* node = symbol ? symbol->AsNode() : nullptr) ReadNodeQuantity(*node, hostChart);
    } catch (...) {
        ReportHandlerFailure("ReplaceShapeNOTIFY");
    }
}

void HostEventHandlers::OnTextChanged(const ABCFlowObject& object, const ABCFlowChart& hostChart) {
    DBChart* chart = MakeActive(hostChart);
    const short type = object.GetType();
    if (!chart || (type != ABCFlowObject::kShape && type != ABCFlowObject::kLine)) return;
    try {
        SYMBOL* symbol = FindSymbolInChart(chart, static_cast<std::uint32_t>(object.GetUniqueID()));
        if (!symbol) return;
        symbol->name = object.GetText();
        // Sanitizing comes first, so the reserved word test sees the final spelling. A name that
        // matches gets an underscore, "Name" becoming "Name_", while the text in the host chart
        // stays as typed.
        symbol->SanitizeName();
        if (ReservedWords.Find(symbol->name)) symbol->name += "_";
        PROP_WINDOW* window = app_.GetPropWindow();
        // The window is refreshed when it is showing this very symbol; otherwise it would keep the
        // old name.
        if (window && window->GetSymbol() == symbol) window->ShowSymbol(symbol);
    } catch (...) {
        ReportHandlerFailure("ObjectTextChangedNOTIFY");
    }
}

void HostEventHandlers::OnLineAttach(const ABCFlowObject& line, const ABCFlowChart& hostChart, short whichEnd) {
    DBChart* chart = MakeActive(hostChart);
    if (!chart) return;
    try {
        // A symbol ID of 0 marks a line that has no connection yet, so one is made before the ends
        // are resolved.
        if (line.GetSymbolID() == 0) CreateConnectionFromLine(line, *chart);
        const HostLineEnds ends = ReadLineEnds(line);
        SYMBOL* fresh = ResolveLineEnds(*chart, ends.line, ends.start, ends.end, whichEnd);
        // ResolveLineEnds may return null, in which case the line keeps the style it has.
        if (fresh) ApplyConnectionStyle(line.GetLineFormat(), fresh->GetType());
    } catch (...) {
        ReportHandlerFailure("ObjectLineAttachNOTIFY");
    }
}

void HostEventHandlers::OnLineDetach(const ABCFlowObject& line, const ABCFlowChart& hostChart, short whichEnd) {
    DBChart* chart = MakeActive(hostChart);
    if (!chart) return;
    try {
        SYMBOL* symbol = FindSymbolInChart(chart, static_cast<std::uint32_t>(line.GetUniqueID()));
        CONN* connection = symbol ? symbol->AsConn() : nullptr;
        if (!connection) return;
        const LineDetach detach = DetachOf(whichEnd, symbol->AsPercentRtg() != nullptr);
        // Rebalancing runs before the ends are cleared, while the connection still has them. The
        // pointer is not tested, so rebalance may be set just for percentage routings, which is
        // why DetachOf is told whether this is one.
        if (detach.rebalance) RebalancePercentages(*symbol->AsPercentRtg());
        if (detach.clearDestination) connection->ClearDest();
        if (detach.clearSource) connection->ClearSource();
    } catch (...) {
        tv::Services().HostMessageBox("OnObjectLineDeattach Exception", 0, kHostCaption);
    }
}

BOOL HostEventHandlers::OnDeleteSubclass(const ABCFlowChart& hostChart) {
    try {
        std::int32_t count = 0;
        const ABCFlowObjects objects = hostChart.GetObjects();
        // Counting stops at 2, since the question below needs to know no more than whether several
        // objects are going.
        for (ABCFlowObject o = objects.NextSelected(); o.IsValid() && count < 2; o = objects.NextSelected()) ++count;
        deleteCount_ = count;
        if (count == 2 &&
            tv::Services().HostMessageBox(
                "The data for these objects will be permanently lost!  Are you sure you want to cut or delete?",
                MB_YESNO | MB_ICONQUESTION, "Delete/Cut Verification") == IDNO) {
            // A refused delete brings no notifications to count down, so the count is taken back
            // here. TRUE then stops the host's delete.
            deleteCount_ = 0;
            return TRUE;
        }
    } catch (...) {
        ReportHandlerFailure("DeleteSUBCLASS");
    }
    return FALSE;
}

void HostEventHandlers::OnDeleteObject(const ABCFlowObject& object, const ABCFlowChart& hostChart) {
    try {
        DBChart* chart = FindOpenChart(hostChart);
        SYMBOL* symbol = chart ? FindSymbolInChart(chart, static_cast<std::uint32_t>(object.GetUniqueID())) : nullptr;
        if (symbol) {
            PROP_WINDOW* window = app_.GetPropWindow();
            if (window && window->GetSymbol() == symbol) {
                // The property window still points at this symbol, so it is taken out of the chart
                // but not destroyed. The application holds it for a later delete while the pages
                // are cleared.
                chart->RemoveSymbol(symbol);
                app_.SetPendingDelete(symbol);
                ClearPages();
            } else {
                // Pending references to the symbol are dropped before it is destroyed, since they
                // would otherwise point at freed memory.
                if (app_.GetPendingSymbol() == symbol) ClearPages();
                app_.Pending().ForgetSymbol(symbol);
                chart->DeleteSymbol(symbol);
            }
        }
    } catch (...) {
        ReportHandlerFailure("the delete of a shape or line");
    }
    // Stands outside the try block so that an object without a symbol, or a failed delete, still
    // counts and the batch can come to its end.
    EndDeleteBatch(hostChart);
}

// The link changes nothing in the program's chart; it is just passed on to automation with the
// shape and both chart names.
void HostEventHandlers::OnLink(const ABCFlowChart& linked, const ABCFlowObject& shape, const ABCFlowChart& hostChart) {
    CString description;
    description.Format("OnLinkNOTIFY ShapeID:%ld, LinkedChart:\"%s\", CurChart:\"%s\"", shape.GetUniqueID(),
                       linked.GetFullName().c_str(), hostChart.GetFullName().c_str());
    app_.FireEvent(AutoEventLink, description, &hostChart, nullptr);
}
