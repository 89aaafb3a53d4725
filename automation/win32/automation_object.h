// The base of every automation class: its dual interface answered through the type library,
// error information supported, and the helpers its members share.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "automation/win32/com_edge.h"
#include "platform/win32/com/com_object.h"
#include "platform/win32/com/dispatch_impl.h"
#include "wicket_h.h"

namespace tv::automation {

template <class Itf>
class AutomationObject : public tv::com::DispatchImpl<Itf> {
public:
    void* FindInterface(REFIID iid) { return tv::com::InterfaceOf<Itf, IDispatch>(this, iid); }
};

// A new object of class T with no reference yet, for the caller to hand out or keep.
template <class T, class... Args>
tv::com::ComObject<T>* NewObject(Args&&... args) {
    tv::com::ComObject<T>* object = nullptr;
    HRESULT hr = tv::com::ComObject<T>::CreateInstance(&object, std::forward<Args>(args)...);
    return SUCCEEDED(hr) ? object : nullptr;
}

// What a class factory calls to make an object.
using ObjectCreator = HRESULT (*)(REFIID iid, void** out);

// Hands an object out through an IDispatch** with one reference for the client; a null object
// hands out null.
HRESULT HandOut(IDispatch* object, IDispatch** out, const char* member);

// The Ping boxes: the text in a box captioned "Ping".
HRESULT PingBox(const char* text);

}  // namespace tv::automation
