// IDispatch of a dual interface, answered from the module's type library: names and calls go
// through the interface's type information, which calls the C++ methods of Itf. Those calls pass
// through system frames, so every method body runs inside ComGuard. The object also says that its
// interface sets error information (ISupportErrorInfo), which a client in another process needs
// to receive the error texts.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "platform/win32/com/com_module.h"

namespace tv::com {

template <class Itf>
class DispatchImpl : public Itf, public ISupportErrorInfo {
public:
    virtual ~DispatchImpl() {
        if (info_) info_->Release();
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        HRESULT hr = EnsureTypeInfo();
        if (FAILED(hr)) return hr;
        info_->AddRef();
        *info = info_;
        return S_OK;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT hr = EnsureTypeInfo();
        if (FAILED(hr)) return hr;
        return ::DispGetIDsOfNames(info_, names, count, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argError) override {
        if (!::IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        HRESULT hr = EnsureTypeInfo();
        if (FAILED(hr)) return hr;
        return info_->Invoke(static_cast<Itf*>(this), id, flags, params, result, excep, argError);
    }

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override {
        return ::IsEqualIID(iid, __uuidof(Itf)) || ::IsEqualIID(iid, IID_IDispatch) ? S_OK : S_FALSE;
    }

private:
    HRESULT EnsureTypeInfo() {
        if (info_) return S_OK;
        return TheModule().GetTypeInfo(__uuidof(Itf), &info_);
    }
    ITypeInfo* info_ = nullptr;
};

}  // namespace tv::com
