/*
 * Static tables drive the property window: a symbol's kind selects a page set, and each page class
 * in it indexes a second table for its template and name. Captions come from the same page set, so
 * a new kind needs one row here, and a new page class needs an enum value and a table row at the
 * same position.
 */
#include "pages/page_sets.h"

#include "chart/symbol.h"

namespace {

using K = SYMBOL;

// Routing kinds differ only in their first page and caption; the cost, action and connection pages
// follow in the same order for each.
#define ROUTING_SET(kind, general, text) \
    {K::kind, {general, PG_RTGCOST, PG_ACTION, PG_CONNLINK, PG_NONE}, text, nullptr}
#define ARRIVAL_SET(kind, general, text) {K::kind, {general, PG_ACTION, PG_CONNLINK, PG_NONE}, text, nullptr}

// Searched by kind, so row order does not matter. The activity row is the longest, with six pages
// and the PG_NONE that ends them, and fills the array exactly.
const PageSet kSets[] = {
    {K::ST_LINK_NODE, {PG_LNKGEN, PG_NONE}, 0, "Link: "},
    {K::ST_ENTITY_NODE, {PG_ENTGEN, PG_ENTCOST, PG_NONE}, 2054, nullptr},
    {K::ST_RESOURCE_NODE, {PG_RESGEN, PG_RESAVAIL, PG_RESCOST, PG_RESSHIFT, PG_NONE}, 2055, nullptr},
    {K::ST_ACTIVITY_NODE, {PG_ACTGEN, PG_ACTBATCH, PG_ACTION, PG_ACTCOST, PG_ACTSHIFT, PG_ACTLINK, PG_NONE}, 2053, nullptr},
    {K::ST_STORAGE_NODE, {PG_STOGEN, PG_ACTION, PG_NONE}, 2056, nullptr},
    {K::ST_UNKNOWN_CONN, {PG_UNKNOWN, PG_CONNLINK, PG_NONE}, 2079, nullptr},
    ARRIVAL_SET(ST_CONT_ARV, PG_ARVCONT, 2059),
    ARRIVAL_SET(ST_PERIODIC_ARV, PG_ARVPERIODIC, 2062),
    ARRIVAL_SET(ST_ORDERED_ARV, PG_ARVORDERED, 2061),
    ARRIVAL_SET(ST_SCHED_ARV, PG_ARVSCHED, 2063),
    ARRIVAL_SET(ST_DAILY_ARV, PG_ARVDAILY, 2060),
    ROUTING_SET(ST_PERCENT_RTG, PG_RTGPERCENT, 2064),
    ROUTING_SET(ST_CREATE_RTG, PG_RTGCREATE, 2065),
    ROUTING_SET(ST_ATTACH_RTG, PG_RTGATTACH, 2066),
    ROUTING_SET(ST_DETACH_RTG, PG_RTGDETACH, 2067),
    ROUTING_SET(ST_MERGE_RTG, PG_RTGMERGE, 2068),
    ROUTING_SET(ST_CONDITIONAL_RTG, PG_RTGCOND, 2069),
    ROUTING_SET(ST_PICKUP_RTG, PG_RTGPICKUP, 2070),
    ROUTING_SET(ST_ORDERED_RTG, PG_RTGORDERED, 2071),
    ROUTING_SET(ST_ALTERNATE_RTG, PG_RTGALTERNATE, 2072),
    ROUTING_SET(ST_RENEGE_RTG, PG_RTGRENEGE, 2074),
    ROUTING_SET(ST_ELSE_RTG, PG_RTGELSE, 2073),
    {K::ST_GET_FREE_RES, {PG_GETFREE, PG_NONE}, 2075, nullptr},
    {K::ST_GET_KEEP_RES, {PG_GETKEEP, PG_NONE}, 2076, nullptr},
    {K::ST_FREE_RES, {PG_FREE, PG_NONE}, 2077, nullptr},
    {K::ST_ALTERNATE_RES, {PG_ALTRES, PG_NONE}, 2078, nullptr},
    {K::ST_ORDER_SIG, {PG_SIGNAL, PG_NONE}, 2080, nullptr},
};

#undef ROUTING_SET
#undef ARRIVAL_SET

// Kept out of the searched table, so a lookup by kind does not return it.
const PageSet kNoSelection = {-1, {PG_NOSELECT, PG_NONE}, 0, kNoSelectionCaption};

// Indexed directly by PageClass, so a row out of place would give every page after it the wrong
// template. The two RTGALTERNATE rows are intended: PG_RTGALTERNATE and PG_RTGELSE share name and
// template 141 but need a slot each.
struct PageClassInfo {
    const char* name;
    std::int32_t templateId;
};

// In the order of PageClass.
const PageClassInfo kClasses[kPageClassCount] = {
    {"LNKGEN", 191},      {"ENTGEN", 102},     {"ENTCOST", 135},   {"RESGEN", 105},     {"RESAVAIL", 109},
    {"RESCOST", 138},     {"RESSHIFT", 140},   {"ACTGEN", 147},    {"ACTBATCH", 166},   {"ACTION", 110},
    {"ACTCOST", 139},     {"ACTSHIFT", 103},   {"ACTLINK", 146},   {"STOGEN", 106},     {"UNKNOWN", 157},
    {"CONNLINK", 134},    {"ARVCONT", 115},    {"ARVPERIODIC", 114}, {"ARVORDERED", 116}, {"ARVSCHED", 154},
    {"ARVDAILY", 112},    {"RTGPERCENT", 117}, {"RTGCOST", 143},   {"RTGCREATE", 118},  {"RTGATTACH", 119},
    {"RTGDETACH", 120},   {"RTGMERGE", 121},   {"RTGCOND", 123},   {"RTGPICKUP", 122},  {"RTGORDERED", 124},
    {"RTGALTERNATE", 141}, {"RTGALTERNATE", 141}, {"RTGRENEGE", 158}, {"GETFREE", 126},  {"GETKEEP", 128},
    {"FREE", 131},        {"ALTRES", 168},     {"SIGNAL", 125},    {"NOSELECT", 152},
};

// Guards the table index: PG_NONE is -1 and kPageClassCount is one past the last row.
bool IsClass(PageClass page) { return page > PG_NONE && page < kPageClassCount; }

}  // namespace

const PageSet* PageSetOfKind(std::int32_t kind) {
    for (const PageSet& set : kSets) {
        if (set.kind == kind) return &set;
    }
    return nullptr;
}

const PageSet& NoSelectionPageSet() { return kNoSelection; }

std::int32_t PageTemplateId(PageClass page) { return IsClass(page) ? kClasses[page].templateId : 0; }

const char* PageClassName(PageClass page) { return IsClass(page) ? kClasses[page].name : ""; }

CString CaptionOf(const SYMBOL* symbol, const StringLoader& load) {
    if (!symbol) return CString(kNoSelectionCaption);
    const PageSet* set = PageSetOfKind(symbol->GetType());
    if (!set) return CString();
    // A literal already contains its separator, as in "Link: ", so only the name is added. The
    // other kinds load both the kind text and the separator as strings.
    if (set->captionLiteral) return CString(set->captionLiteral) + symbol->name;
    return load(set->captionStringId) + load(kCaptionSeparatorStringId) + symbol->name;
}
