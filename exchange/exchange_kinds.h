// The exchange's record kinds and tables, each listed once: the storage interface, the storages,
// the proxy and the engine take their put and get overloads and their tables from these lists,
// so a new kind or table is a line here (and its bodies where a storage treats it its own way).
#pragma once

// X(Record): every record an export writes, a put each.
#define TV_EXCHANGE_PUT_RECORDS(X)                                                                          \
    X(SOptionsInfo) X(SExternalFilesInfo) X(SScenariosInfo) X(SScenParamInfo) X(SActivityInfo) X(SEntityInfo) \
    X(SResourceInfo) X(SStorageInfo) X(SContArvInfo) X(SPeriodicArvInfo) X(SOrderedArvInfo) X(SSchedArvInfo)  \
    X(SDailyArvInfo) X(SAttachRtgInfo) X(SConditionalRtgInfo) X(SCreateRtgInfo) X(SDetachRtgInfo)            \
    X(SElseRtgInfo) X(SOrderedRtgInfo) X(SPercentageRtgInfo) X(SPickupRtgInfo) X(SRenegeRtgInfo)

// X(Record): every record an import reads, a get each. A scenario reads its parameter rows
// itself; a continuous arrival reads as a plain SArrivalInfo of type "Continuous".
#define TV_EXCHANGE_GET_RECORDS(X)                                                                      \
    X(SOptionsInfo) X(SExternalFilesInfo) X(SScenariosInfo) X(SActivityInfo) X(SEntityInfo) X(SResourceInfo) \
    X(SStorageInfo) X(SArrivalInfo) X(SPeriodicArvInfo) X(SOrderedArvInfo) X(SSchedArvInfo) X(SDailyArvInfo) \
    X(SAttachRtgInfo) X(SConditionalRtgInfo) X(SCreateRtgInfo) X(SDetachRtgInfo) X(SElseRtgInfo)            \
    X(SOrderedRtgInfo) X(SPercentageRtgInfo) X(SPickupRtgInfo) X(SRenegeRtgInfo)

// X(Id, Name, Base): every exchange table: its TableId, its name in the file, and the table whose
// rows its rows join when loaded (a table that joins none names itself).
#define TV_EXCHANGE_TABLES(X)                                  \
    X(Options, "General_Options", Options)                     \
    X(ExternalFiles, "External_Files", ExternalFiles)          \
    X(Scenarios, "Scenarios", Scenarios)                       \
    X(ScenParam, "ScenariosParameters", Scenarios)             \
    X(Activity, "Activity", Activity)                          \
    X(Entity, "Entity", Entity)                                \
    X(Resource, "Resource", Resource)                          \
    X(Storage, "Storage", Storage)                             \
    X(Arrival, "Arrival", Arrival)                             \
    X(ArvPeriodic, "Arrival_Periodic", Arrival)                \
    X(ArvOrdered, "Arrival_Ordered", Arrival)                  \
    X(ArvScheduled, "Arrival_Scheduled", Arrival)              \
    X(ArvDailyPattern, "Arrival_Daily_Pattern", Arrival)       \
    X(Routing, "Routing", Routing)                             \
    X(RtgAttach, "Routing_Attach", Routing)                    \
    X(RtgConditional, "Routing_Conditional", Routing)          \
    X(RtgCreate, "Routing_Create", Routing)                    \
    X(RtgDetach, "Routing_Detach", Routing)                    \
    X(RtgPercentage, "Routing_Percentage", Routing)            \
    X(RtgPickup, "Routing_Pickup", Routing)                    \
    X(RtgRenege, "Routing_Renege", Routing)

#define TV_EXCHANGE_DECLARE_RECORD(Record) class Record;
TV_EXCHANGE_PUT_RECORDS(TV_EXCHANGE_DECLARE_RECORD)
TV_EXCHANGE_GET_RECORDS(TV_EXCHANGE_DECLARE_RECORD)
#undef TV_EXCHANGE_DECLARE_RECORD
class SInfo;
class SRoutingInfo;

// In a storage's class body: its put and get of every kind.
#define TV_EXCHANGE_PUT_OVERRIDE(Record) int put(Record* record) override;
#define TV_EXCHANGE_GET_OVERRIDE(Record) int get(Record* record) override;
#define TV_EXCHANGE_RECORD_OVERRIDES                      \
    TV_EXCHANGE_PUT_RECORDS(TV_EXCHANGE_PUT_OVERRIDE)     \
    TV_EXCHANGE_GET_RECORDS(TV_EXCHANGE_GET_OVERRIDE)

namespace tv::exchange {

#define TV_EXCHANGE_TABLE_ID(Id, Name, Base) Id,
enum class TableId { TV_EXCHANGE_TABLES(TV_EXCHANGE_TABLE_ID) };
#undef TV_EXCHANGE_TABLE_ID

#define TV_EXCHANGE_TABLE_ONE(Id, Name, Base) +1
inline constexpr int kTableCount = 0 TV_EXCHANGE_TABLES(TV_EXCHANGE_TABLE_ONE);
#undef TV_EXCHANGE_TABLE_ONE

// The table's name in the file ("Routing_Renege").
const char* TableName(TableId table);
// The table's name in the code ("RtgRenege"), for the texts that name an operation on it.
const char* TableIdName(TableId table);
// The table whose rows the table's rows join when loaded; the table itself when none.
TableId BaseTable(TableId table);

}  // namespace tv::exchange
