// Texts and values as automation clients send and take them (BSTR and VARIANT) against the ANSI
// texts of the chart model. A text is checked before anything is made of it: one with a character
// the program's code page cannot hold is refused, never stored cut or empty.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "platform/cstring.h"

namespace tv::automation {

// The client's text in the program's code page; a null BSTR is empty. DISP_E_TYPEMISMATCH with
// error information naming what the text was for when a character has no form there.
HRESULT BstrToCString(BSTR text, CString& out, const char* what);

// The text as a new BSTR in *out; E_POINTER without out, E_OUTOFMEMORY when it cannot be made.
HRESULT CStringToBstr(const CString& text, BSTR* out, const char* what);
// The text as a VT_BSTR VARIANT in *out.
HRESULT CStringToVariant(const CString& text, VARIANT* out, const char* what);

// Any value that has a text (references resolved): numbers in the invariant format ("2.5"),
// an empty VARIANT as an empty text. DISP_E_TYPEMISMATCH with error information for a value
// without one (an object, an array, a null).
HRESULT VariantToCString(const VARIANT& value, CString& out, const char* what);

// An index argument: VT_I2 or VT_I4, given directly or by reference, as its whole 32-bit value.
// DISP_E_TYPEMISMATCH for any other type; a text index is E_FAIL.
HRESULT IndexArgument(const VARIANT& index, long& out, bool& isText);

}  // namespace tv::automation
