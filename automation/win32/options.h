// The Options object of a Chart object: the chart's run options, read and set through the option
// fields, and the attributes and variables a client adds. It keeps the chart, not the options.
#pragma once

#include "automation/symbol_binding.h"
#include "automation/win32/automation_object.h"

namespace tv::automation {

// Each property method is one line that hands its own name, as text, to a helper chosen by the
// value's type: GetText and PutText for a BSTR, GetLong and PutLong for a LONG. The compiler does
// not check that text, so a new property must pass the same name in its get and its put.
class COptions : public AutomationObject<IOptions> {
public:
    // Until this runs, chart_ is default-constructed, as in an Options object straight from its
    // class factory. A later call replaces the earlier binding.
    void Bind(const DBChart& chart) { chart_ = ChartBinding(chart); }

    // Run and warm-up lengths and time units cross the interface as text, not as numbers.
    STDMETHODIMP get_RunLength(BSTR* value) override { return GetText("RunLength", value); }
    STDMETHODIMP put_RunLength(BSTR value) override { return PutText("RunLength", value); }
    STDMETHODIMP get_WarmupLength(BSTR* value) override { return GetText("WarmupLength", value); }
    STDMETHODIMP put_WarmupLength(BSTR value) override { return PutText("WarmupLength", value); }
    STDMETHODIMP get_Replications(LONG* value) override { return GetLong("Replications", value); }
    STDMETHODIMP put_Replications(LONG value) override { return PutLong("Replications", value); }
    STDMETHODIMP get_ReportTimeUnits(BSTR* value) override { return GetText("ReportTimeUnits", value); }
    STDMETHODIMP put_ReportTimeUnits(BSTR value) override { return PutText("ReportTimeUnits", value); }
    // The switches are LONG, not VARIANT_BOOL: a script's True coerced to LONG arrives as -1, not
    // 1, and is handed on unchanged.
    STDMETHODIMP get_ShowAnimation(LONG* value) override { return GetLong("ShowAnimation", value); }
    STDMETHODIMP put_ShowAnimation(LONG value) override { return PutLong("ShowAnimation", value); }
    STDMETHODIMP get_ShowScoreboard(LONG* value) override { return GetLong("ShowScoreboard", value); }
    STDMETHODIMP put_ShowScoreboard(LONG value) override { return PutLong("ShowScoreboard", value); }
    STDMETHODIMP get_ScoreboardTimeUnits(BSTR* value) override { return GetText("ScoreboardTimeUnits", value); }
    STDMETHODIMP put_ScoreboardTimeUnits(BSTR value) override { return PutText("ScoreboardTimeUnits", value); }
    STDMETHODIMP get_DisableSubprocesses(LONG* value) override { return GetLong("DisableSubprocesses", value); }
    STDMETHODIMP put_DisableSubprocesses(LONG value) override { return PutLong("DisableSubprocesses", value); }

    // The last argument is the type code, 0 for integer and 1 for real, here and for the variables
    // below.
    STDMETHODIMP AddIntegerAttribute(BSTR name) override { return AddAttribute(name, 0); }
    STDMETHODIMP AddRealAttribute(BSTR name) override { return AddAttribute(name, 1); }
    STDMETHODIMP AddIntegerVariable(BSTR name, VARIANT initialValue) override { return AddVariable(name, initialValue, 0); }
    STDMETHODIMP AddRealVariable(BSTR name, VARIANT initialValue) override { return AddVariable(name, initialValue, 1); }
    // Nothing is exchanged here: Chart.Export and Chart.Import do that.
    STDMETHODIMP Import(BSTR fileName, BSTR type) override;
    STDMETHODIMP Export(BSTR fileName, BSTR type) override;

private:
    // The status comes back through hr because the return value is the options pointer itself.
    GENERAL_OPTIONS* Resolve(HRESULT& hr);
    HRESULT GetText(const char* member, BSTR* out);
    HRESULT PutText(const char* member, BSTR value);
    HRESULT GetLong(const char* member, LONG* out);
    HRESULT PutLong(const char* member, LONG value);
    HRESULT AddAttribute(BSTR name, std::int32_t type);
    HRESULT AddVariable(BSTR name, const VARIANT& initialValue, std::int32_t type);

    ChartBinding chart_;
};

}  // namespace tv::automation
