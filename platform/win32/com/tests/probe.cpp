/*
 * Implements a small automation object that the tests create and call through COM. The text stored
 * by its name property is also sent with the event that Fire raises. Bodies that can throw run
 * inside ComGuard, so a failure reaches the caller as an HRESULT.
 */
#include "platform/win32/com/tests/probe.h"

#include <stdexcept>

#include "platform/win32/com/variant.h"

namespace tv::com::testing {

CProbe::CProbe() : events_(AddConnectionPoint(DIID_DProbeEvents)) {}

STDMETHODIMP CProbe::get_Name(BSTR* value) {
    return ComGuard([&] {
        if (!value) return E_POINTER;
        *value = ToBstr(name_);
        return *value ? S_OK : E_OUTOFMEMORY;
    });
}

STDMETHODIMP CProbe::put_Name(BSTR value) {
    return ComGuard([&] {
        name_ = FromBstr(value);
        return S_OK;
    });
}

STDMETHODIMP CProbe::Add(VARIANT a, VARIANT b, double* sum) {
    return ComGuard([&] {
        if (!sum) return E_POINTER;
        double x = 0, y = 0;
        // b is converted only when a succeeded, and sum is written only when both did.
        HRESULT hr = ArgumentToDouble(a, x);
        if (SUCCEEDED(hr)) hr = ArgumentToDouble(b, y);
        if (FAILED(hr)) return hr;
        *sum = x + y;
        return S_OK;
    });
}

STDMETHODIMP CProbe::Fire(long value) {
    return ComGuard([&] {
        VARIANT args[2];
        V_VT(&args[0]) = VT_I4;
        V_I4(&args[0]) = value;
        V_VT(&args[1]) = VT_BSTR;
        // args[1] owns this BSTR, so it is cleared after the event call whatever HRESULT that
        // returns; the VT_I4 needs no clearing.
        V_BSTR(&args[1]) = ToBstr(name_);
        HRESULT hr = events_->FireDispatch(1, args, 2);
        ::VariantClear(&args[1]);
        return hr;
    });
}

STDMETHODIMP CProbe::Fail() {
    return ComGuard([]() -> HRESULT { throw std::runtime_error("The probe failed on purpose."); });
}

STDMETHODIMP CProbe::get_LockCount(long* count) {
    if (!count) return E_POINTER;
    *count = TheModule().GetLockCount();
    return S_OK;
}

ClassEntry* ProbeClassTable() {
    // The null entry ends the table, and static storage keeps the returned pointer valid.
    static ClassEntry table[] = {
        {&CLSID_Probe, &ComObject<CProbe>::Create, kProbeScript, nullptr, 0},
        {nullptr, nullptr, 0, nullptr, 0},
    };
    return table;
}

}  // namespace tv::com::testing
