// BSTR and VARIANT values as automation methods take and give them.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "platform/cstring.h"

namespace tv::com {

// ANSI text (the program's code page) to a new BSTR; null on failure. The caller frees it.
BSTR ToBstr(const char* text);
// A BSTR to ANSI text; a null BSTR is empty. A character the code page lacks becomes its best-fit
// look-alike, else '?'.
CString FromBstr(BSTR text);

// Converts an argument to the wanted type. Script clients pass variables by reference
// (VT_BYREF|VT_VARIANT), so the reference is resolved first. out is cleared first.
HRESULT ConvertArgument(const VARIANT& in, VARTYPE type, VARIANT& out);
HRESULT ArgumentToLong(const VARIANT& in, long& value);
HRESULT ArgumentToDouble(const VARIANT& in, double& value);
HRESULT ArgumentToText(const VARIANT& in, CString& value);
// An object argument, given directly or by reference; an empty argument gives null. The object
// is borrowed (no reference is taken); anything else is DISP_E_TYPEMISMATCH and gives null.
HRESULT ArgumentToDispatch(const VARIANT& in, IDispatch*& value);
// The type of the value an argument carries, with its references resolved (VT_I2 for a
// VT_BYREF|VT_I2 and for a VT_BYREF|VT_VARIANT holding a VT_I2).
VARTYPE ArgumentType(const VARIANT& in);

// Owns a BSTR.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const char* text) : b_(ToBstr(text)) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { ::SysFreeString(b_); }
    BSTR get() const { return b_; }
    BSTR* out() { ::SysFreeString(b_); b_ = nullptr; return &b_; }
    BSTR Detach() { BSTR b = b_; b_ = nullptr; return b; }
    CString Text() const { return FromBstr(b_); }

private:
    BSTR b_ = nullptr;
};

// Owns a VARIANT.
class Variant {
public:
    Variant() { ::VariantInit(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { ::VariantClear(&v_); }
    VARIANT& get() { return v_; }
    const VARIANT& get() const { return v_; }
    VARIANT* out() { ::VariantClear(&v_); return &v_; }

private:
    VARIANT v_;
};

}  // namespace tv::com
