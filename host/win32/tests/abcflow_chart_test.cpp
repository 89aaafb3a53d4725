// A host chart as the chart model holds it: a CHART owns an ABCFlowChart through HostChartRef.
#include "host/win32/abcflow_chart.h"

#include <gtest/gtest.h>

#include "chart/chart.h"
#include "host/win32/tests/host_fixture.h"

using hosttest::HostTest;
using hosttest::RefCount;

namespace {

class ABCFlowChartTest : public HostTest {};

TEST_F(ABCFlowChartTest, AChartOwnsItsHostChartAndReachesTheHostThroughIt) {
    ABCFlowChart hostChart = App().NewChart();
    ASSERT_TRUE(hostChart.IsValid());
    IDispatch* raw = hostChart.GetDispatch();
    ULONG base = RefCount(raw);
    const char* path = "C:\\users\\Public\\held-chart.flo";
    {
        CHART chart(path);
        chart.SetHostChart(new ABCFlowChart(hostChart));
        EXPECT_EQ(RefCount(raw), base + 1);
        const HostChartRef* held = chart.GetHostChart();
        ASSERT_NE(held, nullptr);
        EXPECT_STREQ(held->GetFullName(), "Chart1");
        tv::WindowHandle window = held->GetWindowHandle();
        EXPECT_NE(window, 0u);
        EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(window)));
        // The held chart follows the host: after a save it has the new name.
        ASSERT_TRUE(hostChart.SaveAs(path, ABCFlowChart::kFormat70));
        EXPECT_STREQ(held->GetFullName(), path);
    }
    EXPECT_EQ(RefCount(raw), base);  // the chart gave its reference back with it
}

TEST_F(ABCFlowChartTest, AClosedOrEmptyHostChartAnswersEmpty) {
    ABCFlowChart hostChart = App().NewChart();
    CHART chart("C:\\users\\Public\\closed.flo");
    chart.SetHostChart(new ABCFlowChart(hostChart));
    hostChart.Close();
    EXPECT_STREQ(chart.GetHostChart()->GetFullName(), "");
    EXPECT_EQ(chart.GetHostChart()->GetWindowHandle(), 0u);
    chart.SetHostChart(new ABCFlowChart());
    EXPECT_STREQ(chart.GetHostChart()->GetFullName(), "");
    EXPECT_EQ(chart.GetHostChart()->GetWindowHandle(), 0u);
}

}  // namespace
