// Test fixture: a fresh stand-in host for each test, created through the wrapper as the program
// creates it and ended afterwards together with the add-on sink.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include "host/win32/abcflow_application.h"
#include "host/win32/addon_sink.h"
#include "standins/host/tests/test_control_client.h"

namespace hosttest {

using standin_test::TestControlClient;
using standin_test::V;

// An object's reference count as it stands.
inline ULONG RefCount(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = new ABCFlowApplication();
        ASSERT_FALSE(app_->IsEmpty()) << "the stand-in host is not registered";
        control_ = new TestControlClient(app_->GetDispatch());
        ASSERT_TRUE(control_->IsValid());
        control_->Call("ClearLogs");
    }
    void TearDown() override {
        ShutdownAddOnSink();
        AddOnSink::SetHandler(nullptr);
        if (app_) app_->Quit();
        delete control_;
        delete app_;
        control_ = nullptr;
        app_ = nullptr;
    }
    ABCFlowApplication& App() { return *app_; }
    const TestControlClient& Host() { return *control_; }

private:
    ABCFlowApplication* app_ = nullptr;
    TestControlClient* control_ = nullptr;
};

}  // namespace hosttest
