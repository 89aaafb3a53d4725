/*
 * Checks how the program's chart is brought into line with what is drawn in the host. The tests
 * draw shapes and lines, run ReconcileChart and look up the symbols by the host's object ids,
 * which both sides share. Shapes give nodes their kind, name and quantity, lines take their kind
 * from the nodes at their ends, and symbols without a host object are dropped. Several tests
 * reconcile a second time after changing one side. The remaining ones cover line styles and
 * reading a quantity again.
 */
#include "host/win32/host_reconciliation.h"

#include <string>
#include <vector>

#include "chart/symbol_kinds.h"
#include "host/win32/connection_styles.h"
#include "host/win32/tests/chart_host_fixture.h"

namespace {

using ReconcileTest = hosttest::ChartHostTest;

TEST_F(ReconcileTest, ShapesGetNodesNamedAndSizedFromTheirPalette) {
    // The number in brackets is the quantity, so "Storage (3)" gives 3, and a palette name without
    // one gives 1. With no text the node is named after the palette entry without its number, and
    // the second such shape becomes Storage2.
    const long storage1 = Host().AddShape("Storage (3)", "", 1, 1);
    const long storage2 = Host().AddShape("Storage (3)", "", 1, 2);
    // The palette name holds both words, yet the shape must become an entity and not a resource.
    // The space in its text turns into an underscore in the name.
    const long patients = Host().AddShape("entity Resource", "New patients", 1, 3);
    const long nurse = Host().AddShape("Resource", "Nurse", 1, 4);
    const long triage = Host().AddShape("Process", "Triage", 3, 1);
    ReconcileChart(chart, hostChart);

    struct Row {
        long id;
        SYMBOL::SYMBOL_TYPE kind;
        const char* name;
        std::int32_t quantity;
    };
    const Row rows[] = {
        {storage1, SYMBOL::ST_STORAGE_NODE, "Storage", 3},
        {storage2, SYMBOL::ST_STORAGE_NODE, "Storage2", 3},
        {patients, SYMBOL::ST_ENTITY_NODE, "New_patients", 1},
        {nurse, SYMBOL::ST_RESOURCE_NODE, "Nurse", 1},
        {triage, SYMBOL::ST_ACTIVITY_NODE, "Triage", 1},
    };
    ASSERT_EQ(chart.GetSymbolCount(), 5u);
    for (const Row& row : rows) {
        SYMBOL* symbol = Symbol(row.id);
        ASSERT_NE(symbol, nullptr) << row.name;
        EXPECT_EQ(symbol->GetType(), row.kind) << row.name;
        EXPECT_EQ(symbol->name, row.name);
        EXPECT_EQ(symbol->AsNode()->quantity, row.quantity) << row.name;
        // The host object keeps its own id as its symbol id.
        EXPECT_EQ(Host().Long("SymbolId", {row.id}), row.id) << row.name;
    }
    EXPECT_EQ(services.progressSteps.size(), 4u);
}

TEST_F(ReconcileTest, NewShapeWhoseTextIsTakenAsAnIdentifierGetsTheBaseNameAndACounter) {
    const long desk = Host().AddShape("Process", "Front desk", 1, 1);
    ReconcileChart(chart, hostChart);
    // Added only after the first pass, when Front_desk is already taken. The new node then falls
    // back on its palette name with a counter, Process2, and not on Front_desk2.
    const long second = Host().AddShape("Process", "Front desk", 3, 1);
    ReconcileChart(chart, hostChart);
    EXPECT_EQ(Symbol(desk)->name, "Front_desk");
    EXPECT_EQ(Symbol(second)->name, "Process2");
}

TEST_F(ReconcileTest, LinesTakeTheKindTheirEndsGiveThem) {
    const long entity = Host().AddShape("Entity", "Patient", 1, 1);
    const long triage = Host().AddShape("Process", "Triage", 3, 1);
    const long exam = Host().AddShape("Process", "Exam", 5, 1);
    const long xray = Host().AddShape("Process", "Xray", 5, 2);
    const long nurse = Host().AddShape("Resource", "Nurse", 3, 3);
    const long arrive = Host().AddLine(entity, triage);
    // The two lines leaving the same process share 100 percent, so each is expected to get 50.
    const long toExam = Host().AddLine(triage, exam);
    const long toXray = Host().AddLine(triage, xray);
    const long help = Host().AddLine(nurse, exam);
    // Zero stands for no object at that end. A line with both ends loose still gets a symbol and
    // an id, but of the unknown kind.
    const long loose = Host().AddLine(0, 0);
    ReconcileChart(chart, hostChart);

    EXPECT_EQ(Symbol(arrive)->GetType(), SYMBOL::ST_CONT_ARV);
    EXPECT_EQ(Symbol(toExam)->GetType(), SYMBOL::ST_PERCENT_RTG);
    EXPECT_EQ(Symbol(toXray)->GetType(), SYMBOL::ST_PERCENT_RTG);
    EXPECT_EQ(Symbol(toExam)->AsPercentRtg()->percentage, "50");
    EXPECT_EQ(Symbol(toXray)->AsPercentRtg()->percentage, "50");
    EXPECT_EQ(Symbol(help)->GetType(), SYMBOL::ST_GET_FREE_RES);
    EXPECT_EQ(Symbol(loose)->GetType(), SYMBOL::ST_UNKNOWN_CONN);
    CONN* arrival = Symbol(arrive)->AsConn();
    EXPECT_EQ(arrival->GetSourceId(), entity);
    EXPECT_EQ(arrival->GetDestId(), triage);
    // The link has to be recorded on both sides: the line knows its ends, and the node lists the
    // line.
    EXPECT_TRUE(Symbol(triage)->GetLinks().Contains(static_cast<std::uint32_t>(arrive)));
    EXPECT_EQ(Host().Long("SymbolId", {loose}), loose);
}

TEST_F(ReconcileTest, SymbolsOfObjectsGoneFromTheHostAreDropped) {
    const long a = Host().AddShape("Process", "A", 1, 1);
    const long b = Host().AddShape("Process", "B", 3, 1);
    const long line = Host().AddLine(a, b);
    ReconcileChart(chart, hostChart);
    // Two symbols in a row whose shapes the chart file no longer has, one with a line into it.
    chart.AddSymbol(new ACTIVITY_NODE(900));
    // Placed directly after the other one, so that a pass which skips an entry after removing one
    // would leave it behind.
    chart.AddSymbol(new ACTIVITY_NODE(901));
    // The line is taken off its real end before it is pointed at the symbol that is about to go.
    Symbol(line)->AsConn()->ClearDest();
    Symbol(line)->AsConn()->SetDest(900);
    ReconcileChart(chart, hostChart);
    EXPECT_EQ(Symbol(900), nullptr);
    EXPECT_EQ(Symbol(901), nullptr);
    // What is left is A, B and the line between them.
    EXPECT_EQ(chart.GetSymbolCount(), 3u);
    EXPECT_EQ(Symbol(line)->AsConn()->GetDestId(), b);  // the line-end pass put the host's end back
}

TEST_F(ReconcileTest, ShapeWithALineKindBecomesAnActivityAndItsLinesAreRestyled) {
    const long entity = Host().AddShape("Entity", "Patient", 1, 1);
    const long odd = Host().AddShape("Process", "Odd", 3, 1);
    const long exam = Host().AddShape("Process", "Exam", 5, 1);
    const long in = Host().AddLine(entity, odd);
    const long out = Host().AddLine(odd, exam);
    ReconcileChart(chart, hostChart);
    ASSERT_EQ(Symbol(out)->GetType(), SYMBOL::ST_PERCENT_RTG);

    // The chart data says the shape is a routing; its outgoing line is recorded as an arrival.
    PERCENT_RTG* wrong = new PERCENT_RTG(static_cast<std::uint32_t>(odd));
    SYMBOL* old = chart.ReplaceSymbol(static_cast<std::uint32_t>(odd), wrong);
    wrong->CopyFrom(*old);
    delete old;
    CONT_ARV* outArrival = new CONT_ARV(static_cast<std::uint32_t>(out));
    SYMBOL* oldOut = chart.ReplaceSymbol(static_cast<std::uint32_t>(out), outArrival);
    outArrival->CopyFrom(*oldOut);
    delete oldOut;
    // The host line is given the arrival style to match the altered data. Otherwise it would still
    // look like a routing, and the style check at the end would pass without any restyling.
    const ABCFlowObject hostOut = hostChart.GetObjects().FindByUniqueID(out);
    ApplyConnectionStyle(hostOut.GetLineFormat(), SYMBOL::ST_CONT_ARV);
    ASSERT_EQ(Style(out), "1|12|0");
    ReconcileChart(chart, hostChart);

    EXPECT_EQ(Symbol(odd)->GetType(), SYMBOL::ST_ACTIVITY_NODE);
    EXPECT_EQ(Symbol(odd)->name, "Odd");
    EXPECT_EQ(Symbol(out)->GetType(), SYMBOL::ST_PERCENT_RTG);
    // The end arrow has gone from 12 back to 3: with the shape an activity again, the line leaving
    // it is a routing.
    EXPECT_EQ(Style(out), "1|3|0");
    EXPECT_EQ(Symbol(in)->GetType(), SYMBOL::ST_CONT_ARV);
}

TEST_F(ReconcileTest, QuantityReadAgainAfterTheShapeTypeChanged) {
    const long bay = Host().AddShape("Storage (2)", "Bay", 1, 1);
    ReconcileChart(chart, hostChart);
    ASSERT_EQ(Symbol(bay)->AsNode()->quantity, 2);
    // Changes only the host. The node keeps quantity 2 until ReadNodeQuantity fetches the new
    // number, which it must store in quantityCopy as well.
    Host().Call("SetShapeType", {bay, "Storage (5)"});
    ReadNodeQuantity(*Symbol(bay)->AsNode(), hostChart);
    EXPECT_EQ(Symbol(bay)->AsNode()->quantity, 5);
    EXPECT_EQ(Symbol(bay)->AsNode()->quantityCopy, 5);
}

TEST_F(ReconcileTest, StylesAreSetPatternFirstThenEndThenStartArrow) {
    const long a = Host().AddShape("Process", "A", 1, 1);
    const long b = Host().AddShape("Process", "B", 3, 1);
    const long line = Host().AddLine(a, b);
    const ABCFlowObject hostLine = hostChart.GetObjects().FindByUniqueID(line);
    struct Row {
        std::int32_t kind;
        const char* style;
    };
    // The rows are applied to one line in turn, so their order matters: the last kind changes
    // nothing and must show the 2|6|0 left by the row before it.
    const Row rows[] = {{SYMBOL::ST_CONT_ARV, "1|12|0"},     {SYMBOL::ST_ALTERNATE_RTG, "1|3|9"},
                        {SYMBOL::ST_GET_KEEP_RES, "3|9|0"},  {SYMBOL::ST_ORDER_SIG, "2|6|0"},
                        {SYMBOL::ST_CREATE_RTG, "2|6|0"}};  // no style of its own: unchanged
    for (const Row& row : rows) {
        ApplyConnectionStyle(hostLine.GetLineFormat(), row.kind);
        EXPECT_EQ(Style(line), row.style) << row.kind;
    }
    // Same pattern as 3|9|0 above, but with the arrow at the start of the line instead of the end.
    ApplyResourceSideStyle(hostLine.GetLineFormat());
    EXPECT_EQ(Style(line), "3|0|9");

    // Leaves only the puts of the next call in the log, so that the positions found belong to it.
    Host().Call("ClearLogs");
    ApplyConnectionStyle(hostLine.GetLineFormat(), SYMBOL::ST_PERCENT_RTG);
    const std::string calls = Host().Str("CallLog");
    // Member 15 is the pattern, 5 the end arrow and 11 the start arrow. The "Line." in front keeps
    // the search for 5 from matching 15.
    const size_t pattern = calls.find("Line.15 put"), end = calls.find("Line.5 put"), start = calls.find("Line.11 put");
    // A missing put gives npos, the largest value, which could pass as coming last; hence the
    // three checks before the order is compared.
    ASSERT_NE(pattern, std::string::npos) << calls;
    ASSERT_NE(end, std::string::npos) << calls;
    ASSERT_NE(start, std::string::npos) << calls;
    EXPECT_LT(pattern, end);
    EXPECT_LT(end, start);
}

TEST_F(ReconcileTest, ResourceConnectionChangedInAPageTakesTheResourceSideStyle) {
    // The line runs from the process to the resource, so the resource is at its end.
    const long exam = Host().AddShape("Process", "Exam", 1, 1);
    const long nurse = Host().AddShape("Resource", "Nurse", 3, 1);
    const long line = Host().AddLine(exam, nurse);
    ReconcileChart(chart, hostChart);
    ASSERT_EQ(Symbol(line)->GetType(), SYMBOL::ST_FREE_RES);
    const ABCFlowObject hostLine = hostChart.GetObjects().FindByUniqueID(line);
    // For this kind alone the style would be 3|9|0, as the style test shows. Because the resource
    // is the destination here, the ends decide and the arrow goes to the start.
    ApplyConnectionStyleForEnds(hostLine.GetLineFormat(), SYMBOL::ST_GET_KEEP_RES, *Symbol(line));
    EXPECT_EQ(Style(line), "3|0|9");
}

}  // namespace
