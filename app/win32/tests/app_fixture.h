// Test fixture: the application object in the test program itself, started beside the stand-in
// host (an in-process server, as the program has it), with the host's test control; quit and
// ended after each test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/win32/corbelin_app.h"
#include "host/win32/event_registration.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "platform/win32/winui/testing/screenshot.h"
#include "standins/host/tests/test_control_client.h"

namespace apptest {

inline std::vector<std::string> LogLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The names of every host event the program registers, comma-separated in their order.
inline std::string AllEventNames() {
    std::string out;
    for (const char* name : HostEventNames(HostEventGroup::kAll)) out += (out.empty() ? "" : ",") + std::string(name);
    return out;
}

// Drops a quit message the application posted, so later message loops of the test run.
inline bool TakeQuitMessage() {
    MSG msg;
    bool found = false;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) found = true;
    return found;
}

// A picture of the window in the shots folder, named for the test's failure when it cannot be taken.
inline ::testing::AssertionResult Shot(HWND window, const char* name) {
    std::string why;
    if (tv::win::testing::ShotOf(window, TV_SHOT_DIR, name, TV_DISPLAY_FILE, &why)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}

class AppTest : public ::testing::Test {
protected:
    void TearDown() override { End(); }

    // Builds and starts the application with a command line. A message box the test does not
    // expect is answered No (so the test cannot hang on it) and fails the test.
    void Start(const char* commandLine = "tallyvorence.exe") {
        unexpectedBoxes_ = std::make_unique<tv::win::testing::MessageBoxAnswerer>(
            tv::win::testing::MessageBoxAnswerer::kRefuse);
        app_ = std::make_unique<CCorbelinApp>();
        app_->m_lpCmdLine = commandLine;
        ASSERT_TRUE(app_->InitInstance());
        ASSERT_NE(app_->GetHostApp(), nullptr);
        host_ = std::make_unique<standin_test::TestControlClient>(app_->GetHostApp()->GetDispatch());
        ASSERT_TRUE(host_->IsValid());
    }
    // The test answers and checks the message boxes it expects itself; also for a test that runs a
    // dialog, which the answerer would take for a message box.
    void AnswerBoxesInTheTest() { unexpectedBoxes_.reset(); }

    void End() {
        if (unexpectedBoxes_) {
            for (const auto& box : unexpectedBoxes_->Seen()) ADD_FAILURE() << "message box " << box.caption << ": " << box.text;
            unexpectedBoxes_.reset();
        }
        if (app_) {
            if (!app_->IsQuitting() && app_->GetHostApp()) app_->Quit();
            host_.reset();
            app_->ExitInstance();
            app_.reset();
        }
        TakeQuitMessage();
    }

    CCorbelinApp& App() { return *app_; }
    const standin_test::TestControlClient& Host() { return *host_; }

    // The calls on the host's objects since the last ClearLogs.
    std::vector<std::string> Calls() { return LogLines(host_->Str("CallLog")); }
    // Runs the idle pass as the message loop does when no message waits.
    void Idle() {
        tv::win::testing::PumpWaitingMessages();
        for (LONG count = 0; app_->OnIdle(count); ++count) {
        }
    }

private:
    std::unique_ptr<tv::win::testing::MessageBoxAnswerer> unexpectedBoxes_;
    std::unique_ptr<CCorbelinApp> app_;
    std::unique_ptr<standin_test::TestControlClient> host_;
};

}  // namespace apptest
