// The descriptions of the 21 exchange tables, in the storage's member order.
#pragma once

#include "exchange/exchange_table.h"

namespace tv::exchange {

enum class TableId {
    Options,
    ExternalFiles,
    Scenarios,
    ScenParam,
    Activity,
    Entity,
    Resource,
    Storage,
    Arrival,
    ArvPeriodic,
    ArvOrdered,
    ArvScheduled,
    ArvDailyPattern,
    Routing,
    RtgAttach,
    RtgConditional,
    RtgCreate,
    RtgDetach,
    RtgPercentage,
    RtgPickup,
    RtgRenege,
};
inline constexpr int kTableCount = 21;

const TableSpec& DescriptionOf(TableId table);

}  // namespace tv::exchange
