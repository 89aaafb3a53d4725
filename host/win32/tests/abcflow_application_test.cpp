// The host wrappers against the stand-in host: charts, objects, lines, menus, the message box and
// the window, read back through the host's own test control.
#include "host/win32/abcflow_application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/win32/tests/host_fixture.h"

using hosttest::HostTest;

// Adds nothing to HostTest but a suite name. App() gives the wrapper under test, while Host()
// arranges and reads the host's state past the wrappers.
class ABCFlowApplicationTest : public HostTest {};

TEST_F(ABCFlowApplicationTest, NoActiveChartIsInvalidWithoutAHostCall) {
    ABCFlowChart chart = App().GetActiveChart();
    // Cleared after GetActiveChart, so the log can hold only what IsValid calls. It stays empty
    // because an empty wrapper answers by itself.
    Host().Call("ClearLogs");
    EXPECT_FALSE(chart.IsValid());
    EXPECT_EQ(Host().Str("CallLog"), "");
}

TEST_F(ABCFlowApplicationTest, UnregisterBeforeAnySinkCallsNothing) {
    // The case depends on no sink existing yet; the last line checks that unregistering did not
    // create one.
    ASSERT_EQ(AddOnSink::Existing(), nullptr);
    EXPECT_TRUE(App().UnregisterEvent("ChartNewNOTIFY"));
    EXPECT_EQ(Host().Str("CallLog"), "");
    EXPECT_EQ(AddOnSink::Existing(), nullptr);
}

TEST_F(ABCFlowApplicationTest, UntitledChartIsSavedUnderAPathAndThenUnderItsOwnName) {
    ABCFlowChart chart = App().NewChart();
    ASSERT_TRUE(chart.IsValid());
    // An untitled chart has a full name but no path, so GetFullName alone cannot tell whether it
    // was ever saved.
    EXPECT_EQ(CString(chart.GetFullName()), CString("Chart1"));
    EXPECT_FALSE(chart.HasPath());
    EXPECT_TRUE(chart.GetFilePath().IsEmpty());
    EXPECT_TRUE(chart.IsSaved());
    Host().AddShape("Process", "Check", 1, 1);
    EXPECT_FALSE(chart.IsSaved());

    const char* path = "C:\\users\\Public\\wrapper-save.flo";
    EXPECT_TRUE(chart.SaveAs(path, ABCFlowChart::kFormat70));
    EXPECT_TRUE(chart.HasPath());
    EXPECT_EQ(CString(chart.GetFullName()), CString(path));
    EXPECT_EQ(CString(chart.GetFilePath()), CString(path));
    EXPECT_TRUE(chart.IsSaved());

    // Makes the chart unsaved again, so that the second save has something to do.
    Host().AddShape("Process", "Ship", 3, 1);
    EXPECT_TRUE(chart.SaveAs());  // under its own full name
    EXPECT_TRUE(chart.IsSaved());

    chart.Close();
    EXPECT_FALSE(chart.IsValid());
    ABCFlowChart again = App().OpenChart(path, FALSE);
    ASSERT_TRUE(again.IsValid());
    // Check and Ship: a count of 2 shows that the save without a path wrote to the same file.
    EXPECT_EQ(again.GetObjects().GetCount(), 2);
    EXPECT_FALSE(again.IsReadOnly());
}

TEST_F(ABCFlowApplicationTest, OpeningAFileThatIsNoChartGivesAnEmptyWrapper) {
    const char* path = "C:\\users\\Public\\not-a-chart.flo";
    // If the file cannot be created the case still holds, since there is then no chart at that
    // path either.
    if (FILE* f = std::fopen(path, "wb")) {
        std::fputs("this is not a chart\n", f);
        std::fclose(f);
    }
    EXPECT_FALSE(App().OpenChart(path, FALSE).IsValid());
    EXPECT_FALSE(App().OpenChart("C:\\users\\Public\\missing.flo", FALSE).IsValid());
}

TEST_F(ABCFlowApplicationTest, ObjectsIterateByKindAndFindById) {
    ABCFlowChart chart = App().NewChart();
    // Two shapes and one line, so each walk by kind has to pass over objects of the other kind.
    long a = Host().AddShape("Entity (2)", "Order", 1, 1, 2, 1.5);
    long b = Host().AddShape("Process", "Check", 3, 1, 4, 1.5);
    long l = Host().AddLine(a, b);
    ABCFlowObjects objects = chart.GetObjects();
    EXPECT_EQ(objects.GetCount(), 3);

    EXPECT_EQ(objects.NextShape().GetUniqueID(), a);
    EXPECT_EQ(objects.NextShape().GetUniqueID(), b);
    // The end of a walk is an invalid wrapper, the condition the capture and reconciliation loops
    // stop on.
    EXPECT_FALSE(objects.NextShape().IsValid());
    // The position belongs to the objects wrapper and is reset before each new kind of walk.
    objects.ResetIteration();
    EXPECT_EQ(objects.NextLine().GetUniqueID(), l);
    EXPECT_FALSE(objects.NextLine().IsValid());
    objects.ResetIteration();
    int seen = 0;
    for (ABCFlowObject o = objects.NextObject(); o.IsValid(); o = objects.NextObject()) ++seen;
    EXPECT_EQ(seen, 3);

    // Selects through the host, not through the wrapper, so the wrapper has to read the host's own
    // selection.
    Host().Call("Click", {b});
    EXPECT_EQ(chart.GetSelectionCount(), 1);
    objects.ResetIteration();
    EXPECT_EQ(objects.NextSelected().GetUniqueID(), b);
    EXPECT_FALSE(objects.NextSelected().IsValid());

    EXPECT_FALSE(objects.FindByUniqueID(999).IsValid());
    ABCFlowObject order = objects.FindByUniqueID(a);
    ASSERT_TRUE(order.IsValid());
    EXPECT_EQ(order.GetType(), ABCFlowObject::kShape);
    EXPECT_EQ(CString(order.GetShapeType().GetName()), CString("Entity (2)"));
    EXPECT_EQ(CString(order.GetText()), CString("Order"));
    EXPECT_DOUBLE_EQ(order.GetLeft(), 1.0);
    EXPECT_DOUBLE_EQ(order.GetTop(), 1.0);
    EXPECT_DOUBLE_EQ(order.GetRight(), 2.0);
    EXPECT_DOUBLE_EQ(order.GetBottom(), 1.5);
    EXPECT_TRUE(order.GetLine().IsEmpty());  // a shape has no line part

    EXPECT_EQ(order.GetSymbolID(), 0);
    // The top bit has to survive the round trip: an id of 1 becomes 0x80000001, which reads back
    // as the negative long -2147483647.
    order.SetSymbolID(a | 0x80000000L);
    EXPECT_EQ(order.GetSymbolID(), static_cast<long>(a | 0x80000000L));
    EXPECT_EQ(Host().Long("SymbolId", {a}), static_cast<long>(a | 0x80000000L));
    order.SetText("Inspect12");
    EXPECT_EQ(CString(order.GetText()), CString("Inspect12"));
}

TEST_F(ABCFlowApplicationTest, LinePartGivesEndsAndPointsAndTakesItsStyle) {
    ABCFlowChart chart = App().NewChart();
    long a = Host().AddShape("Process", "A", 1, 1, 2, 2);
    long b = Host().AddShape("Process", "B", 4, 1, 5, 2);
    // The 0 leaves the second end free, which GetEndObject reports below as an invalid object.
    long l = Host().AddLine(a, 0);
    ABCFlowObject line = chart.GetObjects().FindByUniqueID(l);
    EXPECT_EQ(line.GetType(), ABCFlowObject::kLine);
    ABCFlowLine part = line.GetLine();
    ASSERT_FALSE(part.IsEmpty());
    EXPECT_EQ(part.GetStartObject().GetUniqueID(), a);
    EXPECT_FALSE(part.GetEndObject().IsValid());
    // Attaches the line's end to B. The line part fetched earlier sees the change without being
    // fetched again.
    Host().Call("AttachLine", {l, 1, b});
    EXPECT_EQ(part.GetEndObject().GetUniqueID(), b);

    ASSERT_EQ(part.GetPointCount(), 2);
    // Each end lies at its shape's centre: A spans 1 to 2 in both directions, giving 1.5, and B
    // spans 4 to 5 across, giving 4.5.
    EXPECT_DOUBLE_EQ(part.GetPointX(1), 1.5);
    EXPECT_DOUBLE_EQ(part.GetPointY(1), 1.5);
    EXPECT_DOUBLE_EQ(part.GetPointX(2), 4.5);
    EXPECT_DOUBLE_EQ(part.GetPointX(3), 0.0);  // no third point: an empty result

    // The style is set through the format object, while the ends and points above came from the
    // line part.
    ABCFlowLine format = line.GetLineFormat();
    format.SetPattern(3);
    format.SetEndArrow(9);
    format.SetStartArrow(0);
    format.SetWeight(2);
    format.SetColor(0);
    // The style survives a save and a fresh open.
    const char* path = "C:\\users\\Public\\line-style.flo";
    ASSERT_TRUE(chart.SaveAs(path, ABCFlowChart::kFormat70));
    FILE* f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    char buf[4096] = "";
    // Reads at most 4095 bytes, so the line's record has to lie within that much of the file.
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::string text(buf, n);
    // The record holds the line's id and the ids of both shapes, and further on 9, 3 and 2 in a
    // row: the end arrow, pattern and weight set above.
    std::string expect = "line\t" + std::to_string(l) + "\t0\t" + std::to_string(a) + "\t" + std::to_string(b) +
                         "\t0\t9\t3\t2\t0\t2\t";
    EXPECT_NE(text.find(expect), std::string::npos) << text;
}

TEST_F(ABCFlowApplicationTest, DeletedObjectIsNoLongerValid) {
    ABCFlowChart chart = App().NewChart();
    long a = Host().AddShape("Process", "A", 1, 1);
    ABCFlowObject obj = chart.GetObjects().FindByUniqueID(a);
    ASSERT_TRUE(obj.IsValid());
    // DeleteSelection works on the selection alone, so the object has to be selected first.
    obj.SetSelected(TRUE);
    EXPECT_TRUE(chart.DeleteSelection());
    // The wrapper still holds its reference; validity follows the object in the chart, not the
    // reference.
    EXPECT_FALSE(obj.IsValid());
    EXPECT_EQ(obj.GetUniqueID(), a);  // still tells its id, as the delete events need
    EXPECT_FALSE(chart.DeleteSelection());  // nothing selected
}

TEST_F(ABCFlowApplicationTest, SelectAndLockAndSavedFlags) {
    ABCFlowChart chart = App().NewChart();
    Host().AddShape("Process", "A", 1, 1);
    Host().AddShape("Process", "B", 3, 1);
    chart.Select(ABCFlowChart::kSelectAll);
    EXPECT_EQ(chart.GetSelectionCount(), 2);
    chart.Select(ABCFlowChart::kSelectNone);
    EXPECT_EQ(chart.GetSelectionCount(), 0);
    chart.SetLocked(TRUE);
    EXPECT_TRUE(chart.IsLocked());
    chart.SetLocked(FALSE);
    EXPECT_FALSE(chart.IsLocked());
    // The shapes added above left the chart unsaved, so setting the flag is a real change.
    chart.SetSaved(TRUE);
    EXPECT_TRUE(chart.IsSaved());
    chart.SetChartID("4");
    EXPECT_EQ(Host().Str("ChartId"), "4");
    // A new chart starts at 1, so the 0 set next, the mode RegenerateMetafile draws its marker in,
    // is a visible change.
    EXPECT_EQ(chart.GetDrawMode(), 1);
    chart.SetDrawMode(0);
    EXPECT_EQ(chart.GetDrawMode(), 0);
    EXPECT_NE(chart.GetWindowHandle(), 0);
    // The handle comes back as an integer and is widened to pointer size before the cast; IsWindow
    // then asks Windows itself whether it is real.
    EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(chart.GetWindowHandle()))));
}

TEST_F(ABCFlowApplicationTest, MarkerLineIsDrawnFromTheCurrentPoint) {
    ABCFlowChart chart = App().NewChart();
    chart.SetCurrentX(0.0);
    chart.SetCurrentY(0.0);
    // The same calls RegenerateMetafile makes: point 1 is the current point and point 2 the target
    // given here.
    ABCFlowObject marker = chart.DrawLineTo(0.0, 0.1);
    ASSERT_TRUE(marker.IsValid());
    ABCFlowLine part = marker.GetLine();
    EXPECT_DOUBLE_EQ(part.GetPointY(1), 0.0);
    EXPECT_DOUBLE_EQ(part.GetPointY(2), 0.1);
}

TEST_F(ABCFlowApplicationTest, CopySelectionPutsAMetafileOnTheClipboard) {
    ABCFlowChart chart = App().NewChart();
    Host().AddShape("Process", "A", 1, 1);
    EXPECT_FALSE(chart.CopySelection());  // nothing selected
    chart.Select(ABCFlowChart::kSelectAll);
    ASSERT_TRUE(chart.CopySelection());
    HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(chart.GetWindowHandle()));
    ASSERT_TRUE(OpenClipboard(owner));
    // The handle stays the clipboard's property, so the test reads it while the clipboard is open
    // and does not delete it.
    HENHMETAFILE emf = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(emf, nullptr);
    ENHMETAHEADER header;
    ASSERT_NE(GetEnhMetaFileHeader(emf, sizeof header, &header), 0u);
    // An enhanced metafile has a header and an end record at the least, so more than 2 means
    // something was drawn.
    EXPECT_GT(header.nRecords, 2u);
    EXPECT_GT(header.rclBounds.right, header.rclBounds.left);
    // The picture carries its viewport extent (record 11), which the chart metafile is built from.
    std::vector<BYTE> bits(GetEnhMetaFileBits(emf, 0, nullptr));
    // The first call only gave the size; this one fills the buffer and has to return the same
    // number of bytes.
    ASSERT_EQ(GetEnhMetaFileBits(emf, static_cast<UINT>(bits.size()), bits.data()), bits.size());
    bool viewport = false;
    // Each record starts with a 4-byte type and a 4-byte size, so a step needs at least 8 bytes
    // left in the buffer.
    for (size_t at = 0; at + 8 <= bits.size();) {
        DWORD type, size;
        std::memcpy(&type, &bits[at], 4);
        std::memcpy(&size, &bits[at + 4], 4);
        if (type == EMR_SETVIEWPORTEXTEX) viewport = true;
        // A size of 0 would keep the walk at the same place for ever, and no valid record is
        // shorter than its own 8-byte head.
        if (size < 8) break;
        at += size;
    }
    EXPECT_TRUE(viewport);
    CloseClipboard();
}

TEST_F(ABCFlowApplicationTest, MessageBoxReturnsTheButtonAndPassesFlagsAndCaption) {
    // Lines up the answer to the first box. The second has none waiting and comes back with IDOK.
    Host().Call("PushAnswer", {IDNO});
    EXPECT_EQ(App().MessageBox("Delete?", MB_YESNO | MB_ICONQUESTION, "Delete/Cut Verification"), IDNO);
    EXPECT_EQ(App().MessageBox("Saved.", MB_OK, "Micrografx ABC FlowCharter"), IDOK);
    // Each entry is caption, flags, text and answer. The 36 is MB_YESNO (4) plus MB_ICONQUESTION
    // (32), 7 is IDNO and 1 is IDOK.
    EXPECT_EQ(Host().Str("MessageLog"), "Delete/Cut Verification|36|Delete?|7\nMicrografx ABC FlowCharter|0|Saved.|1");
}

TEST_F(ABCFlowApplicationTest, WindowPositionAndHandle) {
    App().SetLeft(10);
    App().SetTop(20);
    App().SetWidth(800);
    App().SetHeight(600);
    EXPECT_EQ(App().GetLeft(), 10);
    EXPECT_EQ(App().GetTop(), 20);
    // The size is checked from the edges, so the width has to have moved the right edge: 810 - 10
    // gives 800.
    EXPECT_EQ(App().GetRight() - App().GetLeft(), 800);
    EXPECT_EQ(App().GetBottom() - App().GetTop(), 600);
    HWND main = reinterpret_cast<HWND>(static_cast<INT_PTR>(App().GetWindowHandle()));
    EXPECT_TRUE(IsWindow(main));
    EXPECT_NE(GetMenu(main), nullptr);
    App().SetVisible(TRUE);
    EXPECT_TRUE(Host().Bool("IsVisible"));
    App().SetVisible(FALSE);
    EXPECT_FALSE(Host().Bool("IsVisible"));
    App().SetStatusText("Checking chart integrity...");
    EXPECT_EQ(Host().Str("StatusText"), "Checking chart integrity...");
    App().SetStatusText("");
    EXPECT_EQ(Host().Str("StatusText"), "");
    EXPECT_EQ(App().GetOptions().GetMetricUnits(), 0);
    Host().Call("SetMetricUnits", {true});
    // Checked for non-zero and not for a given value, as GetScaleFactors does when it picks the
    // mapping mode.
    EXPECT_NE(App().GetOptions().GetMetricUnits(), 0);
    EXPECT_FALSE(App().GetDefaultDirectory().IsEmpty());
}

TEST_F(ABCFlowApplicationTest, AddOnMenusLiveInTheHostMenuBar) {
    App().NewChart();
    ABCFlowMenu sim = App().AddMenu("&Simulation", "Tallyvorence");
    ASSERT_FALSE(sim.IsEmpty());
    EXPECT_EQ(CString(sim.GetName()), CString("&Simulation"));
    sim.AddItem("&Simulate Chart");
    // A lone dash makes a separator. It takes a position of its own, so the items are 1 Simulate
    // Chart, 2 the separator and 3 Run Scenarios.
    sim.AddItem("-");
    ABCFlowMenuItem run = sim.AddItem("&Run Scenarios");
    EXPECT_EQ(CString(run.GetText()), CString("&Run Scenarios"));
    EXPECT_EQ(CString(sim.GetItem(1).GetText()), CString("&Simulate Chart"));
    EXPECT_TRUE(sim.GetItem(2).GetText().IsEmpty());  // the separator
    EXPECT_TRUE(sim.GetItem(9).IsEmpty());             // no such position

    // Removing item 1 and inserting at 1 replaces the first item in place. The run wrapper still
    // refers to its own item, as the greying below shows.
    sim.RemoveItem(sim.GetItem(1));
    sim.InsertItem("&Save && Simulate Chart", 1);
    run.SetEnabled(FALSE);
    std::string bar = Host().Str("MenuBar");
    // One string checks the item order, the greying and the menu's place directly before the
    // Window menu.
    EXPECT_NE(bar.find("&Simulation:&Save && Simulate Chart|-|&Run Scenarios(grey)\n&Window:"), std::string::npos)
        << bar;
    run.SetEnabled(TRUE);
    EXPECT_EQ(Host().Str("MenuBar").find("(grey)"), std::string::npos);

    // Hiding takes the menu out of the bar without destroying it: the same wrapper brings it back.
    sim.SetVisible(FALSE);
    EXPECT_EQ(Host().Str("MenuBar").find("&Simulation"), std::string::npos);
    sim.SetVisible(TRUE);
    EXPECT_NE(Host().Str("MenuBar").find("&Simulation"), std::string::npos);

    ABCFlowMenu props = App().AddPopupMenuA("Properties", "Tallyvorence");
    EXPECT_EQ(CString(props.GetName()), CString("Properties"));
    EXPECT_FALSE(props.AddItem("O&bject Properties...").IsEmpty());
    // The same name is accepted for both kinds of pop-up menu.
    EXPECT_FALSE(App().AddPopupMenuB("Properties", "Tallyvorence").IsEmpty());
}

TEST_F(ABCFlowApplicationTest, CallsAfterTheHostQuitGiveEmptyResults) {
    ABCFlowChart chart = App().NewChart();
    // The wrappers keep their references past the quit, so the calls below reach for a host that
    // is gone and have to give empty results without raising.
    App().Quit();
    EXPECT_FALSE(chart.IsValid());
    EXPECT_FALSE(App().GetActiveChart().IsValid());
    EXPECT_EQ(App().GetWindowHandle(), 0);
    // A new activation starts a fresh host.
    ABCFlowApplication next;
    ASSERT_FALSE(next.IsEmpty());
    EXPECT_FALSE(next.GetActiveChart().IsValid());
    EXPECT_NE(next.GetWindowHandle(), 0);
    // This host was started by the case itself, so the case also ends it.
    next.Quit();
}
