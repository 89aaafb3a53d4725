/*
 * Turns the arrival connections of a chart into rows of text and writes such rows back. An object
 * built from an arrival and a filter reads the symbol's values, while one built from a row carries
 * loaded values; CopyValues moves the loaded values into the first kind and UpdateSymbol writes
 * them to the chart. Three filter flags (general, action logic, name) decide which groups are
 * read, copied and written. Scheduled and daily arrivals also hold lists, which pass one entry at
 * a time through GetEntry and SetEntry. Ends that cannot be moved and surplus rows do not stop the
 * import but leave notes in unmatchedEnds.
 */
#include "exchange/arrival_infos.h"

#include "chart/chart_exceptions.h"
#include "chart/conn_symbols.h"
#include "exchange/export_filter.h"
#include "exchange/symbol_names.h"

using tv::exchange::CodeOf;
using tv::exchange::kDayWords;
using tv::exchange::kHalfDayWords;
using tv::exchange::kTimeUnitWords;
using tv::exchange::Require;
using tv::exchange::WordOf;

namespace {

// Lets one routine, MoveEnd, serve both ends: Start works on sourceId and Finish on destId.
enum class End { Start, Finish };

const char* EndWord(End end) { return end == End::Start ? "start" : "end"; }

std::int32_t EndId(const CONN& line, End end) { return end == End::Start ? line.sourceId : line.destId; }

void FreeEnd(CONN& line, End end) { end == End::Start ? line.ClearSource() : line.ClearDest(); }

// Can throw an xChartBase when the symbol refuses the line, which MoveEnd catches.
void AttachEnd(CONN& line, End end, std::int32_t symbolId) {
    end == End::Start ? line.SetSource(symbolId) : line.SetDest(symbolId);
}

// For arrival 7 named "Orders" and the start end this gives: Arrival 7 "Orders": (what); its start
// was left as it was.
CString NoteAbout(const CONN& line, End end, const char* what) {
    CString note;
    note.Format("Arrival %u \"%s\": %s; its %s was left as it was.", line.GetId(), line.name.c_str(), what,
                EndWord(end));
    return note;
}

// One end of the line goes to the first symbol with the name read, through the line's end
// operations, so that both symbols' lists of lines stay true. An empty name frees the end.
void MoveEnd(CONN& line, End end, const CString& name, SymbolNames* names, OLIST<CString>& notes) {
    // Kept from before any change, so that a refused move can be undone.
    const std::int32_t current = EndId(line, end);
    if (name.IsEmpty()) {
        if (current != NOT_CONNECTED) FreeEnd(line, end);
        return;
    }
    // Without a names index the line searches its chart itself.
    SYMBOL* target = names ? names->First(name) : line.FindSymbolByName(name);
    if (!target) {
        notes.Add(NoteAbout(line, end, CString("no symbol of the chart is named \"") + name + "\""));
        return;
    }
    const std::int32_t targetId = static_cast<std::int32_t>(target->GetId());
    // Ids are compared, not names: a line on a second symbol of the same name still moves to the
    // first one. An end already in place is not detached and attached again.
    if (targetId == current) return;
    // The old end is released before the new one is tried, which is why a refusal has to attach it
    // again below.
    FreeEnd(line, end);
    try {
        AttachEnd(line, end, targetId);
    } catch (const xChartBase& refused) {
        // An end that was free before the move has nothing to restore.
        if (current != NOT_CONNECTED) {
            try {
                AttachEnd(line, end, current);
            } catch (const xChartBase&) {
                // The old end's symbol no longer takes the line: the end stays free.
            }
        }
        notes.Add(
            NoteAbout(line, end, CString("it could not be moved to \"") + name + "\" (" + refused.GetMessage() + ")"));
    }
}

}  // namespace

// Reads the symbol at once, so both pointers must be valid. The id, type and end names are taken
// whatever the flags say; the logic and the name stay empty unless their group is on.
SArrivalInfo::SArrivalInfo(ARRIVAL* arv, const ExportFilter* filter, const char* typeText)
    : generalOn(filter->GetArrivalGeneral()),
      actionLogicOn(filter->GetArrivalActionLogic()),
      nameOn(filter->GetArrivalName()),
      arrival(arv),
      id(arv->GetId()),
      type(typeText),
      fromSymbol(tv::exchange::EndName(*arv, arv->sourceId)),
      toSymbol(tv::exchange::EndName(*arv, arv->destId)) {
    if (actionLogicOn) actionLogic = arv->logic;
    if (nameOn) connectionName = arv->name;
}

// Carries the values of a loaded row and is given no arrival; it serves as the source for
// CopyValues and as the base part of the derived row constructors.
SArrivalInfo::SArrivalInfo(std::uint32_t idValue, const CString& typeText, const CString& fromText,
                           const CString& toText, const CString& logicText, const CString& nameText)
    : id(idValue),
      type(typeText),
      fromSymbol(fromText),
      toSymbol(toText),
      actionLogic(logicText),
      connectionName(nameText) {}

void SArrivalInfo::UpdateSymbol() { UpdateArrival("SArrivalInfo::UpdateSymbol() No Arrival Node SYBMOL to update!"); }

// The part of an update common to the arrival kinds. The derived UpdateSymbol methods call it
// before they touch the arrival themselves, so a missing symbol is met here first, with the
// caller's own text.
void SArrivalInfo::UpdateArrival(const char* missingText) {
    ARRIVAL* arv = Require(arrival, missingText);
    // The name first, so that a note about an end names the arrival as the import leaves it.
    if (nameOn) {
        arv->name = connectionName;
        // The index learns the new name before MoveEnd looks up the ends through it.
        if (names) names->Refresh(*arv);
    }
    if (actionLogicOn) arv->logic = actionLogic;
    if (generalOn) {
        MoveEnd(*arv, End::Start, fromSymbol, names, unmatchedEnds);
        MoveEnd(*arv, End::Finish, toSymbol, names, unmatchedEnds);
    }
}

// This object's flags decide, not those of loaded. A group that is off keeps the values read from
// the symbol, and the link to the arrival is not copied.
void SArrivalInfo::CopyValues(const SArrivalInfo& loaded) {
    if (generalOn) {
        id = loaded.id;
        type = loaded.type;
        fromSymbol = loaded.fromSymbol;
        toSymbol = loaded.toSymbol;
    }
    if (actionLogicOn) actionLogic = loaded.actionLogic;
    if (nameOn) connectionName = loaded.connectionName;
}

SContArvInfo::SContArvInfo(ARRIVAL* arv, const ExportFilter* filter) : SArrivalInfo(arv, filter, "Continuous") {}

SPeriodicArvInfo::SPeriodicArvInfo(PERIODIC_ARV* arv, const ExportFilter* filter)
    : SArrivalInfo(arv, filter, "Periodic") {
    // With the general group off the fields below stay unset, and UpdateSymbol and CopyValues skip
    // them by the same test.
    if (!generalOn) return;
    repeatEvery = arv->repeatEvery.value;
    repeatEveryUnit = WordOf(arv->repeatEvery.unit, kTimeUnitWords);
    qtyPerArrival = arv->qtyPerArrival;
    firstTime = arv->firstTime.value;
    firstTimeUnit = WordOf(arv->firstTime.unit, kTimeUnitWords);
}

SPeriodicArvInfo::SPeriodicArvInfo(const SArrivalInfo& row, const CString& repeatText, const CString& repeatUnitText,
                                   const CString& qtyText, const CString& firstText, const CString& firstUnitText)
    : SArrivalInfo(row),
      repeatEvery(repeatText),
      repeatEveryUnit(repeatUnitText),
      qtyPerArrival(qtyText),
      firstTime(firstText),
      firstTimeUnit(firstUnitText) {
    // Only the quantity is normalized as an integer; the two times keep the text they came with.
    NormalizeIntegerText(qtyPerArrival);
}

void SPeriodicArvInfo::UpdateSymbol() {
    UpdateArrival("SPeriodicArvInfo::UpdateSymbol() No Arrival SYBMOL to update!");
    if (!generalOn) return;
    // Relies on UpdateArrival above having checked the arrival, and on the constructor having been
    // given a periodic one.
    PERIODIC_ARV* arv = arrival->AsPeriodicArv();
    arv->repeatEvery.value = repeatEvery;
    // A unit word missing from the table becomes minutes.
    arv->repeatEvery.unit = CodeOf(repeatEveryUnit, kTimeUnitWords, TIME_UNIT::MIN);
    arv->qtyPerArrival = qtyPerArrival;
    arv->firstTime.value = firstTime;
    arv->firstTime.unit = CodeOf(firstTimeUnit, kTimeUnitWords, TIME_UNIT::MIN);
}

void SPeriodicArvInfo::CopyValues(const SPeriodicArvInfo& loaded) {
    // The base part goes first and applies its own flags; the periodic fields belong to the
    // general group alone.
    SArrivalInfo::CopyValues(loaded);
    if (!generalOn) return;
    repeatEvery = loaded.repeatEvery;
    repeatEveryUnit = loaded.repeatEveryUnit;
    qtyPerArrival = loaded.qtyPerArrival;
    firstTime = loaded.firstTime;
    firstTimeUnit = loaded.firstTimeUnit;
}

SOrderedArvInfo::SOrderedArvInfo(ORDERED_ARV* arv, const ExportFilter* filter) : SArrivalInfo(arv, filter, "Ordered") {
    if (!generalOn) return;
    leadTime = arv->leadTime.value;
    leadTimeUnit = WordOf(arv->leadTime.unit, kTimeUnitWords);
}

SOrderedArvInfo::SOrderedArvInfo(const SArrivalInfo& row, const CString& leadText, const CString& leadUnitText)
    : SArrivalInfo(row), leadTime(leadText), leadTimeUnit(leadUnitText) {}

// Works as for periodic arrivals: shared part first, then the lead time if the general group is
// on, with minutes for an unknown unit word.
void SOrderedArvInfo::UpdateSymbol() {
    UpdateArrival("SOrderedArvInfo::UpdateSymbol() No Arrival SYBMOL to update!");
    if (!generalOn) return;
    ORDERED_ARV* arv = arrival->AsOrderedArv();
    arv->leadTime.value = leadTime;
    arv->leadTime.unit = CodeOf(leadTimeUnit, kTimeUnitWords, TIME_UNIT::MIN);
}

void SOrderedArvInfo::CopyValues(const SOrderedArvInfo& loaded) {
    SArrivalInfo::CopyValues(loaded);
    if (!generalOn) return;
    leadTime = loaded.leadTime;
    leadTimeUnit = loaded.leadTimeUnit;
}

namespace {
// Shared by UpdateSymbol, GetEntry and SetEntry, so a missing arrival is reported alike from each.
constexpr const char* kSchedMissing = "SSchedArvInfo::UpdateSymbol() No Arrival SYBMOL to update!";
constexpr const char* kDailyMissing = "SDailyArvInfo::UpdateSymbol() No Arrival SYBMOL to update!";

// The half-day word of a clock time.
CString HalfDayOf(const TIME_AMPM& time) {
    return time.afternoon ? tv::exchange::kAfternoonText : tv::exchange::kMorningText;
}
}  // namespace

// Keeps a typed pointer next to the base class's one, for reaching the schedule. No entry is read
// until GetEntry is called.
SSchedArvInfo::SSchedArvInfo(SCHED_ARV* arv, const ExportFilter* filter)
    : SArrivalInfo(arv, filter, "Scheduled"), schedArv(arv) {}

// Holds a single schedule row; schedArv is not set here, so the row is passed to SetEntry of an
// object that has its arrival.
SSchedArvInfo::SSchedArvInfo(const SArrivalInfo& row, const SSchedEntry& rowEntry)
    : SArrivalInfo(row), entry(rowEntry) {
    NormalizeIntegerText(entry.quantity);
    NormalizeIntegerText(entry.week);
}

// Writes the shared fields only; the schedule entries are written one by one through SetEntry.
void SSchedArvInfo::UpdateSymbol() { UpdateArrival(kSchedMissing); }

std::uint32_t SSchedArvInfo::GetEntryCount() const { return schedArv ? schedArv->schedule.GetCount() : 0; }

// Fills and returns the one entry member, so the next call overwrites what an earlier reference
// shows. Copy the result to keep it.
const SSchedEntry& SSchedArvInfo::GetEntry(std::uint32_t i) {
    SCHED_ARV* arv = Require(schedArv, kSchedMissing);
    const SCHED_ITEM* item = arv->schedule.GetAt(i);
    entry.quantity = item->quantity;
    entry.week = item->week;
    entry.scheduledTime = item->time.text;
    entry.scheduledTimeAmPm = HalfDayOf(item->time);
    entry.weekday = WordOf(item->weekday, kDayWords);
    entry.specificLogic = item->logic;
    // Belongs to the arrival, so it repeats the same text in every entry's row.
    entry.generalLogic = arv->logic;
    return entry;
}

void SSchedArvInfo::SetEntry(const SSchedEntry& row, std::uint32_t i) {
    SCHED_ARV* arv = Require(schedArv, kSchedMissing);
    // The import never adds entries: rows beyond the schedule are skipped, and said so once.
    if (i >= arv->schedule.GetCount()) {
        // Only the first surplus index makes a note. With 3 entries, index 3 adds it and indexes 4
        // and 5 return silently, provided the caller counts up without gaps.
        if (i == arv->schedule.GetCount()) {
            CString note;
            note.Format("Arrival %u \"%s\": Arrival_Scheduled holds more rows than its %u schedule entries; "
                        "the rows after entry %u were skipped.",
                        arv->GetId(), arv->name.c_str(), i, i);
            unmatchedEnds.Add(note);
        }
        return;
    }
    SCHED_ITEM* item = arv->schedule.GetAt(i);
    item->quantity = row.quantity;
    item->week = row.week;
    item->time.text = row.scheduledTime;
    // Only the morning word, in any letter case, gives morning; all other text, empty included,
    // gives afternoon.
    item->time.afternoon = row.scheduledTimeAmPm.CompareNoCase(tv::exchange::kMorningText) == 0 ? 0 : 1;
    // An unknown weekday word falls back to code 6.
    item->weekday = CodeOf(row.weekday, kDayWords, 6);
    item->logic = row.specificLogic;
    // Stored on the arrival rather than the entry, so the last row set decides, replacing any
    // logic UpdateArrival wrote before it.
    arv->logic = row.generalLogic;
}

SDailyArvInfo::SDailyArvInfo(DAILY_ARV* arv, const ExportFilter* filter)
    : SArrivalInfo(arv, filter, "DailyPattern"), dailyArv(arv) {}

SDailyArvInfo::SDailyArvInfo(const SArrivalInfo& row, const SDailyEntry& rowEntry)
    : SArrivalInfo(row), entry(rowEntry) {
    NormalizeIntegerText(entry.quantity);
}

void SDailyArvInfo::UpdateSymbol() { UpdateArrival(kDailyMissing); }

// A day with no word shows as "error!" instead of an empty cell.
CString SDailyArvInfo::DayText(std::int32_t day) {
    CString text = WordOf(day, kDayWords);
    return text.IsEmpty() ? CString("error!") : text;
}

// Unknown text counts as day 0, so the result can be used as an index into the pattern.
std::int32_t SDailyArvInfo::DayFromText(const CString& text) { return CodeOf(text, kDayWords, 0); }

namespace {
// Guards the pattern array, which has one list of intervals for each day from 0 to kDays - 1.
bool IsDay(std::int32_t day) { return day >= 0 && day < DAILY_ARV::kDays; }
}  // namespace

// A missing arrival or a day out of range counts as having no intervals, where GetEntry and
// SetEntry throw for such a day.
std::uint32_t SDailyArvInfo::GetEntryCount(std::int32_t day) const {
    return dailyArv && IsDay(day) ? dailyArv->pattern[day].GetCount() : 0;
}

// Reuses the one entry member as the scheduled kind does, so the returned reference is good only
// until the next call.
const SDailyEntry& SDailyArvInfo::GetEntry(std::int32_t day, std::uint32_t i) {
    DAILY_ARV* arv = Require(dailyArv, kDailyMissing);
    // Thrown as a pointer, so a handler must catch X_LIST_OUTOFBOUNDS* and not a reference.
    if (!IsDay(day)) throw new X_LIST_OUTOFBOUNDS;
    const DAILY_ITEM* item = arv->pattern[day].GetAt(i);
    entry.dayOfWeek = DayText(day);
    entry.quantity = item->quantity;
    entry.start = item->from.text;
    entry.startAmPm = HalfDayOf(item->from);
    entry.end = item->to.text;
    entry.endAmPm = HalfDayOf(item->to);
    return entry;
}

void SDailyArvInfo::SetEntry(const SDailyEntry& row, std::int32_t day, std::uint32_t i) {
    DAILY_ARV* arv = Require(dailyArv, kDailyMissing);
    if (!IsDay(day)) throw new X_LIST_OUTOFBOUNDS;
    // Likewise each day's intervals.
    const std::uint32_t count = arv->pattern[day].GetCount();
    if (i >= count) {
        // Counted per day: if day 2 has 4 intervals, index 4 of that day makes the note and later
        // ones are silent, while another day's surplus gets its own note.
        if (i == count) {
            CString note;
            note.Format("Arrival %u \"%s\": Arrival_Daily_Pattern holds more rows for %s than its %u intervals of "
                        "that day; the rows after interval %u were skipped.",
                        arv->GetId(), arv->name.c_str(), DayText(day).c_str(), count, count);
            unmatchedEnds.Add(note);
        }
        return;
    }
    DAILY_ITEM* item = arv->pattern[day].GetAt(i);
    item->quantity = row.quantity;
    item->from.text = row.start;
    // An unknown half-day word keeps the interval's present half, unlike the scheduled kind, which
    // turns it into afternoon.
    item->from.afternoon = CodeOf(row.startAmPm, kHalfDayWords, item->from.afternoon);
    item->to.text = row.end;
    item->to.afternoon = CodeOf(row.endAmPm, kHalfDayWords, item->to.afternoon);
}
