/*
 * Calls the host application through its automation interface. The methods pack their arguments in
 * the host's order, invoke a dispatch id and wrap the object that comes back, if there is one. The
 * menu and event calls also pass the add-on sink.
 */
#include "host/win32/abcflow_application.h"

#include "host/win32/addon_sink.h"

const CLSID CLSID_ABCFlowApplication = {0xB9513B80, 0xECC8, 0x101A, {0x9D, 0xC4, 0x00, 0x00, 0xC0, 0xB5, 0x8E, 0x81}};

namespace {

// The optional last argument of the menu and event calls: a text when given, else left out.
tv::com::DispatchArguments& AddExtra(tv::com::DispatchArguments& args, const char* extra) {
    // AddEmpty keeps the argument's place, so the count stays the same with or without a text.
    return extra ? args.AddText(extra) : args.AddEmpty();
}

}  // namespace

ABCFlowApplication::ABCFlowApplication() {
    // OLE has to be initialised before an object can be created by class id.
    if (InitOle()) CreateDispatch(CLSID_ABCFlowApplication);
}

ABCFlowMenu ABCFlowApplication::MenuCall(DISPID id, const char* name, const char* owner, const char* extra) const {
    Arguments args;
    args.AddText(name).AddDispatch(AddOnSink::Get()).AddText(owner);
    // The returned pointer already carries a reference under COM rules; false keeps the wrapper
    // from taking a second one.
    return ABCFlowMenu(ObjectMethod(id, AddExtra(args, extra)), false);
}

ABCFlowMenu ABCFlowApplication::AddMenu(const char* name, const char* owner, const char* extra) const {
    return MenuCall(ApplicationDispid::AddMenu, name, owner, extra);
}

ABCFlowMenu ABCFlowApplication::AddPopupMenuA(const char* name, const char* owner, const char* extra) const {
    return MenuCall(ApplicationDispid::AddPopupMenuA, name, owner, extra);
}

ABCFlowMenu ABCFlowApplication::AddPopupMenuB(const char* name, const char* owner, const char* extra) const {
    return MenuCall(ApplicationDispid::AddPopupMenuB, name, owner, extra);
}

void ABCFlowApplication::SetStatusText(const char* text) const {
    Arguments args;
    Method(ApplicationDispid::StatusText, args.AddText(text));
}

long ABCFlowApplication::MessageBox(const char* text, short flags, const char* caption) const {
    Arguments args;
    args.AddText(text).AddI2(flags).AddText(caption);
    // Remains the result when the call delivers nothing.
    long button = 0;
    Invoke(ApplicationDispid::MessageBox, DISPATCH_METHOD, args, VT_I4, &button);
    return button;
}

ABCFlowChart ABCFlowApplication::NewChart() const {
    return ABCFlowChart(ObjectMethod(ApplicationDispid::NewChart), false);
}

ABCFlowChart ABCFlowApplication::OpenChart(const char* path, BOOL readOnly) const {
    Arguments args;
    // Any nonzero BOOL becomes a plain true.
    args.AddText(path).AddBool(readOnly != FALSE);
    return ABCFlowChart(ObjectMethod(ApplicationDispid::OpenChart, args), false);
}

BOOL ABCFlowApplication::RegisterEvent(const char* addOnName, const char* eventName, const char* extra) const {
    Arguments args;
    // The sink goes first here, but second in MenuCall.
    args.AddDispatch(AddOnSink::Get()).AddText(addOnName).AddText(eventName);
    return BoolMethod(ApplicationDispid::RegisterEvent, AddExtra(args, extra));
}

BOOL ABCFlowApplication::UnregisterEvent(const char* eventName, const char* extra) const {
    // Existing does not create a sink, unlike Get. RegisterEvent goes through Get, so without a
    // sink no event was registered from here and there is nothing to undo.
    AddOnSink* sink = AddOnSink::Existing();
    if (!sink) return TRUE;
    Arguments args;
    args.AddDispatch(sink).AddText(eventName);
    return BoolMethod(ApplicationDispid::UnregisterEvent, AddExtra(args, extra));
}
