/*
 * Adds, finds and removes items of a host menu, wrapping the items the host returns; positions
 * travel as integer VARIANTs.
 */
#include "host/abcflow_menu.h"

namespace {

// The integer VARIANT owns no memory, so callers need no VariantClear.
VARIANT Position(long position) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = position;
    return v;
}

}  // namespace

ABCFlowMenuItem ABCFlowMenu::AddItem(const char* text) const {
    IDispatch* d = nullptr;
    InvokeHelper(6, DISPATCH_METHOD, VT_DISPATCH, &d, VTS_BSTR, text);
    return ABCFlowMenuItem(d, false);
}

void ABCFlowMenu::RemoveItem(const ABCFlowMenuItem& item) const {
    InvokeHelper(8, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH, item.GetDispatch());
}

ABCFlowMenuItem ABCFlowMenu::InsertItem(const char* text, long position) const {
    VARIANT at = Position(position);
    IDispatch* d = nullptr;
    InvokeHelper(9, DISPATCH_METHOD, VT_DISPATCH, &d, VTS_BSTR VTS_VARIANT, text, &at);
    return ABCFlowMenuItem(d, false);
}

ABCFlowMenuItem ABCFlowMenu::GetItem(long position) const {
    VARIANT at = Position(position);
    IDispatch* d = nullptr;
    // Reads a property that takes an argument, so the flag differs from the method calls above.
    InvokeHelper(10, DISPATCH_PROPERTYGET, VT_DISPATCH, &d, VTS_VARIANT, &at);
    return ABCFlowMenuItem(d, false);
}
