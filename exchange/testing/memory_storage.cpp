/*
 * Keeps the exchange tables in memory as lists of records, in place of a real file, and logs the
 * calls made on it. A put turns a record into rows appended to file. For reading, bind marks a
 * table and empties its loaded list, load fills that list with pointers to the rows in file, and a
 * get searches the loaded list, copies the matching row into the record and has the record update
 * its chart object. Reading therefore needs bind, then load, with a base table loaded before the
 * tables that join it.
 */
#include "exchange/testing/memory_storage.h"

#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/node_infos.h"
#include "exchange/routing_infos.h"
#include "exchange/storage_exceptions.h"

namespace {

// Each record as its row reads back: through the constructor from column values.
SArrivalInfo BaseRow(const SArrivalInfo& r) {
    // Keeps only the columns of the base table, whatever arrival kind is passed in.
    return SArrivalInfo(r.id, r.type, r.fromSymbol, r.toSymbol, r.actionLogic, r.connectionName);
}
// The routing counterpart: the argument's base class picks the overload, which lets one macro
// serve both families.
SRoutingInfo BaseRow(const SRoutingInfo& r) {
    return SRoutingInfo(r.id, r.type, r.fromSymbol, r.toSymbol, r.moveTime, r.moveTimeUnit, r.costPerMove,
                        r.actionLogic, r.connectionName);
}

}  // namespace

MemoryStorage::MemoryStorage() = default;
MemoryStorage::~MemoryStorage() = default;

void MemoryStorage::Call(const std::string& call) {
    // The call is logged before the hook runs, so a hook that looks at calls finds its own call as
    // the last entry.
    calls.push_back(call);
    if (onCall) onCall(call);
}

void MemoryStorage::AddRow(const std::string& table, std::unique_ptr<SInfo> row) {
    // Takes ownership and logs no call. The table comes into being with its first row. The row's
    // class must be the one the get of that table casts to, because the casts there are unchecked.
    file[table].push_back(std::move(row));
}

std::vector<const SInfo*> MemoryStorage::Rows(const std::string& table) const {
    std::vector<const SInfo*> rows;
    // Looked up with find, not with [], which would create the table and make bind accept it.
    auto it = file.find(table);
    if (it != file.end()) {
        for (const auto& row : it->second) rows.push_back(row.get());
    }
    return rows;
}

int MemoryStorage::open(int update) {
    Call("open " + std::to_string(update));
    // Opening with update 0 starts from an empty file; any other value keeps the rows and lets
    // puts append to them. Clearing destroys the records that loaded lists point to, so tables
    // must be bound and loaded again before the next read.
    if (!update) file.clear();
    return openAnswer;
}

int MemoryStorage::close() {
    Call("close");
    return 1;
}

int MemoryStorage::openForRead() {
    Call("openForRead");
    return openForReadAnswer;
}

OLIST<CString>& MemoryStorage::tables() {
    // The list is a member that is refilled on each call, so a reference from an earlier call
    // shows the new names too.
    tableNames.RemoveAll();
    for (const auto& [name, rows] : file) tableNames.Add(name.c_str());
    return tableNames;
}

void MemoryStorage::forEachLoadedRow(tv::exchange::TableId table, const std::function<void(const SInfo&)>& each) {
    for (SInfo* row : Loaded(tv::exchange::TableName(table))) each(*row);
}

int MemoryStorage::bind(tv::exchange::TableId id, int on) {
    const std::string table = tv::exchange::TableName(id);
    Call("bind " + table + " " + std::to_string(on));
    // Binding a table the file lacks answers 0 and changes nothing.
    if (!file.count(table)) return 0;
    if (on) {
        // Emptying the list here is what lets a table be read again: load only appends, so a
        // second load without a new bind would list each row twice.
        loaded[table].clear();
        bound.insert(table);
    } else {
        // Unbinding bars further loads but leaves the rows already loaded readable.
        bound.erase(table);
    }
    return 1;
}

// A table that joins a base reads nothing until the base is loaded, as the ODBC tables refuse.
int MemoryStorage::load(tv::exchange::TableId id) {
    const std::string table = tv::exchange::TableName(id);
    const tv::exchange::TableId baseId = tv::exchange::BaseTable(id);
    // A table that is its own base gets null here and skips the check for a loaded base.
    const char* base = baseId == id ? nullptr : tv::exchange::TableName(baseId);
    Call("load " + table);
    if (!file.count(table) || !bound.count(table)) return 0;
    std::vector<SInfo*>& rows = loaded[table];
    for (const auto& row : file[table]) {
        // The check sits inside the loop, so a joined table without rows loads with answer 1 even
        // when its base is not loaded. A base that was loaded but has no rows counts as not
        // loaded.
        if (base && loaded[base].empty()) {
            throw new TDataStorageException("MemoryStorage::load(), no base " + CString(base) + "!", "failed!");
        }
        // Only a plain pointer is listed; file still owns the record. Later puts may move the
        // owning pointers but not the records, so the listed pointers stay good until the row is
        // removed.
        rows.push_back(row.get());
    }
    return 1;
}

template <class Row, class Record>
int MemoryStorage::Find(const std::string& table, Record* record) {
    // The first matching row wins. Row is the class stored in the table and Record the class
    // asking; they differ where a kind is read from its base table. CopyValues must come before
    // UpdateSymbol, which writes what the record then holds. Without a match the answer is 0 and
    // the record is untouched.
    for (SInfo* loadedRow : Loaded(table)) {
        const Row& row = *static_cast<Row*>(loadedRow);
        if (record->Matches(row)) {
            record->CopyValues(row);
            record->UpdateSymbol();
            return 1;
        }
    }
    return 0;
}

// A record without a section set is neither written nor looked up, as the proxy has it.
#define TV_MEMORY_PUT(Record, table, ...)                             \
    int MemoryStorage::put(Record* r) {                               \
        Call(std::string("put ") + table);                            \
        if (!r->HasData()) return 1;                                  \
        file[table].push_back(std::make_unique<Record>(__VA_ARGS__)); \
        return 1;                                                     \
    }

// Each argument list follows the parameter order of the record's row constructor, so a column
// added there has to be added here at the same place. A record without data is still logged and
// answers 1.
TV_MEMORY_PUT(SOptionsInfo, "General_Options", r->runLen, r->runLenUnit, r->warmupLen, r->warmupLenUnit,
              r->replications, r->reportTimeUnit, r->showAnimation, r->showScoreboard, r->scoreboardTimeUnit,
              r->disableSubprocesses)
TV_MEMORY_PUT(SExternalFilesInfo, "External_Files", r->fileType, r->fileName, r->interrupt)
TV_MEMORY_PUT(SScenariosInfo, "Scenarios", r->name, r->disabled)
TV_MEMORY_PUT(SScenParamInfo, "ScenariosParameters", r->scenarioName, r->paramName, r->paramValue, r->defaultValue)
TV_MEMORY_PUT(SActivityInfo, "Activity", r->name, r->capacity, r->activityTime, r->timeUnits, r->inputQueueCap,
              r->outputQueueCap, r->beforeActivity, r->afterActivity, r->actionLogic, r->activityCost, r->hourlyCost,
              r->shiftFile, r->interruptActivity, r->subChart, r->simulateSubChart)
TV_MEMORY_PUT(SEntityInfo, "Entity", r->name, r->statistics, r->initialCost, r->waitingCost)
TV_MEMORY_PUT(SResourceInfo, "Resource", r->name, r->quantity, r->availType, r->percentage, r->timeBetween,
              r->timeBetweenUnits, r->interruptionTime, r->interruptionTimeUnits, r->hourlyCost, r->costPerUse,
              r->shiftFile, r->interruptActivity)
TV_MEMORY_PUT(SStorageInfo, "Storage", r->name, r->capacity, r->queOrder, r->actionLogic)

#undef TV_MEMORY_PUT

// The base row, then (with General) the kind's own row or rows.
#define TV_MEMORY_PUT_DERIVED(Record, BaseRecord, baseTable, table, ...)                             \
    int MemoryStorage::put(Record* r) {                                                              \
        Call(std::string("put ") + table);                                                           \
        if (!r->HasData()) return 1;                                                                 \
        file[baseTable].push_back(std::make_unique<BaseRecord>(BaseRow(*r)));                        \
        if (r->generalOn) file[table].push_back(std::make_unique<Record>(BaseRow(*r), __VA_ARGS__)); \
        return 1;                                                                                    \
    }

TV_MEMORY_PUT_DERIVED(SPeriodicArvInfo, SArrivalInfo, "Arrival", "Arrival_Periodic", r->repeatEvery, r->repeatEveryUnit,
                      r->qtyPerArrival, r->firstTime, r->firstTimeUnit)
TV_MEMORY_PUT_DERIVED(SOrderedArvInfo, SArrivalInfo, "Arrival", "Arrival_Ordered", r->leadTime, r->leadTimeUnit)
TV_MEMORY_PUT_DERIVED(SPercentageRtgInfo, SRoutingInfo, "Routing", "Routing_Percentage", r->percentage, r->newName)
TV_MEMORY_PUT_DERIVED(SCreateRtgInfo, SRoutingInfo, "Routing", "Routing_Create", r->qty, r->createActivity,
                      r->createdEntityName)
TV_MEMORY_PUT_DERIVED(SAttachRtgInfo, SRoutingInfo, "Routing", "Routing_Attach", r->qty, r->attachTo)
TV_MEMORY_PUT_DERIVED(SDetachRtgInfo, SRoutingInfo, "Routing", "Routing_Detach", r->detach, r->condition)
TV_MEMORY_PUT_DERIVED(SConditionalRtgInfo, SRoutingInfo, "Routing", "Routing_Conditional", r->condition, r->newName)
TV_MEMORY_PUT_DERIVED(SPickupRtgInfo, SRoutingInfo, "Routing", "Routing_Pickup", r->pickup)
TV_MEMORY_PUT_DERIVED(SRenegeRtgInfo, SRoutingInfo, "Routing", "Routing_Renege", r->renegeAfter, r->renegeAfterUnit,
                      r->newName)

#undef TV_MEMORY_PUT_DERIVED

int MemoryStorage::put(SContArvInfo* r) {
    // A continuous arrival has no table of its own, so a single base row in Arrival is all that is
    // stored.
    Call("put Arrival");
    if (!r->HasData()) return 1;
    file["Arrival"].push_back(std::make_unique<SArrivalInfo>(BaseRow(*r)));
    return 1;
}

int MemoryStorage::put(SElseRtgInfo* r) {
    Call("put Routing");
    if (!r->HasData()) return 1;
    // Stored as a plain SRoutingInfo, which is the class the matching get names as its Row.
    file["Routing"].push_back(std::make_unique<SRoutingInfo>(BaseRow(*r)));
    return 1;
}

// Same path as the other kind without own columns: one row in Routing and none elsewhere.
int MemoryStorage::put(SOrderedRtgInfo* r) {
    Call("put Routing");
    if (!r->HasData()) return 1;
    file["Routing"].push_back(std::make_unique<SRoutingInfo>(BaseRow(*r)));
    return 1;
}

int MemoryStorage::put(SSchedArvInfo* r) {
    Call("put Arrival_Scheduled");
    if (!r->HasData()) return 1;
    file["Arrival"].push_back(std::make_unique<SArrivalInfo>(BaseRow(*r)));
    // The schedule belongs to the general section; with that flag off only the Arrival row is
    // stored.
    if (!r->generalOn) return 1;
    // One row per entry, each repeating the base columns so that get can find it by id. Three
    // entries give one row in Arrival and three in Arrival_Scheduled.
    for (std::uint32_t i = 0; i < r->GetEntryCount(); ++i) {
        file["Arrival_Scheduled"].push_back(std::make_unique<SSchedArvInfo>(BaseRow(*r), r->GetEntry(i)));
    }
    return 1;
}

int MemoryStorage::put(SDailyArvInfo* r) {
    Call("put Arrival_Daily_Pattern");
    if (!r->HasData()) return 1;
    file["Arrival"].push_back(std::make_unique<SArrivalInfo>(BaseRow(*r)));
    if (!r->generalOn) return 1;
    // Rows go out day by day, and within a day in entry order, which get relies on to number them
    // again. The day is not passed separately: get works it out from the entry's dayOfWeek.
    for (int day = 0; day < 7; ++day) {
        for (std::uint32_t i = 0; i < r->GetEntryCount(day); ++i) {
            file["Arrival_Daily_Pattern"].push_back(std::make_unique<SDailyArvInfo>(BaseRow(*r), r->GetEntry(day, i)));
        }
    }
    return 1;
}

// Record is the class asking and Row the class the table holds. Answers 1 for a record without
// data, so 0 means that no loaded row matched.
#define TV_MEMORY_GET(Record, Row, table)  \
    int MemoryStorage::get(Record* r) {    \
        Call(std::string("get ") + table); \
        if (!r->HasData()) return 1;       \
        return Find<Row>(table, r);        \
    }

TV_MEMORY_GET(SExternalFilesInfo, SExternalFilesInfo, "External_Files")
TV_MEMORY_GET(SActivityInfo, SActivityInfo, "Activity")
TV_MEMORY_GET(SEntityInfo, SEntityInfo, "Entity")
TV_MEMORY_GET(SResourceInfo, SResourceInfo, "Resource")
TV_MEMORY_GET(SStorageInfo, SStorageInfo, "Storage")
TV_MEMORY_GET(SArrivalInfo, SArrivalInfo, "Arrival")
TV_MEMORY_GET(SPeriodicArvInfo, SPeriodicArvInfo, "Arrival_Periodic")
TV_MEMORY_GET(SOrderedArvInfo, SOrderedArvInfo, "Arrival_Ordered")
TV_MEMORY_GET(SAttachRtgInfo, SAttachRtgInfo, "Routing_Attach")
TV_MEMORY_GET(SConditionalRtgInfo, SConditionalRtgInfo, "Routing_Conditional")
TV_MEMORY_GET(SCreateRtgInfo, SCreateRtgInfo, "Routing_Create")
TV_MEMORY_GET(SDetachRtgInfo, SDetachRtgInfo, "Routing_Detach")
TV_MEMORY_GET(SElseRtgInfo, SRoutingInfo, "Routing")
TV_MEMORY_GET(SOrderedRtgInfo, SRoutingInfo, "Routing")
TV_MEMORY_GET(SPercentageRtgInfo, SPercentageRtgInfo, "Routing_Percentage")
TV_MEMORY_GET(SPickupRtgInfo, SPickupRtgInfo, "Routing_Pickup")
TV_MEMORY_GET(SRenegeRtgInfo, SRenegeRtgInfo, "Routing_Renege")

#undef TV_MEMORY_GET

int MemoryStorage::get(SOptionsInfo* r) {
    Call("get General_Options");
    if (!r->HasData()) return 1;
    // Options have no key to match, so the first loaded row is taken and further ones are ignored.
    const std::vector<SInfo*>& rows = Loaded("General_Options");
    if (rows.empty()) return 0;
    r->CopyValues(*static_cast<SOptionsInfo*>(rows.front()));
    r->UpdateSymbol();
    return 1;
}

int MemoryStorage::get(SScenariosInfo* r) {
    Call("get Scenarios");
    if (!r->HasData()) return 1;
    // The scenario itself must be found first; without it no parameter is touched.
    if (!Find<SScenariosInfo>("Scenarios", r)) return 0;
    std::uint32_t j = 0;
    for (SInfo* row : Loaded("ScenariosParameters")) {
        const auto& param = *static_cast<SScenParamInfo*>(row);
        // The index rises only on a match, so it counts this scenario's own parameters. With rows
        // for A, B, A, scenario A gets indexes 0 and 1.
        if (r->MatchesParam(param)) r->SetParamValue(param, j++);
    }
    return 1;
}

int MemoryStorage::get(SSchedArvInfo* r) {
    Call("get Arrival_Scheduled");
    if (!r->HasData()) return 1;
    // The base row is matched and written to the chart object first; the entries follow from the
    // second table. An arrival without entry rows still answers 1.
    if (!Find<SArrivalInfo>("Arrival", r)) return 0;
    std::uint32_t i = 0;
    for (SInfo* row : Loaded("Arrival_Scheduled")) {
        const auto& entry = *static_cast<SSchedArvInfo*>(row);
        // Entries are numbered in row order, so the order of the rows in the table becomes the
        // order of the schedule.
        if (entry.id == r->id) r->SetEntry(entry.entry, i++);
    }
    return 1;
}

int MemoryStorage::get(SDailyArvInfo* r) {
    Call("get Arrival_Daily_Pattern");
    if (!r->HasData()) return 1;
    if (!Find<SArrivalInfo>("Arrival", r)) return 0;
    // One counter per day, so the rows of different days may be mixed: rows for day 0, day 1 and
    // day 0 get indexes 0, 0 and 1.
    std::uint32_t next[7] = {};
    for (SInfo* row : Loaded("Arrival_Daily_Pattern")) {
        const auto& interval = *static_cast<SDailyArvInfo*>(row);
        if (interval.id != r->id) continue;
        const std::int32_t day = SDailyArvInfo::DayFromText(interval.entry.dayOfWeek);
        r->SetEntry(interval.entry, day, next[day]++);
    }
    return 1;
}
