/*
 * Checks how a symbol of the chart is replaced by one of another kind, chosen in a page's type
 * combo. A table turns the combo's index into a kind; a new symbol then takes over the id, place,
 * name and links, lines at a changed node may be retyped with it, and percentage shares are
 * balanced again. The old symbols are not deleted at once: they wait in the session's pending
 * state, where the pages of the replacement are queued too. The fixture therefore installs a
 * session and services, and a styler records which lines it is asked to restyle.
 */
#include "pages/symbol_type_change.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/symbol_kinds.h"
#include "pages/tests/fake_page.h"
#include "pages/type_tables.h"
#include "platform/testing/recording_services.h"
#include "session/prop_window.h"
#include "session/session.h"

namespace {

using pagetest::FakePage;
using pagetest::TestChart;

// The property window as far as the type change asks it: the symbol it shows.
struct ShownWindow : PROP_WINDOW {
    SYMBOL* GetSymbol() const override { return shown; }
    SYMBOL* shown = nullptr;
};

// Always hands out a window, so the code under test can ask what it shows; shown is null until a
// test sets it.
struct TestSession : Session {
    PROP_WINDOW* GetPropWindow() override { return &window; }
    ShownWindow window;
};

// Notes the calls in order instead of drawing, so a test can tell which lines were restyled, for
// which kind, and that no others were.
struct Styler : HostLineStyler {
    void StyleLine(std::uint32_t id, std::int32_t kind) override { styled.push_back({id, kind}); }
    std::vector<std::pair<std::uint32_t, std::int32_t>> styled;
};

// A page of any symbol kind, bound like the General pages: its own type index.
class TypePage : public FakePage {
public:
    // typed is kept apart from symbol because a change moves symbol on to the replacement, while
    // typed stays with the symbol the page was opened for.
    explicit TypePage(SYMBOL* shown) : FakePage(nullptr), typed(shown) { symbol = shown; }
    SYMBOL* TypedSymbol() const override { return typed; }
    SYMBOL* typed;
    int typeIndex = 0;

protected:
    // Control 1024 is the type combo: saving reads its index into typeIndex, the other direction
    // puts typeIndex back.
    bool ExchangeControls(bool save) override {
        ++exchanges;
        if (save) typeIndex = ints[1024];
        else ints[1024] = typeIndex;
        return true;
    }
};

class TypeChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        sessionInstalled.emplace(session);
        servicesInstalled.emplace(services);
    }
    void TearDown() override {
        // Taken out in the reverse order of SetUp, while the session and the services still exist.
        servicesInstalled.reset();
        sessionInstalled.reset();
    }

    // Chooses the item of the table in the page's type combo.
    SYMBOL* Choose(TypePage& page, const std::int32_t* table, std::int32_t kind, int* changed) {
        // Only the control is set; typeIndex has to get the choice through the page's exchange. A
        // kind the table lacks gives -1, which stands for a combo with no item chosen.
        page.ints[1024] = IndexOfKind(table, kind);
        ChangeSymbolType(page, table, &page.typeIndex, page.typed, changed, &styler);
        // The old symbol only waits for deletion, so its id can still be read, and the replacement
        // has the same one.
        return charts.Find(page.typed->GetId());
    }

    TestSession session;
    RecordingServices services;
    TestChart charts;
    Styler styler;
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
    std::optional<tv::ScopedSeam<AppServices>> servicesInstalled;
};

TEST(TypeTables, GiveTheKindOfEachComboItemInOrder) {
    using K = SYMBOL;
    const std::vector<std::int32_t> objects = {K::ST_ACTIVITY_NODE, K::ST_ENTITY_NODE, K::ST_RESOURCE_NODE,
                                               K::ST_STORAGE_NODE, K::ST_LINK_NODE};
    const std::vector<std::int32_t> arrivals = {5, 9, 7, 6, 8};
    const std::vector<std::int32_t> routings = {12, 15, 11, 13, 25, 17, 10, 16, 19};
    const std::vector<std::int32_t> resources = {22, 21, 23};
    struct Table {
        const std::int32_t* table;
        const std::vector<std::int32_t>& kinds;
    } tables[] = {{kObjectKinds, objects}, {kArrivalKinds, arrivals}, {kRoutingKinds, routings}, {kResourceConnKinds, resources}};
    for (const Table& t : tables) {
        for (int i = 0; i < static_cast<int>(t.kinds.size()); ++i) {
            EXPECT_EQ(KindAt(t.table, i), t.kinds[i]) << i;
            EXPECT_EQ(IndexOfKind(t.table, t.kinds[i]), i);
        }
        // A table is passed without its length, yet an index just past the end must come back as
        // -1, as one below 0 does.
        EXPECT_EQ(KindAt(t.table, static_cast<int>(t.kinds.size())), -1);
        EXPECT_EQ(KindAt(t.table, -1), -1);
    }
    // A merge routing is a kind of its own but is not offered in the routing combo.
    EXPECT_EQ(IndexOfKind(kRoutingKinds, K::ST_MERGE_RTG), -1);
    EXPECT_EQ(IndexOfKind(kObjectKinds, -1), -1);
}

TEST(NewSymbolOfKind, BuildsEveryKindButTheUntypedTheSignalAndTheUnused) {
    for (std::int32_t kind = -1; kind <= 30; ++kind) {
        std::unique_ptr<SYMBOL> made = NewSymbolOfKind(kind, 42);
        // Kinds 4, 20, 24 and 27 have no symbol and 28 is the last that has one; the loop goes
        // past both ends to check the refusals there.
        const bool none = kind < 0 || kind == 4 || kind == 20 || kind == 24 || kind == 27 || kind > 28;
        ASSERT_EQ(made == nullptr, none) << kind;
        if (made) {
            EXPECT_EQ(made->GetType(), kind);
            EXPECT_EQ(made->GetId(), 42u);
        }
    }
}

TEST_F(TypeChangeTest, AnActivityBecomesAStorageKeepingNameRectAndLinksButNotItsOwnData) {
    auto* activity = charts.Add<ACTIVITY_NODE>(1, "Inspect");
    // A storage has logic and capacity too. These values must not reach it: it starts with empty
    // logic and a capacity of 999.
    activity->logic = "TIME(5 min)";
    activity->capacity = "4";
    activity->SetRect(LRECT{10, 20, 110, 80});
    auto* entity = charts.Add<ENTITY_NODE>(2, "Parts");
    charts.Line(charts.Add<CONT_ARV>(3), 2, 1);
    TypePage page(activity);
    // Neither result of the call, so a 1 afterwards must have been written by it.
    int changed = -1;
    SYMBOL* fresh = Choose(page, kObjectKinds, SYMBOL::ST_STORAGE_NODE, &changed);

    EXPECT_EQ(changed, 1);
    ASSERT_NE(fresh, nullptr);
    STORAGE_NODE* storage = fresh->AsStorageNode();
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->name, "Inspect");
    EXPECT_EQ(storage->rect.first.x, 10);
    EXPECT_EQ(storage->rect.second.y, 80);
    EXPECT_TRUE(storage->GetLinks().Contains(3));
    EXPECT_EQ(storage->logic, "");
    EXPECT_EQ(storage->capacity, "999");
    EXPECT_EQ(charts.chart.GetSymbol(0), fresh);  // the same place in the list
    EXPECT_EQ(page.symbol, fresh);
    // The arrival from the entity still fits a storage: it stays.
    EXPECT_EQ(charts.Find(3)->GetType(), SYMBOL::ST_CONT_ARV);
    EXPECT_TRUE(styler.styled.empty());
    (void)entity;

    // The new symbol's pages are queued, the old symbol waits for deletion and is not live.
    EXPECT_EQ(session.GetPendingSymbol(), fresh);
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(activity));
    EXPECT_FALSE(IsLiveSymbol(activity));
    // A type change alone is a change of the chart's data.
    EXPECT_TRUE(charts.chart.IsModified());
}

TEST_F(TypeChangeTest, ANodeChangeRetypesAndRestylesTheLinesItsNewKindCallsFor) {
    auto* activity = charts.Add<ACTIVITY_NODE>(1, "Desk");
    charts.Add<ACTIVITY_NODE>(2, "Next");
    CONN* routing = charts.Line(charts.Add<PERCENT_RTG>(3, "out"), 1, 2);
    routing->AsRoute()->costPerMove = "5";
    // One point, so the count shows whether the line's course was copied.
    routing->points.AddCopy(LPOINT{1, 2});
    TypePage page(activity);
    int changed = 0;
    Choose(page, kObjectKinds, SYMBOL::ST_RESOURCE_NODE, &changed);
    ASSERT_EQ(changed, 1);

    SYMBOL* line = charts.Find(3);
    // With a resource at its start the routing turns into a get-and-free line; its ends, name and
    // points stay.
    ASSERT_EQ(line->GetType(), SYMBOL::ST_GET_FREE_RES);
    EXPECT_EQ(line->GetCategory(), SC_RESOURCE_CONN);
    EXPECT_EQ(line->name, "out");
    EXPECT_EQ(line->AsConn()->GetSourceId(), 1);
    EXPECT_EQ(line->AsConn()->GetDestId(), 2);
    EXPECT_EQ(line->AsConn()->points.GetCount(), 1u);
    EXPECT_EQ(styler.styled, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{3, SYMBOL::ST_GET_FREE_RES}}));
    // The old line is not deleted under a page or a pending show: it waits with the old node.
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(routing));
    // The two are the old node and the old line.
    EXPECT_EQ(session.Pending().GetAwaitingDeletionCount(), 2u);
}

TEST_F(TypeChangeTest, ANodeWhoseRoutingStopsBeingAPercentageLeavesTheOtherOneWhole) {
    charts.Add<ACTIVITY_NODE>(1);
    charts.Add<ACTIVITY_NODE>(2);
    auto* target = charts.Add<ACTIVITY_NODE>(3);
    auto* kept = static_cast<PERCENT_RTG*>(charts.Line(charts.Add<PERCENT_RTG>(10), 1, 2));
    auto* retyped = static_cast<PERCENT_RTG*>(charts.Line(charts.Add<PERCENT_RTG>(11), 1, 3));
    kept->percentage = retyped->percentage = "50";
    // The page shows the node at the end of routing 11, not a routing: the change reaches the
    // percentages only by way of the line it retypes.
    TypePage page(target);
    int changed = 0;
    Choose(page, kObjectKinds, SYMBOL::ST_RESOURCE_NODE, &changed);
    ASSERT_EQ(changed, 1);
    ASSERT_NE(charts.Find(11)->GetType(), SYMBOL::ST_PERCENT_RTG);
    // Left at 50 the chart could not be simulated: percentages must add up to 100.
    EXPECT_EQ(kept->percentage, "100");
}

TEST_F(TypeChangeTest, APercentageRoutingLeavingMakesTheOtherOneWhole) {
    charts.Add<ACTIVITY_NODE>(1);
    charts.Add<ACTIVITY_NODE>(2);
    charts.Add<ACTIVITY_NODE>(3);
    auto* first = static_cast<PERCENT_RTG*>(charts.Line(charts.Add<PERCENT_RTG>(10, "a"), 1, 2));
    auto* second = static_cast<PERCENT_RTG*>(charts.Line(charts.Add<PERCENT_RTG>(11), 1, 3));
    // Both hold 50; once the first is no percentage routing, the second is the only one leaving
    // node 1 and gets 100.
    first->percentage = second->percentage = "50";
    // Fields both routing kinds have, each with its own value, so a mix-up in the copying would
    // show.
    first->moveTime = TIME_UNIT("3", TIME_UNIT::HR);
    first->quantity = "2";
    first->newName = "Box";
    first->costPerMove = "7";
    first->logic = "INC n";
    TypePage page(first);
    int changed = 0;
    SYMBOL* fresh = Choose(page, kRoutingKinds, SYMBOL::ST_CREATE_RTG, &changed);

    EXPECT_EQ(second->percentage, "100");
    CREATE_RTG* create = fresh->AsCreateRtg();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->moveTime.value, "3");
    EXPECT_EQ(create->moveTime.unit, TIME_UNIT::HR);
    EXPECT_EQ(create->quantity, "2");
    EXPECT_EQ(create->newName, "Box");
    EXPECT_EQ(create->costPerMove, "7");
    EXPECT_EQ(create->logic, "INC n");
    EXPECT_EQ(create->name, "a");
    EXPECT_EQ(create->GetSourceId(), 1);
}

TEST_F(TypeChangeTest, ARoutingBecomingAPercentageTakesWhatTheOthersLeave) {
    charts.Add<ACTIVITY_NODE>(1);
    charts.Add<ACTIVITY_NODE>(2);
    auto* other = static_cast<PERCENT_RTG*>(charts.Line(charts.Add<PERCENT_RTG>(10), 1, 2));
    // 100 less 70 gives the new routing 30; the 70 itself must not be touched.
    other->percentage = "70";
    CONN* create = charts.Line(charts.Add<CREATE_RTG>(11), 1, 2);
    TypePage page(create);
    int changed = 0;
    SYMBOL* fresh = Choose(page, kRoutingKinds, SYMBOL::ST_PERCENT_RTG, &changed);
    ASSERT_NE(fresh->AsPercentRtg(), nullptr);
    EXPECT_EQ(fresh->AsPercentRtg()->percentage, "30");
    EXPECT_EQ(other->percentage, "70");
}

TEST_F(TypeChangeTest, GetAndFreeBecomesFreeWithItsQuantityPriorityAndFlags) {
    charts.Add<RESOURCE_NODE>(1);
    charts.Add<ACTIVITY_NODE>(2);
    auto* line = static_cast<RESOURCE_CONN*>(charts.Line(charts.Add<GET_FREE_RES>(3), 1, 2));
    // RESOURCE_CONN holds these fields for both kinds, so they can be read the same way before and
    // after.
    line->quantity = "2";
    line->priority = "9";
    line->useAsAlternate = 1;
    line->respondImmediately = 1;
    TypePage page(line);
    int changed = 0;
    SYMBOL* fresh = Choose(page, kResourceConnKinds, SYMBOL::ST_FREE_RES, &changed);
    ASSERT_EQ(fresh->GetType(), SYMBOL::ST_FREE_RES);
    RESOURCE_CONN* free = fresh->AsResourceConn();
    EXPECT_EQ(free->quantity, "2");
    EXPECT_EQ(free->priority, "9");
    EXPECT_EQ(free->useAsAlternate, 1);
    EXPECT_EQ(free->respondImmediately, 1);
}

TEST_F(TypeChangeTest, ThePresentKindOrNoItemChangesNothing) {
    auto* activity = charts.Add<ACTIVITY_NODE>(1, "A");
    TypePage page(activity);
    for (std::int32_t kind : {static_cast<std::int32_t>(SYMBOL::ST_ACTIVITY_NODE), -1}) {
        // Set anew for each kind: the 0 has to be written by the call, since -1 would stay
        // otherwise.
        int changed = -1;
        SYMBOL* after = Choose(page, kObjectKinds, kind, &changed);
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(after, activity);
        EXPECT_EQ(page.symbol, activity);
    }
    EXPECT_EQ(session.Pending().GetPendingCode(), PendingNone);
    EXPECT_EQ(session.Pending().GetAwaitingDeletionCount(), 0u);
    EXPECT_FALSE(charts.chart.IsModified());
}

TEST_F(TypeChangeTest, ASecondChangeFromTheOldPageBeforeTheIdlePassDoesNothing) {
    auto* activity = charts.Add<ACTIVITY_NODE>(1, "A");
    TypePage page(activity);
    int changed = 0;
    SYMBOL* storage = Choose(page, kObjectKinds, SYMBOL::ST_STORAGE_NODE, &changed);
    ASSERT_EQ(changed, 1);
    // The page still holds the old symbol; it is no longer the chart's.
    page.ints[1024] = IndexOfKind(kObjectKinds, SYMBOL::ST_ENTITY_NODE);
    // The id 1 is still in the chart but belongs to the storage now, so the old symbol has to be
    // recognized by the object and not by its id.
    ChangeSymbolType(page, kObjectKinds, &page.typeIndex, activity, &changed, &styler);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(charts.Find(1), storage);
}

TEST_F(TypeChangeTest, ReplacingTheShownSymbolQueuesItsReplacementsPages) {
    auto* activity = charts.Add<ACTIVITY_NODE>(1, "A");
    session.window.shown = activity;
    SYMBOL* fresh = ReplaceSymbolKind(*activity, SYMBOL::ST_ENTITY_NODE);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(session.GetPendingSymbol(), fresh);
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(activity));
    // Cleared so the next replacement can be noticed only through the pending command.
    session.window.shown = nullptr;

    // Not shown, but a show of it is pending: the show moves to the replacement.
    session.SetPendingCommand(PendingShowSymbol, fresh);
    SYMBOL* again = ReplaceSymbolKind(*fresh, SYMBOL::ST_LINK_NODE);
    EXPECT_EQ(session.GetPendingSymbol(), again);
    // Null when the symbol already has the kind, and below for an order signal and for a symbol
    // outside the chart.
    EXPECT_EQ(ReplaceSymbolKind(*again, SYMBOL::ST_LINK_NODE), nullptr);
    EXPECT_EQ(ReplaceSymbolKind(*again, SYMBOL::ST_ORDER_SIG), nullptr);
    // On the stack and not in the chart: it must be refused, since queuing it for deletion would
    // delete an object that never came from new.
    ACTIVITY_NODE loose(9);
    EXPECT_EQ(ReplaceSymbolKind(loose, SYMBOL::ST_ENTITY_NODE), nullptr);
}

}  // namespace
