#include "exchange/export_engine.h"

#include <utility>

#include "chart/general_options.h"
#include "chart/symbol_kinds.h"
#include "exchange/arrival_infos.h"
#include "exchange/chart_item_infos.h"
#include "exchange/data_storage.h"
#include "exchange/export_filter.h"
#include "exchange/node_infos.h"
#include "exchange/routing_infos.h"
#include "exchange/table_descriptions.h"

namespace {

// A sorted list whose elements changed in place gets its order back; equal elements keep theirs.
template <class LIST>
void RestoreOrder(LIST& list) {
    for (std::uint32_t i = 1; i < list.GetCount(); ++i) {
        for (std::uint32_t j = i; j > 0 && list.items[j]->IsLess(*list.items[j - 1]); --j) {
            std::swap(list.items[j], list.items[j - 1]);
        }
    }
}

}  // namespace

int ExportEngine::OpenExport() { return storage->open(filter->GetUpdate()); }
int ExportEngine::Close() { return storage->close(); }
int ExportEngine::Abandon() { return storage->abandon(); }
int ExportEngine::OpenImport() { return storage->openForRead(); }

bool ExportEngine::HoldsExchangeData() {
    const OLIST<CString>& names = storage->tables();
    for (int i = 0; i < tv::exchange::kTableCount; ++i) {
        const CString name = tv::exchange::DescriptionOf(static_cast<tv::exchange::TableId>(i)).name;
        for (std::uint32_t n = 0; n < names.GetCount(); ++n) {
            if (names.GetAt(n) == name) return true;
        }
    }
    return false;
}

const OLIST<CString>& ExportEngine::StorageProblems() const { return storage->problems(); }

void ExportEngine::KeepNotes(const SArrivalInfo& record) {
    for (std::uint32_t i = 0; i < record.unmatchedEnds.GetCount(); ++i) notes.Add(record.unmatchedEnds.GetAt(i));
}

void ExportEngine::ExportOptions(GENERAL_OPTIONS* options) {
    SOptionsInfo record(options, filter);
    storage->put(&record);
}

void ExportEngine::ExportExternalFiles(EXT_FILE* file) {
    SExternalFilesInfo record(file, filter);
    storage->put(&record);
}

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
    }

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
    SArrivalInfo record(arv, filter, "Continuous");
    storage->get(&record);
    KeepNotes(record);
}

void ExportEngine::ExportSchedArv(SCHED_ARV* arv) {
    SSchedArvInfo record(arv, filter);
    storage->put(&record);
}

void ExportEngine::ImportSchedArv(SCHED_ARV* arv) {
    SSchedArvInfo record(arv, filter);
    storage->get(&record);
    KeepNotes(record);
    RestoreOrder(arv->schedule);
}

void ExportEngine::ExportDailyArv(DAILY_ARV* arv) {
    SDailyArvInfo record(arv, filter);
    storage->put(&record);
}

void ExportEngine::ImportDailyArv(DAILY_ARV* arv) {
    SDailyArvInfo record(arv, filter);
    storage->get(&record);
    KeepNotes(record);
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
    storage->get(&record);
    for (std::uint32_t i = 0; i < record.unmatchedParams.GetCount(); ++i) notes.Add(record.unmatchedParams.GetAt(i));
}

#define TV_EXCHANGE_TABLE(Table)                                               \
    int ExportEngine::Bind##Table(int on) { return storage->bind##Table(on); } \
    int ExportEngine::Load##Table() { return storage->load##Table(); }

TV_EXCHANGE_TABLE(Options)
TV_EXCHANGE_TABLE(ExternalFiles)
TV_EXCHANGE_TABLE(Scenarios)
TV_EXCHANGE_TABLE(ScenParam)
TV_EXCHANGE_TABLE(Entity)
TV_EXCHANGE_TABLE(Activity)
TV_EXCHANGE_TABLE(Resource)
TV_EXCHANGE_TABLE(Storage)
TV_EXCHANGE_TABLE(Arrival)
TV_EXCHANGE_TABLE(ArvPeriodic)
TV_EXCHANGE_TABLE(ArvOrdered)
TV_EXCHANGE_TABLE(ArvScheduled)
TV_EXCHANGE_TABLE(ArvDailyPattern)
TV_EXCHANGE_TABLE(Routing)
TV_EXCHANGE_TABLE(RtgPercentage)
TV_EXCHANGE_TABLE(RtgCreate)
TV_EXCHANGE_TABLE(RtgAttach)
TV_EXCHANGE_TABLE(RtgDetach)
TV_EXCHANGE_TABLE(RtgConditional)
TV_EXCHANGE_TABLE(RtgPickup)
TV_EXCHANGE_TABLE(RtgRenege)

#undef TV_EXCHANGE_TABLE
