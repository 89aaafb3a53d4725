/*
 * Drives Automation objects through late-bound IDispatch calls. A wrapper holds one counted
 * reference, taken, copied and dropped by the constructors, assignment and Release. Property reads
 * and writes all end in InvokeHelper, which turns a string of type codes and C variadic arguments
 * into VARIANTs, calls the object and converts the answer to a plain C++ type. Errors are not
 * reported: a failed call leaves the empty value of the wanted type. OLE must be initialised on
 * the thread, as InitOle does, before CreateDispatch can succeed.
 */
#include "host/dispatch_driver.h"

#include <cstdarg>
#include <cstring>
#include <vector>

DispatchDriver::DispatchDriver(IDispatch* dispatch) : dispatch_(dispatch) {
    if (dispatch_) dispatch_->AddRef();
}

// With addRef false the wrapper takes over a reference the caller already owns, such as one from
// GetDispatchProperty. The destructor releases it in either case.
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
    // Clearing the pointer makes a second Release do nothing, which matters because the destructor
    // calls this again.
    dispatch_ = nullptr;
}

BOOL DispatchDriver::CreateDispatch(REFCLSID clsid) {
    // The old object goes first, so a failed creation leaves the wrapper empty, not on its former
    // object.
    Release();
    IUnknown* unknown = nullptr;
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                  IID_IUnknown, reinterpret_cast<void**>(&unknown));
    if (FAILED(hr) || !unknown) return FALSE;
    // OleRun brings a local server to the running state before it is asked for IDispatch. The
    // reference from QueryDispatch is kept as the wrapper's own, without another AddRef.
    if (SUCCEEDED(OleRun(unknown))) dispatch_ = QueryDispatch(unknown, IID_IDispatch);
    unknown->Release();
    return dispatch_ != nullptr;
}

// The caller owns the string and frees it with SysFreeString. Null text is treated as empty text.
BSTR AnsiToBSTR(const char* text) {
    if (!text) text = "";
    int length = static_cast<int>(std::strlen(text));
    // Two wide characters per input byte plus a terminator: "abc" gets 7 slots, of which the
    // conversion may fill 6.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) * 2 + 1, L'\0');
    int n = MultiByteToWideChar(CP_ACP, 0, text, length, buffer.data(), length * 2);
    if (n <= 0 && length > 0) return SysAllocString(L"");
    // Given an explicit length, the conversion writes no terminator, so it is set here. Empty text
    // gives n = 0 and ends at the first slot.
    buffer[static_cast<size_t>(n > 0 ? n : 0)] = L'\0';
    return SysAllocString(buffer.data());
}

// The result carries the reference QueryInterface added, so the caller must release it. As the
// pointer is cast unadjusted, iid must name IDispatch or an interface derived from it.
IDispatch* QueryDispatch(IUnknown* unknown, REFIID iid) {
    if (!unknown) return nullptr;
    void* out = nullptr;
    if (FAILED(unknown->QueryInterface(iid, &out))) return nullptr;
    return static_cast<IDispatch*>(out);
}

BOOL InitOle() { return SUCCEEDED(OleInitialize(nullptr)); }

namespace {

CString FromBSTR(BSTR b) {
    if (!b) return CString();
    int wlen = static_cast<int>(SysStringLen(b));
    if (wlen == 0) return CString();
    // The first pass measures the bytes needed and the second fills them. The explicit length
    // means no terminator is counted. The BSTR stays the caller's to free.
    int n = WideCharToMultiByte(CP_ACP, 0, b, wlen, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return CString();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, b, wlen, &s[0], n, nullptr, nullptr);
    return CString(s);
}

// The empty result of a call that could not be made or failed.
void ClearResult(VARTYPE type, void* result) {
    if (!result) return;
    switch (type) {
    case VT_I2: *static_cast<short*>(result) = 0; break;
    case VT_I4: *static_cast<long*>(result) = 0; break;
    case VT_R8: *static_cast<double*>(result) = 0.0; break;
    case VT_BOOL: *static_cast<BOOL*>(result) = FALSE; break;
    case VT_BSTR: static_cast<CString*>(result)->Empty(); break;
    // The old pointer is overwritten without a Release, so the slot must not hold a reference on
    // entry.
    case VT_DISPATCH: *static_cast<IDispatch**>(result) = nullptr; break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(result)); break;
    default: break;
    }
}

}  // namespace

// Each character of paramTypes is the type code of one variadic argument. The result must point to
// the C++ type that ClearResult writes for resultType; VT_EMPTY means no result is wanted.
void DispatchDriver::InvokeHelper(DISPID id, WORD kind, VARTYPE resultType, void* result, const char* paramTypes,
                                  ...) const {
    if (!dispatch_) {
        ClearResult(resultType, result);
        return;
    }
    size_t count = paramTypes ? std::strlen(paramTypes) : 0;
    std::vector<VARIANT> args(count);
    va_list ap;
    va_start(ap, paramTypes);
    // DISPPARAMS holds the arguments last first.
    for (size_t i = 0; i < count; ++i) {
        // Of three arguments, the first lands in args[2] and the third in args[0].
        VARIANT& v = args[count - 1 - i];
        VariantInit(&v);
        unsigned char code = static_cast<unsigned char>(paramTypes[i]);
        if (code & VT_BYREF_CODE) {
            // The marker bit is exchanged for the real VT_BYREF flag. The caller's pointer is
            // passed on as it is, so its storage must last through the call, and the cleanup below
            // leaves it alone.
            v.vt = static_cast<VARTYPE>((code & ~VT_BYREF_CODE) | VT_BYREF);
            v.byref = va_arg(ap, void*);
            continue;
        }
        switch (code) {
        // Variadic passing promotes a short to int, so it has to be read back as int.
        case VT_I2: v.vt = VT_I2; v.iVal = static_cast<short>(va_arg(ap, int)); break;
        // VARIANT_TRUE is -1, so a BOOL of 1 cannot be stored unchanged.
        case VT_BOOL: v.vt = VT_BOOL; v.boolVal = va_arg(ap, int) ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_I4: v.vt = VT_I4; v.lVal = va_arg(ap, long); break;
        case VT_R8: v.vt = VT_R8; v.dblVal = va_arg(ap, double); break;
        case VT_BSTR: v.vt = VT_BSTR; v.bstrVal = AnsiToBSTR(va_arg(ap, const char*)); break;
        // The pointer is borrowed with no AddRef, which is why the cleanup loop must not clear it.
        case VT_DISPATCH: v.vt = VT_DISPATCH; v.pdispVal = va_arg(ap, IDispatch*); break;
        case VT_VARIANT: {
            const VARIANT* src = va_arg(ap, const VARIANT*);
            // A null source leaves the argument VT_EMPTY.
            if (src) VariantCopy(&v, const_cast<VARIANT*>(src));
            break;
        }
        // A code without a case takes nothing from the list, so a new argument type needs its own
        // case here.
        default: break;
        }
    }
    va_end(ap);

    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(count), 0};
    // Automation expects the new value of a property put as a named argument. The name applies to
    // args[0], which is the last argument passed.
    if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    VARIANT out;
    VariantInit(&out);
    EXCEPINFO info;
    std::memset(&info, 0, sizeof info);
    UINT argErr = 0;
    HRESULT hr = dispatch_->Invoke(id, IID_NULL, 0, kind, &params, resultType == VT_EMPTY ? nullptr : &out, &info,
                                   &argErr);
    // Only the BSTRs built here are ours; a copied VARIANT is cleared the same way.
    for (size_t i = 0; i < count; ++i) {
        // args is reversed against paramTypes, so the code is looked up from the other end.
        unsigned char code = static_cast<unsigned char>(paramTypes[count - 1 - i]);
        if (code == VT_BSTR || code == VT_VARIANT) VariantClear(&args[i]);
    }
    if (FAILED(hr)) {
        VariantClear(&out);
        // The server may postpone filling in the error strings, so this has to run before they are
        // freed.
        if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
        ClearResult(resultType, result);
        return;
    }
    if (resultType == VT_EMPTY || !result) {
        VariantClear(&out);
        return;
    }
    if (resultType == VT_VARIANT) {
        VARIANT* dest = static_cast<VARIANT*>(result);
        // The destination must already be an initialised VARIANT, because its old content is freed
        // here. Afterwards out is not cleared, since dest now owns the same content.
        VariantClear(dest);
        *dest = out;  // taken whole
        return;
    }
    // Converts in place. A long of 70000 wanted as VT_I2 overflows, fails here and comes back as
    // 0.
    if (FAILED(VariantChangeType(&out, &out, 0, resultType))) {
        VariantClear(&out);
        ClearResult(resultType, result);
        return;
    }
    switch (resultType) {
    case VT_I2: *static_cast<short*>(result) = out.iVal; break;
    case VT_I4: *static_cast<long*>(result) = out.lVal; break;
    case VT_R8: *static_cast<double*>(result) = out.dblVal; break;
    case VT_BOOL: *static_cast<BOOL*>(result) = out.boolVal != VARIANT_FALSE ? 1 : 0; break;
    case VT_BSTR: *static_cast<CString*>(result) = FromBSTR(out.bstrVal); break;
    case VT_DISPATCH:
        *static_cast<IDispatch**>(result) = out.pdispVal;  // the caller owns this reference now
        // Marking it empty keeps the VariantClear below from releasing the reference just handed
        // over.
        out.vt = VT_EMPTY;
        break;
    default: ClearResult(resultType, result); break;
    }
    VariantClear(&out);
}

void DispatchDriver::GetProperty(DISPID id, VARTYPE type, void* result) const {
    InvokeHelper(id, DISPATCH_PROPERTYGET, type, result, nullptr);
}

// The one variadic value must have the promoted C type of its code, for example int for VT_I2 and
// VT_BOOL. A type without a case sends nothing.
void DispatchDriver::SetProperty(DISPID id, VARTYPE type, ...) const {
    va_list ap;
    va_start(ap, type);
    const char codes[2] = {static_cast<char>(type), '\0'};
    // Objects are assigned by reference, other values by plain put.
    WORD kind = type == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    switch (type) {
    case VT_I2: case VT_BOOL: InvokeHelper(id, kind, VT_EMPTY, nullptr, codes, va_arg(ap, int)); break;
    case VT_I4: InvokeHelper(id, kind, VT_EMPTY, nullptr, codes, va_arg(ap, long)); break;
    case VT_R8: InvokeHelper(id, kind, VT_EMPTY, nullptr, codes, va_arg(ap, double)); break;
    case VT_BSTR: InvokeHelper(id, kind, VT_EMPTY, nullptr, codes, va_arg(ap, const char*)); break;
    case VT_DISPATCH: InvokeHelper(id, kind, VT_EMPTY, nullptr, codes, va_arg(ap, IDispatch*)); break;
    case VT_VARIANT: InvokeHelper(id, kind, VT_EMPTY, nullptr, codes, va_arg(ap, const VARIANT*)); break;
    default: break;
    }
    va_end(ap);
}

// In these getters a failed read looks the same as a property that really holds zero, FALSE, an
// empty string or null.
short DispatchDriver::GetI2(DISPID id) const { short v = 0; GetProperty(id, VT_I2, &v); return v; }
long DispatchDriver::GetI4(DISPID id) const { long v = 0; GetProperty(id, VT_I4, &v); return v; }
double DispatchDriver::GetR8(DISPID id) const { double v = 0; GetProperty(id, VT_R8, &v); return v; }
BOOL DispatchDriver::GetBool(DISPID id) const { BOOL v = FALSE; GetProperty(id, VT_BOOL, &v); return v; }
CString DispatchDriver::GetString(DISPID id) const { CString v; GetProperty(id, VT_BSTR, &v); return v; }
// The caller must release the returned object.
IDispatch* DispatchDriver::GetDispatchProperty(DISPID id) const {
    IDispatch* v = nullptr;
    GetProperty(id, VT_DISPATCH, &v);
    return v;
}
