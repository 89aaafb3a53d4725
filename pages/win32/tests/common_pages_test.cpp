// The shared pages under Wine: the action logic with the logic builder, and the connection name.
#include "pages/win32/common_pages.h"

#include "chart/node_symbols.h"
#include "pages/win32/tests/page_fixture.h"
#include "resources/page_ids.h"

namespace {

using pagetest::PageTest;

// Drives the pages for a symbol's logic, its connection name and its routing cost through their
// own controls, then checks what reaches the chart objects and what the controls hold afterwards.
// Each test builds its symbols, calls Show on one, calls Activate with a tab number to get the
// page, and sends that page clicks, choices or typing. Show has to come first because the meaning
// of a tab number depends on the symbol: the action page is tab 1 for an arrival but tab 2 for an
// activity or a routing.
class CommonPagesTest : public PageTest {
protected:
    static int Count(PPage& page, int id) { return static_cast<int>(::SendMessageA(Item(page, id), LB_GETCOUNT, 0, 0)); }
};

TEST_F(CommonPagesTest, OrderedAndScheduledArrivalsCannotEditTheirLogic) {
    const int logicControls[] = {IDC_LOGIC, IDC_LOGIC_PASTE, IDC_LOGIC_FILTER, IDC_LOGIC_FILTER_LABEL, IDC_LOGIC_ITEMS};
    struct Case {
        SYMBOL* arrival;
        bool editable;
    } cases[] = {
        {Loose<ORDERED_ARV>(300, "o"), false},
        {Loose<SCHED_ARV>(301, "s"), false},
        {Loose<CONT_ARV>(302, "c"), true},
        {Loose<PERIODIC_ARV>(303, "p"), true},
    };
    // Set before the page is shown, so the last check proves that showing it and clicking help
    // leave existing logic as it was.
    cases[0].arrival->logic = "kept";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrival->name.str());
        Show(c.arrival);
        PPage& action = Activate(1);
        for (int id : logicControls) EXPECT_EQ(Enabled(action, id), c.editable) << id;
        Click(action, IDC_PAGE_HELP);
        EXPECT_EQ(session.helpIds.back(), 11);
    }
    EXPECT_EQ(cases[0].arrival->logic, "kept");
}

TEST_F(CommonPagesTest, PastingFromTheBuilderCommitsOneStepThatUndoTakesBack) {
    auto* activity = Shape<ACTIVITY_NODE>("Inspect");
    Show(activity);
    // Cleared after Show, so that the IsModified check below speaks for the steps that follow and
    // not for the set-up.
    chart->ClearModified();
    PPage& action = Activate(2);
    // Nine statements for an activity's logic, the first being "Time".
    Choose(action, IDC_LOGIC_FILTER, 5);
    ASSERT_EQ(Count(action, IDC_LOGIC_ITEMS), 9);
    ::SendMessageA(Item(action, IDC_LOGIC_ITEMS), LB_SETCURSEL, 0, 0);
    Click(action, IDC_LOGIC_PASTE);
    EXPECT_EQ(activity->logic, "TIME(<time> <unit>)\r\n");
    EXPECT_EQ(Text(action, IDC_LOGIC), "TIME(<time> <unit>)\r\n");
    EXPECT_TRUE(chart->IsModified());
    Shot("ACTION");
    // One click must go from the pasted line back to the empty string, which also gives the
    // operator paste below an empty start.
    Click(action, IDC_PAGE_UNDO);
    EXPECT_EQ(activity->logic, "");
    EXPECT_EQ(Text(action, IDC_LOGIC), "");

    // A double click on an operator pastes it the same way.
    Choose(action, IDC_LOGIC_FILTER, 3);
    ::SendMessageA(Item(action, IDC_LOGIC_ITEMS), LB_SETCURSEL, 2, 0);  // "Not equal"
    ::SendMessageA(action.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LOGIC_ITEMS, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(Item(action, IDC_LOGIC_ITEMS)));
    Pump();
    // An operator comes with its spaces and no line end, unlike the statement above, which ends in
    // \r\n.
    EXPECT_EQ(activity->logic, " <> ");
    EXPECT_EQ(::SendMessageA(Item(action, IDC_LOGIC), EM_GETLIMITTEXT, 0, 0), 0xFFFF);
}

TEST_F(CommonPagesTest, TheBuilderOffersWhatTheLogicsContextAdmits) {
    auto* from = Shape<ACTIVITY_NODE>("A");
    auto* to = Shape<ACTIVITY_NODE>("B", 3, 1);
    auto* routing = Line<PERCENT_RTG>(from, to);
    auto* arrival = Loose<CONT_ARV>(400, "in");
    struct Case {
        SYMBOL* symbol;
        int actionTab;
        int statements;
    } cases[] = {{arrival, 1, 5}, {routing, 2, 8}, {from, 2, 9}};
    // The filter choice is the same each time, so the counts 5, 8 and 9 differ only by the symbol
    // whose logic is edited.
    for (const Case& c : cases) {
        Show(c.symbol);
        PPage& action = Activate(c.actionTab);
        Choose(action, IDC_LOGIC_FILTER, 5);
        EXPECT_EQ(Count(action, IDC_LOGIC_ITEMS), c.statements);
    }
}

TEST_F(CommonPagesTest, TheConnectionNameIsStoredAsTypedWithoutTheNameRule) {
    auto* from = Shape<ACTIVITY_NODE>("A");
    auto* to = Shape<ACTIVITY_NODE>("B", 3, 1);
    auto* routing = Line<PERCENT_RTG>(from, to);
    routing->name = "r";
    Show(routing);
    PPage& name = Activate(3);
    Type(name, IDC_CONN_NAME, "to queue");
    EXPECT_EQ(routing->name, "to queue");
    // The caption keeps the name set before Show, although routing->name has already changed.
    EXPECT_EQ(Caption(), "Percentage Routing: r");
    EXPECT_TRUE(services.boxes.empty());
    PPage& cost = Activate(1);
    Type(cost, IDC_RTG_COST, "2.5");
    EXPECT_EQ(routing->costPerMove, "2.5");
    Click(cost, IDC_PAGE_HELP);
    EXPECT_EQ(session.helpIds.back(), 8);
}

}  // namespace
