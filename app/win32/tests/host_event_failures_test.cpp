// A host-event handler that fails on its way is heard of: the failure is reported as at every other
// callback edge, and the handler goes on with what follows its guarded steps.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/win32/tests/app_fixture.h"
#include "chart/chart.h"
#include "chart/node_symbols.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/callback_guard.h"
#include "platform/win32/winui/testing/callback_errors.h"

namespace {

// An activity whose node cannot be reached: what the handlers do with a chart gone wrong.
class BrokenActivity : public ACTIVITY_NODE {
public:
    explicit BrokenActivity(std::uint32_t id) : ACTIVITY_NODE(id) {}
    NODE* AsNode() override { throw std::runtime_error("the node cannot be read"); }
};

class HostEventFailureTest : public apptest::AppTest {
protected:
    void SetUp() override {
        reporter_.emplace(
            [this](const char* where, const char* what) { reports_.push_back(std::string(where) + ": " + what); });
    }
    void TearDown() override {
        End();
        reporter_.reset();
    }
    // A shape drawn in the new chart whose symbol is then broken.
    long DrawBrokenShape() {
        const long shape = Host().AddShape("Activity", "Weld", 1, 1);
        DBChart* chart = App().GetActiveChart();
        EXPECT_NE(chart, nullptr);
        if (!chart) return shape;
        delete chart->ReplaceSymbol(static_cast<std::uint32_t>(shape), new BrokenActivity(static_cast<std::uint32_t>(shape)));
        return shape;
    }

    std::vector<std::string> reports_;
    std::optional<tv::win::testing::CallbackErrorsTo> reporter_;
    TempFolder folder_;
};

TEST_F(HostEventFailureTest, AFailedSaveIsReportedAndTheChartStaysUnsavedWithItsEventsRegisteredAgain) {
    Start();
    DrawBrokenShape();
    const std::string path = folder_.Path("broken.flo");
    ASSERT_TRUE(Host().Bool("SaveChartAs", {path}));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "ChartSavedNOTIFY: the node cannot be read");
    EXPECT_FALSE(Host().Bool("IsSaved")) << "the chart data was not written with the chart";
    EXPECT_EQ(::GetFileAttributesA(folder_.Path("broken.qvd").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(Host().Str("Registrations").find("ChartSavedNOTIFY"), std::string::npos);
    EXPECT_TRUE(Host().LogHas("EventLog", "ChartSavedNOTIFY"));
}

TEST_F(HostEventFailureTest, AFailedShapeEventIsReported) {
    Start();
    const long shape = DrawBrokenShape();
    ASSERT_TRUE(Host().Bool("SetShapeType", {shape, "Storage"}));
    EXPECT_EQ(reports_, std::vector<std::string>{"ReplaceShapeNOTIFY: the node cannot be read"});
}

}  // namespace
