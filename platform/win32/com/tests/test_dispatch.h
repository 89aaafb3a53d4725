// An IDispatch for tests that play the other side of a late-bound call, without a type library.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace tv::com::testing {

// An IDispatch of the tests without type information, counted but never deleted; it also answers
// the interface `extra` when one is given. Derived classes answer Invoke.
class TestDispatch : public IDispatch {
public:
    explicit TestDispatch(const IID* extra = nullptr) : extra_(extra) {}
    virtual ~TestDispatch() = default;
    LONG refs = 1;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IDispatch) || (extra_ && ::IsEqualIID(iid, *extra_))) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs); }
    STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--refs); }
    STDMETHODIMP GetTypeInfoCount(UINT* n) override {
        *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

private:
    const IID* extra_;
};

}  // namespace tv::com::testing
