// The description of each exchange table: its columns, key, sections and rows.
#pragma once

#include "exchange/exchange_kinds.h"
#include "exchange/odbc/exchange_table.h"

namespace tv::exchange {

const TableSpec& DescriptionOf(TableId table);

}  // namespace tv::exchange
