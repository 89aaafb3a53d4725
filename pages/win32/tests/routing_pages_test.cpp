// The routing pages under Wine: every kind's page, the move time, the percentage balance between
// two routings, the entity names offered, the merge page's typed name kept, the else and
// alternate variants, and type changes.
#include "pages/win32/routing_pages.h"

#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "pages/win32/tests/page_fixture.h"
#include "platform/win32/winui/testing/dialog_controls.h"
#include "resources/page_ids.h"
#include "resources/routing_pages_ids.h"

namespace {

using pagetest::PageTest;
using tv::win::testing::ComboItems;
namespace ui = tv::win::testing;

// The order matters: the tests choose and check kinds by their index here, such as 0 for Attach
// and 6 for Percentage. Merge is absent, so a merge routing has no entry to select.
const std::vector<std::string> kNineKinds = {"Attach", "Conditional", "Create", "Detach", "Else",
                                             "Ordered", "Percentage", "Pickup", "Renege"};

// Fixture with two entities to fill the name combos and three activities to draw routings between.
// Most routings run from Sort to Ship; Store gives a second routing its own destination.
class RoutingPagesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Parcel is added before Letter, and the entity combo is expected to list them in that
        // order, not alphabetically.
        Shape<ENTITY_NODE>("Parcel", 1, 5);
        Shape<ENTITY_NODE>("Letter", 3, 5);
        from = Shape<ACTIVITY_NODE>("Sort");
        to = Shape<ACTIVITY_NODE>("Ship", 3, 1);
        other = Shape<ACTIVITY_NODE>("Store", 5, 1);
    }
    // Draws a routing of the given kind from Sort to Ship, shows it and then clears the modified
    // mark, so a later IsModified reports edits made after this call. Each call adds another line;
    // earlier ones stay in the chart. The returned pointer is good until the routing's type is
    // changed, which replaces the object.
    template <class T>
    T* Routing() {
        T* routing = Line<T>(from, to);
        Show(routing);
        chart->ClearModified();
        return routing;
    }
    ACTIVITY_NODE* from = nullptr;
    ACTIVITY_NODE* to = nullptr;
    ACTIVITY_NODE* other = nullptr;
};

TEST_F(RoutingPagesTest, EveryKindShowsItsPageWithItsKindChosen) {
    // One expected page: selected is an index into kNineKinds, or -1 when the kind is not listed.
    // The help number is compared in every row, so -1 and -2 are values the session must record
    // and not a way to skip the check.
    struct Row {
        SYMBOL* routing;
        const char* shot;
        int selected;
        int help;
    };
    // The ten routings are all drawn before the loop starts, between the same two activities. As
    // an example of the numbers, PERCENT_RTG expects 6 because kNineKinds[6] is "Percentage".
    const Row rows[] = {
        {Line<PERCENT_RTG>(from, to), "RTGPERCENT", 6, 50}, {Line<CREATE_RTG>(from, to), "RTGCREATE", 2, 54},
        {Line<ATTACH_RTG>(from, to), "RTGATTACH", 0, 55},   {Line<DETACH_RTG>(from, to), "RTGDETACH", 3, 56},
        {Line<MERGE_RTG>(from, to), "RTGMERGE", -1, -1},    {Line<CONDITIONAL_RTG>(from, to), "RTGCOND", 1, 51},
        {Line<PICKUP_RTG>(from, to), "RTGPICKUP", 7, 57},   {Line<ORDERED_RTG>(from, to), "RTGORDERED", 5, 52},
        {Line<ELSE_RTG>(from, to), "RTGELSE", 4, 105},      {Line<RENEGE_RTG>(from, to), "RTGRENEGE", 8, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shot);
        Show(row.routing);
        PPage& general = Page(0);
        EXPECT_EQ(Tabs(), (std::vector<std::string>{"General", "Cost", "Action", "Name"}));
        EXPECT_EQ(ComboItems(general.m_hWnd, IDC_RTG_TYPE), kNineKinds);
        EXPECT_EQ(Selection(general, IDC_RTG_TYPE), row.selected);
        // This holds for the merge row too: nothing is selected there, yet another kind can be
        // picked.
        EXPECT_TRUE(Enabled(general, IDC_RTG_TYPE));
        EXPECT_EQ(ComboItems(general.m_hWnd, IDC_RTG_MOVE_UNIT), (std::vector<std::string>{"sec", "min", "hr"}));
        // Help ids pile up in the session, so without this the second row would find two entries
        // instead of its own.
        session.helpIds.clear();
        Click(general, IDC_PAGE_HELP);
        EXPECT_EQ(session.helpIds, std::vector<int>{row.help});
        Shot(row.shot);
    }
}

// With two percentage routings out of a node, editing one sets the other to what is left of 100.
// The test covers whole, unreadable, too large and fractional entries, then a third routing that
// switches the balancing off.
TEST_F(RoutingPagesTest, TwoPercentageRoutingsKeepToAHundred) {
    auto* mine = Routing<PERCENT_RTG>();
    auto* second = Line<PERCENT_RTG>(from, other);
    mine->percentage = "50";
    second->percentage = "50";
    // The percentages were written straight into the objects, so the routing is shown again for
    // the page to pick up the 50.
    Show(mine);
    PPage& general = Page(0);
    // 100 - 30 leaves 70 for the other routing.
    Type(general, IDC_RTG_PERCENT, "30");
    EXPECT_EQ(second->percentage, "70");
    // Text that is not a number counts as 0, which leaves the full 100.
    Type(general, IDC_RTG_PERCENT, "abc");
    EXPECT_EQ(second->percentage, "100");
    // A plain subtraction would give -50 here; the other routing reads 100 instead.
    Type(general, IDC_RTG_PERCENT, "150");
    EXPECT_EQ(second->percentage, "100");
    Type(general, IDC_RTG_PERCENT, "12.5");
    EXPECT_EQ(second->percentage, "87.5");
    chart->ClearModified();
    // Entering and leaving without typing still balances: 40 and 40 become 40 and 60.
    mine->percentage = "40";
    second->percentage = "40";
    // Loads the controls from the object. Without it the edit box would still hold 12.5, and
    // leaving it would balance from that instead of from 40.
    general.ApplyPage(false);
    Focus(Item(general, IDC_RTG_PERCENT));
    Focus(Item(general, IDC_RTG_MOVE_TIME));
    EXPECT_EQ(second->percentage, "60");
    EXPECT_TRUE(chart->IsModified());
    // A third routing out of the node: nothing balances.
    auto* third = Line<PERCENT_RTG>(from, to);
    third->percentage = "5";
    // With three routings the values now add up to 10 + 60 + 5 = 75, and the other two are left as
    // they are.
    Type(general, IDC_RTG_PERCENT, "10");
    EXPECT_EQ(second->percentage, "60");
    EXPECT_EQ(third->percentage, "5");

    std::unique_ptr<CHART> saved = Saved();
    EXPECT_EQ(saved->FindSymbol(mine->GetId())->AsPercentRtg()->percentage, "10");
}

TEST_F(RoutingPagesTest, TheNameCombosOfferTheEntitiesAndKeepWhatIsTyped) {
    auto* create = Routing<CREATE_RTG>();
    PPage& general = Page(0);
    EXPECT_EQ(ComboItems(general.m_hWnd, IDC_RTG_ENTITY_NAME), (std::vector<std::string>{"Parcel", "Letter"}));
    EXPECT_EQ(ComboItems(general.m_hWnd, IDC_RTG_BEFORE_AFTER), (std::vector<std::string>{"after activity", "before activity"}));
    EXPECT_FALSE(Visible(general, IDC_RTG_REUNITE));
    Choose(general, IDC_RTG_ENTITY_NAME, 1);
    EXPECT_EQ(create->newName, "Letter");
    // Carton is not among the entities; the combo takes free text as well as its list entries.
    Type(general, IDC_RTG_ENTITY_NAME, "Carton");
    EXPECT_EQ(create->newName, "Carton");
    Choose(general, IDC_RTG_BEFORE_AFTER, 1);
    Type(general, IDC_RTG_QUANTITY, "4");
    // The stored number is the index of the chosen entry, so 1 means "before activity".
    EXPECT_EQ(create->beforeAfter, 1);
    EXPECT_EQ(create->quantity, "4");

    // The merge page: an empty list, and a typed name reaches the routing when the combo is left.
    auto* merge = Routing<MERGE_RTG>();
    // Showing the merge routing changed the page, so it is fetched again and general is no longer
    // used.
    PPage& mergePage = Page(0);
    EXPECT_TRUE(ComboItems(mergePage.m_hWnd, IDC_RTG_ENTITY_NAME).empty());
    Type(mergePage, IDC_RTG_ENTITY_NAME, "Bundle");
    EXPECT_EQ(merge->newName, "Bundle");
    EXPECT_TRUE(chart->IsModified());
    // The typed name was a single edit, so one undo brings back the empty name.
    Click(mergePage, IDC_PAGE_UNDO);
    EXPECT_EQ(merge->newName, "");
}

TEST_F(RoutingPagesTest, TheOtherKindsCommitTheirFieldsAndUndoAUnit) {
    auto* attach = Routing<ATTACH_RTG>();
    PPage& page = Page(0);
    EXPECT_EQ(ComboItems(page.m_hWnd, IDC_RTG_WHICH_ENTITY), (std::vector<std::string>{"entity that created it", "any entity"}));
    Choose(page, IDC_RTG_WHICH_ENTITY, 0);
    EXPECT_EQ(attach->attachTo, 0);
    auto* detach = Routing<DETACH_RTG>();
    Type(Page(0), IDC_RTG_CONDITION, "Type = 2");
    EXPECT_EQ(detach->condition, "Type = 2");
    auto* pickup = Routing<PICKUP_RTG>();
    EXPECT_FALSE(Visible(Page(0), IDC_RTG_QUANTITY));
    // The wording is turned round from the attach page: there it is the entity that created this
    // one, here the entity that this one created.
    EXPECT_EQ(ComboItems(Page(0).m_hWnd, IDC_RTG_WHICH_ENTITY), (std::vector<std::string>{"entity that it created", "any entity"}));
    Choose(Page(0), IDC_RTG_WHICH_ENTITY, 0);
    EXPECT_EQ(pickup->pickup, 0);
    auto* cond = Routing<CONDITIONAL_RTG>();
    Type(Page(0), IDC_RTG_CONDITION, "Size > 3");
    EXPECT_EQ(cond->condition, "Size > 3");
    auto* renege = Routing<RENEGE_RTG>();
    // Four edits follow, in this order: renege time, renege unit, move time, move unit. Undo takes
    // them back from the last one.
    PPage& renegePage = Page(0);
    Type(renegePage, IDC_RTG_RENEGE_AFTER, "15");
    Choose(renegePage, IDC_RTG_RENEGE_UNIT, 2);
    Type(renegePage, IDC_RTG_MOVE_TIME, "3");
    Choose(renegePage, IDC_RTG_MOVE_UNIT, 0);
    EXPECT_EQ(renege->renegeAfter.value, "15");
    EXPECT_EQ(renege->renegeAfter.unit, 2);
    EXPECT_EQ(renege->moveTime.value, "3");
    EXPECT_EQ(renege->moveTime.unit, 0);
    // Undoes the move unit: 0 goes back to 1, its value before the edit, and the focus returns to
    // that combo.
    Click(renegePage, IDC_PAGE_UNDO);
    EXPECT_EQ(renege->moveTime.unit, 1);
    EXPECT_EQ(::GetFocus(), Item(renegePage, IDC_RTG_MOVE_UNIT));
    // The second undo takes back the move time and the third the renege unit. The typed 15 is the
    // fourth step and is left in place.
    Click(renegePage, IDC_PAGE_UNDO);
    Click(renegePage, IDC_PAGE_UNDO);
    EXPECT_EQ(renege->renegeAfter.unit, 1);
    EXPECT_EQ(::GetFocus(), Item(renegePage, IDC_RTG_RENEGE_UNIT));
}

TEST_F(RoutingPagesTest, AnAlternateRoutingShowsItsKindFixedAndAMergeCanBecomeAnAttach) {
    Routing<ALTERNATE_RTG>();
    PPage& alternate = Page(0);
    // The alternate page lists the nine kinds with its own in front, so index 0 means Alternate
    // here but Attach on the other pages.
    std::vector<std::string> ten = kNineKinds;
    ten.insert(ten.begin(), "Alternate");
    EXPECT_EQ(ComboItems(alternate.m_hWnd, IDC_RTG_TYPE), ten);
    EXPECT_EQ(Selection(alternate, IDC_RTG_TYPE), 0);
    EXPECT_FALSE(Enabled(alternate, IDC_RTG_TYPE));
    EXPECT_FALSE(Visible(alternate, IDC_RTG_QUANTITY));
    Shot("RTGALTERNATE");

    auto* merge = Routing<MERGE_RTG>();
    const std::uint32_t id = merge->GetId();
    // Typed before the type change so that the check below can tell whether the quantity moves to
    // the new object.
    Type(Page(0), IDC_RTG_QUANTITY, "6");
    Choose(Page(0), IDC_RTG_TYPE, 0);  // "Attach"
    IdlePass();
    // The routing is found by its id, which survives the change; merge points to the replaced
    // object and must not be used any more.
    ASSERT_NE(chart->FindSymbol(id)->AsAttachRtg(), nullptr);
    EXPECT_EQ(chart->FindSymbol(id)->AsRoute()->quantity, "6");
    EXPECT_EQ(Caption(), "Attach Routing: ");

    auto* otherwise = Routing<ELSE_RTG>();
    const std::uint32_t elseId = otherwise->GetId();
    Choose(Page(0), IDC_RTG_TYPE, 6);  // "Percentage"
    IdlePass();
    EXPECT_NE(chart->FindSymbol(elseId)->AsPercentRtg(), nullptr);
}

}  // namespace
