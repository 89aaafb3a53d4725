// The automation Application object as the application sees it: the object through which the
// program's events reach automation clients, set once a client initialised it.
#pragma once

#include <cstdint>

class DBChart;

// The event ids fired to automation clients.
enum AutomationEventId : std::int32_t {
    AutoEventAppQuit = 1,
    AutoEventAppQuitSubclass = 2,
    AutoEventChartActivate = 6,
    AutoEventChartClose = 10,
    AutoEventChartNew = 11,
    AutoEventChartOpen = 12,
    AutoEventChartSaved = 15,
    AutoEventDoubleClick = 19,
    AutoEventExclusiveSelection = 20,
    AutoEventLink = 25,
    AutoEventSelectionChange = 39,
    AutoEventClientMenuItem = 41,
};

class AutomationApp {
public:
    virtual ~AutomationApp() = default;
    // Fires the event to every connected client, with a Chart object for the chart when one is
    // given and none otherwise; the clients' answer (the Override), 0 when none answered.
    virtual std::int32_t FireZelEvent(AutomationEventId id, const char* description, DBChart* chart) = 0;
};
