/*
 * Translates between the rows of a type combo and symbol kinds, in both directions, over arrays
 * that end in -1. Both lookups walk to that end mark, so a table without it would be read past its
 * end.
 */
#include "pages/type_tables.h"

#include "chart/symbol.h"

const std::int32_t kObjectKinds[] = {SYMBOL::ST_ACTIVITY_NODE, SYMBOL::ST_ENTITY_NODE, SYMBOL::ST_RESOURCE_NODE,
                                     SYMBOL::ST_STORAGE_NODE, SYMBOL::ST_LINK_NODE, -1};
const std::int32_t kArrivalKinds[] = {SYMBOL::ST_CONT_ARV, SYMBOL::ST_DAILY_ARV, SYMBOL::ST_ORDERED_ARV,
                                      SYMBOL::ST_PERIODIC_ARV, SYMBOL::ST_SCHED_ARV, -1};
const std::int32_t kRoutingKinds[] = {SYMBOL::ST_ATTACH_RTG, SYMBOL::ST_CONDITIONAL_RTG, SYMBOL::ST_CREATE_RTG,
                                      SYMBOL::ST_DETACH_RTG,  SYMBOL::ST_ELSE_RTG,        SYMBOL::ST_ORDERED_RTG,
                                      SYMBOL::ST_PERCENT_RTG, SYMBOL::ST_PICKUP_RTG,      SYMBOL::ST_RENEGE_RTG,
                                      -1};
const std::int32_t kResourceConnKinds[] = {SYMBOL::ST_GET_FREE_RES, SYMBOL::ST_GET_KEEP_RES, SYMBOL::ST_FREE_RES, -1};

// With kObjectKinds, index 1 gives ST_ENTITY_NODE, while index 5 reaches the end mark first and
// gives -1.
std::int32_t KindAt(const std::int32_t* table, int index) {
    if (table == nullptr || index < 0) return -1;
    for (int i = 0; table[i] != -1; ++i) {
        if (i == index) return table[i];
    }
    return -1;
}

int IndexOfKind(const std::int32_t* table, std::int32_t kind) {
    // A negative kind is refused up front, so the end mark can never count as a match.
    if (table == nullptr || kind < 0) return -1;
    for (int i = 0; table[i] != -1; ++i) {
        if (table[i] == kind) return i;
    }
    return -1;
}
