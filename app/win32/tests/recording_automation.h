// Test helper: the automation clients as the application fires its events to them, recorded with
// the nesting of event handling at the time, answering each event as the test says.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/win32/corbelin_app.h"
#include "session/automation_app.h"

namespace apptest {

struct RecordingAutomation : AutomationApp {
    struct Fired {
        AutomationEventId id;
        std::string description;
        DBChart* chart;
        std::int32_t nesting;
    };
    std::int32_t FireZelEvent(AutomationEventId id, const char* description, DBChart* chart) override {
        fired.push_back({id, description ? description : "(null)", chart, CCorbelinApp::Get()->GetEventNesting()});
        if (during) during();
        return answer;
    }
    // The descriptions of the events of that id, in firing order.
    std::vector<std::string> Heard(AutomationEventId id) const {
        std::vector<std::string> out;
        for (const auto& f : fired)
            if (f.id == id) out.push_back(f.description);
        return out;
    }
    std::vector<Fired> fired;
    std::int32_t answer = 0;
    std::function<void()> during;
};

}  // namespace apptest
