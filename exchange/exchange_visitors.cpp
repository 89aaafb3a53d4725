/*
 * Walks a chart to export it to an exchange file or import it from one, with the engine doing the
 * work on each object. An export goes object by object: VisitChart opens the file, sends itself
 * through the options and the symbols, then closes the file or takes the export back. An import
 * goes table by table: each table is loaded, and the objects whose values it completes are
 * visited. A failure inside a visit travels as an exception to RunGuarded, which reports it, while
 * the first text reported stays in cause.
 */
#include "exchange/exchange_visitors.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_exceptions.h"
#include "chart/symbol_kinds.h"
#include "exchange/export_engine.h"
#include "exchange/export_filter.h"
#include "exchange/import_snapshot.h"
#include "exchange/sinfo_exception.h"
#include "exchange/storage_exceptions.h"
#include "foundation/list_exceptions.h"
#include "platform/services/app_services.h"

using namespace tv::exchange;

namespace {

void ShowBox(const CString& text, std::uint32_t flags = tv::mb::kOk) {
    tv::Services().AppMessageBox(text, flags, nullptr);
}

// An empty detail gives the failure text alone; otherwise a blank line separates the two.
CString WithDetail(const char* failureText, const CString& detail) {
    return detail.IsEmpty() ? CString(failureText) : CString(failureText) + "\n\n" + detail;
}

// The first report of a road is its cause.
void KeepCause(const CString& text, CString& cause) {
    if (cause.IsEmpty()) cause = text;
}

// Every text is shown, but only the first one of a run is kept, so a later failure while closing
// or restoring does not hide what started it.
void ShowCause(const CString& text, CString& cause, std::uint32_t flags = tv::mb::kOk) {
    KeepCause(text, cause);
    ShowBox(text, flags);
}

// Runs one piece of the road. Every failure is reported, by its own report where it has one,
// else as failureText with what it carries, and gives false; the first report's text is kept in
// cause.
bool RunGuarded(const std::function<void()>& work, const char* failureText, CString& cause) {
    // Handlers are tried from top to bottom, and one for a pointer to a base class also takes
    // pointers to its derived classes. A handler for a derived type must therefore stand above one
    // for its base, or its own report is lost.
    try {
        work();
        return true;
    } catch (TStorageFailure* failure) {
        // Failures thrown as pointers belong to the handler that catches them: the text is copied
        // into cause and the report made first, because the delete ends the object. Those caught
        // by reference below are not deleted.
        KeepCause(failure->text(), cause);
        failure->report();
        delete failure;
    } catch (TSInfoException* failure) {
        KeepCause(failure->GetText(), cause);
        failure->report();
        delete failure;
    } catch (TDatabaseFailure* failure) {
        ShowCause(WithDetail(failureText, failure->detail()), cause);
        delete failure;
    } catch (const xChartBase& failure) {
        KeepCause(failure.GetMessage(), cause);
        failure.Report();
    } catch (X_BASE* failure) {
        ShowCause(WithDetail(failureText, failure->GetMessage()), cause);
        delete failure;
    } catch (const std::exception& failure) {
        ShowCause(WithDetail(failureText, failure.what()), cause);
    } catch (...) {
        // Nothing is known about what was thrown, so the failure text stands without a detail.
        ShowCause(failureText, cause);
    }
    return false;
}

// Keeps the box to a readable size; problems beyond this number are counted but not listed.
constexpr std::uint32_t kListedAtMost = 20;

// What the road could not carry over, in one box; the result says so.
int Finish(int result, const char* road, std::initializer_list<const OLIST<CString>*> lists, CString& cause) {
    std::uint32_t total = 0;
    CString text;
    text.Format("The %s is incomplete:", road);
    for (const OLIST<CString>* list : lists) {
        // The count runs on across the lists after the listing stops, since the closing line needs
        // the full number.
        for (std::uint32_t i = 0; i < list->GetCount(); ++i, ++total) {
            if (total < kListedAtMost) text += CString("\n") + list->GetAt(i);
        }
    }
    // With nothing to report no box is shown and cause stays as it was.
    if (total == 0) return result;
    if (total > kListedAtMost) {
        CString more;
        // With 23 problems the first 20 are listed and this adds "... and 3 more."; with exactly
        // 20 the line is left out.
        more.Format("\n... and %u more.", total - kListedAtMost);
        text += more;
    }
    ShowCause(text, cause, tv::mb::kOk | tv::mb::kIconExclamation);
    // Only a run that was done is lowered to incomplete. A failed run stays failed, even though
    // its problems are listed too.
    return result == kExchangeDone ? kExchangeIncomplete : result;
}

}  // namespace

// Runs the export in two guarded steps, the writing and then the closing or taking back, so that a
// failure in the first cannot skip the second. The result is changed from inside the first step
// through the captured reference.
int EXPORT_VISITOR::VisitChart(CHART* chart) {
    int result = kExchangeDone;
    // A visitor may be used for more than one run, and KeepCause would otherwise hold on to the
    // text of the earlier one.
    cause.Empty();
    const bool ran = RunGuarded(
        [&] {
            // This return leaves only the lambda, and RunGuarded then answers true; the refusal
            // reaches the code below through result alone.
            if (!engine->OpenExport()) {
                ShowCause(kExportOpenFailedText, cause);
                result = kExchangeFailed;
                return;
            }
            chart->options.Accept(*this);
            const std::uint32_t count = chart->GetSymbolCount();
            for (std::uint32_t i = 0; i < count; ++i) chart->GetSymbol(i)->Accept(*this);
        },
        kExportFailedText, cause);
    // An exception leaves result at done, so the guard's answer has to be turned into a failure
    // here, before the choice between closing and abandoning.
    if (!ran) result = kExchangeFailed;
    // Closed in every case, and a failure to close is a failed export: the file may lack rows. A
    // failed export is taken back where the file allows, so a kept file is not left half rewritten.
    if (result == kExchangeFailed) {
        // Also reached when the file could not be opened. The answer is ignored because the export
        // has already failed; a further failure here is still shown.
        RunGuarded([&] { engine->Abandon(); }, kExportFailedText, cause);
    } else if (!RunGuarded([&] { engine->Close(); }, kExportFailedText, cause)) {
        result = kExchangeFailed;
    }
    // The problems are gathered after the file is closed, so one noted during the close is listed
    // as well.
    return Finish(result, "export", {&engine->StorageProblems()}, cause);
}

// Leads the export on from the options to the external files and scenarios they hold. The 0 that
// this and the other visits return carries no status, as VisitChart does not look at it; a failure
// has to leave as an exception.
int EXPORT_VISITOR::VisitGeneralOptions(GENERAL_OPTIONS* options) {
    engine->ExportOptions(options);
    // Exactly the two default entries that every chart's options hold.
    options->extFiles.GetAt(0)->Accept(*this);
    options->extFiles.GetAt(1)->Accept(*this);
    for (std::uint32_t i = 0; i < options->scenarios.GetCount(); ++i) options->scenarios.GetAt(i)->Accept(*this);
    return 0;
}

int EXPORT_VISITOR::VisitScenItem(SCEN_ITEM* scenario) {
    engine->ExportScenarios(scenario);
    return 0;
}
int EXPORT_VISITOR::VisitExtFile(EXT_FILE* file) {
    engine->ExportExternalFiles(file);
    return 0;
}
int EXPORT_VISITOR::VisitEntityNode(ENTITY_NODE* node) {
    engine->ExportEntity(node);
    return 0;
}
int EXPORT_VISITOR::VisitResourceNode(RESOURCE_NODE* node) {
    engine->ExportResource(node);
    return 0;
}
int EXPORT_VISITOR::VisitActivityNode(ACTIVITY_NODE* node) {
    engine->ExportActivity(node);
    return 0;
}
int EXPORT_VISITOR::VisitStorageNode(STORAGE_NODE* node) {
    engine->ExportStorage(node);
    return 0;
}
int EXPORT_VISITOR::VisitContArv(CONT_ARV* arv) {
    engine->ExportContArv(arv);
    return 0;
}
int EXPORT_VISITOR::VisitPeriodicArv(PERIODIC_ARV* arv) {
    engine->ExportPeriodicArv(arv);
    return 0;
}
int EXPORT_VISITOR::VisitOrderedArv(ORDERED_ARV* arv) {
    engine->ExportOrderedArv(arv);
    return 0;
}
int EXPORT_VISITOR::VisitSchedArv(SCHED_ARV* arv) {
    engine->ExportSchedArv(arv);
    return 0;
}
int EXPORT_VISITOR::VisitDailyArv(DAILY_ARV* arv) {
    engine->ExportDailyArv(arv);
    return 0;
}
int EXPORT_VISITOR::VisitPercentRtg(PERCENT_RTG* rtg) {
    engine->ExportPercentageRtg(rtg);
    return 0;
}
int EXPORT_VISITOR::VisitCreateRtg(CREATE_RTG* rtg) {
    engine->ExportCreateRtg(rtg);
    return 0;
}
int EXPORT_VISITOR::VisitAttachRtg(ATTACH_RTG* rtg) {
    engine->ExportAttachRtg(rtg);
    return 0;
}
int EXPORT_VISITOR::VisitDetachRtg(DETACH_RTG* rtg) {
    engine->ExportDetachRtg(rtg);
    return 0;
}
int EXPORT_VISITOR::VisitConditionalRtg(CONDITIONAL_RTG* rtg) {
    engine->ExportConditionalRtg(rtg);
    return 0;
}
int EXPORT_VISITOR::VisitPickupRtg(PICKUP_RTG* rtg) {
    engine->ExportPickupRtg(rtg);
    return 0;
}
int EXPORT_VISITOR::VisitOrderedRtg(ORDERED_RTG* rtg) {
    engine->ExportOrderedRtg(rtg);
    return 0;
}
int EXPORT_VISITOR::VisitRenegeRtg(RENEGE_RTG* rtg) {
    engine->ExportRenegeRtg(rtg);
    return 0;
}
int EXPORT_VISITOR::VisitElseRtg(ELSE_RTG* rtg) {
    engine->ExportElseRtg(rtg);
    return 0;
}

// Runs the import as one guarded step and then either restores the chart from the snapshot or
// marks it modified. The file is not closed here on any path.
int IMPORT_VISITOR::VisitChart(CHART* chart) {
    int result = kExchangeDone;
    cause.Empty();
    bool opened = false;
    std::unique_ptr<ImportSnapshot> before;
    const bool ran = RunGuarded(
        [&] {
            if (!engine->OpenImport()) {
                ShowCause(kImportOpenFailedText, cause);
                result = kExchangeFailed;
                return;
            }
            // A file of another kind (a wrong file chosen) must not pass for an import that found
            // nothing to change.
            if (!engine->HoldsExchangeData()) {
                CString text;
                text.Format(kImportNoDataText, engine->GetFilter()->GetPath().c_str());
                ShowCause(text, cause);
                result = kExchangeFailed;
                return;
            }
            // The snapshot is taken before the first row is read, and opened is set only once it
            // exists. So opened being true means there is something to restore, and a failure
            // before this point leaves the chart alone.
            before = std::make_unique<ImportSnapshot>(*chart);
            opened = true;
            ReadTables(*chart);
            // Comes after the last table, when every object has had its chance to claim a row;
            // earlier, rows still waiting for their objects would count as unplaced.
            engine->NoteUnplacedRows(*chart);
        },
        kImportFailedText, cause);
    if (!ran) result = kExchangeFailed;
    // The undone message appears only if the restore itself succeeded. This path returns before
    // Finish, so the problems noted so far are not listed for an import that was taken back.
    if (opened && result == kExchangeFailed) {
        // All or nothing: half an import would pass for the file's data at the next save.
        if (RunGuarded([&] { before->Restore(); }, kImportFailedText, cause)) ShowBox(kImportUndoneText);
        return result;
    }
    // What was read changed the chart: the next save must write it.
    if (opened) chart->SetModified();
    // A file that was refused also comes this way, with its failed result kept.
    return Finish(result, "import", {&engine->StorageProblems(), &engine->ImportNotes()}, cause);
}

// A table is bound and loaded, its objects visited (some after it is unbound: their rows stay),
// and unbound. A derived table joins the rows of its base, which an earlier step read.
void IMPORT_VISITOR::ReadTable(TableId table, const std::function<void()>& visitBound,
                               const std::function<void()>& visitUnbound) {
    // Binding comes first because it runs the query that loading reads from, and it drops the rows
    // of an earlier load of the same table. The visits run whatever these calls answer, unless one
    // throws.
    engine->BindTable(table, 1);
    engine->LoadTable(table);
    if (visitBound) visitBound();
    engine->BindTable(table, 0);
    if (visitUnbound) visitUnbound();
}

// Sets the reading order: a base table is read before the tables whose rows join it, so Scenarios
// precedes ScenParam, Arrival the other arrival tables, and Routing the other routing tables.
// Moving a derived table ahead of its base would leave its rows nothing to join.
void IMPORT_VISITOR::ReadTables(CHART& chart) {
    // Builds a visit of all symbols of the given types, in chart order. The types are captured by
    // copy because the parameter is gone by the time the returned function runs; the chart is
    // captured by reference and outlives it.
    auto symbolsOf = [&](std::vector<SYMBOL::SYMBOL_TYPE> types) {
        return [&chart, this, types] {
            for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
                SYMBOL* symbol = chart.GetSymbol(i);
                for (SYMBOL::SYMBOL_TYPE type : types) {
                    if (symbol->GetType() == type) symbol->Accept(*this);
                }
            }
        };
    };
    GENERAL_OPTIONS& options = chart.options;
    ReadTable(TableId::Options, [&] { options.Accept(*this); }, nullptr);
    ReadTable(TableId::ExternalFiles, [&] {
        options.extFiles.GetAt(0)->Accept(*this);
        options.extFiles.GetAt(1)->Accept(*this);
    }, nullptr);
    // Only loads the rows. The scenarios are visited after the next table, since each one reads
    // its parameter rows along with its own.
    ReadTable(TableId::Scenarios, nullptr, nullptr);
    ReadTable(TableId::ScenParam, nullptr, [&] {
        for (std::uint32_t i = 0; i < options.scenarios.GetCount(); ++i) options.scenarios.GetAt(i)->Accept(*this);
    });
    ReadTable(TableId::Entity, symbolsOf({SYMBOL::ST_ENTITY_NODE}), nullptr);
    ReadTable(TableId::Activity, symbolsOf({SYMBOL::ST_ACTIVITY_NODE}), nullptr);
    ReadTable(TableId::Resource, symbolsOf({SYMBOL::ST_RESOURCE_NODE}), nullptr);
    ReadTable(TableId::Storage, symbolsOf({SYMBOL::ST_STORAGE_NODE}), nullptr);
    // Continuous arrivals have no table of their own, so they are visited at the base table; the
    // other arrivals wait until their own table has joined these rows.
    ReadTable(TableId::Arrival, symbolsOf({SYMBOL::ST_CONT_ARV}), nullptr);
    ReadTable(TableId::ArvPeriodic, symbolsOf({SYMBOL::ST_PERIODIC_ARV}), nullptr);
    ReadTable(TableId::ArvOrdered, symbolsOf({SYMBOL::ST_ORDERED_ARV}), nullptr);
    ReadTable(TableId::ArvScheduled, symbolsOf({SYMBOL::ST_SCHED_ARV}), nullptr);
    ReadTable(TableId::ArvDailyPattern, symbolsOf({SYMBOL::ST_DAILY_ARV}), nullptr);
    // Ordered routings have only their Routing row, as else routings do, and are read back alike.
    ReadTable(TableId::Routing, nullptr, symbolsOf({SYMBOL::ST_ELSE_RTG, SYMBOL::ST_ORDERED_RTG}));
    ReadTable(TableId::RtgPercentage, symbolsOf({SYMBOL::ST_PERCENT_RTG}), nullptr);
    ReadTable(TableId::RtgCreate, symbolsOf({SYMBOL::ST_CREATE_RTG}), nullptr);
    ReadTable(TableId::RtgAttach, symbolsOf({SYMBOL::ST_ATTACH_RTG}), nullptr);
    ReadTable(TableId::RtgDetach, symbolsOf({SYMBOL::ST_DETACH_RTG}), nullptr);
    ReadTable(TableId::RtgConditional, symbolsOf({SYMBOL::ST_CONDITIONAL_RTG}), nullptr);
    ReadTable(TableId::RtgPickup, symbolsOf({SYMBOL::ST_PICKUP_RTG}), nullptr);
    ReadTable(TableId::RtgRenege, symbolsOf({SYMBOL::ST_RENEGE_RTG}), nullptr);
}

// Unlike the export's visit, this one does not go on to the external files and scenarios: their
// tables are not loaded yet, and ReadTables visits them at their own steps.
int IMPORT_VISITOR::VisitGeneralOptions(GENERAL_OPTIONS* options) {
    engine->ImportOptions(options);
    return 0;
}
int IMPORT_VISITOR::VisitScenItem(SCEN_ITEM* scenario) {
    engine->ImportScenarios(scenario);
    return 0;
}
int IMPORT_VISITOR::VisitExtFile(EXT_FILE* file) {
    engine->ImportExternalFiles(file);
    return 0;
}
int IMPORT_VISITOR::VisitEntityNode(ENTITY_NODE* node) {
    engine->ImportEntity(node);
    return 0;
}
int IMPORT_VISITOR::VisitResourceNode(RESOURCE_NODE* node) {
    engine->ImportResource(node);
    return 0;
}
int IMPORT_VISITOR::VisitActivityNode(ACTIVITY_NODE* node) {
    engine->ImportActivity(node);
    return 0;
}
int IMPORT_VISITOR::VisitStorageNode(STORAGE_NODE* node) {
    engine->ImportStorage(node);
    return 0;
}
int IMPORT_VISITOR::VisitContArv(CONT_ARV* arv) {
    engine->ImportContArv(arv);
    return 0;
}
int IMPORT_VISITOR::VisitPeriodicArv(PERIODIC_ARV* arv) {
    engine->ImportPeriodicArv(arv);
    return 0;
}
int IMPORT_VISITOR::VisitOrderedArv(ORDERED_ARV* arv) {
    engine->ImportOrderedArv(arv);
    return 0;
}
int IMPORT_VISITOR::VisitSchedArv(SCHED_ARV* arv) {
    engine->ImportSchedArv(arv);
    return 0;
}
int IMPORT_VISITOR::VisitDailyArv(DAILY_ARV* arv) {
    engine->ImportDailyArv(arv);
    return 0;
}
int IMPORT_VISITOR::VisitPercentRtg(PERCENT_RTG* rtg) {
    engine->ImportPercentageRtg(rtg);
    return 0;
}
int IMPORT_VISITOR::VisitCreateRtg(CREATE_RTG* rtg) {
    engine->ImportCreateRtg(rtg);
    return 0;
}
int IMPORT_VISITOR::VisitAttachRtg(ATTACH_RTG* rtg) {
    engine->ImportAttachRtg(rtg);
    return 0;
}
int IMPORT_VISITOR::VisitDetachRtg(DETACH_RTG* rtg) {
    engine->ImportDetachRtg(rtg);
    return 0;
}
int IMPORT_VISITOR::VisitConditionalRtg(CONDITIONAL_RTG* rtg) {
    engine->ImportConditionalRtg(rtg);
    return 0;
}
int IMPORT_VISITOR::VisitPickupRtg(PICKUP_RTG* rtg) {
    engine->ImportPickupRtg(rtg);
    return 0;
}
// Called after the Routing table has been unbound, as the else routings are, so it depends on the
// loaded rows outliving the binding.
int IMPORT_VISITOR::VisitOrderedRtg(ORDERED_RTG* rtg) {
    engine->ImportOrderedRtg(rtg);
    return 0;
}
int IMPORT_VISITOR::VisitRenegeRtg(RENEGE_RTG* rtg) {
    engine->ImportRenegeRtg(rtg);
    return 0;
}
int IMPORT_VISITOR::VisitElseRtg(ELSE_RTG* rtg) {
    engine->ImportElseRtg(rtg);
    return 0;
}
