// Which chart data the program works on. The host says which of its charts is active; a command
// looks the chart data of that chart up again by the host chart's full name each time it runs,
// and the program's active chart (what the translation and the pages take as "the active chart")
// follows the host's active chart only: a chart an automation client opens or closes in the
// background leaves it alone.
#pragma once

class ChartList;
class DBChart;
class PendingWork;

// The chart whose host chart has that full name (a chart without a host chart: whose key it is),
// leaving out charts the host has closed (marked for removal); null when none or the name is null.
DBChart* OpenChartNamed(const ChartList& charts, const PendingWork& pending, const char* fullName);

// What happened to the chart of a host event.
enum class ChartEvent {
    Activated,    // the host made it its active chart
    Opened,       // the host opened or made it
    ObjectEvent,  // a selection, a move, a new or changed shape or line in it
    Closed,       // the host closed it
};

// The program's active chart after an event on eventChart (the chart data kept for the event's
// host chart, null when there is none). isHostActive tells whether the event's host chart is the
// host's active one; it is asked only when the answer decides (it is a call to the host).
template <class IsHostActive>
DBChart* ActiveChartAfter(ChartEvent event, DBChart* before, DBChart* eventChart, IsHostActive isHostActive) {
    switch (event) {
    case ChartEvent::Activated:
        return eventChart ? eventChart : before;
    case ChartEvent::Opened:
        // Another chart is made active by the host's activation that follows, if the host makes
        // it its active chart at all; the first one stands in for the host's until then.
        return before ? before : eventChart;
    case ChartEvent::ObjectEvent:
        return eventChart && eventChart != before && isHostActive() ? eventChart : before;
    case ChartEvent::Closed:
        return before == eventChart ? nullptr : before;
    }
    return before;
}
