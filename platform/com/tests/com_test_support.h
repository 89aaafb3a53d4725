// Shared pieces of the COM layer's tests: COM started once for the test program, the tests' class
// table in the module, and a sink for the tests' event interface.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "platform/com/tests/probe.h"

namespace tv::com::testing {

struct Ping {
    long value;
    std::string text;
};

// Answers IDispatch and the event interface; records every Ping (DISPID 1).
class PingSink : public IDispatch {
public:
    explicit PingSink(bool answersEventIid = true) : answersEventIid_(answersEventIid) {}
    std::vector<Ping> pings;
    LONG refs = 1;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IDispatch) ||
            (answersEventIid_ && ::IsEqualIID(iid, DIID_DProbeEvents))) {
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
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
        if (id != 1 || p->cArgs != 2) return DISP_E_MEMBERNOTFOUND;
        // Arguments come last to first.
        pings.push_back({V_I4(&p->rgvarg[1]), FromBstr(V_BSTR(&p->rgvarg[0])).str()});
        return S_OK;
    }

private:
    bool answersEventIid_;
};

// Calls a member by name through IDispatch. args in the member's parameter order.
HRESULT CallByName(IDispatch* object, const wchar_t* name, WORD flags, std::vector<VARIANT> args, VARIANT* result,
                   EXCEPINFO* excep = nullptr);

}  // namespace tv::com::testing
