// Shared pieces of the COM layer's tests: COM started once for the test program, the tests' class
// table in the module, and a sink for the tests' event interface.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "platform/win32/com/tests/test_dispatch.h"
#include "platform/win32/com/variant.h"
#include "platform/win32/com/tests/probe.h"

namespace tv::com::testing {

struct Ping {
    long value;
    std::string text;
};

// Answers IDispatch and the event interface; records every Ping (DISPID 1).
class PingSink : public TestDispatch {
public:
    explicit PingSink(bool answersEventIid = true) : TestDispatch(answersEventIid ? &DIID_DProbeEvents : nullptr) {}
    std::vector<Ping> pings;

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
        if (id != 1 || p->cArgs != 2) return DISP_E_MEMBERNOTFOUND;
        // Arguments come last to first.
        pings.push_back({V_I4(&p->rgvarg[1]), FromBstr(V_BSTR(&p->rgvarg[0])).str()});
        return S_OK;
    }
};

// Calls a member by name through IDispatch. args in the member's parameter order.
HRESULT CallByName(IDispatch* object, const wchar_t* name, WORD flags, std::vector<VARIANT> args, VARIANT* result,
                   EXCEPINFO* excep = nullptr);

// A method called by name that fails: the call's result, and the error code and text that its
// exception information carries.
struct CallFailure {
    HRESULT result;
    HRESULT scode;
    std::string text;
};
CallFailure FailingCall(IDispatch* object, const wchar_t* name);

}  // namespace tv::com::testing
