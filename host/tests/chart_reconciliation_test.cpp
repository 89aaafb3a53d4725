/*
 * Checks how the chart's symbols are brought into line with what the host reports: new shapes,
 * shapes with a wrong kind, moved line ends and symbols the host no longer has. Each test builds a
 * small chart, calls one reconciliation function and looks the symbols up again by id, because a
 * symbol may have been replaced under the same id. A fake property window and a real session stand
 * behind the calls. They show whether a replaced symbol is still held for the pages and which
 * commands were queued.
 */
#include "host/chart_reconciliation.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/symbol_kinds.h"
#include "host/tests/chart_builder.h"
#include "session/prop_window.h"
#include "session/session.h"

using testing_chart::ChartBuilder;

namespace {

constexpr std::int32_t ENT = SYMBOL::ST_ENTITY_NODE, ACT = SYMBOL::ST_ACTIVITY_NODE, RES = SYMBOL::ST_RESOURCE_NODE,
                       UNK = SYMBOL::ST_UNKNOWN_CONN, PCT = SYMBOL::ST_PERCENT_RTG, CARV = SYMBOL::ST_CONT_ARV;

// The property window as the session holds it: the symbol it shows and the reloads asked of it.
class FakePropWindow : public PROP_WINDOW {
public:
    SYMBOL* GetSymbol() const override { return shown; }
    // Only counts, so a test can tell how often a reload was asked for.
    void RefreshSymbol() override { ++refreshes; }
    SYMBOL* shown = nullptr;
    int refreshes = 0;
};

class WindowedSession : public Session {
public:
    explicit WindowedSession(PROP_WINDOW& window) : window_(window) {}
    PROP_WINDOW* GetPropWindow() override { return &window_; }

private:
    PROP_WINDOW& window_;
};

// The order of the members matters: session keeps a reference to view, and installed is built on
// session, so each must be declared after the one it uses. Destruction runs the other way, so the
// chart in b goes first, while the session still exists.
class ReconciliationTest : public ::testing::Test {
protected:
    std::vector<PendingWork::Command> Queued() { return session.Pending().TakeCommands(); }

    FakePropWindow view;
    WindowedSession session{view};
    tv::ScopedSeam<Session> installed{session};
    ChartBuilder b;
};

// The rows share one chart and depend on their order. The three equal storages become Storage,
// Storage2 and Storage3 only because each node is added before the next is made, and the second
// Triage finds the first one's name taken. "entity Resource" contains two kind words, and the
// entity check comes first. The "(x)" part holds no digits, so the quantity falls back to 1.
TEST_F(ReconciliationTest, NewShapeNodesTakeKindNameAndQuantityFromThePalette) {
    struct Row {
        const char* palette;
        const char* text;
        SYMBOL::SYMBOL_TYPE kind;
        const char* name;
        std::int32_t quantity;
    };
    const Row rows[] = {
        {"Storage (3)", "", SYMBOL::ST_STORAGE_NODE, "Storage", 3},
        {"Storage (3)", "", SYMBOL::ST_STORAGE_NODE, "Storage2", 3},
        {"Storage (3)", "", SYMBOL::ST_STORAGE_NODE, "Storage3", 3},
        {"entity Resource", "Patients", SYMBOL::ST_ENTITY_NODE, "Patients", 1},
        {"resource (x)", "", SYMBOL::ST_RESOURCE_NODE, "resource", 1},
        {"Process", "Triage", SYMBOL::ST_ACTIVITY_NODE, "Triage", 1},
        {"Process", "Triage", SYMBOL::ST_ACTIVITY_NODE, "Process2", 1},  // taken text: base name and counter
    };
    std::uint32_t id = 1;
    for (const Row& row : rows) {
        std::unique_ptr<NODE> node = MakeShapeNode(b.chart, id, row.palette, row.text);
        EXPECT_EQ(node->GetType(), row.kind) << row.palette;
        EXPECT_EQ(node->GetId(), id);
        EXPECT_EQ(node->name, row.name) << row.palette;
        EXPECT_EQ(node->quantity, row.quantity) << row.palette;
        EXPECT_EQ(node->quantityCopy, row.quantity) << row.palette;
        // release gives up the unique_ptr's hold, so the node outlives this turn of the loop and
        // its name counts as taken in the next.
        b.chart.AddSymbol(node.release());
        ++id;
    }
}

// The two texts differ as strings but collide once made into identifiers. The result is "Process2"
// although the chart has no "Process": the counter starts at 2 and the bare base name is not tried
// after a taken text.
TEST_F(ReconciliationTest, NameThatMatchesOnlyAsAnIdentifierCountsAsTaken) {
    b.Add(ACT, 1, "Front_desk");
    std::unique_ptr<NODE> node = MakeShapeNode(b.chart, 2, "Process", "Front desk");
    EXPECT_EQ(node->name, "Process2");
}

TEST_F(ReconciliationTest, QuantityReadAgainFromThePalette) {
    NODE* node = b.Add(ACT, 1)->AsNode();
    SetNodeQuantityFromPalette(*node, "Bay (4)");
    EXPECT_EQ(node->quantity, 4);
    // A name without a part sets the quantity back to 1 instead of keeping the 4.
    SetNodeQuantityFromPalette(*node, "Bay");
    EXPECT_EQ(node->quantity, 1);
    EXPECT_EQ(node->quantityCopy, 1);
}

TEST_F(ReconciliationTest, ShapeSymbolsOfShapeKindsStay) {
    SYMBOL* entity = b.Add(ENT, 1);
    // A wrong category alone is put right in place: the call answers true and the symbol under the
    // id is the same object.
    entity->SetCategory(SC_ROUTE);
    std::vector<RestyledLine> restyled;
    EXPECT_TRUE(CorrectShapeSymbol(*entity, restyled));
    EXPECT_EQ(entity->GetCategory(), SC_NODE);
    EXPECT_EQ(b.Find(1), entity);
    EXPECT_TRUE(restyled.empty());
    for (std::int32_t kind : {0, 1, 2, 3, 27, 28}) EXPECT_TRUE(IsShapeKind(kind)) << kind;
    for (std::int32_t kind : {4, 5, 10, 21, 24, 26, -1}) EXPECT_FALSE(IsShapeKind(kind)) << kind;
}

// The false answer means the symbol was replaced, so from here on the test reaches it through
// Find(2) and not through the old pointer. The name carries over to the new activity. Five
// symbols, three shapes and two lines, show that the replacement took the old one's place and was
// not added beside it.
TEST_F(ReconciliationTest, ShapeWithALineKindBecomesAnActivityAndItsLinesAreRederived) {
    b.Add(ENT, 1);
    b.Add(ACT, 3);
    SYMBOL* wrong = b.Add(PCT, 2, "Inspect");  // a shape whose data says it is a routing
    b.Line(UNK, 10, 2, 3);                     // from it to an activity
    b.Line(CARV, 11, 1, 2);                    // from an entity into it: stays an arrival
    std::vector<RestyledLine> restyled;
    EXPECT_FALSE(CorrectShapeSymbol(*wrong, restyled));
    SYMBOL* node = b.Find(2);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetType(), SYMBOL::ST_ACTIVITY_NODE);
    EXPECT_EQ(node->GetCategory(), SC_NODE);
    EXPECT_EQ(node->name, "Inspect");
    EXPECT_EQ(b.chart.GetSymbolCount(), 5u);
    ASSERT_EQ(restyled.size(), 1u);
    EXPECT_EQ(restyled[0].id, 10u);
    EXPECT_EQ(restyled[0].kind, SYMBOL::ST_PERCENT_RTG);
    EXPECT_EQ(b.Find(10)->GetType(), SYMBOL::ST_PERCENT_RTG);
    EXPECT_EQ(b.Find(11)->GetType(), SYMBOL::ST_CONT_ARV);
    // No page shows the old symbol here, so nothing is left waiting for deletion.
    EXPECT_EQ(session.Pending().GetAwaitingDeletionCount(), 0u);
}

TEST_F(ReconciliationTest, ReplacedShapeSymbolThePagesShowWaitsForDeletion) {
    b.Add(ACT, 3);
    SYMBOL* wrong = b.Add(PCT, 2);
    // With the window showing the old symbol, that symbol has to stay alive until the queued
    // command has moved the pages to its replacement.
    view.shown = wrong;
    std::vector<RestyledLine> restyled;
    EXPECT_FALSE(CorrectShapeSymbol(*wrong, restyled));
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(wrong));
    const auto queued = Queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].code, PendingShowSymbol);
    EXPECT_EQ(queued[0].argument, b.Find(2));
}

// In these tests the last argument is 0 when the line's start is reported and 1 for its
// destination. Both ids are passed each time, so the first call can already settle the kind from
// the pair. A null answer means that no new symbol was placed.
TEST_F(ReconciliationTest, LineFromEntityToActivityBecomesAnArrival) {
    b.Add(ENT, 1);
    b.Add(ACT, 2);
    b.Line(UNK, 10, 0, 0);
    SYMBOL* arrival = ResolveLineEnds(b.chart, 10, 1, 2, 0);
    EXPECT_EQ(arrival, b.Find(10));
    SYMBOL* placed = ResolveLineEnds(b.chart, 10, 1, 2, 1);
    // The first call already made it an arrival; the second only records the end.
    EXPECT_EQ(placed, nullptr);
    CONN* line = b.Find(10)->AsConn();
    EXPECT_EQ(line->GetType(), SYMBOL::ST_CONT_ARV);
    EXPECT_EQ(line->GetSourceId(), 1);
    EXPECT_EQ(line->GetDestId(), 2);
    EXPECT_TRUE(b.Find(1)->GetLinks().Contains(10));
    EXPECT_TRUE(b.Find(2)->GetLinks().Contains(10));
}

// An id of -1 stands for a free end. Each call clears one end and the link kept by the symbol that
// was there, and with no ends left to judge by, the line stays a percent routing.
TEST_F(ReconciliationTest, FreedEndsAreClearedAndAFreeLineKeepsItsKind) {
    b.Add(ACT, 1);
    b.Add(ACT, 2);
    b.Line(PCT, 10, 1, 2);
    EXPECT_EQ(ResolveLineEnds(b.chart, 10, -1, -1, 1), nullptr);
    EXPECT_EQ(ResolveLineEnds(b.chart, 10, -1, -1, 0), nullptr);
    CONN* line = b.Find(10)->AsConn();
    EXPECT_EQ(line->GetType(), SYMBOL::ST_PERCENT_RTG);
    EXPECT_EQ(line->GetSourceId(), NOT_CONNECTED);
    EXPECT_EQ(line->GetDestId(), NOT_CONNECTED);
    EXPECT_FALSE(b.Find(1)->GetLinks().Contains(10));
    EXPECT_FALSE(b.Find(2)->GetLinks().Contains(10));
    // An id without a symbol frees the end as well.
    line->SetDest(2);
    EXPECT_EQ(ResolveLineEnds(b.chart, 10, -1, 77, 1), nullptr);
    EXPECT_EQ(line->GetDestId(), NOT_CONNECTED);
}

TEST_F(ReconciliationTest, LineEndsOfAnIdThatIsNoConnectionChangeNothing) {
    b.Add(ENT, 1);
    b.Add(ACT, 2);
    EXPECT_EQ(ResolveLineEnds(b.chart, 99, 1, 2, 0), nullptr);  // no symbol
    EXPECT_EQ(ResolveLineEnds(b.chart, 2, 1, 2, 0), nullptr);   // a node, not a line
    EXPECT_EQ(ResolveLineEnds(b.chart, -1, 1, 2, 0), nullptr);
    EXPECT_EQ(b.Find(2)->GetType(), SYMBOL::ST_ACTIVITY_NODE);
    // An empty link list shows that the refused calls did not attach anything to the entity
    // either.
    EXPECT_TRUE(b.Find(1)->GetLinks().GetCount() == 0);
}

TEST_F(ReconciliationTest, RoutingMovedToAnotherStartTakesItsShareThere) {
    b.Add(ACT, 1);
    b.Add(ACT, 2);
    b.Add(ACT, 3);
    b.Add(ACT, 4);
    b.Line(PCT, 10, 1, 3)->AsPercentRtg()->percentage = "100";
    b.Line(PCT, 11, 2, 4)->AsPercentRtg()->percentage = "100";
    // Line 11 moves its start from 2 to 1, where line 10 already takes everything.
    EXPECT_EQ(ResolveLineEnds(b.chart, 11, 1, 4, 0), nullptr);
    EXPECT_EQ(b.Find(11)->AsPercentRtg()->percentage, "50");
    EXPECT_EQ(b.Find(10)->AsPercentRtg()->percentage, "50");
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_FALSE(b.Find(2)->GetLinks().Contains(11));
}

// The line already ends at activity 2; giving it the entity as its start turns it into an arrival
// and so replaces it. The old pointer may still be compared afterwards because the object is only
// waiting for deletion.
TEST_F(ReconciliationTest, ReplacedLineThePagesShowIsShownAnewAndDeletedLater) {
    b.Add(ENT, 1);
    b.Add(ACT, 2);
    CONN* old = b.Line(UNK, 10, 0, 2);
    view.shown = old;
    SYMBOL* placed = ResolveLineEnds(b.chart, 10, 1, 2, 0);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(old));
    const auto queued = Queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].code, PendingShowSymbol);
    EXPECT_EQ(queued[0].argument, placed);
}

// Here no page shows the line yet, but a pending command is about to. That command must be pointed
// at the replacement, and the old line still has to wait for its deletion.
TEST_F(ReconciliationTest, ReplacedLineAPendingShowHoldsIsShownInItsPlace) {
    b.Add(ENT, 1);
    b.Add(ACT, 2);
    CONN* old = b.Line(UNK, 10, 0, 2);
    session.SetPendingCommand(PendingShowSymbol, old);
    SYMBOL* placed = ResolveLineEnds(b.chart, 10, 1, 2, 0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(session.GetPendingSymbol(), placed);
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(old));
}

// Symbols 2 and 3 lie next to each other, so a loop that skips an entry after removing one would
// leave 3 behind. The lines are in the host's list and stay, with only the end at a dropped symbol
// freed.
TEST_F(ReconciliationTest, AbsentSymbolsAreDroppedWithTheirAttachments) {
    b.Add(ACT, 1);
    b.Add(ACT, 2);  // gone in the host
    b.Add(ACT, 3);  // gone too, right after it
    b.Add(ACT, 4);
    b.Line(PCT, 10, 1, 2);
    b.Line(PCT, 11, 3, 4);
    DropAbsentSymbols(b.chart, {1, 4, 10, 11});
    EXPECT_EQ(b.Find(2), nullptr);
    EXPECT_EQ(b.Find(3), nullptr);
    EXPECT_EQ(b.chart.GetSymbolCount(), 4u);
    EXPECT_EQ(b.Find(10)->AsConn()->GetDestId(), NOT_CONNECTED);
    EXPECT_EQ(b.Find(11)->AsConn()->GetSourceId(), NOT_CONNECTED);
    EXPECT_EQ(session.Pending().GetAwaitingDeletionCount(), 0u);
}

TEST_F(ReconciliationTest, DroppedSymbolThePagesShowWaitsAndThePagesAreCleared) {
    b.Add(ACT, 1);
    SYMBOL* gone = b.Add(ACT, 2);
    view.shown = gone;
    DropAbsentSymbols(b.chart, {1});
    EXPECT_EQ(b.Find(2), nullptr);
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(gone));
    const auto queued = Queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].code, PendingShowSymbol);
    // There is no replacement to show this time, so the queued command carries null.
    EXPECT_EQ(queued[0].argument, nullptr);
}

// The setup order builds the case: the show request comes first, then a symbol is set to wait for
// deletion, and only then the options command, which becomes the pending code while the show is
// kept behind it.
TEST_F(ReconciliationTest, DroppedSymbolAKeptShowRequestHoldsIsForgotten) {
    b.Add(ACT, 1);
    SYMBOL* gone = b.Add(ACT, 2);
    session.SetPendingCommand(PendingShowSymbol, gone);
    session.SetPendingDelete(b.Add(ACT, 3));  // something waits, so a newer command keeps the show
    session.SetPendingCommand(PendingOptions, nullptr);
    // Symbol 3 served only to be waiting. It is taken out by hand, since its id is not in the list
    // below and it would otherwise be dropped along with 2.
    b.chart.RemoveSymbol(b.Find(3));
    DropAbsentSymbols(b.chart, {1});
    EXPECT_TRUE(session.Pending().IsAwaitingDeletion(gone));
    // The kept show request no longer names the dropped symbol, while the newer options command
    // stays pending.
    EXPECT_EQ(session.GetPendingSymbol(), nullptr);
    EXPECT_EQ(session.Pending().GetPendingCode(), PendingOptions);
}

}  // namespace
