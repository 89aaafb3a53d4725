// The exchange records of the arrival connections: SArrivalInfo carries the row of the table
// Arrival, shared by every kind, and each kind adds the columns of its own table
// (Arrival_Periodic, Arrival_Ordered, Arrival_Scheduled, Arrival_Daily_Pattern). The key
// columns (Id, Type and the names of the two ends) are carried whatever the flags.
#pragma once

#include <cstdint>

#include "exchange/sinfo.h"
#include "foundation/olist.h"
#include "platform/cstring.h"

class ARRIVAL;
class DAILY_ARV;
class ExportFilter;
class ORDERED_ARV;
class PERIODIC_ARV;
class SCHED_ARV;

class SymbolNames;

class SArrivalInfo : public SInfo {
public:
    // A free end, or one whose symbol the chart lacks, gives an empty name.
    SArrivalInfo(ARRIVAL* arv, const ExportFilter* filter, const char* typeText);
    SArrivalInfo(std::uint32_t id, const CString& type, const CString& fromSymbol, const CString& toSymbol,
                 const CString& actionLogic, const CString& connectionName);

    int HasData() const override { return generalOn || actionLogicOn || nameOn; }
    // General: the ends move, through the line's end operations, to the first symbols with the
    // names read (an empty name frees the end). A name that no symbol has leaves its end as it
    // was and is noted in unmatchedEnds.
    void UpdateSymbol() override;
    bool Matches(const SArrivalInfo& loaded) const { return id == loaded.id; }
    void CopyValues(const SArrivalInfo& loaded);

    std::int32_t generalOn = 1, actionLogicOn = 1, nameOn = 1;
    ARRIVAL* arrival = nullptr;
    std::uint32_t id = 0;
    CString type, fromSymbol, toSymbol, actionLogic, connectionName;
    // One text per end left as it was because its name matched no symbol, and per kind of row
    // skipped because the arrival has no entry for it, for the import's report.
    OLIST<CString> unmatchedEnds;
    // The import's index of the chart's names, when it keeps one (not owned): the ends are
    // looked up there, and the arrival's new name is told to it.
    SymbolNames* names = nullptr;

protected:
    // The base's update with the kind's text for a record without an arrival.
    void UpdateArrival(const char* missingText);
};

// Each kind is built for the export from its arrival, or from a row of its own table: the
// Arrival row of the same Id (found by the table) and the kind's own columns in column order.
class SContArvInfo : public SArrivalInfo {
public:
    SContArvInfo(ARRIVAL* arv, const ExportFilter* filter);
};

class SPeriodicArvInfo : public SArrivalInfo {
public:
    SPeriodicArvInfo(PERIODIC_ARV* arv, const ExportFilter* filter);
    // The quantity per arrival is normalised.
    SPeriodicArvInfo(const SArrivalInfo& row, const CString& repeatEvery, const CString& repeatEveryUnit,
                     const CString& qtyPerArrival, const CString& firstTime, const CString& firstTimeUnit);

    void UpdateSymbol() override;
    void CopyValues(const SPeriodicArvInfo& loaded);

    CString repeatEvery, repeatEveryUnit, qtyPerArrival, firstTime, firstTimeUnit;
};

class SOrderedArvInfo : public SArrivalInfo {
public:
    SOrderedArvInfo(ORDERED_ARV* arv, const ExportFilter* filter);
    SOrderedArvInfo(const SArrivalInfo& row, const CString& leadTime, const CString& leadTimeUnit);

    void UpdateSymbol() override;
    void CopyValues(const SOrderedArvInfo& loaded);

    CString leadTime, leadTimeUnit;
};

// The texts of one Arrival_Scheduled row after its Id.
struct SSchedEntry {
    CString quantity, week, scheduledTime, scheduledTimeAmPm, weekday, specificLogic, generalLogic;
};

class SSchedArvInfo : public SArrivalInfo {
public:
    SSchedArvInfo(SCHED_ARV* arv, const ExportFilter* filter);
    // Quantity and week are normalised.
    SSchedArvInfo(const SArrivalInfo& row, const SSchedEntry& rowEntry);

    void UpdateSymbol() override;

    std::uint32_t GetEntryCount() const;
    // The record's entry, filled from schedule entry i.
    const SSchedEntry& GetEntry(std::uint32_t i);
    // Schedule entry i takes the row's texts, and the arrival's logic the general logic. A row
    // beyond the schedule is skipped; the first such is noted in unmatchedEnds.
    void SetEntry(const SSchedEntry& row, std::uint32_t i);

    SCHED_ARV* schedArv = nullptr;
    SSchedEntry entry;
};

// The texts of one Arrival_Daily_Pattern row after its Id.
struct SDailyEntry {
    CString dayOfWeek, quantity, start, startAmPm, end, endAmPm;
};

class SDailyArvInfo : public SArrivalInfo {
public:
    SDailyArvInfo(DAILY_ARV* arv, const ExportFilter* filter);
    // The quantity is normalised.
    SDailyArvInfo(const SArrivalInfo& row, const SDailyEntry& rowEntry);

    void UpdateSymbol() override;

    // "mon" to "sun" for 0 to 6, "error!" for any other day.
    static CString DayText(std::int32_t day);
    // The day whose text it is, without regard to case; 0 when none.
    static std::int32_t DayFromText(const CString& text);

    // The number of intervals of the day; 0 for a day outside 0 to 6.
    std::uint32_t GetEntryCount(std::int32_t day) const;
    // The record's entry, filled from interval i of the day.
    const SDailyEntry& GetEntry(std::int32_t day, std::uint32_t i);
    // Interval i of the day takes the row's texts; a row beyond the day's intervals is skipped,
    // the first such noted in unmatchedEnds. A day outside the week is refused by the list
    // (X_LIST_OUTOFBOUNDS).
    void SetEntry(const SDailyEntry& row, std::int32_t day, std::uint32_t i);

    SDailyEntry entry;
    DAILY_ARV* dailyArv = nullptr;
};
