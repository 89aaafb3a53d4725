/*
 * Turns what happens inside an automation call into an HRESULT and the error information that goes
 * with it. AutomationCall asks ProgramIsSeen whether to hold boxes, hands a thrown exception to
 * ResultOfModelException, and passes its result through WithHeldBoxes if boxes were held.
 */
#include "automation/win32/com_edge.h"

#include "chart/chart_exceptions.h"
#include "foundation/list_exceptions.h"
#include "platform/win32/com/variant.h"
#include "session/session.h"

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
            // This handler owns the exception: its text is copied out before the delete.
            CString text = error ? error->GetMessage() : "List error.";
            delete error;
            return Fail(E_FAIL, text);
        } catch (...) {
            return tv::com::ResultOfCurrentException();
        }
    } catch (...) {
        // Making the error text threw in its turn, so only the code is returned.
        return E_FAIL;
    }
}

bool ProgramIsSeen() noexcept {
    try {
        return tv::TheSession().IsSeen();
    } catch (...) {
        return true;
    }
}

HRESULT WithHeldBoxes(HRESULT hr, const tv::HeldBoxes& held) noexcept {
    try {
        const CString boxes = held.FailureText();
        // Tested before GetErrorInfo, which takes the error object off the thread: returning here
        // leaves the call's own text in place.
        if (boxes.IsEmpty()) return hr;
        CString text;
        IErrorInfo* info = nullptr;
        if (::GetErrorInfo(0, &info) == S_OK && info) {
            BSTR description = nullptr;
            if (SUCCEEDED(info->GetDescription(&description))) text = tv::com::FromBstr(description);
            ::SysFreeString(description);
            info->Release();
        }
        // A call that already tells its cause (an exchange's) carries the box's text once.
        if (text.Find(boxes) < 0) text = text.IsEmpty() ? boxes : text + "\n" + boxes;
        return Fail(FAILED(hr) ? hr : E_FAIL, text);
    } catch (...) {
        return FAILED(hr) ? hr : E_FAIL;
    }
}

}  // namespace tv::automation
