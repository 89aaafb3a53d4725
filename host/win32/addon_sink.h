// AddOnSink: the automation object the host calls back for its add-on events and menus, the list
// of host applications that acknowledged a registration, and the event table that turns each
// "Call" into one call of the program's handler with that event's host objects as wrappers.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "host/win32/abcflow_chart.h"
#include "host/win32/abcflow_menu.h"
#include "host/win32/abcflow_menu_item.h"
#include "host/win32/abcflow_object.h"

// The host's event codes, the first argument of "Call".
enum HostEventCode : short {
    DoubleClickSUBCLASS = 0, DeleteSUBCLASS, SpecialKeySUBCLASS, ChartChangeNOTIFY, ExclusiveSelectionNOTIFY,
    ChartActivateNOTIFY, ChartNewNOTIFY, ChartOpenNOTIFY, ChartCloseSUBCLASS, ObjectFontChangeNOTIFY,
    ObjectLineAttachNOTIFY, ObjectMoveSUBCLASS, ObjectMovedNOTIFY, FieldValueChangedNOTIFY, NewShapeNOTIFY,
    ReplaceShapeNOTIFY, NewLineNOTIFY, ObjectSizedNOTIFY, ObjectSizeSUBCLASS, ObjectClickSUBCLASS, LinkNOTIFY,
    ChartPasteNOTIFY, AppQuitSUBCLASS, AppQuitNOTIFY, AppMenuSUBCLASS, AppMenuPopupSUBCLASS, AppMenuHintSUBCLASS,
    ObjectTextChangedNOTIFY, ObjectLineDeAttachNOTIFY, ChartDeActivateNOTIFY, ChartSavedNOTIFY,
    SelectionChangeNOTIFY, DeleteShapeNOTIFY, DeleteLineNOTIFY, FieldViewerShowSUBCLASS, FieldViewerHideSUBCLASS,
    FieldSetupDialogSUBCLASS, ObjectRightClickSUBCLASS, ChartCloseNOTIFY, ChartCopyNOTIFY,
    kHostEventCount
};

// The name of an event code ("DoubleClickSUBCLASS"), or null outside 0-39.
const char* HostEventName(int code);
// Whether the host uses the handler's answer (events whose name ends in "SUBCLASS").
bool IsSubclassEvent(int code);

// What one event hands its handler. Only the members its row of the event table names are set;
// the others stay empty wrappers and zero.
struct HostEvent {
    HostEventCode code = DoubleClickSUBCLASS;
    ABCFlowChart chart;        // the chart the event concerns
    ABCFlowObject object;      // the shape or line; for a line attach or detach the object at that end
    ABCFlowObject second;      // the line of a line attach or detach
    ABCFlowChart linkedChart;  // only LinkNOTIFY: the chart the shape links to
    ABCFlowObject third;       // only FieldValueChangedNOTIFY
    ABCFlowMenu menu;          // only AppMenuPopupSUBCLASS
    ABCFlowMenuItem menuItem;  // AppMenuSUBCLASS, AppMenuHintSUBCLASS
    short shortValue = 0;      // special key, which end of a line, number of selected objects
    long longValue = 0;        // menu popup, line detach, field viewer, right click
};

// The program's handlers of host events; the answer of a SUBCLASS event reaches the host
// (TRUE: the host leaves out its own action). A handler must not let an exception out.
class HostEventHandler {
public:
    virtual ~HostEventHandler() = default;
    virtual BOOL OnHostEvent(const HostEvent& event) = 0;
};

// Reference counting and QueryInterface come from the COM layer's object base; the sink does not
// hold the module lock, since it lives for the whole run.
class AddOnSink : public IDispatch {
public:
    // The program's one sink, created on first use; Existing() gives null before that.
    static AddOnSink* Get();
    static AddOnSink* Existing();
    // Where events go; null (the start) drops them.
    static void SetHandler(HostEventHandler* handler);

    void* FindInterface(REFIID iid);
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO*, UINT* argErr) override;

    // The sink's members as the host reaches them through Invoke.
    BOOL Call(const HostEvent& event, bool haveSecond);
    static long GetVersion() { return 0x00010001; }
    BOOL RegisterAck(IDispatch* host);
    BOOL UnRegisterAck(IDispatch* host);
    // Unique value in the low four bytes, the creating process's id in the high four.
    unsigned long long UniqueFlowID() const;
    unsigned long UniqueValue() const { return unique_; }

    // Tells every acknowledged host (or, with none, the running host) to drop this sink's
    // registrations with "_UnRegAll", and empties the host list.
    void UnregisterAll();
    // Acknowledged registrations held for one host; 0 when it holds none.
    long RegistrationCount(IDispatch* host) const;

protected:
    AddOnSink();
    virtual ~AddOnSink();

private:
    static void CallUnRegAll(IDispatch* host, IDispatch* sink);

    unsigned long unique_;
    unsigned long instance_;
};

// Ends the sink: drops its registrations in every host and gives up the program's reference. The
// application calls it while COM is still up, before it uninitialises OLE; nothing runs at static
// exit. After it, events no longer reach the handler, and a later use builds a new sink.
void ShutdownAddOnSink();
