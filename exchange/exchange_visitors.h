// EXPORT_VISITOR and IMPORT_VISITOR: walk a chart and have the engine write every object that
// has a table (export), or read the file table by table in a fixed order and write each row into
// the object it belongs to (import). VisitChart reports every failure itself and answers how the
// road ended.
#pragma once

#include <functional>

#include "chart/visitor.h"
#include "platform/cstring.h"

class ExportEngine;

namespace tv::exchange {
enum class TableId;

// What VisitChart of the exchange visitors answers.
inline constexpr int kExchangeDone = 0;        // everything was carried over
inline constexpr int kExchangeIncomplete = 1;  // ran to its end; what it could not carry was reported
inline constexpr int kExchangeFailed = 2;      // stopped by a failure, which was reported

inline constexpr const char* kExportFailedText = "Error Exporting Data!";
inline constexpr const char* kImportFailedText = "Unknown Exception!  Error importing data.";
inline constexpr const char* kExportOpenFailedText =
    "Error Unable to initialize Export database!\nODBC Create DNS Failed!";
inline constexpr const char* kImportOpenFailedText =
    "Error Unable to initialize Import database!\nODBC Create DNS Failed!";
// With the file's path.
// After a failed import's own report.
inline constexpr const char* kImportUndoneText = "Nothing was imported: the chart was left as it was before the import.";
inline constexpr const char* kImportNoDataText = "The file '%s' holds no exchange data: nothing was imported.";
}  // namespace tv::exchange

class EXPORT_VISITOR : public VISITOR {
public:
    explicit EXPORT_VISITOR(ExportEngine* exportEngine) : engine(exportEngine) {}

    // Opens the file, writes the run options, the two default external files, the scenarios
    // with their values and every symbol of a kind with a table, in the chart's order, and
    // closes the file. A chart without symbols still has its options and scenarios written.
    int VisitChart(CHART* chart) override;
    int VisitGeneralOptions(GENERAL_OPTIONS* options) override;
    int VisitScenItem(SCEN_ITEM* scenario) override;
    int VisitExtFile(EXT_FILE* file) override;
    int VisitEntityNode(ENTITY_NODE* node) override;
    int VisitResourceNode(RESOURCE_NODE* node) override;
    int VisitActivityNode(ACTIVITY_NODE* node) override;
    int VisitStorageNode(STORAGE_NODE* node) override;
    int VisitContArv(CONT_ARV* arv) override;
    int VisitPeriodicArv(PERIODIC_ARV* arv) override;
    int VisitOrderedArv(ORDERED_ARV* arv) override;
    int VisitSchedArv(SCHED_ARV* arv) override;
    int VisitDailyArv(DAILY_ARV* arv) override;
    int VisitPercentRtg(PERCENT_RTG* rtg) override;
    int VisitCreateRtg(CREATE_RTG* rtg) override;
    int VisitAttachRtg(ATTACH_RTG* rtg) override;
    int VisitDetachRtg(DETACH_RTG* rtg) override;
    int VisitConditionalRtg(CONDITIONAL_RTG* rtg) override;
    int VisitPickupRtg(PICKUP_RTG* rtg) override;
    int VisitOrderedRtg(ORDERED_RTG* rtg) override;
    int VisitRenegeRtg(RENEGE_RTG* rtg) override;
    int VisitElseRtg(ELSE_RTG* rtg) override;

    // The text of the report VisitChart showed of the failure that stopped it, else of what it
    // could not carry over; empty when it ended well.
    const CString& Cause() const { return cause; }

private:
    ExportEngine* engine;
    CString cause;
};

class IMPORT_VISITOR : public VISITOR {
public:
    explicit IMPORT_VISITOR(ExportEngine* exportEngine) : engine(exportEngine) {}

    // Opens the file and reads its tables in their fixed order, each row into the existing
    // object it matches; objects are never made, deleted or moved in the list. A row that fits
    // no object is noted and skipped; a failure of the file or the driver puts the chart back as
    // it was, unmarked. The storage stays open for its owner to close.
    int VisitChart(CHART* chart) override;
    int VisitGeneralOptions(GENERAL_OPTIONS* options) override;
    int VisitScenItem(SCEN_ITEM* scenario) override;
    int VisitExtFile(EXT_FILE* file) override;
    int VisitEntityNode(ENTITY_NODE* node) override;
    int VisitResourceNode(RESOURCE_NODE* node) override;
    int VisitActivityNode(ACTIVITY_NODE* node) override;
    int VisitStorageNode(STORAGE_NODE* node) override;
    int VisitContArv(CONT_ARV* arv) override;
    int VisitPeriodicArv(PERIODIC_ARV* arv) override;
    int VisitOrderedArv(ORDERED_ARV* arv) override;
    int VisitSchedArv(SCHED_ARV* arv) override;
    int VisitDailyArv(DAILY_ARV* arv) override;
    int VisitPercentRtg(PERCENT_RTG* rtg) override;
    int VisitCreateRtg(CREATE_RTG* rtg) override;
    int VisitAttachRtg(ATTACH_RTG* rtg) override;
    int VisitDetachRtg(DETACH_RTG* rtg) override;
    int VisitConditionalRtg(CONDITIONAL_RTG* rtg) override;
    int VisitPickupRtg(PICKUP_RTG* rtg) override;
    int VisitOrderedRtg(ORDERED_RTG* rtg) override;
    int VisitRenegeRtg(RENEGE_RTG* rtg) override;
    int VisitElseRtg(ELSE_RTG* rtg) override;

    // As the export's.
    const CString& Cause() const { return cause; }

private:
    void ReadTables(CHART& chart);
    void ReadTable(tv::exchange::TableId table, const std::function<void()>& visitBound,
                   const std::function<void()>& visitUnbound);

    ExportEngine* engine;
    CString cause;
};
