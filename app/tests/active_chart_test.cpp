// Which chart the program's commands and its active chart are: the host's active chart, looked
// up by its full name, whatever an automation client opens or closes beside it.
#include <gtest/gtest.h>

#include "app/active_chart.h"
#include "session/chart_list.h"
#include "session/pending_work.h"

namespace {

TEST(ActiveChartTest, AChartIsFoundByTheKeyOfItsHostChartsFullNameAndNotOnceTheHostClosedIt) {
    ChartList charts;
    PendingWork pending;
    DBChart* plant = charts.AddChart("C:\\w\\plant.");
    DBChart* untitled = charts.AddChart("Chart1");
    const struct {
        const char* fullName;
        DBChart* expected;
    } cases[] = {
        {"C:\\w\\plant.flo", plant},
        {"C:\\w\\plant.abc", plant},
        {"C:\\w\\Plant.flo", nullptr},
        {"C:\\other\\plant.flo", nullptr},
        {"Chart1", untitled},
        {"Chart2", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenChartNamed(charts, pending, c.fullName), c.expected) << (c.fullName ? c.fullName : "(null)");

    // The host closed the chart and opened the same file again before the closed one went: the
    // new one is the one found.
    pending.SetChartToRemove(plant);
    EXPECT_EQ(OpenChartNamed(charts, pending, "C:\\w\\plant.flo"), nullptr);
    DBChart* reopened = charts.AddChart("C:\\w\\plant.");
    EXPECT_EQ(OpenChartNamed(charts, pending, "C:\\w\\plant.flo"), reopened);
}

TEST(ActiveChartTest, TheActiveChartFollowsTheHostsActiveChartOnly) {
    DBChart active("C:\\w\\active.", 0), other("C:\\w\\other.", 1);
    bool (*const hostActive)() = [] { return true; };
    bool (*const background)() = [] { return false; };
    const struct {
        const char* what;
        ChartEvent event;
        DBChart* before;
        DBChart* eventChart;
        bool eventChartIsHostActive;
        DBChart* after;
    } cases[] = {
        {"activated", ChartEvent::Activated, &active, &other, true, &other},
        {"activated, no chart kept for it", ChartEvent::Activated, &active, nullptr, true, &active},
        // The host's activation that follows makes an opened chart active.
        {"opened as the host's active chart", ChartEvent::Opened, &active, &other, true, &active},
        {"opened in the background", ChartEvent::Opened, &active, &other, false, &active},
        {"opened with no chart active", ChartEvent::Opened, nullptr, &other, false, &other},
        {"object event in the active chart", ChartEvent::ObjectEvent, &active, &active, true, &active},
        {"object event in a background chart", ChartEvent::ObjectEvent, &active, &other, false, &active},
        {"object event in the host's active chart", ChartEvent::ObjectEvent, nullptr, &other, true, &other},
        {"object event, no chart kept", ChartEvent::ObjectEvent, &active, nullptr, true, &active},
        {"active chart closed", ChartEvent::Closed, &active, &active, true, nullptr},
        {"background chart closed", ChartEvent::Closed, &active, &other, false, &active},
        {"chart of no data closed", ChartEvent::Closed, &active, nullptr, false, &active},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ActiveChartAfter(c.event, c.before, c.eventChart, c.eventChartIsHostActive ? hostActive : background), c.after);
    }
}

// Events on the chart already active come by the dozen (moves, selections): the host is asked
// only when its answer could change the active chart.
TEST(ActiveChartTest, TheHostIsAskedOnlyWhenItsAnswerDecides) {
    DBChart active("a.", 0), other("b.", 1);
    int asked = 0;
    auto isHostActive = [&] { ++asked; return true; };
    ActiveChartAfter(ChartEvent::ObjectEvent, &active, &active, isHostActive);
    ActiveChartAfter(ChartEvent::ObjectEvent, &active, nullptr, isHostActive);
    ActiveChartAfter(ChartEvent::Activated, &active, &other, isHostActive);
    ActiveChartAfter(ChartEvent::Closed, &active, &other, isHostActive);
    ActiveChartAfter(ChartEvent::Opened, &active, &other, isHostActive);
    EXPECT_EQ(asked, 0);
    ActiveChartAfter(ChartEvent::ObjectEvent, &active, &other, isHostActive);
    EXPECT_EQ(asked, 1);
}

}  // namespace
