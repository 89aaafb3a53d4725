/*
 * Converts between the values that automation clients pass and the program's own strings and
 * numbers. Text from a client passes through BstrToCString, whether it came as a BSTR or inside a
 * VARIANT, so one set of rules covers both. Text for a client goes out through CStringToBstr,
 * which CStringToVariant wraps. Failures name the argument through the "what" text.
 */
#include "automation/win32/client_values.h"

#include <optional>
#include <string>

#include "automation/value_conversions.h"
#include "automation/win32/com_edge.h"
#include "platform/win32/com/variant.h"
#include "platform/os/text_conversion.h"

namespace tv::automation {
namespace {

HRESULT Unconvertible(const char* what) {
    CString text;
    text.Format("%s: the value has no text the program can store.", what);
    return Fail(DISP_E_TYPEMISMATCH, text);
}

}  // namespace

HRESULT BstrToCString(BSTR text, CString& out, const char* what) {
    // The text ends at its first NUL, as the chart data file and the host's menus read it back.
    const UINT length = text ? static_cast<UINT>(::wcsnlen(text, ::SysStringLen(text))) : 0;
    // A null BSTR, an empty one and one that begins with a NUL all count as empty text, not as an
    // error.
    if (length == 0) {
        out.Empty();
        return S_OK;
    }
    const std::u16string_view wide(reinterpret_cast<const char16_t*>(text), length);
    // Refusing is chosen over replacing characters, so a name is stored exactly or not at all. On
    // refusal "out" keeps its earlier value.
    std::optional<std::string> ansi = tv::WideToCodePage(wide, tv::Unconvertible::kRefuse);
    if (!ansi) {
        CString message;
        message.Format("%s: the text has characters that the program's code page cannot hold.", what);
        return Fail(DISP_E_TYPEMISMATCH, message);
    }
    out = CString(std::move(*ansi));
    return S_OK;
}

HRESULT CStringToBstr(const CString& text, BSTR* out, const char* what) {
    if (!out) return NoOutArgument(what);
    *out = tv::com::ToBstr(text);
    return *out ? S_OK : Fail(E_OUTOFMEMORY, "Out of memory.");
}

HRESULT CStringToVariant(const CString& text, VARIANT* out, const char* what) {
    if (!out) return NoOutArgument(what);
    ::VariantInit(out);
    // The variant was made empty first and is filled only after the conversion succeeds, so a
    // failure leaves the client a valid VT_EMPTY.
    BSTR value = nullptr;
    HRESULT hr = CStringToBstr(text, &value, what);
    if (FAILED(hr)) return hr;
    V_VT(out) = VT_BSTR;
    // The string now belongs to the variant, and the client frees it with VariantClear.
    V_BSTR(out) = value;
    return S_OK;
}

HRESULT VariantToCString(const VARIANT& value, CString& out, const char* what) {
    tv::com::Variant direct;
    // Follows a by-reference value to what it points at, so the switch sees plain types only.
    if (FAILED(::VariantCopyInd(&direct.get(), const_cast<VARIANT*>(&value)))) return Unconvertible(what);
    const VARIANT& v = direct.get();
    switch (V_VT(&v)) {
        case VT_EMPTY: out.Empty(); return S_OK;
        case VT_BSTR: return BstrToCString(V_BSTR(&v), out, what);
        case VT_I1: out = IntegerText(V_I1(&v)); return S_OK;
        case VT_UI1: out = IntegerText(V_UI1(&v)); return S_OK;
        case VT_I2: out = IntegerText(V_I2(&v)); return S_OK;
        case VT_UI2: out = IntegerText(V_UI2(&v)); return S_OK;
        case VT_I4: out = IntegerText(V_I4(&v)); return S_OK;
        case VT_UI4: out = IntegerText(V_UI4(&v)); return S_OK;
        case VT_INT: out = IntegerText(V_INT(&v)); return S_OK;
        case VT_UINT: out = IntegerText(V_UINT(&v)); return S_OK;
        case VT_I8: out = IntegerText(V_I8(&v)); return S_OK;
        // Written from the unsigned value, so 18446744073709551615 keeps its 20 digits and does
        // not turn negative.
        case VT_UI8: out = CString(std::to_string(V_UI8(&v))); return S_OK;
        // A float holds about seven significant digits. Widened to double, 0.1 becomes
        // 0.10000000149, and the limit of 7 keeps that tail out of the text.
        case VT_R4: out = NumberText(V_R4(&v), 7); return S_OK;
        case VT_R8: out = NumberText(V_R8(&v)); return S_OK;
        default: break;
    }
    // Dates, truth values, currency and decimals (every digit: a double would round them) as the
    // invariant locale writes them; objects and nulls have no text.
    tv::com::Variant text;
    if (FAILED(::VariantChangeTypeEx(&text.get(), &direct.get(), LOCALE_INVARIANT, 0, VT_BSTR))) return Unconvertible(what);
    return BstrToCString(V_BSTR(&text.get()), out, what);
}

// Text gives E_FAIL with isText set, which tells the caller to look the item up by name, so isText
// must be tested before the result is treated as an error. Only 16-bit and 32-bit integers count
// as numbers: a double of 2.0 is a type mismatch and is not rounded.
HRESULT IndexArgument(const VARIANT& index, long& out, bool& isText) {
    isText = false;
    switch (tv::com::ArgumentType(index)) {
        case VT_I2:
        case VT_I4: break;
        case VT_BSTR: isText = true; return E_FAIL;
        default: return DISP_E_TYPEMISMATCH;
    }
    return tv::com::ArgumentToLong(index, out);
}

}  // namespace tv::automation
