// Reference counting and QueryInterface for an automation class.
//
//   class CProbe : public tv::com::DispatchImpl<IProbe>, public tv::com::ConnectionPointContainerImpl { ...
//       void* FindInterface(REFIID iid) { return tv::com::InterfaceOf<IProbe, IDispatch, IConnectionPointContainer>(this, iid); }
//   };
//   tv::com::ComObject<CProbe>::Create(IID_IProbe, &out);
//
// A live object holds the module lock, so a local server ends when the last object goes; an object
// the program hands to another party for that party's own use does not (ModuleLock::kNotHeld).
#pragma once

#include <windows.h>
#include <unknwn.h>
#include <oaidl.h>

#include <new>
#include <type_traits>
#include <utility>

#include "platform/win32/com/com_guard.h"
#include "platform/win32/com/com_module.h"

namespace tv::com {

// The interface of `self` named by iid among Interfaces, IUnknown being the first; null if none.
template <class First, class... Rest, class T>
void* InterfaceOf(T* self, REFIID iid) {
    if (::IsEqualIID(iid, IID_IUnknown)) return static_cast<IUnknown*>(static_cast<First*>(self));
    void* found = nullptr;
    auto check = [&](auto* itf, REFIID itfId) {
        if (!found && ::IsEqualIID(iid, itfId)) found = itf;
    };
    check(static_cast<First*>(self), __uuidof(First));
    (check(static_cast<Rest*>(self), __uuidof(Rest)), ...);
    return found;
}

// Whether a live object keeps the module locked. The host's add-on sink lives for the whole run:
// holding the lock, it would keep an automation-started program from ever ending.
enum class ModuleLock { kHeld, kNotHeld };

template <class Base, ModuleLock kLock = ModuleLock::kHeld>
class ComObject final : public Base {
public:
    template <class... Args>
    explicit ComObject(Args&&... args) : Base(std::forward<Args>(args)...) {
        if constexpr (kLock == ModuleLock::kHeld) TheModule().Lock();
    }
    ~ComObject() override {
        if constexpr (kLock == ModuleLock::kHeld) TheModule().Unlock();
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = this->FindInterface(iid);
        if constexpr (std::is_base_of_v<ISupportErrorInfo, Base>) {
            if (!*out && ::IsEqualIID(iid, IID_ISupportErrorInfo)) *out = static_cast<ISupportErrorInfo*>(this);
        }
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&refs_)); }
    STDMETHODIMP_(ULONG) Release() override {
        LONG count = ::InterlockedDecrement(&refs_);
        if (count == 0) delete this;
        return static_cast<ULONG>(count);
    }

    // A new object with one reference, handed out as iid. For class tables and factories.
    static HRESULT Create(REFIID iid, void** out) {
        if (!out) return E_POINTER;
        *out = nullptr;
        return ComGuard([&] {
            auto* object = new ComObject();
            HRESULT hr = object->QueryInterface(iid, out);
            object->Release();
            return hr;
        });
    }

    // A new object with no reference yet (as ATL's CreateInstance); the caller AddRefs it.
    template <class... Args>
    static HRESULT CreateInstance(ComObject** out, Args&&... args) {
        if (!out) return E_POINTER;
        *out = nullptr;
        return ComGuard([&] {
            *out = new ComObject(std::forward<Args>(args)...);
            (*out)->refs_ = 0;
            return S_OK;
        });
    }

private:
    volatile LONG refs_ = 1;
};

}  // namespace tv::com
