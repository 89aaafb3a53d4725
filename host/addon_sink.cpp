/*
 * Receives the host's automation calls and turns them into HostEvent values for one handler.
 * Invoke checks and converts the positional arguments, Call applies the event's conditions and
 * runs the handler, and SUBCLASS events alone pass its answer back. Hosts that acknowledge a
 * registration are kept with a count in a list, which UnregisterAll empties at shutdown. The sink
 * pointer, the handler and that list are shared by the whole process.
 */
#include "host/addon_sink.h"

#include <cstring>

#include "host/abcflow_application.h"
#include "host/host_dispids.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch_arguments.h"
#include "platform/com/variant.h"

namespace {

// Indexed by event code, so the order must match the HostEventCode values. The text matters too:
// IsSubclassEvent looks for SUBCLASS in it to decide whether the handler's answer goes back to the
// host.
const char* const kNames[kHostEventCount] = {
    "DoubleClickSUBCLASS", "DeleteSUBCLASS", "SpecialKeySUBCLASS", "ChartChangeNOTIFY",
    "ExclusiveSelectionNOTIFY", "ChartActivateNOTIFY", "ChartNewNOTIFY", "ChartOpenNOTIFY",
    "ChartCloseSUBCLASS", "ObjectFontChangeNOTIFY", "ObjectLineAttachNOTIFY", "ObjectMoveSUBCLASS",
    "ObjectMovedNOTIFY", "FieldValueChangedNOTIFY", "NewShapeNOTIFY", "ReplaceShapeNOTIFY",
    "NewLineNOTIFY", "ObjectSizedNOTIFY", "ObjectSizeSUBCLASS", "ObjectClickSUBCLASS", "LinkNOTIFY",
    "ChartPasteNOTIFY", "AppQuitSUBCLASS", "AppQuitNOTIFY", "AppMenuSUBCLASS", "AppMenuPopupSUBCLASS",
    "AppMenuHintSUBCLASS", "ObjectTextChangedNOTIFY", "ObjectLineDeAttachNOTIFY", "ChartDeActivateNOTIFY",
    "ChartSavedNOTIFY", "SelectionChangeNOTIFY", "DeleteShapeNOTIFY", "DeleteLineNOTIFY",
    "FieldViewerShowSUBCLASS", "FieldViewerHideSUBCLASS", "FieldSetupDialogSUBCLASS",
    "ObjectRightClickSUBCLASS", "ChartCloseNOTIFY", "ChartCopyNOTIFY"};

// Which positions of "Call" each event hands its handler: bit n for position n.
enum : unsigned { P3 = 1u << 3, P4 = 1u << 4, P5 = 1u << 5, P6 = 1u << 6, P7 = 1u << 7, P8 = 1u << 8,
                  P9 = 1u << 9, P10 = 1u << 10 };
// Same index as kNames. Position 1 is the code and position 2 is not read. P4 | P3 is 16 + 8 = 24,
// which makes Invoke read positions 3 and 4 and leave the later ones alone.
const unsigned kGiven[kHostEventCount] = {
    P4 | P3,              // DoubleClickSUBCLASS
    P3,                   // DeleteSUBCLASS
    P9,                   // SpecialKeySUBCLASS
    P3,                   // ChartChangeNOTIFY
    P4 | P3,              // ExclusiveSelectionNOTIFY
    P3, P3, P3, P3,       // ChartActivate, ChartNew, ChartOpen, ChartCloseSUBCLASS
    P4 | P3,              // ObjectFontChangeNOTIFY
    P5 | P4 | P3 | P9,    // ObjectLineAttachNOTIFY
    P4 | P3, P4 | P3,     // ObjectMoveSUBCLASS, ObjectMovedNOTIFY
    P6 | P4 | P3,         // FieldValueChangedNOTIFY
    P4 | P3, P4 | P3, P4 | P3, P4 | P3, P4 | P3, P4 | P3,  // NewShape .. ObjectClickSUBCLASS
    P5 | P4 | P3,         // LinkNOTIFY
    P3,                   // ChartPasteNOTIFY
    0, 0,                 // AppQuitSUBCLASS, AppQuitNOTIFY
    P8,                   // AppMenuSUBCLASS
    P7 | P10,             // AppMenuPopupSUBCLASS
    P8,                   // AppMenuHintSUBCLASS
    P4 | P3,              // ObjectTextChangedNOTIFY
    P5 | P4 | P3 | P9 | P10,  // ObjectLineDeAttachNOTIFY
    P3, P3,               // ChartDeActivateNOTIFY, ChartSavedNOTIFY
    P3 | P9 | P4,         // SelectionChangeNOTIFY
    P4 | P3, P4 | P3,     // DeleteShapeNOTIFY, DeleteLineNOTIFY
    P10, P10, P10,        // FieldViewerShow, FieldViewerHide, FieldSetupDialog
    P4 | P3 | P10,        // ObjectRightClickSUBCLASS
    P3, P3,               // ChartCloseNOTIFY, ChartCopyNOTIFY
};

// Events that run only when position 5 holds an object.
bool NeedsSecond(int code) { return code == ObjectLineAttachNOTIFY || code == LinkNOTIFY || code == ObjectLineDeAttachNOTIFY; }

// While host is set the node owns one reference to it, whatever the count; count tells how many
// registrations are still open.
struct RegisteredHost {
    long count;
    IDispatch* host;
    RegisteredHost* next;
};

// The head is static; the last node is always an empty slot that the next new host fills.
RegisteredHost g_head = {1, nullptr, nullptr};
AddOnSink* g_sink = nullptr;
HostEventHandler* g_handler = nullptr;
// Number of sinks made so far; its low six bits go into the next sink's id.
unsigned long g_counter = 0;

// One COM object may give different IDispatch pointers, but its IUnknown pointer is the same each
// time, so identity is decided on that.
bool SameObject(IUnknown* a, IUnknown* b) {
    if (!a || !b) return false;
    if (a == b) return true;
    IUnknown* ia = nullptr;
    IUnknown* ib = nullptr;
    bool same = false;
    if (SUCCEEDED(a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ia))) &&
        SUCCEEDED(b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ib))))
        same = ia == ib;
    if (ia) ia->Release();
    if (ib) ib->Release();
    return same;
}

RegisteredHost* NodeOf(IDispatch* host) {
    for (RegisteredHost* n = &g_head; n; n = n->next)
        if (n->host && SameObject(n->host, host)) return n;
    return nullptr;
}

// An integer argument of any integer kind, references resolved, converted to the wanted type; an
// empty one is 0. Text and real numbers are refused.
bool Integer(const VARIANT& in, VARTYPE want, long& value) {
    switch (tv::com::ArgumentType(in)) {
    case VT_EMPTY:
        value = 0;
        return true;
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_INT: case VT_UINT:
    case VT_BOOL:
        break;
    default:
        return false;
    }
    tv::com::Variant converted;
    if (FAILED(tv::com::ConvertArgument(in, want, converted.get()))) return false;
    value = want == VT_I2 ? V_I2(&converted.get()) : V_I4(&converted.get());
    return true;
}

void SetBoolResult(VARIANT* result, BOOL value) {
    if (!result) return;
    // VariantInit, not VariantClear: the caller's result may be uninitialised, and clearing it
    // would free garbage.
    VariantInit(result);
    result->vt = VT_BOOL;
    // The low 16 bits of the answer: TRUE reaches the host as 1.
    result->boolVal = static_cast<VARIANT_BOOL>(value & 0xFFFF);
}

}  // namespace

const char* HostEventName(int code) { return code >= 0 && code < kHostEventCount ? kNames[code] : nullptr; }

bool IsSubclassEvent(int code) {
    const char* name = HostEventName(code);
    return name && std::strstr(name, "SUBCLASS") != nullptr;
}

// The low 26 bits are milliseconds of uptime, which repeat after about 18.6 hours; the sink
// counter sits above them. The first sink has 0 there, the second 1 << 26 = 67108864.
AddOnSink::AddOnSink()
    : unique_((g_counter << 26) | (GetTickCount() & 0x03FFFFFFu)), instance_(GetCurrentProcessId()) {
    ++g_counter;
}

AddOnSink::~AddOnSink() {
    // After ShutdownAddOnSink a host may keep an old sink alive while Get has made a new one, and
    // the old one's end must not clear the new pointer.
    if (g_sink == this) g_sink = nullptr;
}

AddOnSink* AddOnSink::Get() {
    if (!g_sink) g_sink = new tv::com::ComObject<AddOnSink, tv::com::ModuleLock::kNotHeld>();
    return g_sink;
}

AddOnSink* AddOnSink::Existing() { return g_sink; }

void AddOnSink::SetHandler(HostEventHandler* handler) { g_handler = handler; }

void* AddOnSink::FindInterface(REFIID iid) { return tv::com::InterfaceOf<IDispatch>(this, iid); }

STDMETHODIMP AddOnSink::GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return S_OK;
}

STDMETHODIMP AddOnSink::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return index == 0 ? S_OK : DISP_E_BADINDEX;
}

STDMETHODIMP AddOnSink::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (!names || !ids) return E_POINTER;
    static const struct {
        const wchar_t* name;
        DISPID id;
    } kMembers[] = {{L"Call", SinkDispid::Call},
                    {L"GetVersion", SinkDispid::GetVersion},
                    {L"RegisterAck", SinkDispid::RegisterAck},
                    {L"_UniqueFlowID", SinkDispid::UniqueFlowID},
                    {L"UnRegisterAck", SinkDispid::UnRegisterAck}};
    for (UINT i = 0; i < count; ++i) {
        // Set first, so a null or unmatched name leaves a defined id.
        ids[i] = DISPID_UNKNOWN;
        for (const auto& member : kMembers)
            if (names[i] && std::wcscmp(names[i], member.name) == 0) ids[i] = member.id;
    }
    return S_OK;
}

STDMETHODIMP AddOnSink::Invoke(DISPID id, REFIID riid, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                               UINT* argErr) {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    UINT count = params ? params->cArgs : 0;
    // Positions count from 1, the host's first argument being the last element of the array.
    auto at = [&](UINT position) -> const VARIANT& { return params->rgvarg[count - position]; };
    // Reports the array index, not the position: with 10 arguments, position 1 is index 9 and
    // position 10 is index 0.
    auto mismatch = [&](UINT position) {
        if (argErr) *argErr = count - position;
        return DISP_E_TYPEMISMATCH;
    };
    switch (id) {
    case SinkDispid::Call: {
        // The full ten positions are required even for events that use fewer; a shorter call is
        // answered FALSE, not with an error.
        if (count < 10) {
            SetBoolResult(result, FALSE);
            return S_OK;
        }
        long code = 0;
        if (!Integer(at(1), VT_I2, code)) return mismatch(1);
        // Has to come before code is used as an index into kGiven.
        if (code < 0 || code >= kHostEventCount) {
            SetBoolResult(result, FALSE);
            return S_OK;
        }
        // Only the positions the event uses are read: a host may fill the others with anything.
        const unsigned given = kGiven[code];
        // Eleven slots let the position serve as the index; positions that are not read stay null.
        IDispatch* objects[11] = {};
        for (UINT p = 3; p <= 8; ++p)
            if ((given & (1u << p)) && FAILED(tv::com::ArgumentToDispatch(at(p), objects[p]))) return mismatch(p);
        long shortValue = 0, longValue = 0;
        if ((given & P9) && !Integer(at(9), VT_I2, shortValue)) return mismatch(9);
        if ((given & P10) && !Integer(at(10), VT_I4, longValue)) return mismatch(10);
        HostEvent e;
        e.code = static_cast<HostEventCode>(code);
        if (given & P3) e.chart = ABCFlowChart(objects[3]);
        if (given & P4) e.object = ABCFlowObject(objects[4]);
        // Position 5 is a chart for LinkNOTIFY and an object for the other events that use it.
        if ((given & P5) && code == LinkNOTIFY) e.linkedChart = ABCFlowChart(objects[5]);
        else if (given & P5) e.second = ABCFlowObject(objects[5]);
        if (given & P6) e.third = ABCFlowObject(objects[6]);
        if (given & P7) e.menu = ABCFlowMenu(objects[7]);
        if (given & P8) e.menuItem = ABCFlowMenuItem(objects[8]);
        e.shortValue = static_cast<short>(shortValue);
        e.longValue = longValue;
        // Whether position 5 held an object is passed apart from the event, since Call turns some
        // events away without it.
        SetBoolResult(result, Call(e, objects[5] != nullptr));
        return S_OK;
    }
    case SinkDispid::GetVersion:
        if (result) {
            VariantInit(result);
            V_VT(result) = VT_I4;
            V_I4(result) = GetVersion();
        }
        return S_OK;
    case SinkDispid::RegisterAck:
    case SinkDispid::UnRegisterAck: {
        if (count < 1) {
            SetBoolResult(result, FALSE);
            return S_OK;
        }
        IDispatch* host = nullptr;
        // A null host is refused like a wrong type, so RegisterAck and UnRegisterAck get a
        // non-null pointer from here.
        if (FAILED(tv::com::ArgumentToDispatch(at(1), host)) || !host) return mismatch(1);
        SetBoolResult(result, id == SinkDispid::RegisterAck ? RegisterAck(host) : UnRegisterAck(host));
        return S_OK;
    }
    case SinkDispid::UniqueFlowID:
        if (result) {
            VariantInit(result);
            V_VT(result) = VT_R8;
            unsigned long long identity = UniqueFlowID();
            std::memcpy(&V_R8(result), &identity, sizeof identity);  // a bit pattern, not a number
        }
        return S_OK;
    default:
        return S_OK;
    }
}

BOOL AddOnSink::Call(const HostEvent& event, bool haveSecond) {
    if (event.code < 0 || event.code >= kHostEventCount) return FALSE;
    if (NeedsSecond(event.code) && !haveSecond) return FALSE;
    // A sink that has been shut down is no longer g_sink, so calls from a host that still holds it
    // end here.
    if (!g_handler || g_sink != this) return FALSE;
    BOOL answer = FALSE;
    try {
        answer = g_handler->OnHostEvent(event);
    } catch (...) {
        answer = FALSE;  // nothing may unwind into the host
    }
    // NOTIFY events do run the handler, but its answer is dropped.
    return IsSubclassEvent(event.code) ? answer : FALSE;
}

BOOL AddOnSink::RegisterAck(IDispatch* host) {
    // A repeated registration raises the count and takes no second reference.
    if (RegisteredHost* n = NodeOf(host)) {
        ++n->count;
        return TRUE;
    }
    // Goes to the empty slot at the end; nodes emptied in the middle are passed over, not reused.
    RegisteredHost* last = &g_head;
    while (last->next) last = last->next;
    host->AddRef();
    last->host = host;
    last->count = 1;
    // Gives the list a new empty slot at the end, on which the next registration relies.
    last->next = new RegisteredHost{1, nullptr, nullptr};
    return TRUE;
}

BOOL AddOnSink::UnRegisterAck(IDispatch* host) {
    RegisteredHost* n = NodeOf(host);
    if (!n) return FALSE;
    // Two RegisterAck calls need two of these: 2 becomes 1 and the host is kept, 1 becomes 0 and
    // it is released.
    if (--n->count <= 0) {
        n->host->Release();
        n->host = nullptr;  // the node stays where it is
    }
    return TRUE;
}

long AddOnSink::RegistrationCount(IDispatch* host) const {
    RegisteredHost* n = NodeOf(host);
    return n ? n->count : 0;
}

unsigned long long AddOnSink::UniqueFlowID() const {
    // The process id fills the upper 32 bits and unique_ the lower. The cast comes first because a
    // 32-bit value cannot be shifted by 32.
    return (static_cast<unsigned long long>(instance_) << 32) | unique_;
}

// The member is looked up by name, and a host that lacks it is left alone without an error. The
// answer is not read.
void AddOnSink::CallUnRegAll(IDispatch* host, IDispatch* sink) {
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(tv::com::MemberId(host, L"_UnRegAll", kUnRegAllLocale, id)) || id == DISPID_UNKNOWN) return;
    tv::com::DispatchArguments args;
    args.AddDispatch(sink);
    tv::com::Variant answer;
    tv::com::InvokeMember(host, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, kUnRegAllLocale, answer.out());
}

void AddOnSink::UnregisterAll() {
    bool anyHost = false;
    RegisteredHost* n = &g_head;
    while (n) {
        RegisteredHost* next = n->next;
        if (n->host) {
            anyHost = true;
            CallUnRegAll(n->host, this);
            // One release per node, whatever its count, because RegisterAck took one reference for
            // it.
            n->host->Release();
            n->host = nullptr;
        }
        if (n != &g_head) delete n;  // every node but the static head is freed, held or emptied
        n = next;
    }
    // The head may still point to a node deleted above; this restores the starting state, so hosts
    // can register again.
    g_head = {1, nullptr, nullptr};
    // When the list held no host, the running host application is looked up among the system's
    // active objects and sent the same call.
    if (anyHost) return;
    IUnknown* running = nullptr;
    if (FAILED(GetActiveObject(CLSID_ABCFlowApplication, nullptr, &running)) || !running) return;
    if (IDispatch* host = QueryDispatch(running, IID_IDispatch)) {
        CallUnRegAll(host, this);
        host->Release();
    }
    running->Release();
}

void ShutdownAddOnSink() {
    // The local copy is still needed after g_sink is cleared. UnregisterAll goes first, while the
    // sink still answers events that a host sends during it.
    AddOnSink* sink = g_sink;
    if (!sink) return;
    sink->UnregisterAll();
    // A host may still hold references (its menus keep the sink they were made with), so the sink is
    // not deleted under it: it stops answering events and goes with its last reference.
    g_sink = nullptr;
    sink->Release();
}
