/*
 * Turns a numeric kind code into a heap object of the matching class, with one switch as the whole
 * mapping. Each case passes the id to the constructor and hands the object back as an owning
 * pointer to the SYMBOL base, whose virtual destructor makes deletion through that pointer
 * correct.
 */
#include "chart/symbol_kinds.h"

// The code comes in as a plain int32_t, so it may hold a number that is no kind at all. A kind
// added to the enum needs its own case here, or it falls to the default; since the switch is over
// an integer, compilers do not warn of a missing enumerator.
std::unique_ptr<SYMBOL> NewSymbolOfType(std::int32_t type, std::uint32_t id) {
    switch (type) {
        case SYMBOL::ST_ENTITY_NODE: return std::make_unique<ENTITY_NODE>(id);
        case SYMBOL::ST_ACTIVITY_NODE: return std::make_unique<ACTIVITY_NODE>(id);
        case SYMBOL::ST_STORAGE_NODE: return std::make_unique<STORAGE_NODE>(id);
        case SYMBOL::ST_RESOURCE_NODE: return std::make_unique<RESOURCE_NODE>(id);
        case SYMBOL::ST_UNKNOWN_CONN: return std::make_unique<UNKNOWN_CONN>(id);
        case SYMBOL::ST_CONT_ARV: return std::make_unique<CONT_ARV>(id);
        case SYMBOL::ST_PERIODIC_ARV: return std::make_unique<PERIODIC_ARV>(id);
        case SYMBOL::ST_ORDERED_ARV: return std::make_unique<ORDERED_ARV>(id);
        case SYMBOL::ST_SCHED_ARV: return std::make_unique<SCHED_ARV>(id);
        case SYMBOL::ST_DAILY_ARV: return std::make_unique<DAILY_ARV>(id);
        case SYMBOL::ST_PERCENT_RTG: return std::make_unique<PERCENT_RTG>(id);
        case SYMBOL::ST_CREATE_RTG: return std::make_unique<CREATE_RTG>(id);
        case SYMBOL::ST_ATTACH_RTG: return std::make_unique<ATTACH_RTG>(id);
        case SYMBOL::ST_DETACH_RTG: return std::make_unique<DETACH_RTG>(id);
        case SYMBOL::ST_MERGE_RTG: return std::make_unique<MERGE_RTG>(id);
        case SYMBOL::ST_CONDITIONAL_RTG: return std::make_unique<CONDITIONAL_RTG>(id);
        case SYMBOL::ST_PICKUP_RTG: return std::make_unique<PICKUP_RTG>(id);
        case SYMBOL::ST_ORDERED_RTG: return std::make_unique<ORDERED_RTG>(id);
        case SYMBOL::ST_ALTERNATE_RTG: return std::make_unique<ALTERNATE_RTG>(id);
        case SYMBOL::ST_RENEGE_RTG: return std::make_unique<RENEGE_RTG>(id);
        case SYMBOL::ST_GET_KEEP_RES: return std::make_unique<GET_KEEP_RES>(id);
        case SYMBOL::ST_GET_FREE_RES: return std::make_unique<GET_FREE_RES>(id);
        case SYMBOL::ST_FREE_RES: return std::make_unique<FREE_RES>(id);
        case SYMBOL::ST_ORDER_SIG: return std::make_unique<ORDER_SIG>(id);
        case SYMBOL::ST_ELSE_RTG: return std::make_unique<ELSE_RTG>(id);
        case SYMBOL::ST_ALTERNATE_RES: return std::make_unique<ALTERNATE_RES>(id);
        case SYMBOL::ST_LINK_NODE: return std::make_unique<LINK_NODE>(id);
        // Nothing is thrown for an unknown code, so the caller has to test the pointer before
        // using it.
        default: return nullptr;
    }
}
