// ExportEngine: turns one chart object into its exchange record and hands the record to the
// storage: put on export, get on import (which writes the matching row's values into the
// object). It also opens and closes the storage and binds and loads its tables for the import
// visitor. The engine keeps the notes of an import (arrival ends whose names matched no symbol,
// parameter rows whose names matched no value of their scenario).
#pragma once

#include <memory>

#include "exchange/exchange_kinds.h"
#include "exchange/problem_log.h"
#include "foundation/olist.h"
#include "platform/cstring.h"

class ACTIVITY_NODE;
class ATTACH_RTG;
class CONDITIONAL_RTG;
class CHART;
class CONT_ARV;
class CREATE_RTG;
class DAILY_ARV;
class DETACH_RTG;
class ELSE_RTG;
class ENTITY_NODE;
class EXT_FILE;
class ExportFilter;
class GENERAL_OPTIONS;
class ORDERED_ARV;
class ORDERED_RTG;
class PERCENT_RTG;
class PERIODIC_ARV;
class PICKUP_RTG;
class RENEGE_RTG;
class RESOURCE_NODE;
class SCEN_ITEM;
class SCHED_ARV;
class STORAGE_NODE;
class SYMBOL;
class SymbolNames;
class TDataStorage;

class ExportEngine {
public:
    // Neither is owned.
    ExportEngine(ExportFilter* settings, TDataStorage* storage);
    virtual ~ExportEngine();

    // Non-zero when the file is ready for writing (with the settings' update flag) or reading.
    int OpenExport();
    int Close();
    // Ends a failed export, leaving the file as it was where the storage can.
    int Abandon();
    int OpenImport();
    // Whether the open file holds at least one exchange table.
    bool HoldsExchangeData();

    void ExportOptions(GENERAL_OPTIONS* options);
    void ExportExternalFiles(EXT_FILE* file);
    // The scenario's row, then one row per value in list order.
    void ExportScenarios(SCEN_ITEM* scenario);
    void ExportEntity(ENTITY_NODE* node);
    void ExportActivity(ACTIVITY_NODE* node);
    void ExportResource(RESOURCE_NODE* node);
    void ExportStorage(STORAGE_NODE* node);
    void ExportContArv(CONT_ARV* arv);
    void ExportPeriodicArv(PERIODIC_ARV* arv);
    void ExportOrderedArv(ORDERED_ARV* arv);
    void ExportSchedArv(SCHED_ARV* arv);
    void ExportDailyArv(DAILY_ARV* arv);
    void ExportPercentageRtg(PERCENT_RTG* rtg);
    void ExportCreateRtg(CREATE_RTG* rtg);
    void ExportAttachRtg(ATTACH_RTG* rtg);
    void ExportDetachRtg(DETACH_RTG* rtg);
    void ExportConditionalRtg(CONDITIONAL_RTG* rtg);
    void ExportPickupRtg(PICKUP_RTG* rtg);
    void ExportOrderedRtg(ORDERED_RTG* rtg);
    void ExportRenegeRtg(RENEGE_RTG* rtg);
    void ExportElseRtg(ELSE_RTG* rtg);

    void ImportOptions(GENERAL_OPTIONS* options);
    void ImportExternalFiles(EXT_FILE* file);
    // The scenario's row, and its parameter rows into its values.
    void ImportScenarios(SCEN_ITEM* scenario);
    void ImportEntity(ENTITY_NODE* node);
    void ImportActivity(ACTIVITY_NODE* node);
    void ImportResource(RESOURCE_NODE* node);
    void ImportStorage(STORAGE_NODE* node);
    void ImportContArv(CONT_ARV* arv);
    void ImportPeriodicArv(PERIODIC_ARV* arv);
    void ImportOrderedArv(ORDERED_ARV* arv);
    // The entries take their rows in order; the schedule is then put back in its order.
    void ImportSchedArv(SCHED_ARV* arv);
    // Likewise each day's intervals.
    void ImportDailyArv(DAILY_ARV* arv);
    void ImportPercentageRtg(PERCENT_RTG* rtg);
    void ImportCreateRtg(CREATE_RTG* rtg);
    void ImportAttachRtg(ATTACH_RTG* rtg);
    void ImportDetachRtg(DETACH_RTG* rtg);
    void ImportConditionalRtg(CONDITIONAL_RTG* rtg);
    void ImportPickupRtg(PICKUP_RTG* rtg);
    void ImportOrderedRtg(ORDERED_RTG* rtg);
    void ImportRenegeRtg(RENEGE_RTG* rtg);
    void ImportElseRtg(ELSE_RTG* rtg);

    // Each gives the storage's answer: 0 when the file has no such table.
    int BindTable(tv::exchange::TableId table, int on);
    int LoadTable(tv::exchange::TableId table);

    // After the tables were read: notes every loaded row that no object of the chart took (a row
    // for an object the chart lacks, or one of another kind), once per table and object.
    void NoteUnplacedRows(const CHART& chart);

    // What the storage could not carry over as it stands, and the import's notes, in the order
    // met.
    const OLIST<CString>& StorageProblems() const;
    const OLIST<CString>& ImportNotes() const { return notes.lines(); }

    ExportFilter* GetFilter() const { return filter; }
    TDataStorage* GetStorage() const { return storage; }

private:
    void KeepNotes(const SArrivalInfo& record);
    void KeepNotes(const OLIST<CString>& lines);
    // The names of the arrival's chart, indexed on the first arrival read.
    SymbolNames* NamesOf(const SYMBOL& arrival);
    // A record may have renamed its symbol: the index follows.
    void Renamed(const SYMBOL& symbol);

    ExportFilter* filter;
    TDataStorage* storage;
    ProblemLog notes;
    std::unique_ptr<SymbolNames> names_;
};
