// Test fixture: the stand-in host activated by its ProgID as any client activates it, with its
// test control; ended after each test.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include "standins/host/tests/test_control_client.h"

namespace standin_test {

inline IDispatch* ActivateHost() {
    CLSID clsid;
    IDispatch* app = nullptr;
    if (FAILED(CLSIDFromProgID(L"ABCFlow.Application", &clsid))) return nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app))))
        return nullptr;
    return app;
}

// A call by DISPID, as the program makes it; the result as a VARIANT.
inline VARIANT Invoke(IDispatch* d, DISPID id, WORD kind = DISPATCH_METHOD, HRESULT* hr = nullptr) {
    VARIANT r;
    VariantInit(&r);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    HRESULT h = d->Invoke(id, IID_NULL, 0, kind, &none, &r, nullptr, nullptr);
    if (hr) *hr = h;
    return r;
}

class StandinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        app_ = ActivateHost();
        ASSERT_NE(app_, nullptr) << "the stand-in host is not registered";
        tc_ = new TestControlClient(app_);
        ASSERT_TRUE(tc_->IsValid());
        tc_->Call("ClearLogs");
    }
    void TearDown() override {
        if (app_) {
            Invoke(app_, 72);  // Quit
            app_->Release();
        }
        delete tc_;
        OleUninitialize();
    }
    IDispatch* App() { return app_; }
    const TestControlClient& Host() { return *tc_; }

private:
    IDispatch* app_ = nullptr;
    TestControlClient* tc_ = nullptr;
};

}  // namespace standin_test
