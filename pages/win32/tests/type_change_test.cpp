// A type chosen in a page's combo under Wine: the chart holds the new symbol, its lines are
// re-typed and the host's lines restyled, and the idle pass shows the new kind's pages.
#include "pages/symbol_type_change.h"

#include "chart/node_symbols.h"
#include "pages/win32/tests/page_fixture.h"
#include "resources/page_ids.h"

namespace {

using pagetest::PageTest;

class TypeChangeTest : public PageTest {};

TEST_F(TypeChangeTest, AnActivityTurnedResourceRetypesItsRoutingAndRestylesTheHostLine) {
    auto* activity = Shape<ACTIVITY_NODE>("Desk");
    auto* next = Shape<ACTIVITY_NODE>("Next", 3, 1);
    auto* routing = Line<PERCENT_RTG>(activity, next);
    routing->name = "out";
    const std::uint32_t lineId = routing->GetId();
    const std::uint32_t deskId = activity->GetId();  // the old symbol goes at the idle pass
    Show(activity);
    chart->ClearModified();

    PPage& general = Page(0);
    Choose(general, IDC_OBJECT_TYPE, 2);  // "Resource"
    SYMBOL* fresh = chart->FindSymbol(deskId);
    ASSERT_EQ(fresh->GetType(), SYMBOL::ST_RESOURCE_NODE);
    EXPECT_EQ(fresh->name, "Desk");
    EXPECT_TRUE(chart->IsModified());
    SYMBOL* line = chart->FindSymbol(lineId);
    EXPECT_EQ(line->GetType(), SYMBOL::ST_GET_FREE_RES);
    EXPECT_EQ(line->name, "out");
    // Get and free: pattern 3, both arrows 9.
    EXPECT_EQ(control->Str("LineInfo", {static_cast<long>(lineId)}).substr(0, 6), "3|9|9|");
    // The old pages stay until the idle pass, and exchange nothing with the old symbol.
    EXPECT_EQ(Sheet().GetPageCount(), 6);
    EXPECT_FALSE(general.ApplyPage(true));

    IdlePass();
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"General", "Availability", "Cost", "Shift"}));
    EXPECT_EQ(Caption(), "Resource: Desk");
    EXPECT_EQ(window->GetSymbol(), fresh);
    EXPECT_EQ(session.Pending().GetAwaitingDeletionCount(), 0u);

    std::unique_ptr<CHART> saved = Saved();
    EXPECT_EQ(saved->FindSymbol(deskId)->GetType(), SYMBOL::ST_RESOURCE_NODE);
    EXPECT_EQ(saved->FindSymbol(lineId)->GetType(), SYMBOL::ST_GET_FREE_RES);
}

TEST_F(TypeChangeTest, AnEntityTurnedStorageLosesItsStatisticsAndCostsAndKeepsItsName) {
    auto* entity = Shape<ENTITY_NODE>("Parts");
    entity->initialCost = "5";
    const std::uint32_t id = entity->GetId();
    Show(entity);
    Choose(Page(0), IDC_OBJECT_TYPE, 3);  // "Storage"
    IdlePass();
    SYMBOL* fresh = chart->FindSymbol(id);
    ASSERT_NE(fresh->AsStorageNode(), nullptr);
    EXPECT_EQ(fresh->name, "Parts");
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"General", "Action"}));
    EXPECT_EQ(Text(Page(0), IDC_STO_CAPACITY), "999");
    EXPECT_EQ(Selection(Page(0), IDC_OBJECT_TYPE), 3);
}

TEST_F(TypeChangeTest, ChoosingThePresentKindChangesNothing) {
    auto* link = Shape<LINK_NODE>("Sub1");
    Show(link);
    chart->ClearModified();
    CPropertyPage* page = Sheet().GetPage(0);
    Choose(Page(0), IDC_OBJECT_TYPE, 4);  // "Link"
    IdlePass();
    EXPECT_EQ(chart->FindSymbol(link->GetId()), link);
    EXPECT_EQ(Sheet().GetPage(0), page);
    EXPECT_FALSE(chart->IsModified());
}

}  // namespace
