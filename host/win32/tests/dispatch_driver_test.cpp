// The typed call path against the stand-in host: argument order and types on the wire, putref,
// BOOL mapping, empty results when a call fails, and reference counting of wrappers.
#include "host/win32/dispatch_driver.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/win32/abcflow_application.h"
#include "host/win32/tests/host_fixture.h"

using hosttest::HostTest;
using hosttest::RefCount;

// Each variable starts with a value other than its empty one, so the checks at the end pass only
// if GetProperty wrote to it. The driver holds no object, so there is nothing to call, and the
// result must still be set rather than left as it was.
TEST(DispatchDriverEmpty, EveryResultKindIsEmptiedWithoutACall) {
    DispatchDriver empty;
    short i2 = 5;
    long i4 = 5;
    double r8 = 5;
    BOOL b = TRUE;
    CString s("stale");
    // This address is no real object. GetProperty may only overwrite it; releasing the old value
    // first would crash here.
    IDispatch* d = reinterpret_cast<IDispatch*>(1);
    VARIANT v;
    VariantInit(&v);
    // VariantInit already gives VT_EMPTY, so another type is set to make the last check mean
    // something.
    v.vt = VT_I4;
    empty.GetProperty(1, VT_I2, &i2);
    empty.GetProperty(1, VT_I4, &i4);
    empty.GetProperty(1, VT_R8, &r8);
    empty.GetProperty(1, VT_BOOL, &b);
    empty.GetProperty(1, VT_BSTR, &s);
    empty.GetProperty(1, VT_DISPATCH, &d);
    empty.GetProperty(1, VT_VARIANT, &v);
    EXPECT_EQ(i2, 0);
    EXPECT_EQ(i4, 0);
    EXPECT_EQ(r8, 0.0);
    EXPECT_EQ(b, FALSE);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(v.vt, VT_EMPTY);
}

TEST(DispatchDriverCreate, UnregisteredClassGivesAnEmptyWrapper) {
    // COM has to be running first, or creation would fail for that reason instead of for the
    // unknown class.
    ASSERT_TRUE(InitOle());
    const CLSID nowhere = {0x1234ABCD, 0x0000, 0x0000, {0, 0, 0, 0, 0, 0, 0, 1}};
    DispatchDriver d;
    EXPECT_FALSE(d.CreateDispatch(nowhere));
    EXPECT_TRUE(d.IsEmpty());
}

class DispatchDriverHost : public HostTest {};

// The count is read from the object itself, and each step is compared with base, because the host
// may hold references of its own to the chart.
TEST_F(DispatchDriverHost, CopiesAndAssignmentsEachHoldOneReference) {
    ABCFlowChart first = App().NewChart();
    ASSERT_TRUE(first.IsValid());
    IDispatch* raw = first.GetDispatch();
    ULONG base = RefCount(raw);
    {
        ABCFlowChart copy(first);
        EXPECT_EQ(RefCount(raw), base + 1);
        // An empty wrapper adds nothing to the count; the assignment on the next line takes the
        // second reference, giving base + 2.
        ABCFlowChart assigned;
        assigned = copy;
        EXPECT_EQ(RefCount(raw), base + 2);
        assigned = assigned;  // self-assignment keeps the reference
        EXPECT_EQ(RefCount(raw), base + 2);
        // Assigning an empty wrapper must release what was held. Only copy is left, so the count
        // falls from base + 2 to base + 1.
        assigned = ABCFlowChart();
        EXPECT_EQ(RefCount(raw), base + 1);
    }
    EXPECT_EQ(RefCount(raw), base);

    // The copy outlives the wrapper it came from and still reaches the chart.
    ABCFlowChart* original = new ABCFlowChart(App().GetActiveChart());
    // Copied from a heap wrapper so that the source can be destroyed first. If the copy shared its
    // reference instead of taking one, the calls below would use a reference already given back.
    ABCFlowChart survivor = *original;
    delete original;
    EXPECT_TRUE(survivor.IsValid());
    EXPECT_EQ(CString(survivor.GetFullName()), CString("Chart1"));
}

// A failed call must not leave the caller with an old value, so text and n start out non-empty and
// both have to be cleared.
TEST_F(DispatchDriverHost, FailedCallsLeaveEmptyResults) {
    CString text("stale");
    App().GetProperty(9999, VT_BSTR, &text);  // no such member
    EXPECT_TRUE(text.IsEmpty());
    long n = 7;
    App().GetProperty(9999, VT_I4, &n);
    EXPECT_EQ(n, 0);
    // A result that cannot be converted is empty too: the caption-less BSTR put has no result.
    ABCFlowChart none = App().GetActiveChart();
    // No chart has been made in this test, so there is no active one, and the wrapper must say so
    // through both IsEmpty and IsValid.
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(none.IsValid());
}

// A BOOL is true for any nonzero value, but a VARIANT_BOOL has just 0 and -1. Both 5 and -1
// therefore have to arrive as true, where passing 5 on unchanged would be neither of the two.
TEST_F(DispatchDriverHost, BoolArgumentsReachTheHostAsVariantTrue) {
    App().SetBusy(5);
    EXPECT_TRUE(Host().Bool("IsBusy"));
    App().SetBusy(FALSE);
    EXPECT_FALSE(Host().Bool("IsBusy"));
    App().SetStartupFlag(-1);
    EXPECT_TRUE(Host().Bool("StartupFlag"));
}

TEST_F(DispatchDriverHost, PutsCarryTheNamedArgumentAndDispatchValuesArePutByReference) {
    App().SetCaption("Tallyvorence");
    EXPECT_EQ(Host().Str("Caption"), "Tallyvorence");  // the host refuses a put without DISPID_PROPERTYPUT
    ABCFlowChart chart = App().NewChart();
    // Cleared after NewChart, so that the log holds just the two puts below.
    Host().Call("ClearLogs");
    // The number in brackets in the log is the VARTYPE: 9 is VT_DISPATCH and 3 is VT_I4. An object
    // has to go out as a putref, a plain number as an ordinary put.
    App().SetProperty(77, VT_DISPATCH, chart.GetDispatch());
    App().SetProperty(78, VT_I4, 3L);
    EXPECT_TRUE(Host().LogHas("CallLog", "Application.77 putref(9)"));
    EXPECT_TRUE(Host().LogHas("CallLog", "Application.78 put(3)"));
}

// Each wrapper operation as the host sees it: DISPID, call kind and the argument types in order.
TEST_F(DispatchDriverHost, OperationsSendTheirDispidKindAndArgumentTypes) {
    // The rows below need real targets, so the chart gets a shape, a line, and a menu with one
    // item. The lambdas capture these by reference, and they have to live until the loop ends.
    ABCFlowChart chart = App().NewChart();
    long shape = Host().AddShape("Process", "Check", 1, 1);
    long line = Host().AddLine(shape, 0);
    ABCFlowObjects objects = chart.GetObjects();
    ABCFlowObject obj = objects.FindByUniqueID(shape);
    ABCFlowLine part = objects.FindByUniqueID(line).GetLine();
    ABCFlowMenu menu = App().AddMenu("&Simulation", "Tallyvorence");
    ABCFlowMenuItem item = menu.AddItem("&Run Scenarios");
    // Wire strings read object.DISPID kind(types), with the types as VARTYPE numbers in the order
    // of the call: 0 empty, 2 short, 3 long, 5 double, 8 string, 9 object, 11 BOOL. MessageBox
    // with text, number and text gives (8,2,8). An optional argument left out still travels, as 0:
    // RegisterEvent without its fourth text ends in 0, with it in 8. The rows run in order on the
    // same objects, so RemoveItem works on the menu that InsertItem has just added to.
    struct Case { const char* what; std::function<void()> call; const char* wire; } cases[] = {
        {"MessageBox", [&] { App().MessageBox("Sure?", 36, "Caption"); }, "Application.66 method(8,2,8)"},
        {"OpenChart", [&] { App().OpenChart("C:\\none.flo", TRUE); }, "Application.69 method(8,11)"},
        {"RegisterEvent", [&] { App().RegisterEvent("Tallyvorence", "ChartNewNOTIFY"); },
         "Application.73 method(9,8,8,0)"},
        {"RegisterEvent with a fourth text", [&] { App().RegisterEvent("Tallyvorence", "ChartNewNOTIFY", "x"); },
         "Application.73 method(9,8,8,8)"},
        {"UnregisterEvent", [&] { App().UnregisterEvent("ChartNewNOTIFY"); }, "Application.79 method(9,8,0)"},
        {"AddMenu", [&] { App().AddMenu("ZELFile", "Tallyvorence"); }, "Application.59 method(8,9,8,0)"},
        {"AddPopupMenuA", [&] { App().AddPopupMenuA("Properties", "Tallyvorence"); }, "Application.84 method(8,9,8,0)"},
        {"AddPopupMenuB", [&] { App().AddPopupMenuB("Properties", "Tallyvorence"); }, "Application.85 method(8,9,8,0)"},
        {"SetStatusText", [&] { App().SetStatusText("Checking"); }, "Application.62 method(8)"},
        {"SetLeft", [&] { App().SetLeft(10); }, "Application.14 put(3)"},
        {"SetVisible", [&] { App().SetVisible(FALSE); }, "Application.31 put(11)"},
        {"SetCurrentX", [&] { chart.SetCurrentX(0.0); }, "Chart.6 put(5)"},
        {"SetDrawMode", [&] { chart.SetDrawMode(0); }, "Chart.2 put(2)"},
        {"SetChartID", [&] { chart.SetChartID("3"); }, "Chart.50 put(8)"},
        {"Select", [&] { chart.Select(ABCFlowChart::kSelectNone); }, "Chart.89 method(2)"},
        {"DrawLineTo", [&] { chart.DrawLineTo(0.0, 0.1); }, "Chart.68 method(5,5)"},
        {"SaveAs with a path", [&] { chart.SaveAs("C:\\x.flo", 7); }, "Chart.87 method(8,2)"},
        {"SaveAs under its own name", [&] { chart.SaveAs(); }, "Chart.87 method(8,0)"},
        {"FindByUniqueID", [&] { objects.FindByUniqueID(shape); }, "Objects.13 method(3)"},
        {"SetSymbolID", [&] { obj.SetSymbolID(shape); }, "Object.38 put(3)"},
        {"SetText", [&] { obj.SetText("Inspect"); }, "Object.17 put(8)"},
        {"SetSelected", [&] { obj.SetSelected(TRUE); }, "Object.14 put(11)"},
        {"GetPointX", [&] { part.GetPointX(1); }, "Line.25 method(2)"},
        {"SetPattern", [&] { part.SetPattern(3); }, "Line.15 put(2)"},
        {"GetItem", [&] { menu.GetItem(1); }, "Menu.10 get(3)"},
        {"InsertItem", [&] { menu.InsertItem("&Simulate Chart", 1); }, "Menu.9 method(8,3)"},
        {"RemoveItem", [&] { menu.RemoveItem(menu.GetItem(1)); }, "Menu.8 method(9)"},
        {"SetEnabled", [&] { item.SetEnabled(FALSE); }, "MenuItem.3 put(11)"},
    };
    for (auto& c : cases) {
        // Without this, a call from the set-up or an earlier row, such as AddMenu, could satisfy
        // the check.
        Host().Call("ClearLogs");
        c.call();
        // The check looks for one entry instead of comparing the whole log, since a row may make
        // more than one call: RemoveItem first fetches its argument with GetItem.
        EXPECT_TRUE(Host().LogHas("CallLog", c.wire)) << c.what << " sent:\n" << Host().Str("CallLog");
    }
}

// Every reference the wrappers take is given back: once the host has quit and the program's
// wrappers are gone, the host's module holds no live object and may unload.
TEST(DispatchDriverLeaks, WrappersGiveBackEveryReference) {
    {
        // The test does without the fixture, whose own wrappers would still be alive when the
        // module is asked. All wrappers live in this block and are destroyed at its end.
        ABCFlowApplication app;
        ASSERT_FALSE(app.IsEmpty());
        standin_test::TestControlClient host(app.GetDispatch());
        ABCFlowChart chart = app.NewChart();
        long a = host.AddShape("Entity", "A", 1, 1);
        long b = host.AddShape("Process", "B", 3, 1);
        host.AddLine(a, b);
        app.RegisterEvent("Tallyvorence", "NewShapeNOTIFY");
        ABCFlowObjects objects = chart.GetObjects();
        // The walk goes on until NextObject gives an empty wrapper. It makes the same calls on
        // shapes and line alike, and most of the wrappers are temporaries that must release at
        // once.
        for (ABCFlowObject o = objects.NextObject(); o.IsValid(); o = objects.NextObject()) {
            o.GetShapeType().GetName();
            ABCFlowLine line = o.GetLine();
            line.GetStartObject().GetUniqueID();
            line.GetEndObject().GetUniqueID();
            o.GetLineFormat().SetWeight(1);
        }
        ABCFlowMenu menu = app.AddMenu("&Simulation", "Tallyvorence");
        menu.AddItem("&Options...");
        menu.GetItem(1).GetText();
        app.GetOptions().GetMetricUnits();
        app.GetActiveChart().GetFullName();
        ABCFlowChart copy = chart;
        // Overwrites a wrapper that already holds a reference; the old one has to be released or
        // the module stays in use.
        copy = app.GetActiveChart();
        // RegisterEvent brought the sink into play, so it is ended before the host quits, in the
        // order the fixture's TearDown uses.
        ShutdownAddOnSink();
        app.Quit();
    }
    // GetModuleHandle neither loads the module nor adds to its count, so the question below goes
    // to the very module that served the calls.
    HMODULE dll = GetModuleHandleA("abcflow.dll");
    ASSERT_NE(dll, nullptr);
    auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(dll, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    // By the COM convention S_OK means that no object or lock is left; one leaked reference would
    // give S_FALSE.
    EXPECT_EQ(canUnload(), S_OK);
}
