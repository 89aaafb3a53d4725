/*
 * Converts between ANSI text and BSTRs and turns VARIANT call arguments into plain C++ values. The
 * long, double and text readers go through ConvertArgument, which coerces into a temporary
 * Variant, and they write the caller's value only on success. ArgumentToDispatch and ArgumentType
 * inspect the type tag themselves and coerce nothing.
 */
#include "platform/com/variant.h"

#include <string>

namespace tv::com {

BSTR ToBstr(const char* text) {
    if (!text) text = "";
    // With -1 the count includes the NUL: "ab" gives 3, two characters are allocated, and
    // SysAllocStringLen adds the room for the third that the second call writes.
    int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return ::SysAllocString(L"");
    BSTR result = ::SysAllocStringLen(nullptr, static_cast<UINT>(length - 1));
    if (!result) return nullptr;
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, result, length);
    return result;
}

CString FromBstr(BSTR text) {
    UINT length = text ? ::SysStringLen(text) : 0;
    if (length == 0) return CString();
    // Passing the length keeps embedded NULs and leaves the terminator out of the count.
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return CString();
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), out.data(), bytes, nullptr, nullptr);
    return CString(out);
}

HRESULT ConvertArgument(const VARIANT& in, VARTYPE type, VARIANT& out) {
    ::VariantClear(&out);
    VARIANT direct;
    ::VariantInit(&direct);
    // Follows VT_BYREF first, so the coercion works on a value of its own and the caller's
    // argument stays unchanged.
    HRESULT hr = ::VariantCopyInd(&direct, const_cast<VARIANT*>(&in));
    if (SUCCEEDED(hr)) hr = ::VariantChangeType(&out, &direct, 0, type);
    ::VariantClear(&direct);
    return hr;
}

HRESULT ArgumentToLong(const VARIANT& in, long& value) {
    Variant v;
    HRESULT hr = ConvertArgument(in, VT_I4, v.get());
    if (SUCCEEDED(hr)) value = V_I4(&v.get());
    return hr;
}

HRESULT ArgumentToDouble(const VARIANT& in, double& value) {
    Variant v;
    HRESULT hr = ConvertArgument(in, VT_R8, v.get());
    if (SUCCEEDED(hr)) value = V_R8(&v.get());
    return hr;
}

HRESULT ArgumentToText(const VARIANT& in, CString& value) {
    Variant v;
    HRESULT hr = ConvertArgument(in, VT_BSTR, v.get());
    if (SUCCEEDED(hr)) value = FromBstr(V_BSTR(&v.get()));
    return hr;
}

HRESULT ArgumentToDispatch(const VARIANT& in, IDispatch*& value) {
    value = nullptr;
    const VARIANT* v = &in;
    if (V_VT(v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(v)) v = V_VARIANTREF(v);
    switch (V_VT(v)) {
    case VT_EMPTY: return S_OK;
    // The pointer is borrowed: there is no AddRef, so a caller that keeps it must take its own
    // reference.
    case VT_DISPATCH: value = V_DISPATCH(v); return S_OK;
    case VT_BYREF | VT_DISPATCH:
        if (!V_DISPATCHREF(v)) return DISP_E_TYPEMISMATCH;
        value = *V_DISPATCHREF(v);
        return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
}

VARTYPE ArgumentType(const VARIANT& in) {
    const VARIANT* v = &in;
    if (V_VT(v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(v)) v = V_VARIANTREF(v);
    // A long passed by reference, VT_BYREF | VT_I4, answers VT_I4.
    return static_cast<VARTYPE>(V_VT(v) & ~VT_BYREF);
}

}  // namespace tv::com
