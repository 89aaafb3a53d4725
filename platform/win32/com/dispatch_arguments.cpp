/*
 * Builds the argument block of a late-bound call and makes the call through IDispatch. The typed
 * Add methods fill a VARIANT and pass it to Add, which puts it at the front of wire_, so the array
 * is already in the order Invoke expects. wire_ owns what its variants hold until the destructor
 * clears them, and InvokeMember has Params describe that array for the kind of call.
 */
#include "platform/win32/com/dispatch_arguments.h"

#include "platform/win32/com/variant.h"

namespace tv::com {

DispatchArguments::~DispatchArguments() {
    for (VARIANT& v : wire_) ::VariantClear(&v);
}

// Takes over the value's contents, even on failure: the insert copies the VARIANT bit for bit, and
// if it throws the contents are cleared here. Adding 1, 2, 3 stores 3, 2, 1.
DispatchArguments& DispatchArguments::Add(const VARIANT& value) {
    try {
        wire_.insert(wire_.begin(), value);
    } catch (...) {
        ::VariantClear(const_cast<VARIANT*>(&value));
        throw;
    }
    return *this;
}

DispatchArguments& DispatchArguments::AddI2(short value) {
    VARIANT v;
    V_VT(&v) = VT_I2;
    V_I2(&v) = value;
    return Add(v);
}

DispatchArguments& DispatchArguments::AddI4(long value) {
    VARIANT v;
    V_VT(&v) = VT_I4;
    V_I4(&v) = value;
    return Add(v);
}

DispatchArguments& DispatchArguments::AddR8(double value) {
    VARIANT v;
    V_VT(&v) = VT_R8;
    V_R8(&v) = value;
    return Add(v);
}

DispatchArguments& DispatchArguments::AddBool(bool value) {
    VARIANT v;
    V_VT(&v) = VT_BOOL;
    V_BOOL(&v) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return Add(v);
}

DispatchArguments& DispatchArguments::AddText(const char* text) {
    VARIANT v;
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = ToBstr(text);
    return Add(v);
}

DispatchArguments& DispatchArguments::AddDispatch(IDispatch* object) {
    VARIANT v;
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = object;
    if (object) object->AddRef();
    return Add(v);
}

DispatchArguments& DispatchArguments::AddVariant(const VARIANT& value) {
    VARIANT v;
    ::VariantInit(&v);
    HRESULT hr = ::VariantCopy(&v, const_cast<VARIANT*>(&value));
    if (FAILED(hr)) ::VariantInit(&v);  // an argument that cannot be copied goes as left out
    return Add(v);
}

DispatchArguments& DispatchArguments::AddEmpty() {
    VARIANT v;
    ::VariantInit(&v);
    return Add(v);
}

DispatchArguments& DispatchArguments::AddByRef(VARTYPE type, void* pointer) {
    VARIANT v;
    // VT_BYREF also makes the destructor's VariantClear leave the pointed-to data alone.
    V_VT(&v) = static_cast<VARTYPE>(type | VT_BYREF);
    V_BYREF(&v) = pointer;
    return Add(v);
}

DISPPARAMS* DispatchArguments::Params(WORD kind) {
    // The pointer into wire_ holds just until the next Add, which may move the array, so the block
    // is refilled for each call.
    params_.rgvarg = wire_.empty() ? nullptr : wire_.data();
    params_.cArgs = Count();
    // Named arguments come first in rgvarg, so for a put the new value has to be the one added
    // last.
    bool put = (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    params_.rgdispidNamedArgs = put ? &named_ : nullptr;
    params_.cNamedArgs = put ? 1 : 0;
    return &params_;
}

HRESULT InvokeMember(IDispatch* object, DISPID id, WORD kind, DispatchArguments& args, LCID locale, VARIANT* result,
                     EXCEPINFO* excep, UINT* argError) {
    if (!object) return E_POINTER;
    return object->Invoke(id, IID_NULL, locale, kind, args.Params(kind), result, excep, argError);
}

HRESULT MemberId(IDispatch* object, const wchar_t* name, LCID locale, DISPID& id) {
    if (!object || !name) return E_POINTER;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    return object->GetIDsOfNames(IID_NULL, names, 1, locale, &id);
}

}  // namespace tv::com
