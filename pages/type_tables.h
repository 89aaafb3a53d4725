// The type combos of the pages: each table gives, in the order of the combo's items, the symbol
// kind (SYMBOL::SYMBOL_TYPE) an item stands for, ended by -1.
#pragma once

#include <cstdint>

// "Activity", "Entity", "Resource", "Storage", "Link" (control 1024 of the node pages).
extern const std::int32_t kObjectKinds[];
// "Continuous", "Daily Pattern", "Ordered", "Periodic", "Scheduled" (1105 of the arrival pages).
extern const std::int32_t kArrivalKinds[];
// "Attach", "Conditional", "Create", "Detach", "Else", "Ordered", "Percentage", "Pickup",
// "Renege" (1118 of the routing pages).
extern const std::int32_t kRoutingKinds[];
// "Get and Free", "Get", "Free" (1114 of the resource-connection pages).
extern const std::int32_t kResourceConnKinds[];

// The kind at the item index; -1 for an index outside the table (no item selected).
std::int32_t KindAt(const std::int32_t* table, int index);
// The item index of the kind; -1 when the table does not offer it.
int IndexOfKind(const std::int32_t* table, std::int32_t kind);
