// The chart the program's commands act on is the host's active chart: a chart an automation
// client opens or closes in the background changes neither it nor the Simulation menu, and a
// definition sheet whose chart the host closes and opens again meanwhile ends on its own chart,
// which the reopened one does not share.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <string>

#include "app/win32/tests/app_fixture.h"
#include "app/win32/tests/sample_chart.h"
#include "chart/chart.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "resources/options_sheet_ids.h"
#include "session/chart_list.h"

namespace {

class BackgroundChartTest : public apptest::AppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        a_ = apptest::CopySample(folder_, "a");
        b_ = apptest::CopySample(folder_, "b");
    }
    // The Simulation menu as it reads when it opens.
    std::string SimulationMenu() {
        EXPECT_TRUE(Host().Bool("OpenMenu", {"&Simulation"}));
        for (const std::string& line : apptest::LogLines(Host().Str("MenuBar")))
            if (line.rfind("&Simulation:", 0) == 0) return line.substr(12);
        return "<none>";
    }
    DBChart* ChartOf(const std::string& path) { return App().FindChartByFileName(path.c_str()); }
    // How many charts of the program have the key of that path.
    int ChartsUnder(const std::string& path) {
        const CString key = ChartList::ChartKey(path.c_str());
        int count = 0;
        for (std::uint32_t i = 0; i < App().Charts().GetCount(); ++i)
            if (App().GetChart(static_cast<std::int32_t>(i))->GetPath() == key) ++count;
        return count;
    }
    // The host chart of that path, as an automation client of the host holds it.
    ABCFlowChart HostChart(const std::string& path) {
        const std::string active = Host().Str("ActiveChart");
        EXPECT_TRUE(Host().Bool("ActivateChart", {path}));
        ABCFlowChart chart = App().GetHostApp()->GetActiveChart();
        EXPECT_TRUE(active.empty() || Host().Bool("ActivateChart", {active}));
        return chart;
    }

    TempFolder folder_;
    std::string a_, b_;
};

TEST_F(BackgroundChartTest, ABackgroundChartClosedLeavesTheActiveChartAndTheSimulationMenu) {
    ASSERT_TRUE(Host().Bool("OpenChart", {a_}));
    ABCFlowChart background = App().GetHostApp()->GetActiveChart();
    ASSERT_TRUE(Host().Bool("OpenChart", {b_}));
    Idle();
    ASSERT_NE(ChartOf(b_), nullptr);
    ASSERT_EQ(App().GetActiveChart(), ChartOf(b_));
    const std::string menu = SimulationMenu();
    ASSERT_EQ(menu.find("&Options...(grey)"), std::string::npos) << menu;

    background.Close();
    ASSERT_EQ(Host().Str("ActiveChart"), b_);
    EXPECT_EQ(App().GetActiveChart(), ChartOf(b_));
    Idle();
    EXPECT_EQ(ChartOf(a_), nullptr) << "the closed chart's data went";
    EXPECT_EQ(App().GetActiveChart(), ChartOf(b_));
    EXPECT_EQ(SimulationMenu(), menu) << "nothing greyed";
    EXPECT_EQ(App().CommandChart(), ChartOf(b_));

    // The active chart closed: nothing to act on until the host makes another chart active.
    Host().Call("CloseChart");
    const std::string next = Host().Str("ActiveChart");
    Idle();
    EXPECT_EQ(App().CommandChart(), next.empty() ? nullptr : ChartOf(next));
}

// The host opens a chart without making it its active chart, as for an automation client: the
// program's active chart, the Simulation menu and what the commands act on stay the host's.
TEST_F(BackgroundChartTest, AChartOpenedInTheBackgroundChangesNothingTheCommandsActOn) {
    ASSERT_TRUE(Host().Bool("OpenChart", {b_}));
    ABCFlowChart opened = App().GetHostApp()->GetActiveChart();
    ASSERT_TRUE(Host().Bool("OpenChart", {a_}));
    Idle();
    // The open event of b again, with a the host's active chart: the program forgets b first.
    App().RemoveChart(ChartOf(b_));
    HostEvent open;
    open.code = ChartOpenNOTIFY;
    open.chart = opened;
    App().OnHostEvent(open);
    Idle();
    DBChart* active = ChartOf(a_);
    DBChart* background = ChartOf(b_);
    ASSERT_NE(active, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(App().GetActiveChart(), active);

    // Only the background chart's data is changed: the first item is the active chart's own.
    background->modified = 1;
    EXPECT_EQ(SimulationMenu().rfind("&Simulate Chart|", 0), 0u);
    background->modified = 0;
    active->modified = 1;
    EXPECT_EQ(SimulationMenu().rfind("&Save && Simulate Chart|", 0), 0u);
    active->modified = 0;

    // An automation client moves a shape of the background chart: the active chart stays the host's.
    const std::string visible = Host().Str("ActiveChart");
    ASSERT_TRUE(Host().Bool("ActivateChart", {b_}));
    ABCFlowChart drawnIn = App().GetHostApp()->GetActiveChart();
    ASSERT_TRUE(Host().Bool("ActivateChart", {visible}));
    ASSERT_EQ(App().GetActiveChart(), active);
    ABCFlowObject shape = drawnIn.GetObjects().FindByUniqueID(1);
    ASSERT_TRUE(shape.IsValid());
    HostEvent moved;
    moved.code = ObjectMovedNOTIFY;
    moved.chart = drawnIn;
    moved.object = shape;
    App().OnHostEvent(moved);
    EXPECT_EQ(App().GetActiveChart(), active);

    EXPECT_EQ(ChartsUnder(a_), 1);
    EXPECT_EQ(ChartsUnder(b_), 1);
    EXPECT_EQ(App().CommandChart(), active);
}

// An automation client closes the chart and opens its file again while the person has its options
// sheet up: the sheet ends on the chart it started with, which then goes; the reopened chart holds
// what its file holds.
TEST_F(BackgroundChartTest, ASheetWhoseChartIsClosedAndOpenedAgainEndsOnItsOwnChart) {
    ASSERT_TRUE(Host().Bool("OpenChart", {a_}));
    Idle();
    ASSERT_NE(ChartOf(a_), nullptr);
    const CString runLength = ChartOf(a_)->options.runLength.value;
    ASSERT_NE(runLength, "123");
    AnswerBoxesInTheTest();
    HWND sheet = nullptr;
    bool reopened = false;
    tv::win::testing::ModalSteps steps({
        [&] {
            const auto dialogs = tv::win::testing::ThreadDialogs();
            if (dialogs.empty()) return;
            sheet = dialogs[0];
            App().GetHostApp()->GetActiveChart().Close();
            reopened = Host().Bool("OpenChart", {a_});
        },
        [&] {
            ::SetDlgItemTextA(PropSheet_GetCurrentPageHwnd(sheet), IDC_OPT_RUN_LENGTH, "123");
            PropSheet_PressButton(sheet, PSBTN_OK);
        },
    });
    App().SetPendingCommand(PendingOptions, nullptr);
    Idle();
    EXPECT_EQ(steps.Ran(), 2u);
    EXPECT_FALSE(steps.WatchdogFired());
    ASSERT_TRUE(reopened);
    Idle();
    ASSERT_EQ(ChartsUnder(a_), 1);
    EXPECT_EQ(ChartOf(a_)->options.runLength.value, runLength);
    EXPECT_EQ(App().CommandChart(), ChartOf(a_));
}

}  // namespace
