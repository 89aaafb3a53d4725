/*
 * Calls host objects through IDispatch and owns one counted reference to the object. The typed
 * getters, setters and method helpers all end in Invoke, which sends the packed arguments and has
 * StoreResult convert the answer to the caller's C++ type. Failure is never reported separately:
 * an empty wrapper, a failed call or an answer that does not convert leaves zero, FALSE, null or
 * an empty string. The type code passed along must match the variable behind the result pointer,
 * since that pointer is untyped.
 */
#include "host/win32/dispatch_driver.h"

#include <cstdarg>
#include <cstring>

#include "host/win32/host_dispids.h"
#include "platform/win32/com/variant.h"

DispatchDriver::DispatchDriver(IDispatch* dispatch) : dispatch_(dispatch) {
    if (dispatch_) dispatch_->AddRef();
}

// With addRef false the wrapper takes over a reference the caller already owns, such as a result
// of ObjectMethod or GetDispatchProperty.
DispatchDriver::DispatchDriver(IDispatch* dispatch, bool addRef) : dispatch_(dispatch) {
    if (dispatch_ && addRef) dispatch_->AddRef();
}

DispatchDriver::DispatchDriver(const DispatchDriver& other) : dispatch_(other.dispatch_) {
    if (dispatch_) dispatch_->AddRef();
}

DispatchDriver& DispatchDriver::operator=(const DispatchDriver& other) {
    // Take the new reference first: assigning a wrapper to itself must not drop the last one.
    if (other.dispatch_) other.dispatch_->AddRef();
    if (dispatch_) dispatch_->Release();
    dispatch_ = other.dispatch_;
    return *this;
}

DispatchDriver::~DispatchDriver() { Release(); }

void DispatchDriver::Release() {
    if (dispatch_) dispatch_->Release();
    // Nulled so that a later Release, or the destructor, does not give the reference up twice.
    dispatch_ = nullptr;
}

// The old object goes first, so a failure leaves the wrapper empty rather than unchanged. OleRun
// brings the server into its running state before its IDispatch is asked for.
BOOL DispatchDriver::CreateDispatch(REFCLSID clsid) {
    Release();
    IUnknown* unknown = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                  IID_IUnknown, reinterpret_cast<void**>(&unknown));
    if (FAILED(hr) || !unknown) return FALSE;
    if (SUCCEEDED(OleRun(unknown))) dispatch_ = QueryDispatch(unknown, IID_IDispatch);
    unknown->Release();
    return dispatch_ != nullptr;
}

// The caller owns the returned reference. The iid must name IDispatch or an interface derived from
// it, because the untyped pointer is simply cast.
IDispatch* QueryDispatch(IUnknown* unknown, REFIID iid) {
    if (!unknown) return nullptr;
    void* out = nullptr;
    if (FAILED(unknown->QueryInterface(iid, &out))) return nullptr;
    return static_cast<IDispatch*>(out);
}

// Also TRUE when OLE was already initialised on this thread (S_FALSE); each success needs its own
// OleUninitialize.
BOOL InitOle() { return SUCCEEDED(OleInitialize(nullptr)); }

namespace {

// The empty result of a call that could not be made or failed.
void ClearResult(VARTYPE type, void* result) {
    if (!result) return;
    switch (type) {
    case VT_I2: *static_cast<short*>(result) = 0; break;
    case VT_I4: *static_cast<long*>(result) = 0; break;
    case VT_R8: *static_cast<double*>(result) = 0.0; break;
    case VT_BOOL: *static_cast<BOOL*>(result) = FALSE; break;
    case VT_BSTR: static_cast<CString*>(result)->Empty(); break;
    // The old pointer is overwritten without a Release, so the slot must not hold an owned
    // reference.
    case VT_DISPATCH: *static_cast<IDispatch**>(result) = nullptr; break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(result)); break;
    default: break;
    }
}

// A call's result in the caller's type; one that does not convert is empty.
void StoreResult(VARIANT& out, VARTYPE type, void* result) {
    if (type == VT_VARIANT) {
        VARIANT* dest = static_cast<VARIANT*>(result);
        // VariantClear reads the old content, so the caller's VARIANT must have been initialised.
        VariantClear(dest);
        *dest = out;  // taken whole
        // The contents now belong to dest; blanking out keeps them from being freed a second time.
        VariantInit(&out);
        return;
    }
    tv::com::Variant value;
    if (FAILED(tv::com::ConvertArgument(out, type, value.get()))) {
        ClearResult(type, result);
        return;
    }
    VARIANT& v = value.get();
    switch (type) {
    case VT_I2: *static_cast<short*>(result) = V_I2(&v); break;
    case VT_I4: *static_cast<long*>(result) = V_I4(&v); break;
    case VT_R8: *static_cast<double*>(result) = V_R8(&v); break;
    // VARIANT_TRUE is -1, so it is turned into the 1 that BOOL code expects.
    case VT_BOOL: *static_cast<BOOL*>(result) = V_BOOL(&v) != VARIANT_FALSE ? 1 : 0; break;
    case VT_BSTR: *static_cast<CString*>(result) = tv::com::FromBstr(V_BSTR(&v)); break;
    case VT_DISPATCH:
        *static_cast<IDispatch**>(result) = V_DISPATCH(&v);  // the caller owns this reference now
        // Without this the local variant would release the object that was just handed to the
        // caller.
        V_VT(&v) = VT_EMPTY;
        break;
    default: ClearResult(type, result); break;
    }
}

// One argument of InvokeHelper's or SetProperty's list, read as its type code says.
void AddArgument(tv::com::DispatchArguments& args, unsigned char code, va_list* ap) {
    // The flag marks a pointer argument: it is stripped to get the type, and the pointer must
    // match that type.
    if (code & VT_BYREF_CODE) {
        args.AddByRef(static_cast<VARTYPE>(code & ~VT_BYREF_CODE), va_arg(*ap, void*));
        return;
    }
    switch (code) {
    // Variadic calls widen short to int, so int is what has to be read here. VT_I4 gets no such
    // help and needs a real long from the caller.
    case VT_I2: args.AddI2(static_cast<short>(va_arg(*ap, int))); break;
    case VT_BOOL: args.AddBool(va_arg(*ap, int) != 0); break;
    case VT_I4: args.AddI4(va_arg(*ap, long)); break;
    case VT_R8: args.AddR8(va_arg(*ap, double)); break;
    case VT_BSTR: args.AddText(va_arg(*ap, const char*)); break;
    case VT_DISPATCH: args.AddDispatch(va_arg(*ap, IDispatch*)); break;
    case VT_VARIANT: {
        const VARIANT* src = va_arg(*ap, const VARIANT*);
        src ? args.AddVariant(*src) : args.AddEmpty();
        break;
    }
    // Nothing is taken from the list here, so a value passed for an unknown code would be read by
    // the code after it.
    default: args.AddEmpty(); break;
    }
}

}  // namespace

// paramTypes holds one type byte per argument, in the order of the arguments; null or an empty
// string means none.
void DispatchDriver::InvokeHelper(DISPID id, WORD kind, VARTYPE resultType, void* result, const char* paramTypes,
                                  ...) const {
    Arguments args;
    va_list ap;
    va_start(ap, paramTypes);
    for (const char* code = paramTypes ? paramTypes : ""; *code; ++code)
        AddArgument(args, static_cast<unsigned char>(*code), &ap);
    va_end(ap);
    Invoke(id, kind, args, resultType, result);
}

void DispatchDriver::Invoke(DISPID id, WORD kind, Arguments& args, VARTYPE resultType, void* result) const {
    if (!dispatch_) {
        ClearResult(resultType, result);
        return;
    }
    tv::com::Variant out;
    EXCEPINFO info;
    // Zeroed so that the strings freed below are null when the host fills nothing in;
    // SysFreeString accepts null.
    std::memset(&info, 0, sizeof info);
    UINT argErr = 0;
    HRESULT hr = tv::com::InvokeMember(dispatch_, id, kind, args, kHostLocale, resultType == VT_EMPTY ? nullptr : out.out(),
                                       &info, &argErr);
    if (FAILED(hr)) {
        // Runs before the strings are freed, because a server may delay filling them in until this
        // call.
        if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
        ClearResult(resultType, result);
        return;
    }
    if (resultType != VT_EMPTY && result) StoreResult(out.get(), resultType, result);
}

void DispatchDriver::GetProperty(DISPID id, VARTYPE type, void* result) const {
    Arguments none;
    Invoke(id, DISPATCH_PROPERTYGET, none, type, result);
}

void DispatchDriver::SetProperty(DISPID id, VARTYPE type, ...) const {
    switch (type) {
    // Other types are refused before anything is sent; AddArgument would otherwise pack an empty
    // value and the property would be set to it.
    case VT_I2: case VT_BOOL: case VT_I4: case VT_R8: case VT_BSTR: case VT_DISPATCH: case VT_VARIANT: break;
    default: return;
    }
    Arguments args;
    va_list ap;
    va_start(ap, type);
    AddArgument(args, static_cast<unsigned char>(type), &ap);
    va_end(ap);
    // Objects are assigned by reference, everything else by value.
    Invoke(id, type == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT, args, VT_EMPTY, nullptr);
}

short DispatchDriver::GetI2(DISPID id) const { short v = 0; GetProperty(id, VT_I2, &v); return v; }
long DispatchDriver::GetI4(DISPID id) const { long v = 0; GetProperty(id, VT_I4, &v); return v; }
double DispatchDriver::GetR8(DISPID id) const { double v = 0; GetProperty(id, VT_R8, &v); return v; }
BOOL DispatchDriver::GetBool(DISPID id) const { BOOL v = FALSE; GetProperty(id, VT_BOOL, &v); return v; }
CString DispatchDriver::GetString(DISPID id) const { CString v; GetProperty(id, VT_BSTR, &v); return v; }
// The caller owns the returned reference and normally hands it to a wrapper with addRef false.
IDispatch* DispatchDriver::GetDispatchProperty(DISPID id) const {
    IDispatch* v = nullptr;
    GetProperty(id, VT_DISPATCH, &v);
    return v;
}

void DispatchDriver::Method(DISPID id) const {
    Arguments none;
    Method(id, none);
}

void DispatchDriver::Method(DISPID id, Arguments& args) const { Invoke(id, DISPATCH_METHOD, args, VT_EMPTY, nullptr); }

BOOL DispatchDriver::BoolMethod(DISPID id) const {
    Arguments none;
    return BoolMethod(id, none);
}

// FALSE can be the host's answer or a call that failed; the two look the same here.
BOOL DispatchDriver::BoolMethod(DISPID id, Arguments& args) const {
    BOOL v = FALSE;
    Invoke(id, DISPATCH_METHOD, args, VT_BOOL, &v);
    return v;
}

double DispatchDriver::R8Method(DISPID id, Arguments& args) const {
    double v = 0;
    Invoke(id, DISPATCH_METHOD, args, VT_R8, &v);
    return v;
}

IDispatch* DispatchDriver::ObjectMethod(DISPID id) const {
    Arguments none;
    return ObjectMethod(id, none);
}

// Gives a counted reference that the caller must take over, or null if the call failed or returned
// no object.
IDispatch* DispatchDriver::ObjectMethod(DISPID id, Arguments& args) const {
    IDispatch* v = nullptr;
    Invoke(id, DISPATCH_METHOD, args, VT_DISPATCH, &v);
    return v;
}
