/*
 * Turns a table id into its name in the file, its name in the code or its base table by indexing
 * three arrays expanded from the one table list. The same list numbers the enumerators, so ids and
 * entries stay in step.
 */
#include "exchange/exchange_kinds.h"

namespace tv::exchange {

namespace {

#define TV_EXCHANGE_TABLE_NAME(Id, Name, Base) Name,
constexpr const char* kNames[] = {TV_EXCHANGE_TABLES(TV_EXCHANGE_TABLE_NAME)};
#undef TV_EXCHANGE_TABLE_NAME

#define TV_EXCHANGE_TABLE_ID_NAME(Id, Name, Base) #Id,
constexpr const char* kIdNames[] = {TV_EXCHANGE_TABLES(TV_EXCHANGE_TABLE_ID_NAME)};
#undef TV_EXCHANGE_TABLE_ID_NAME

#define TV_EXCHANGE_TABLE_BASE(Id, Name, Base) TableId::Base,
constexpr TableId kBases[] = {TV_EXCHANGE_TABLES(TV_EXCHANGE_TABLE_BASE)};
#undef TV_EXCHANGE_TABLE_BASE

}  // namespace

const char* TableName(TableId table) { return kNames[static_cast<int>(table)]; }
const char* TableIdName(TableId table) { return kIdNames[static_cast<int>(table)]; }
TableId BaseTable(TableId table) { return kBases[static_cast<int>(table)]; }

}  // namespace tv::exchange
