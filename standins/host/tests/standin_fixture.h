// Test fixture: the stand-in host activated by its ProgID as any client activates it, with its
// test control; ended after each test.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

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

// The kinds of call a member answers, as bits.
enum KindBits : unsigned { kGet = 1, kPut = 2, kPutRef = 4, kMethod = 8 };
inline const struct {
    unsigned bit;
    WORD flags;
    const char* name;
} kCallKinds[] = {{kGet, DISPATCH_PROPERTYGET, "get"}, {kPut, DISPATCH_PROPERTYPUT, "put"},
                  {kPutRef, DISPATCH_PROPERTYPUTREF, "putref"}, {kMethod, DISPATCH_METHOD, "method"}};

// One call of a kind with count I4 arguments (a put's last one named as a put's value), the
// call's HRESULT. A count no member takes probes a member without running it.
inline HRESULT Probe(IDispatch* d, DISPID id, WORD kind, UINT count) {
    std::vector<VARIANT> args(count);
    for (auto& a : args) {
        VariantInit(&a);
        a.vt = VT_I4;
        a.lVal = 1;
    }
    DISPID put = DISPID_PROPERTYPUT;
    const bool isPut = kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
    DISPPARAMS p = {args.data(), isPut ? &put : nullptr, count, isPut ? 1u : 0u};
    VARIANT r;
    VariantInit(&r);
    HRESULT hr = d->Invoke(id, IID_NULL, 0, kind, &p, &r, nullptr, nullptr);
    VariantClear(&r);
    return hr;
}

struct MemberKinds {
    DISPID id;
    unsigned kinds;  // 0: no such member
};

// Each member answers its own kinds of call and no other: a kind it does not answer is
// DISP_E_MEMBERNOTFOUND, a kind it answers gets as far as counting the arguments.
inline void ExpectMemberKinds(IDispatch* d, const char* object, std::initializer_list<MemberKinds> members) {
    for (const MemberKinds& m : members)
        for (const auto& k : kCallKinds) {
            const bool answers = (m.kinds & k.bit) != 0;
            const bool isPut = k.bit == kPut || k.bit == kPutRef;
            const HRESULT hr = Probe(d, m.id, k.flags, answers ? 7 : isPut ? 1 : 0);
            EXPECT_EQ(hr, answers ? DISP_E_BADPARAMCOUNT : DISP_E_MEMBERNOTFOUND)
                << object << "." << m.id << " " << k.name;
        }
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
