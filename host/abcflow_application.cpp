/*
 * Calls the host application by automation: methods pack their arguments for a fixed member
 * number, pass them to InvokeHelper with matching type codes, and wrap a returned object. Optional
 * arguments go as VARIANTs that are left empty when not given. Menu and event calls also hand over
 * the add-on's sink, which is where the host's events come back in.
 */
#include "host/abcflow_application.h"

#include "host/addon_sink.h"

const CLSID CLSID_ABCFlowApplication = {0xB9513B80, 0xECC8, 0x101A, {0x9D, 0xC4, 0x00, 0x00, 0xC0, 0xB5, 0x8E, 0x81}};

namespace {

// The optional fourth argument: a BSTR when given, else empty.
VARIANT Extra(const char* text) {
    // The caller owns the string inside and must pass the result to VariantClear.
    VARIANT v;
    VariantInit(&v);
    if (text) {
        v.vt = VT_BSTR;
        v.bstrVal = AnsiToBSTR(text);
    }
    return v;
}

}  // namespace

ABCFlowApplication::ABCFlowApplication() {
    if (InitOle()) CreateDispatch(CLSID_ABCFlowApplication);
}

// AddMenu and the two popup calls differ in the member number alone. AddOnSink::Get creates the
// sink on first use, so a menu call can be what brings it into being.
ABCFlowMenu ABCFlowApplication::MenuCall(DISPID id, const char* name, const char* owner, const char* extra) const {
    AddOnSink* sink = AddOnSink::Get();
    VARIANT more = Extra(extra);
    IDispatch* d = nullptr;
    InvokeHelper(id, DISPATCH_METHOD, VT_DISPATCH, &d, VTS_BSTR VTS_DISPATCH VTS_BSTR VTS_VARIANT, name,
                 static_cast<IDispatch*>(sink), owner, &more);
    VariantClear(&more);
    return ABCFlowMenu(d, false);
}

ABCFlowMenu ABCFlowApplication::AddMenu(const char* name, const char* owner, const char* extra) const {
    return MenuCall(59, name, owner, extra);
}

ABCFlowMenu ABCFlowApplication::AddPopupMenuA(const char* name, const char* owner, const char* extra) const {
    return MenuCall(84, name, owner, extra);
}

ABCFlowMenu ABCFlowApplication::AddPopupMenuB(const char* name, const char* owner, const char* extra) const {
    return MenuCall(85, name, owner, extra);
}

void ABCFlowApplication::SetStatusText(const char* text) const {
    InvokeHelper(62, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, text);
}

long ABCFlowApplication::MessageBox(const char* text, short flags, const char* caption) const {
    VARIANT kind, title;
    VariantInit(&kind);
    VariantInit(&title);
    kind.vt = VT_I2;
    kind.iVal = flags;
    title.vt = VT_BSTR;
    title.bstrVal = AnsiToBSTR(caption);
    long button = 0;
    InvokeHelper(66, DISPATCH_METHOD, VT_I4, &button, VTS_BSTR VTS_VARIANT VTS_VARIANT, text, &kind, &title);
    // kind holds a plain integer; title alone owns memory that has to be freed.
    VariantClear(&title);
    return button;
}

ABCFlowChart ABCFlowApplication::NewChart() const {
    IDispatch* d = nullptr;
    InvokeHelper(67, DISPATCH_METHOD, VT_DISPATCH, &d, nullptr);
    return ABCFlowChart(d, false);
}

ABCFlowChart ABCFlowApplication::OpenChart(const char* path, BOOL readOnly) const {
    VARIANT flag;
    VariantInit(&flag);
    flag.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the BOOL is translated instead of copied.
    flag.boolVal = readOnly ? VARIANT_TRUE : VARIANT_FALSE;
    IDispatch* d = nullptr;
    InvokeHelper(69, DISPATCH_METHOD, VT_DISPATCH, &d, VTS_BSTR VTS_VARIANT, path, &flag);
    return ABCFlowChart(d, false);
}

BOOL ABCFlowApplication::RegisterEvent(const char* addOnName, const char* eventName, const char* extra) const {
    AddOnSink* sink = AddOnSink::Get();
    VARIANT more = Extra(extra);
    BOOL ok = FALSE;
    InvokeHelper(73, DISPATCH_METHOD, VT_BOOL, &ok, VTS_DISPATCH VTS_BSTR VTS_BSTR VTS_VARIANT,
                 static_cast<IDispatch*>(sink), addOnName, eventName, &more);
    VariantClear(&more);
    return ok;
}

BOOL ABCFlowApplication::UnregisterEvent(const char* eventName, const char* extra) const {
    // Existing does not create a sink. Without one there is nothing to take back, so the answer is
    // TRUE without a host call.
    AddOnSink* sink = AddOnSink::Existing();
    if (!sink) return TRUE;
    // A null event name is sent as an empty string, because Extra(nullptr) would give an empty
    // VARIANT; a null extra does go as an empty VARIANT.
    VARIANT name = Extra(eventName ? eventName : ""), more = Extra(extra);
    BOOL ok = FALSE;
    InvokeHelper(79, DISPATCH_METHOD, VT_BOOL, &ok, VTS_DISPATCH VTS_VARIANT VTS_VARIANT,
                 static_cast<IDispatch*>(sink), &name, &more);
    VariantClear(&name);
    VariantClear(&more);
    return ok;
}
