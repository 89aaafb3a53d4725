/*
 * Holds chart calls with arguments or results; results start as FALSE or null and keep that if the
 * host writes nothing.
 */
#include "host/abcflow_chart.h"

BOOL ABCFlowChart::CopySelection() const {
    BOOL ok = FALSE;
    InvokeHelper(65, DISPATCH_METHOD, VT_BOOL, &ok, nullptr);
    return ok;
}

ABCFlowObject ABCFlowChart::DrawLineTo(double x, double y) const {
    IDispatch* d = nullptr;
    InvokeHelper(68, DISPATCH_METHOD, VT_DISPATCH, &d, VTS_R8 VTS_R8, x, y);
    return ABCFlowObject(d, false);
}

BOOL ABCFlowChart::SaveAs(const char* path, short format) const {
    VARIANT target, kind;
    VariantInit(&target);
    VariantInit(&kind);
    target.vt = VT_BSTR;
    if (path) {
        target.bstrVal = AnsiToBSTR(path);
        kind.vt = VT_I2;
        kind.iVal = format;
    } else {
        // With no path the chart's own full name is sent and kind stays VT_EMPTY, so the format
        // argument has no effect.
        target.bstrVal = AnsiToBSTR(GetFullName());
    }
    BOOL ok = FALSE;
    InvokeHelper(87, DISPATCH_METHOD, VT_BOOL, &ok, VTS_VARIANT VTS_VARIANT, &target, &kind);
    // kind is at most an integer and needs no clearing.
    VariantClear(&target);
    return ok;
}

void ABCFlowChart::Select(short mode) const {
    InvokeHelper(89, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_I2, static_cast<int>(mode));
}

BOOL ABCFlowChart::DeleteSelection() const {
    BOOL ok = FALSE;
    InvokeHelper(104, DISPATCH_METHOD, VT_BOOL, &ok, nullptr);
    return ok;
}
