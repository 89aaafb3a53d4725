// Restoring a backup of a chart open in the stand-in host, over real backup files: the chart the
// program holds is closed and opened again without its close events reaching the program, and a
// close the host refuses leaves everything as it was.
#include <gtest/gtest.h>

#include <string>

#include "app/win32/tests/app_fixture.h"
#include "chart/backups.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "session/prop_window.h"

using tv::win::testing::MessageBoxAnswerer;
using tv::win::testing::ModalScript;

namespace {

// The position of the first log line that contains text at or after from; npos when none.
size_t Find(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return i;
    return std::string::npos;
}

class BackupRestoreTest : public apptest::AppTest {
protected:
    void SetUp() override {
        Start();
        path = folder.Path("plant.flo");
        // The chart as first saved, its data written by the program's save, and one backup of both.
        Host().AddShape("Process", "first", 1, 1);
        ASSERT_TRUE(Host().Bool("SaveChartAs", {path}));
        chart = App().FindChartByFileName(path.c_str());
        ASSERT_NE(chart, nullptr);
        ASSERT_NE(chart->GetHostChart(), nullptr);
        firstData = folder.Read("plant.qvd");
        firstChart = folder.Read("plant.flo");
        App().MakeBackup(chart);
        // Then changed and saved again.
        Host().AddShape("Process", "second", 3, 1);
        ASSERT_TRUE(Host().Bool("SaveChart"));
        ASSERT_NE(folder.Read("plant.qvd"), firstData);
        // Another chart is the host's active one: the restore must still take the program's chart.
        Host().Call("NewChart");
        Host().Call("ClearLogs");
    }

    TempFolder folder;
    std::string path;
    std::string firstData, firstChart;
    DBChart* chart = nullptr;
};

TEST_F(BackupRestoreTest, TheBackupReplacesTheChartsFilesAndTheHostOpensItAgain) {
    const std::string other = Host().Str("ActiveChart");
    const std::int32_t oldId = chart->GetId();
    TBkInfo info(*chart, 1, 4);
    ASSERT_EQ(info.GetCount(), 1u);
    ASSERT_TRUE(App().RestoreBackup(*chart, info, 0));

    EXPECT_EQ(folder.Read("plant.qvd"), firstData);
    EXPECT_EQ(folder.Read("plant.flo"), firstChart);
    // The host's open event built the chart data anew from the restored file.
    DBChart* reopened = App().FindChartByFileName(path.c_str());
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened->GetId(), oldId);
    EXPECT_EQ(Host().Long("ChartCount"), 2);
    EXPECT_EQ(Host().Str("ActiveChart"), path);
    EXPECT_TRUE(Host().Bool("ActivateChart", {other})) << "the other chart stayed open";
    EXPECT_EQ(Host().Str("Registrations"), apptest::AllEventNames());
    EXPECT_FALSE(Host().Bool("IsBusy"));

    const auto events = apptest::LogLines(Host().Str("EventLog"));
    const size_t closed = Find(events, "ChartCloseNOTIFY");
    ASSERT_NE(closed, std::string::npos);
    EXPECT_NE(events[closed].find("(not registered)"), std::string::npos) << events[closed];
    const size_t opened = Find(events, "ChartOpenNOTIFY", closed);
    ASSERT_NE(opened, std::string::npos);
    EXPECT_EQ(events[opened].find("(not registered)"), std::string::npos) << events[opened];

    const auto calls = Calls();
    const size_t busy = Find(calls, "Application.11 put(11)");
    const size_t close = Find(calls, "Chart.64 method()", busy);
    const size_t open = Find(calls, "Application.69 method(8,11)", close);
    const size_t idle = Find(calls, "Application.11 put(11)", open);
    EXPECT_NE(busy, std::string::npos);
    EXPECT_NE(close, std::string::npos);
    EXPECT_NE(open, std::string::npos);
    EXPECT_NE(idle, std::string::npos);
}

TEST_F(BackupRestoreTest, ThePagesLetGoOfTheChartsSymbolBeforeItsDataGoes) {
    ASSERT_GT(chart->GetSymbolCount(), 0u);
    App().GetPropWindow()->ShowSymbol(chart->GetSymbol(0));
    ASSERT_EQ(App().GetPropWindow()->GetSymbol(), chart->GetSymbol(0));
    TBkInfo info(*chart, 1, 4);
    ASSERT_TRUE(App().RestoreBackup(*chart, info, 0));
    EXPECT_EQ(App().GetPropWindow()->GetSymbol(), nullptr);
}

TEST_F(BackupRestoreTest, AChartTheHostDoesNotCloseKeepsItsFilesAndDataAndThePersonIsTold) {
    const std::string data = folder.Read("plant.qvd"), file = folder.Read("plant.flo");
    TBkInfo info(*chart, 1, 4);
    Host().Call("FailNext", {"Close"});
    AnswerBoxesInTheTest();
    MessageBoxAnswerer answerer;
    EXPECT_FALSE(App().RestoreBackup(*chart, info, 0));

    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].text, "The backup was not restored because the chart stayed open.");
    EXPECT_EQ(folder.Read("plant.qvd"), data);
    EXPECT_EQ(folder.Read("plant.flo"), file);
    EXPECT_TRUE(App().Charts().Contains(chart));
    EXPECT_NE(chart->GetHostChart(), nullptr);
    EXPECT_TRUE(Host().LogHas("EventLog", "Close refused"));
    EXPECT_EQ(Host().Str("Registrations"), apptest::AllEventNames());
    EXPECT_FALSE(Host().Bool("IsBusy"));
}

TEST_F(BackupRestoreTest, TheRestoreCommandOffersTheActiveChartsBackups) {
    AnswerBoxesInTheTest();
    // The command acts on the host's active chart.
    ASSERT_TRUE(Host().Bool("ActivateChart", {path}));
    ModalScript script([] {
        auto dialogs = tv::win::testing::ThreadDialogs();
        if (!dialogs.empty()) ::SendMessageA(::GetDlgItem(dialogs[0], IDOK), BM_CLICK, 0, 0);
    });
    App().SetPendingCommand(PendingRestoreBackup, nullptr);
    Idle();
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.WatchdogFired());
    EXPECT_EQ(folder.Read("plant.qvd"), firstData);
    EXPECT_EQ(folder.Read("plant.flo"), firstChart);
}

TEST_F(BackupRestoreTest, AChartClosedAndOpenedAgainWhileTheDialogIsUpIsNotRestored) {
    AnswerBoxesInTheTest();
    App().SetActiveChart(chart);
    const std::string data = folder.Read("plant.qvd"), file = folder.Read("plant.flo");
    DBChart* reopened = nullptr;
    ModalScript script([&] {
        auto dialogs = tv::win::testing::ThreadDialogs();
        if (dialogs.empty()) return;
        // Meanwhile an automation client closes the chart and opens its file again: a chart of
        // its own, which may well take the memory of the one the dialog was opened for.
        Host().Bool("ActivateChart", {path});
        Host().Call("CloseChart");
        Host().Bool("OpenChart", {path});
        reopened = App().FindChartByFileName(path.c_str());
        ::SendMessageA(::GetDlgItem(dialogs[0], IDOK), BM_CLICK, 0, 0);
    });
    App().SetPendingCommand(PendingRestoreBackup, nullptr);
    Idle();
    EXPECT_TRUE(script.Ran());
    EXPECT_FALSE(script.WatchdogFired());
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(App().Charts().Contains(reopened));
    EXPECT_NE(reopened->GetHostChart(), nullptr);
    EXPECT_EQ(folder.Read("plant.qvd"), data);
    EXPECT_EQ(folder.Read("plant.flo"), file);
    EXPECT_FALSE(Host().LogHas("CallLog", "Chart.64 method()")) << "the reopened chart was closed";
}

}  // namespace
