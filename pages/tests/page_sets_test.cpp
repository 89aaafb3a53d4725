/*
 * Checks which pages, page templates and caption text belong to each kind of symbol. The large
 * table maps a kind code to its page names and caption string id. For each row the test looks up
 * the page set and compares it, then makes a symbol of that kind, names it and compares its
 * caption. The remaining tests pin the template numbers and the cases the table cannot show.
 */
#include "pages/page_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/symbol_kinds.h"
#include "pages/symbol_type_change.h"

namespace {

// A set carries no length: its list ends at PG_NONE, and without that entry this walk would run
// past the end.
std::vector<std::string> Names(const PageSet& set) {
    std::vector<std::string> names;
    for (const PageClass* page = set.pages; *page != PG_NONE; ++page) names.push_back(PageClassName(*page));
    return names;
}

std::vector<std::int32_t> Templates(const PageSet& set) {
    std::vector<std::int32_t> ids;
    for (const PageClass* page = set.pages; *page != PG_NONE; ++page) ids.push_back(PageTemplateId(*page));
    return ids;
}

// The string table as the caption reads it.
CString Load(std::int32_t id) {
    if (id == kCaptionSeparatorStringId) return ": ";
    // The id stays visible in the text, 2053 giving "<2053>", so a caption built from the wrong
    // string id fails the comparison.
    return "<" + CString(std::to_string(id)) + ">";
}

TEST(PageSets, EveryKindShowsItsPagesInTabOrderWithTheirTemplatesAndCaptionText) {
    // The routing rows differ in their first page and share these three in this order. The arrival
    // rows have the same tail without the cost page.
    const std::vector<std::string> routing = {"RTGCOST", "ACTION", "CONNLINK"};
    auto withRouting = [&](const char* general) {
        std::vector<std::string> names = {general};
        names.insert(names.end(), routing.begin(), routing.end());
        return names;
    };
    auto arrival = [](const char* general) { return std::vector<std::string>{general, "ACTION", "CONNLINK"}; };
    struct Row {
        std::int32_t kind;
        std::vector<std::string> pages;
        std::int32_t stringId;
    } rows[] = {
        {SYMBOL::ST_LINK_NODE, {"LNKGEN"}, 0},
        {SYMBOL::ST_ENTITY_NODE, {"ENTGEN", "ENTCOST"}, 2054},
        {SYMBOL::ST_RESOURCE_NODE, {"RESGEN", "RESAVAIL", "RESCOST", "RESSHIFT"}, 2055},
        {SYMBOL::ST_ACTIVITY_NODE, {"ACTGEN", "ACTBATCH", "ACTION", "ACTCOST", "ACTSHIFT", "ACTLINK"}, 2053},
        {SYMBOL::ST_STORAGE_NODE, {"STOGEN", "ACTION"}, 2056},
        {SYMBOL::ST_UNKNOWN_CONN, {"UNKNOWN", "CONNLINK"}, 2079},
        {SYMBOL::ST_CONT_ARV, arrival("ARVCONT"), 2059},
        {SYMBOL::ST_PERIODIC_ARV, arrival("ARVPERIODIC"), 2062},
        {SYMBOL::ST_ORDERED_ARV, arrival("ARVORDERED"), 2061},
        {SYMBOL::ST_SCHED_ARV, arrival("ARVSCHED"), 2063},
        {SYMBOL::ST_DAILY_ARV, arrival("ARVDAILY"), 2060},
        {SYMBOL::ST_PERCENT_RTG, withRouting("RTGPERCENT"), 2064},
        {SYMBOL::ST_CREATE_RTG, withRouting("RTGCREATE"), 2065},
        {SYMBOL::ST_ATTACH_RTG, withRouting("RTGATTACH"), 2066},
        {SYMBOL::ST_DETACH_RTG, withRouting("RTGDETACH"), 2067},
        {SYMBOL::ST_MERGE_RTG, withRouting("RTGMERGE"), 2068},
        {SYMBOL::ST_CONDITIONAL_RTG, withRouting("RTGCOND"), 2069},
        {SYMBOL::ST_PICKUP_RTG, withRouting("RTGPICKUP"), 2070},
        {SYMBOL::ST_ORDERED_RTG, withRouting("RTGORDERED"), 2071},
        {SYMBOL::ST_ALTERNATE_RTG, withRouting("RTGALTERNATE"), 2072},
        {SYMBOL::ST_RENEGE_RTG, withRouting("RTGRENEGE"), 2074},
        {SYMBOL::ST_ELSE_RTG, withRouting("RTGALTERNATE"), 2073},
        {SYMBOL::ST_GET_FREE_RES, {"GETFREE"}, 2075},
        {SYMBOL::ST_GET_KEEP_RES, {"GETKEEP"}, 2076},
        {SYMBOL::ST_FREE_RES, {"FREE"}, 2077},
        {SYMBOL::ST_ALTERNATE_RES, {"ALTRES"}, 2078},
        {SYMBOL::ST_ORDER_SIG, {"SIGNAL"}, 2080},
    };
    int covered = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        const PageSet* set = PageSetOfKind(row.kind);
        // The set is dereferenced next, so a kind without one has to end the test here.
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(Names(*set), row.pages);
        EXPECT_EQ(set->captionStringId, row.stringId);
        std::unique_ptr<SYMBOL> symbol = NewSymbolOfKind(row.kind, 1);
        // This kind and the next are constructed directly, replacing whatever NewSymbolOfKind
        // returned, before the name is written through the pointer.
        if (row.kind == SYMBOL::ST_ORDER_SIG) symbol = std::make_unique<ORDER_SIG>(1);
        if (row.kind == SYMBOL::ST_UNKNOWN_CONN) symbol = std::make_unique<UNKNOWN_CONN>(1);
        symbol->name = "Inspect";
        // String id 0 stands for the link kind, whose caption starts with the literal "Link: "
        // instead of a loaded string. An activity, with 2053, gives "<2053>: Inspect".
        const CString expected = row.stringId ? "<" + CString(std::to_string(row.stringId)) + ">: Inspect" : CString("Link: Inspect");
        EXPECT_EQ(CaptionOf(symbol.get(), Load), expected);
        ++covered;
    }
    // Every kind a symbol can have but the unused codes.
    for (std::int32_t kind : {20, 27, 29, -1}) EXPECT_EQ(PageSetOfKind(kind), nullptr) << kind;
    // Ties the check to the size of the table, so adding or removing a row needs a new number
    // here.
    EXPECT_EQ(covered, 27);
}

TEST(PageSets, TheElseRoutingUsesTheAlternatePageInItsOwnVariant) {
    // Both kinds report the page name RTGALTERNATE in the table above, so names cannot tell them
    // apart; the page class can.
    EXPECT_EQ(PageSetOfKind(SYMBOL::ST_ELSE_RTG)->pages[0], PG_RTGELSE);
    EXPECT_EQ(PageSetOfKind(SYMBOL::ST_ALTERNATE_RTG)->pages[0], PG_RTGALTERNATE);
    EXPECT_EQ(PageTemplateId(PG_RTGELSE), 141);
}

TEST(PageSets, TemplatesOfTheActivitySetAndNothingSelected) {
    // The numbers follow the tab order. The ACTION page is third in both sets and has template 110
    // in each.
    EXPECT_EQ(Templates(*PageSetOfKind(SYMBOL::ST_ACTIVITY_NODE)), (std::vector<std::int32_t>{147, 166, 110, 139, 103, 146}));
    EXPECT_EQ(Templates(*PageSetOfKind(SYMBOL::ST_PERCENT_RTG)), (std::vector<std::int32_t>{117, 143, 110, 134}));
    EXPECT_EQ(Names(NoSelectionPageSet()), (std::vector<std::string>{"NOSELECT"}));
    EXPECT_EQ(Templates(NoSelectionPageSet()), (std::vector<std::int32_t>{152}));
    // The end marker is no page, and asking for its template gives 0 instead of failing.
    EXPECT_EQ(PageTemplateId(PG_NONE), 0);
}

TEST(Captions, TheKindTextAndSeparatorStandAloneForAnEmptyNameAndNothingSelectedIsLiteral) {
    ACTIVITY_NODE activity(1);
    EXPECT_EQ(CaptionOf(&activity, Load), "<2053>: ");
    LINK_NODE link(2);
    link.name = "Sub1";
    EXPECT_EQ(CaptionOf(&link, Load), "Link: Sub1");
    // Without a symbol there is no kind to look up, so the text is fixed and shows no id from
    // Load.
    EXPECT_EQ(CaptionOf(nullptr, Load), "No Selection");
}

}  // namespace
