#include "session/session.h"

#include <gtest/gtest.h>

#include "chart/active_chart.h"

namespace {

// Installed as the source, the session is where the chart model and model generation find the
// active chart: the one its chart list holds, whatever that is at the time.
TEST(SessionTest, AsTheActiveChartSourceItAnswersItsChartListsActiveChart) {
    Session session;
    DBChart* first = session.Charts().AddChart("C:\\Charts\\first.flo");
    DBChart* second = session.Charts().AddChart("C:\\Charts\\second.flo");
    tv::ScopedSeam<ActiveChartSource> installed(session);
    session.Charts().SetActiveChart(second);
    EXPECT_EQ(tv::ActiveChart(), second);
    session.Charts().SetActiveChart(first);
    EXPECT_EQ(tv::ActiveChart(), first);
    {
        ScopedActiveChart fixed(second);
        EXPECT_EQ(tv::ActiveChart(), second);
    }
    EXPECT_EQ(tv::ActiveChart(), first);
}

}  // namespace
