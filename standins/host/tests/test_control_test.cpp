// The test control's means of making the host misbehave on request (a failing SaveAs, CopySelection
// or OpenChart, a saved event withheld or late), its person's acts (close all, cut, read-only
// open) and its reports (line look and points, chart state, popup menus, default buttons).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "standins/host/tests/standin_fixture.h"

using standin_test::Invoke;
using standin_test::StandinTest;
using standin_test::V;

namespace {

// A method call on a host object with arguments in the caller's order.
VARIANT Call(IDispatch* d, DISPID id, std::vector<V> args) {
    // Automation takes arguments last first. The copies are shallow: args still owns the strings,
    // so the reversed VARIANTs must not be cleared.
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->v);
    DISPPARAMS p = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    VARIANT r;
    VariantInit(&r);
    d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &p, &r, nullptr, nullptr);
    return r;
}

// A short handed straight to V would be promoted to int and sent as VT_I4. Starting from a long
// and changing the type gives a true VT_I2; neither type owns memory, so nothing has to be freed.
V I2(short x) {
    V v(0L);
    v.v.vt = VT_I2;
    v.v.iVal = x;
    return v;
}

// An empty result, as a failed call leaves it, counts as false, and so does a number such as VT_I4
// 1.
bool IsTrue(const VARIANT& v) { return v.vt == VT_BOOL && v.boolVal != VARIANT_FALSE; }

// A file in this run's own folder, removed when the tests end.
std::string TempPath(const char* name) {
    // Made on the first call and kept until the program exits, so all tests here share one folder
    // and need different file names.
    static TempFolder folder;
    return folder.Path(name);
}

void Pump(DWORD milliseconds) {
    // The difference of two tick counts is unsigned and stays right when the counter wraps.
    // PeekMessage does not block, so the wait ends on time even with no messages.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(20);
    }
}

// Reaches the active chart as a client would, beside the test control, so that a test can make a
// request one way and check its effect the other way.
class TestControlTest : public StandinTest {
protected:
    // The active chart's automation object (one reference).
    IDispatch* ActiveChart() {
        // The VARIANT is left uncleared on purpose: its reference passes to the caller, who must
        // release it. The result is null when no object came back.
        VARIANT v = Invoke(App(), 1, DISPATCH_PROPERTYGET);
        return v.vt == VT_DISPATCH ? v.pdispVal : nullptr;
    }
    std::string FullName(IDispatch* chart) {
        VARIANT v = Invoke(chart, 17, DISPATCH_PROPERTYGET);
        std::string s = standin_test::Text(v);
        VariantClear(&v);
        return s;
    }
};

TEST_F(TestControlTest, TheNextRequestOfAKindFailsOnceOnRequest) {
    const std::string path = TempPath("tc-fail.flo");
    Host().Call("NewChart");
    Host().AddShape("Activity", "A", 1, 1);
    Host().Call("SelectAll");
    IDispatch* chart = ActiveChart();
    ASSERT_NE(chart, nullptr);

    // The three requests are set together before any call, which shows that each waits for its own
    // kind and is not used up by another.
    Host().Call("FailNext", {"SaveAs"});
    Host().Call("FailNext", {"CopySelection"});
    Host().Call("FailNext", {"OpenChart"});
    EXPECT_FALSE(IsTrue(Call(chart, 87, {path, I2(7)})));
    // This second save also writes the file that the OpenChart calls below need.
    EXPECT_TRUE(IsTrue(Call(chart, 87, {path, I2(7)})));
    EXPECT_FALSE(IsTrue(Call(chart, 65, {})));
    EXPECT_TRUE(IsTrue(Call(chart, 65, {})));
    VARIANT none = Call(App(), 69, {path, false});
    // Either form of "no chart" is accepted, an empty result or a null object; neither holds
    // anything to clear.
    EXPECT_TRUE(none.vt == VT_EMPTY || (none.vt == VT_DISPATCH && !none.pdispVal));
    VARIANT opened = Call(App(), 69, {path, false});
    EXPECT_EQ(opened.vt, VT_DISPATCH);
    VariantClear(&opened);
    for (const char* what : {"SaveAs refused", "CopySelection refused", "OpenChart refused"})
        EXPECT_TRUE(Host().LogHas("EventLog", what)) << what;
    chart->Release();
    DeleteFileA(path.c_str());
}

TEST_F(TestControlTest, ASavedEventIsWithheldOrComesLaterOnRequest) {
    const std::string withheld = TempPath("tc-withheld.flo"), late = TempPath("tc-late.flo");
    Host().Call("NewChart");
    IDispatch* chart = ActiveChart();
    ASSERT_NE(chart, nullptr);

    // A value of -1 withholds the event altogether; a positive value, as further down, delays it
    // by that many milliseconds.
    Host().Call("DelayNextSavedEvent", {-1});
    EXPECT_TRUE(IsTrue(Call(chart, 87, {withheld, I2(7)})));
    EXPECT_FALSE(Host().LogHas("EventLog", "ChartSavedNOTIFY"));
    EXPECT_TRUE(Host().LogHas("EventLog", "saved event withheld"));
    // The withheld save still changes the full name; only the event stays away.
    EXPECT_EQ(FullName(chart), withheld);

    Host().Call("DelayNextSavedEvent", {300});
    EXPECT_TRUE(IsTrue(Call(chart, 87, {late, I2(7)})));
    // Checked before any messages are dispatched, so the delayed event cannot have come yet.
    EXPECT_FALSE(Host().LogHas("EventLog", "ChartSavedNOTIFY"));
    EXPECT_EQ(FullName(chart), withheld) << "the full name follows with the event";
    // 800 ms leaves ample room after the 300 ms asked for, and the messages dispatched meanwhile
    // let the host do its delayed work.
    Pump(800);
    EXPECT_TRUE(Host().LogHas("EventLog", "ChartSavedNOTIFY"));
    EXPECT_EQ(FullName(chart), late);

    // The request holds for one save only.
    Host().Call("ClearLogs");
    // The log was cleared, so the earlier entry cannot satisfy the check. Nothing is pumped here:
    // the event has to come within the call itself.
    EXPECT_TRUE(IsTrue(Call(chart, 87, {late, I2(7)})));
    EXPECT_TRUE(Host().LogHas("EventLog", "ChartSavedNOTIFY"));
    chart->Release();
    DeleteFileA(withheld.c_str());
    DeleteFileA(late.c_str());
}

TEST_F(TestControlTest, APersonClosesAllChartsOpensOneReadOnlyAndCutsAfterTheDeleteQuestion) {
    const std::string path = TempPath("tc-person.flo");
    Host().Call("NewChart");
    long a = Host().AddShape("Activity", "A", 1, 1);
    long b = Host().AddShape("Activity", "B", 3, 1);
    long line = Host().AddLine(a, b);
    ASSERT_TRUE(Host().Bool("SaveChartAs", {path}));
    Host().Call("NewChart");
    ASSERT_EQ(Host().Long("ChartCount"), 2);
    Host().Call("ClearLogs");
    Host().Call("CloseAll");
    EXPECT_EQ(Host().Long("ChartCount"), 0);
    const std::string closes = Host().Str("EventLog");
    // The first and last occurrence differ only when there are at least two. One entry gives equal
    // positions, and none gives npos for both.
    EXPECT_NE(closes.find("ChartCloseNOTIFY"), closes.rfind("ChartCloseNOTIFY")) << closes;

    ASSERT_TRUE(Host().Bool("OpenChart", {path, true}));
    EXPECT_EQ(Host().Str("ChartState"), "saved=1 locked=0 readonly=1 drawmode=1");
    // The points are the shapes' centres, not the coordinates AddLine passes. Shape A starts at
    // 1,1 with the default size 1 by 0.5, so its centre is 1.5,1.25; B starts at 3,1, which gives
    // 3.5,1.25.
    EXPECT_EQ(Host().Str("LineInfo", {line}), "1|3|0|1|0|1.5,1.25;3.5,1.25");

    Host().Call("SelectObject", {a, true});
    Host().Call("ClearLogs");
    Host().Call("Cut");
    const std::string cut = Host().Str("EventLog");
    ASSERT_NE(cut.find("DeleteSUBCLASS"), std::string::npos) << cut;
    ASSERT_NE(cut.find("ChartCopyNOTIFY"), std::string::npos) << cut;
    // Both entries were found above, so npos cannot distort the comparison: the delete question
    // comes before the copy event.
    EXPECT_LT(cut.find("DeleteSUBCLASS"), cut.find("ChartCopyNOTIFY"));
    // Cutting a shape leaves the line that was joined to it in the chart.
    EXPECT_EQ(Host().Str("Objects"), std::to_string(b) + "," + std::to_string(line));
    DeleteFileA(path.c_str());
}

TEST_F(TestControlTest, AScriptedBoxAnswersItsDefaultButtonAndThePopupsAreListed) {
    // The flags go as VT_I2, and the answer is the button's id, read from lVal.
    auto answer = [&](short flags) {
        VARIANT v = Call(App(), 66, {"Sure?", I2(flags), "Question"});
        return v.lVal;
    };
    Host().Call("ClearLogs");  // a test control in use answers boxes from its script
    EXPECT_EQ(answer(MB_YESNO), IDYES);
    // The default button flag picks by position: the second of Yes and No is No, the third of Yes,
    // No and Cancel is Cancel.
    EXPECT_EQ(answer(MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(answer(MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(answer(MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(answer(MB_OK), IDOK);
    // Items are parted by "|", a lone "-" is a separator line, and "&" stands before the access
    // key.
    EXPECT_EQ(Host().Str("PopupMenu", {1}), "Cu&t|&Copy|-|&Properties");
    EXPECT_EQ(Host().Str("PopupMenu", {2}), "&Properties");
}

}  // namespace
