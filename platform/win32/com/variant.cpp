/*
 * Converts between code-page text and BSTR and reads VARIANT arguments as the types a method
 * wants. Numbers and text go through ConvertArgument, which resolves references and coerces into a
 * temporary Variant that frees itself. Objects and type queries are read straight from the
 * argument, without conversion.
 */
#include "platform/win32/com/variant.h"

#include <string>

#include "platform/os/text_conversion.h"

namespace tv::com {

BSTR ToBstr(const char* text) {
    const std::u16string wide = CodePageToWide(text ? text : "");
    // The explicit length gives even empty text a real, zero-length BSTR, so null here means that
    // allocation failed.
    return ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), static_cast<UINT>(wide.size()));
}

CString FromBstr(BSTR text) {
    const UINT length = text ? ::SysStringLen(text) : 0;
    const std::u16string_view wide(reinterpret_cast<const char16_t*>(text), length);
    return CString(WideToCodePage(wide, Unconvertible::kBestFit).value_or(std::string()));
}

// out must already be a valid VARIANT and must not be the same one as in, since clearing it would
// destroy the input.
HRESULT ConvertArgument(const VARIANT& in, VARTYPE type, VARIANT& out) {
    ::VariantClear(&out);
    VARIANT direct;
    ::VariantInit(&direct);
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
    // A referenced variant may itself hold VT_BYREF|VT_DISPATCH, which the switch then follows one
    // step further; a null variant reference ends in the default case.
    if (V_VT(v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(v)) v = V_VARIANTREF(v);
    switch (V_VT(v)) {
    case VT_EMPTY: return S_OK;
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
    // Only the reference bit is dropped: VT_BYREF|VT_I4 gives VT_I4, while a VT_ARRAY bit stays.
    return static_cast<VARTYPE>(V_VT(v) & ~VT_BYREF);
}

}  // namespace tv::com
