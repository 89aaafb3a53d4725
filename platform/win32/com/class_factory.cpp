/*
 * Serves COM class-object requests: CreateInstance passes the wanted interface to the stored
 * creator inside ComGuard, while LockServer moves the module's lock count, which is separate from
 * the factory's own references.
 */
#include "platform/win32/com/class_factory.h"

#include "platform/win32/com/com_guard.h"
#include "platform/win32/com/com_module.h"

namespace tv::com {

STDMETHODIMP ClassFactory::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IClassFactory)) {
        *out = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) ClassFactory::Release() {
    LONG count = ::InterlockedDecrement(&refs_);
    // The count is kept in a local because refs_ is gone once the object has deleted itself.
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return ComGuard([&] { return create_(iid, out); });
}

STDMETHODIMP ClassFactory::LockServer(BOOL lock) {
    if (lock) {
        TheModule().Lock();
    } else {
        TheModule().Unlock();
    }
    return S_OK;
}

}  // namespace tv::com
