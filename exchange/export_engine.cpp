/*
 * Carries chart objects to and from the exchange storage by building a short-lived record around
 * each object and handing it to put or get. An import call reads into the object through its
 * record, then keeps the notes that record gathered; arrivals also need the chart's symbol names,
 * which are indexed once and shared between calls. The storage has to be open, and its tables
 * loaded, before objects are imported. Once they are, NoteUnplacedRows compares the loaded rows
 * with the chart and adds a note for those that found no owner. Notes from both sources collect in
 * one log that lives as long as the engine.
 */
#include "exchange/export_engine.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "chart/general_options.h"
#include "chart/symbol_kinds.h"
#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/data_storage.h"
#include "exchange/exchange_kinds.h"
#include "exchange/export_filter.h"
#include "exchange/node_infos.h"
#include "exchange/routing_infos.h"
#include "exchange/symbol_names.h"

namespace {

// A sorted list whose elements changed in place gets its order back; equal elements keep theirs.
template <class LIST>
void RestoreOrder(LIST& list) {
    // Insertion sort by neighbour swaps: 30, 10, 20 becomes 10, 30, 20 and then 10, 20, 30.
    // Starting at 1 leaves empty and one-element lists alone, and the strict IsLess stops the
    // inner loop at an equal element, which is what keeps the order of equals.
    for (std::uint32_t i = 1; i < list.GetCount(); ++i) {
        for (std::uint32_t j = i; j > 0 && list.items[j]->IsLess(*list.items[j - 1]); --j) {
            std::swap(list.items[j], list.items[j - 1]);
        }
    }
}

}  // namespace

ExportEngine::ExportEngine(ExportFilter* settings, TDataStorage* storage) : filter(settings), storage(storage) {}
ExportEngine::~ExportEngine() = default;

// The index is rebuilt when an arrival of a different chart comes along, so a pointer returned
// earlier must not be kept across calls. An arrival that belongs to no chart gets null, and its
// record then has no names to match against.
SymbolNames* ExportEngine::NamesOf(const SYMBOL& arrival) {
    const CHART* chart = arrival.GetChart();
    if (!chart) return nullptr;
    if (!names_ || &names_->chart() != chart) names_ = std::make_unique<SymbolNames>(*chart);
    return names_.get();
}

// Without an index there is nothing to refresh, since NamesOf builds one from the chart when the
// first arrival needs it.
void ExportEngine::Renamed(const SYMBOL& symbol) {
    if (names_) names_->Refresh(symbol);
}

int ExportEngine::OpenExport() { return storage->open(filter->GetUpdate()); }
int ExportEngine::Close() { return storage->close(); }
int ExportEngine::Abandon() { return storage->abandon(); }
int ExportEngine::OpenImport() { return storage->openForRead(); }

// A single matching table name is enough. The outer loop relies on the TableId values running from
// 0 to kTableCount - 1 without gaps.
bool ExportEngine::HoldsExchangeData() {
    const OLIST<CString>& names = storage->tables();
    for (int i = 0; i < tv::exchange::kTableCount; ++i) {
        const CString name = tv::exchange::TableName(static_cast<tv::exchange::TableId>(i));
        for (std::uint32_t n = 0; n < names.GetCount(); ++n) {
            if (names.GetAt(n) == name) return true;
        }
    }
    return false;
}

const OLIST<CString>& ExportEngine::StorageProblems() const { return storage->problems(); }

// Each text doubles as its own key here, whereas NoteUnplacedRows uses keys made of the table and
// the object.
void ExportEngine::KeepNotes(const OLIST<CString>& lines) {
    for (std::uint32_t i = 0; i < lines.GetCount(); ++i) notes.add(lines.GetAt(i), lines.GetAt(i));
}

void ExportEngine::KeepNotes(const SArrivalInfo& record) { KeepNotes(record.unmatchedEnds); }

void ExportEngine::ExportOptions(GENERAL_OPTIONS* options) {
    SOptionsInfo record(options, filter);
    storage->put(&record);
}

void ExportEngine::ExportExternalFiles(EXT_FILE* file) {
    SExternalFilesInfo record(file, filter);
    storage->put(&record);
}

// The scenario's name goes into every parameter row as well, because that is what ties the row to
// its scenario: NoteUnplacedRows looks the owner up by it. A scenario without values writes just
// its own row.
void ExportEngine::ExportScenarios(SCEN_ITEM* scenario) {
    SScenariosInfo record(scenario, filter);
    storage->put(&record);
    for (std::uint32_t i = 0; i < scenario->values.GetCount(); ++i) {
        SScenParamInfo value(scenario->name, scenario->values.GetAt(i), filter);
        storage->put(&value);
    }
}

// The kinds whose record is built from the object and the settings alone.
#define TV_EXCHANGE_ONE_RECORD(Kind, Object, Record)  \
    void ExportEngine::Export##Kind(Object* object) { \
        Record record(object, filter);                \
        storage->put(&record);                        \
    }                                                 \
    void ExportEngine::Import##Kind(Object* object) { \
        Record record(object, filter);                \
        storage->get(&record);                        \
        Renamed(*object);                             \
    }

// Every line here defines both an Export and an Import method. On import, Renamed has to follow
// get, because only then does the object carry the name from the file; arrivals read later would
// otherwise be matched against the old name.
TV_EXCHANGE_ONE_RECORD(Entity, ENTITY_NODE, SEntityInfo)
TV_EXCHANGE_ONE_RECORD(Activity, ACTIVITY_NODE, SActivityInfo)
TV_EXCHANGE_ONE_RECORD(Resource, RESOURCE_NODE, SResourceInfo)
TV_EXCHANGE_ONE_RECORD(Storage, STORAGE_NODE, SStorageInfo)
TV_EXCHANGE_ONE_RECORD(PercentageRtg, PERCENT_RTG, SPercentageRtgInfo)
TV_EXCHANGE_ONE_RECORD(CreateRtg, CREATE_RTG, SCreateRtgInfo)
TV_EXCHANGE_ONE_RECORD(AttachRtg, ATTACH_RTG, SAttachRtgInfo)
TV_EXCHANGE_ONE_RECORD(DetachRtg, DETACH_RTG, SDetachRtgInfo)
TV_EXCHANGE_ONE_RECORD(ConditionalRtg, CONDITIONAL_RTG, SConditionalRtgInfo)
TV_EXCHANGE_ONE_RECORD(PickupRtg, PICKUP_RTG, SPickupRtgInfo)
TV_EXCHANGE_ONE_RECORD(OrderedRtg, ORDERED_RTG, SOrderedRtgInfo)
TV_EXCHANGE_ONE_RECORD(RenegeRtg, RENEGE_RTG, SRenegeRtgInfo)
TV_EXCHANGE_ONE_RECORD(ElseRtg, ELSE_RTG, SElseRtgInfo)

#undef TV_EXCHANGE_ONE_RECORD

// The arrival kinds, whose import may leave notes about ends.
#define TV_EXCHANGE_ARRIVAL(Kind, Object, Record)  \
    void ExportEngine::Export##Kind(Object* arv) { \
        Record record(arv, filter);                \
        storage->put(&record);                     \
    }                                              \
    void ExportEngine::Import##Kind(Object* arv) { \
        Record record(arv, filter);                \
        record.names = NamesOf(*arv);              \
        storage->get(&record);                     \
        KeepNotes(record);                         \
    }

TV_EXCHANGE_ARRIVAL(PeriodicArv, PERIODIC_ARV, SPeriodicArvInfo)
TV_EXCHANGE_ARRIVAL(OrderedArv, ORDERED_ARV, SOrderedArvInfo)

#undef TV_EXCHANGE_ARRIVAL

void ExportEngine::ExportContArv(CONT_ARV* arv) {
    SContArvInfo record(arv, filter);
    storage->put(&record);
}

void ExportEngine::ImportContArv(CONT_ARV* arv) {
    // Import uses the general arrival record with the kind's word, not the SContArvInfo of the
    // export, which is why this pair is written out and not made by the macro. NoteUnplacedRows
    // likewise checks continuous arrivals through the Arrival table alone.
    SArrivalInfo record(arv, filter, "Continuous");
    // The names go in before get, so that they are at hand while the row's ends are matched; the
    // unmatched ends are collected only afterwards.
    record.names = NamesOf(*arv);
    storage->get(&record);
    KeepNotes(record);
}

void ExportEngine::ExportSchedArv(SCHED_ARV* arv) {
    SSchedArvInfo record(arv, filter);
    storage->put(&record);
}

void ExportEngine::ImportSchedArv(SCHED_ARV* arv) {
    SSchedArvInfo record(arv, filter);
    record.names = NamesOf(*arv);
    storage->get(&record);
    KeepNotes(record);
    // Reading overwrites the entries where they stand, so new values can leave them out of order.
    // Sorting before get would therefore achieve nothing.
    RestoreOrder(arv->schedule);
}

void ExportEngine::ExportDailyArv(DAILY_ARV* arv) {
    SDailyArvInfo record(arv, filter);
    storage->put(&record);
}

void ExportEngine::ImportDailyArv(DAILY_ARV* arv) {
    SDailyArvInfo record(arv, filter);
    record.names = NamesOf(*arv);
    storage->get(&record);
    KeepNotes(record);
    // Each day is sorted by itself, so no interval moves to another day. The reference matters: a
    // copy would be sorted and thrown away.
    for (auto& day : arv->pattern) RestoreOrder(day);
}

void ExportEngine::ImportOptions(GENERAL_OPTIONS* options) {
    SOptionsInfo record(options, filter);
    storage->get(&record);
}

void ExportEngine::ImportExternalFiles(EXT_FILE* file) {
    SExternalFilesInfo record(file, filter);
    storage->get(&record);
}

void ExportEngine::ImportScenarios(SCEN_ITEM* scenario) {
    SScenariosInfo record(scenario, filter);
    // One get serves the scenario and its parameter rows, although the export puts a separate
    // record for each value. Parameter names that matched no value come back in unmatchedParams.
    storage->get(&record);
    KeepNotes(record.unmatchedParams);
}

int ExportEngine::BindTable(tv::exchange::TableId table, int on) { return storage->bind(table, on); }
int ExportEngine::LoadTable(tv::exchange::TableId table) { return storage->load(table); }

namespace {

using tv::exchange::TableId;
using Types = std::vector<SYMBOL::SYMBOL_TYPE>;

// The lines whose rows the Arrival and Routing tables hold.
const Types kArrivalTypes = {SYMBOL::ST_CONT_ARV, SYMBOL::ST_PERIODIC_ARV, SYMBOL::ST_ORDERED_ARV,
                             SYMBOL::ST_SCHED_ARV, SYMBOL::ST_DAILY_ARV};
// Nine kinds share the Routing table, but ordered and else routings have no derived table in
// NoteUnplacedRows, so their rows are checked only here, against the whole family.
const Types kRoutingTypes = {SYMBOL::ST_PERCENT_RTG, SYMBOL::ST_CREATE_RTG,      SYMBOL::ST_ATTACH_RTG,
                             SYMBOL::ST_DETACH_RTG,  SYMBOL::ST_CONDITIONAL_RTG, SYMBOL::ST_PICKUP_RTG,
                             SYMBOL::ST_ORDERED_RTG, SYMBOL::ST_RENEGE_RTG,      SYMBOL::ST_ELSE_RTG};

bool OfTypes(const SYMBOL& symbol, const Types& types) {
    for (SYMBOL::SYMBOL_TYPE type : types) {
        if (symbol.GetType() == type) return true;
    }
    return false;
}

// The chart's symbols by id (the first of an id) and its nodes by kind and name, and its
// scenarios by name, made once so that telling every loaded row's owner does not scan the chart
// per row.
class ChartIndex {
public:
    // Keeps plain pointers into the chart and copies of the names, so the index must not outlive
    // the chart, and it misses symbols added or renamed after it was built.
    explicit ChartIndex(const CHART& chart) {
        for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
            const SYMBOL* s = chart.GetSymbol(i);
            // emplace leaves an existing entry untouched, which is how the first symbol of a
            // repeated id wins.
            byId_.emplace(s->GetId(), s);
            nodes_.insert(NodeKey(s->GetType(), s->name));
        }
        for (std::uint32_t i = 0; i < chart.options.scenarios.GetCount(); ++i) {
            scenarios_.insert(chart.options.scenarios.GetAt(i)->name.str());
        }
    }
    const SYMBOL* symbolOfId(std::uint32_t id) const {
        auto found = byId_.find(id);
        return found == byId_.end() ? nullptr : found->second;
    }
    bool hasNode(SYMBOL::SYMBOL_TYPE type, const CString& name) const { return nodes_.count(NodeKey(type, name)) != 0; }
    bool hasScenario(const CString& name) const { return scenarios_.count(name.str()) != 0; }

private:
    // The type's digits end at the first colon, so a name that itself contains colons cannot
    // produce another pair's key: type 3 with the name "A:1" gives "3:A:1".
    static std::string NodeKey(SYMBOL::SYMBOL_TYPE type, const CString& name) {
        return std::to_string(static_cast<int>(type)) + ":" + name.str();
    }
    std::unordered_map<std::uint32_t, const SYMBOL*> byId_;
    std::unordered_set<std::string> nodes_;
    std::unordered_set<std::string> scenarios_;
};

// A table whose rows belong to nodes of one kind, by name.
struct NodeTable {
    TableId table;
    SYMBOL::SYMBOL_TYPE type;
    const char* kind;
    // Fetches the name from a row, so that one loop can serve four record types.
    const CString& (*name)(const SInfo& row);
};

// A table whose rows belong to lines, by Id: the base tables to any line of their family, the
// derived ones to a line of their own kind.
struct LineTable {
    TableId table;
    Types types;
    const char* family;  // "arrival" or "routing"
    // Null marks a base table, and the loop over the lines chooses its checks and its wording by
    // that.
    const char* kind;    // the kind's words, for a derived table
};

template <class Row>
const CString& NameOf(const SInfo& row) {
    // The cast is unchecked: Row must be the record type that the table really holds. The result
    // refers into the row, so it is good only while the row is.
    return static_cast<const Row&>(row).name;
}

}  // namespace

void ExportEngine::NoteUnplacedRows(const CHART& chart) {
    auto name = [](TableId t) { return tv::exchange::TableName(t); };
    auto note = [this](const CString& key, const CString& line) { notes.add(key, line); };
    // Built at the time of the call, so the rows are compared with the chart as the import left
    // it.
    const ChartIndex index(chart);

    storage->forEachLoadedRow(TableId::Scenarios, [&](const SInfo& r) {
        const auto& row = static_cast<const SScenariosInfo&>(r);
        if (index.hasScenario(row.name)) return;
        note("scenario " + row.name, CString("Scenarios: the file's row for \"") + row.name +
                                         "\" was skipped: the chart has no scenario of that name.");
    });
    // A scenario can have many parameter rows, so the key names the scenario and not the
    // parameter: five rows for a missing "Peak" share one key. The different prefix keeps this
    // note apart from the one for the Scenarios row.
    storage->forEachLoadedRow(TableId::ScenParam, [&](const SInfo& r) {
        const auto& row = static_cast<const SScenParamInfo&>(r);
        if (index.hasScenario(row.scenarioName)) return;
        note("parameters " + row.scenarioName, CString("ScenariosParameters: the file's rows for scenario \"") +
                                                   row.scenarioName +
                                                   "\" were skipped: the chart has no scenario of that name.");
    });

    const NodeTable nodes[] = {
        {TableId::Entity, SYMBOL::ST_ENTITY_NODE, "entity", NameOf<SEntityInfo>},
        {TableId::Activity, SYMBOL::ST_ACTIVITY_NODE, "activity", NameOf<SActivityInfo>},
        {TableId::Resource, SYMBOL::ST_RESOURCE_NODE, "resource", NameOf<SResourceInfo>},
        {TableId::Storage, SYMBOL::ST_STORAGE_NODE, "storage", NameOf<SStorageInfo>},
    };
    for (const NodeTable& t : nodes) {
        storage->forEachLoadedRow(t.table, [&](const SInfo& r) {
            const CString& rowName = t.name(r);
            // Kind and name must both fit: an activity row "Dock" is not placed by a storage named
            // "Dock".
            if (index.hasNode(t.type, rowName)) return;
            CString line;
            line.Format("%s: the file's row for \"%s\" was skipped: the chart has no %s of that name.",
                        name(t.table), rowName.c_str(), t.kind);
            // The table's name is part of the key, so an entity and an activity of the same name
            // are noted separately.
            note(CString(name(t.table)) + " " + rowName, line);
        });
    }

    const LineTable lines[] = {
        {TableId::Arrival, kArrivalTypes, "arrival", nullptr},
        {TableId::ArvPeriodic, {SYMBOL::ST_PERIODIC_ARV}, "arrival", "periodic arrival"},
        {TableId::ArvOrdered, {SYMBOL::ST_ORDERED_ARV}, "arrival", "ordered arrival"},
        {TableId::ArvScheduled, {SYMBOL::ST_SCHED_ARV}, "arrival", "scheduled arrival"},
        {TableId::ArvDailyPattern, {SYMBOL::ST_DAILY_ARV}, "arrival", "daily-pattern arrival"},
        {TableId::Routing, kRoutingTypes, "routing", nullptr},
        {TableId::RtgAttach, {SYMBOL::ST_ATTACH_RTG}, "routing", "attach routing"},
        {TableId::RtgConditional, {SYMBOL::ST_CONDITIONAL_RTG}, "routing", "conditional routing"},
        {TableId::RtgCreate, {SYMBOL::ST_CREATE_RTG}, "routing", "create routing"},
        {TableId::RtgDetach, {SYMBOL::ST_DETACH_RTG}, "routing", "detach routing"},
        {TableId::RtgPercentage, {SYMBOL::ST_PERCENT_RTG}, "routing", "percentage routing"},
        {TableId::RtgPickup, {SYMBOL::ST_PICKUP_RTG}, "routing", "pickup routing"},
        {TableId::RtgRenege, {SYMBOL::ST_RENEGE_RTG}, "routing", "renege routing"},
    };
    for (const LineTable& t : lines) {
        // The first letter is enough to tell the two families apart, and it decides the cast
        // below. A row of any third family would be read as a routing.
        const bool arrival = t.family[0] == 'a';
        storage->forEachLoadedRow(t.table, [&](const SInfo& r) {
            const std::uint32_t id = arrival ? static_cast<const SArrivalInfo&>(r).id : static_cast<const SRoutingInfo&>(r).id;
            const SYMBOL* symbol = index.symbolOfId(id);
            // Take a periodic row for id 12. If 12 is an ordered arrival, the Arrival row passes
            // and only the periodic row is noted; if 12 is an activity, both are noted; if 12 is
            // missing, only the Arrival row is.
            if (symbol && OfTypes(*symbol, t.types)) return;
            // A line the chart lacks is told once, by its base table's row.
            if (t.kind && !symbol) return;
            CString line;
            // For a derived table the symbol is known to exist here, because the return above took
            // the null case. In the other branch it may be null and must not be used.
            if (t.kind) {
                line.Format("%s: the file's row for %s %u was skipped: the chart's %s %u is no %s.", name(t.table),
                            t.family, id, symbol->GetCategory() == SC_NODE ? "shape" : "line", id, t.kind);
            } else {
                line.Format("%s: the file's row for %s %u was skipped: the chart has no %s of that id.", name(t.table),
                            t.family, id, t.family);
            }
            CString key;
            // Rows of one table that repeat an id, such as the entries of one schedule, share this
            // key.
            key.Format("%s %u", name(t.table), id);
            note(key, line);
        });
    }
}
