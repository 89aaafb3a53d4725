// The property window in the running program beside the stand-in host: a person selects shapes
// and lines and the window follows with the kind's pages and caption; a name typed into a page
// and a kind chosen in its type combo reach the chart data file, the lines re-typed and restyled.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win32/tests/running_program.h"
#include "app/win32/tests/sample_chart.h"
#include "chart/symbol_kinds.h"
#include "platform/testing/temp_folder.h"
#include "resources/page_ids.h"

using apptest::WaitUntil;

namespace {

class PropertyWindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_TRUE(program_.Start());
        frame_ = apptest::WaitForPropertyWindow(program_.ProcessId(), 10000);
        ASSERT_NE(frame_, nullptr) << "no property window";
    }
    void TearDown() override {
        EXPECT_EQ(program_.Stop(), 0);
        ::OleUninitialize();
    }
    standin_test::TestControlClient& Host() { return program_.Host(); }

    std::string Caption() const {
        char text[256] = "";
        ::GetWindowTextA(frame_, text, sizeof text);
        return text;
    }
    // The caption, once it reads so (the window follows at the program's next idle pass).
    bool CaptionBecomes(const std::string& caption) const {
        return WaitUntil(10000, [&] { return Caption() == caption; });
    }
    HWND Sheet() const { return ::GetWindow(frame_, GW_CHILD); }
    int TabCount() const { return static_cast<int>(::SendMessageA(PropSheet_GetTabControl(Sheet()), TCM_GETITEMCOUNT, 0, 0)); }
    HWND ActivePage() const { return PropSheet_GetCurrentPageHwnd(Sheet()); }
    // A page's control sends its page the notification as the control itself does.
    static void Notify(HWND page, int id, int code) {
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(page, id)));
    }
    std::string LineLook(long line) {
        const std::string info = Host().Str("LineInfo", {line});
        std::size_t bar = info.find('|');
        bar = info.find('|', bar + 1);
        bar = info.find('|', bar + 1);
        return info.substr(0, bar);
    }

    TempFolder folder_;
    apptest::RunningProgram program_;
    HWND frame_ = nullptr;
};

TEST_F(PropertyWindowProgramTest, SelectionShowsThePagesAndCaptionOfTheKindAndNothingSelectedAgain) {
    const long patient = Host().AddShape("Entity", "Patient", 1, 1);
    const long triage = Host().AddShape("Activity", "Triage", 3, 1);
    const long arrival = Host().AddLine(patient, triage);
    ASSERT_TRUE(::IsWindowVisible(frame_));

    Host().Call("Click", {triage});
    ASSERT_TRUE(CaptionBecomes("Activity: Triage"));
    EXPECT_EQ(TabCount(), 6);
    Host().Call("Click", {patient});
    ASSERT_TRUE(CaptionBecomes("Entity: Patient"));
    EXPECT_EQ(TabCount(), 2);
    Host().Call("Click", {arrival});
    ASSERT_TRUE(CaptionBecomes("Continuous Arrival: "));
    EXPECT_EQ(TabCount(), 3);
    Host().Call("ClearSelection");
    ASSERT_TRUE(CaptionBecomes("No Selection"));
    EXPECT_EQ(TabCount(), 1);
}

TEST_F(PropertyWindowProgramTest, ANameAndAKindChosenInThePagesReachTheDataFileWithTheLinesRetyped) {
    const std::string path = folder_.Path("desk.flo");
    const long desk = Host().AddShape("Activity", "Desk", 1, 1);
    const long next = Host().AddShape("Activity", "Next", 3, 1);
    const long routing = Host().AddLine(desk, next);
    EXPECT_EQ(LineLook(routing), "1|3|0");
    Host().Call("Click", {desk});
    ASSERT_TRUE(CaptionBecomes("Activity: Desk"));

    HWND general = ActivePage();
    ::SetDlgItemTextA(general, IDC_OBJECT_NAME, "front desk");
    Notify(general, IDC_OBJECT_NAME, EN_KILLFOCUS);
    ASSERT_TRUE(CaptionBecomes("Activity: front_desk"));

    ::SendDlgItemMessageA(general, IDC_OBJECT_TYPE, CB_SETCURSEL, 2, 0);  // "Resource"
    Notify(general, IDC_OBJECT_TYPE, CBN_SELCHANGE);
    ASSERT_TRUE(CaptionBecomes("Resource: front_desk"));
    EXPECT_EQ(TabCount(), 4);
    EXPECT_EQ(LineLook(routing), "3|9|9");

    ASSERT_TRUE(Host().Bool("SaveChartAs", {path}));
    CHART chart(path.c_str());
    chart.LoadData();
    SYMBOL* node = chart.FindSymbol(static_cast<std::uint32_t>(desk));
    EXPECT_EQ(node->GetType(), SYMBOL::ST_RESOURCE_NODE);
    EXPECT_EQ(node->name, "front_desk");
    EXPECT_EQ(chart.FindSymbol(static_cast<std::uint32_t>(routing))->GetType(), SYMBOL::ST_GET_FREE_RES);
}

}  // namespace
