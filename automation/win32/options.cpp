/*
 * Lets an automation client read and change the general options of a chart and add attributes and
 * variables to them. The text and number methods resolve the chart anew on each call, find the
 * option by member name, and go through ReadOption or WriteOption. Client texts are converted
 * before the chart is looked up, so a bad argument changes nothing.
 */
#include "automation/win32/options.h"

#include "automation/options_fields.h"
#include "automation/win32/client_values.h"

namespace tv::automation {

// The pointer leads into the chart itself: it is not owned and is good only for the current call.
// Null comes with hr set to the failure.
GENERAL_OPTIONS* COptions::Resolve(HRESULT& hr) {
    CString error;
    DBChart* chart = chart_.Resolve("Options", error);
    hr = chart ? S_OK : Fail(E_FAIL, error);
    return chart ? &chart->options : nullptr;
}

HRESULT COptions::GetText(const char* member, BSTR* out) {
    return AutomationCall([&] {
        if (!out) return NoOutArgument(member);
        *out = nullptr;
        HRESULT hr = S_OK;
        GENERAL_OPTIONS* options = Resolve(hr);
        if (!options) return hr;
        return CStringToBstr(ReadOption(*options, *FindOptionField(member)).text, out, member);
    });
}

HRESULT COptions::PutText(const char* member, BSTR value) {
    return AutomationCall([&] {
        OptionValue v;
        HRESULT hr = BstrToCString(value, v.text, member);
        // Resolve sets hr again below, so a conversion error has to be returned here or it would
        // be lost.
        if (FAILED(hr)) return hr;
        GENERAL_OPTIONS* options = Resolve(hr);
        if (!options) return hr;
        const OptionField& field = *FindOptionField(member);
        if (WriteOption(*options, field, v)) return S_OK;
        // A script host cannot see S_FALSE: a value not stored is an error the client is shown.
        return Fail(E_INVALIDARG, RefusalText(field, v));
    });
}

HRESULT COptions::GetLong(const char* member, LONG* out) {
    return AutomationCall([&] {
        if (!out) return NoOutArgument(member);
        *out = 0;
        HRESULT hr = S_OK;
        GENERAL_OPTIONS* options = Resolve(hr);
        if (!options) return hr;
        *out = ReadOption(*options, *FindOptionField(member)).number;
        return S_OK;
    });
}

HRESULT COptions::PutLong(const char* member, LONG value) {
    return AutomationCall([&] {
        HRESULT hr = S_OK;
        GENERAL_OPTIONS* options = Resolve(hr);
        if (!options) return hr;
        OptionValue v;
        v.number = value;
        WriteOption(*options, *FindOptionField(member), v);
        return S_OK;
    });
}

HRESULT COptions::AddAttribute(BSTR name, std::int32_t type) {
    return AutomationCall([&] {
        CString text;
        HRESULT hr = BstrToCString(name, text, "Name");
        if (FAILED(hr)) return hr;
        GENERAL_OPTIONS* options = Resolve(hr);
        if (!options) return hr;
        // The full name reaches the namespace function; inside the class a plain AddAttribute
        // means this method.
        tv::automation::AddAttribute(*options, text, type);
        return S_OK;
    });
}

HRESULT COptions::AddVariable(BSTR name, const VARIANT& initialValue, std::int32_t type) {
    return AutomationCall([&] {
        CString text, value;
        HRESULT hr = BstrToCString(name, text, "Name");
        // The value is converted only after the name succeeded, so the error the client reads is
        // that of the first bad argument.
        if (SUCCEEDED(hr)) hr = VariantToCString(initialValue, value, "InitialValue");
        if (FAILED(hr)) return hr;
        GENERAL_OPTIONS* options = Resolve(hr);
        if (!options) return hr;
        tv::automation::AddVariable(*options, text, type, value);
        return S_OK;
    });
}

// The arguments are not read, so the answer is the same whatever the client passes.
STDMETHODIMP COptions::Import(BSTR, BSTR) {
    return Fail(E_NOTIMPL, "Options.Import exchanges nothing: use Chart.Import.");
}

STDMETHODIMP COptions::Export(BSTR, BSTR) {
    return Fail(E_NOTIMPL, "Options.Export exchanges nothing: use Chart.Export.");
}

}  // namespace tv::automation
