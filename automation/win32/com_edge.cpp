#include "automation/win32/com_edge.h"

#include "chart/chart_exceptions.h"
#include "foundation/list_exceptions.h"

namespace tv::automation {

HRESULT Fail(HRESULT hr, const CString& text) {
    tv::com::SetErrorText(text);
    return hr;
}

HRESULT NoOutArgument(const char* member) {
    CString text;
    text.Format("%s needs an argument to receive its result.", member);
    return Fail(E_POINTER, text);
}

HRESULT ResultOfModelException() {
    try {
        try {
            throw;
        } catch (const xChartBase& error) {
            return Fail(E_FAIL, error.GetMessage());
        } catch (X_BASE* error) {
            CString text = error ? error->GetMessage() : "List error.";
            delete error;
            return Fail(E_FAIL, text);
        } catch (...) {
            return tv::com::ResultOfCurrentException();
        }
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace tv::automation
