// Test fixture for what talks to the host about one chart: a new host chart in the stand-in host,
// the program's chart beside it, and a session and services that record what they are asked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/symbol_lookup.h"
#include "host/win32/abcflow_chart.h"
#include "host/win32/tests/host_fixture.h"
#include "platform/testing/recording_services.h"
#include "session/session.h"

namespace hosttest {

class RecordingSession : public Session {
public:
    ABCFlowApplication* GetHostApp() override { return app; }
    void UnregisterHostEvents() override { calls.push_back("unregister"); }
    void RegisterHostEvents() override { calls.push_back("register"); }
    void SetFollowSelection(bool on) override { calls.push_back(on ? "follow" : "pass over"); }

    ABCFlowApplication* app = nullptr;
    std::vector<std::string> calls;
};

class ChartHostTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        session.app = &App();
        sessionInstalled.emplace(session);
        hostChart = App().NewChart();
        ASSERT_TRUE(hostChart.IsValid());
    }
    void TearDown() override {
        sessionInstalled.reset();
        hostChart = ABCFlowChart();
        HostTest::TearDown();
    }
    SYMBOL* Symbol(long id) { return FindSymbolInChart(&chart, static_cast<std::uint32_t>(id)); }
    // pattern|end arrow|start arrow of a host line.
    std::string Style(long line) {
        const std::string info = Host().Str("LineInfo", {line});
        std::string out;
        int bars = 0;
        for (char ch : info) {
            if (ch == '|' && ++bars == 3) break;
            out += ch;
        }
        return out;
    }
    std::string ChartState() { return Host().Str("ChartState"); }

    RecordingSession session;
    RecordingServices services;
    tv::ScopedSeam<AppServices> installed{services};
    ABCFlowChart hostChart;
    CHART chart{"C:\\charts\\clinic.flo"};
    std::optional<tv::ScopedSeam<Session>> sessionInstalled;
};

}  // namespace hosttest
