/*
 * Receives the host's late-bound callbacks and passes its events to the program's handler. Invoke
 * picks a member by dispatch id; for Call it reduces the arguments to portable values, lets
 * CheckCall decide which positions count, wraps those objects in a HostEvent and gives it to
 * AddOnSink::Call, which asks the handler. Acknowledged hosts sit in a process-wide linked list
 * that RegisterAck and UnRegisterAck change and UnregisterAll empties. The current sink is a
 * global too, and a sink that is no longer the current one delivers nothing.
 */
#include "host/win32/addon_sink.h"

#include <cstring>

#include "host/win32/abcflow_application.h"
#include "host/win32/host_dispids.h"
#include "host/event_arguments.h"
#include "platform/win32/com/com_object.h"
#include "platform/win32/com/dispatch_arguments.h"
#include "platform/win32/com/variant.h"

namespace {

// Indexed by event code, so the order must follow HostEventCode. IsSubclassEvent searches these
// strings, so a changed spelling can also change whether the host gets the handler's answer.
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

// Events that run only when position 5 holds an object.
bool NeedsSecond(int code) { return code == ObjectLineAttachNOTIFY || code == LinkNOTIFY || code == ObjectLineDeAttachNOTIFY; }

// A filled node owns one reference to its host, however high count goes. A null host marks either
// the free tail slot or a node whose registrations have all ended.
struct RegisteredHost {
    long count;
    IDispatch* host;
    RegisteredHost* next;
};

// The head is static; the last node is always an empty slot that the next new host fills.
RegisteredHost g_head = {1, nullptr, nullptr};
AddOnSink* g_sink = nullptr;
HostEventHandler* g_handler = nullptr;
unsigned long g_counter = 0;

// COM promises a stable pointer only for IUnknown, so one object may show two different IDispatch
// pointers. Both sides are asked for IUnknown and those are compared; the two references gained
// are released whatever the outcome.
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

// Emptied nodes are skipped, so null means that the host has no live registration.
RegisteredHost* NodeOf(IDispatch* host) {
    for (RegisteredHost* n = &g_head; n; n = n->next)
        if (n->host && SameObject(n->host, host)) return n;
    return nullptr;
}

// The portable checks and the name table must cover the same events, or a code could pass one and
// miss the other.
static_assert(hostcall::kEventCount == kHostEventCount);

// A VARIANT as the portable checks see it: one level of by-reference variant is read through, as
// script hosts pass them; a by-reference value without its pointer is unreadable.
hostcall::Argument PortableArgument(const VARIANT& in) {
    using hostcall::ArgumentKind;
    const VARIANT* v = &in;
    // Only one level is unwrapped: a variant reference that leads to another one ends up as Other
    // below.
    if (V_VT(v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(v)) v = V_VARIANTREF(v);
    const bool ref = (V_VT(v) & VT_BYREF) != 0;
    if (ref && !V_BYREF(v)) return {ArgumentKind::Other, 0};
    switch (V_VT(v) & ~VT_BYREF) {
    case VT_EMPTY: return {ArgumentKind::Empty, 0};
    // Only the kind is recorded here; Invoke fetches the pointer itself later, for the positions
    // that CheckCall marks as used.
    case VT_DISPATCH: return {ArgumentKind::Object, 0};
    case VT_I1: return {ArgumentKind::Integer, static_cast<signed char>(ref ? *V_I1REF(v) : V_I1(v))};
    case VT_UI1: return {ArgumentKind::Integer, ref ? *V_UI1REF(v) : V_UI1(v)};
    case VT_I2: return {ArgumentKind::Integer, ref ? *V_I2REF(v) : V_I2(v)};
    case VT_UI2: return {ArgumentKind::Integer, ref ? *V_UI2REF(v) : V_UI2(v)};
    case VT_I4: return {ArgumentKind::Integer, ref ? *V_I4REF(v) : V_I4(v)};
    case VT_UI4: return {ArgumentKind::Integer, ref ? *V_UI4REF(v) : V_UI4(v)};
    case VT_INT: return {ArgumentKind::Integer, ref ? *V_INTREF(v) : V_INT(v)};
    case VT_UINT: return {ArgumentKind::Integer, ref ? *V_UINTREF(v) : V_UINT(v)};
    // VARIANT_TRUE is -1 as a 16-bit value, so a true flag arrives as the integer -1, not 1.
    case VT_BOOL: return {ArgumentKind::Integer, ref ? *V_BOOLREF(v) : V_BOOL(v)};
    default: return {ArgumentKind::Other, 0};
    }
}

void SetBoolResult(VARIANT* result, BOOL value) {
    if (!result) return;
    // VariantInit overwrites without freeing, which suits a result slot that the caller passes in
    // with nothing to keep.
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

// The counter fills the top 6 bits and the tick count the low 26. With counter 1 and tick count
// 0x12345678 the parts are 0x04000000 and 0x02345678, giving 0x06345678. The counter's part
// repeats after 64 sinks.
AddOnSink::AddOnSink()
    : unique_((g_counter << 26) | (GetTickCount() & 0x03FFFFFFu)), instance_(GetCurrentProcessId()) {
    ++g_counter;
}

AddOnSink::~AddOnSink() {
    // A sink kept alive by a host can die after a newer one was made; the test keeps it from
    // clearing the newer one's pointer.
    if (g_sink == this) g_sink = nullptr;
}

// No reference is added for the caller: the one behind g_sink is given up in ShutdownAddOnSink, so
// callers must not release the result.
AddOnSink* AddOnSink::Get() {
    if (!g_sink) g_sink = new tv::com::ComObject<AddOnSink, tv::com::ModuleLock::kNotHeld>();
    return g_sink;
}

AddOnSink* AddOnSink::Existing() { return g_sink; }

// The handler is not owned and belongs to no particular sink: it stays set across
// ShutdownAddOnSink, and a sink built later delivers to it as well.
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
        ids[i] = DISPID_UNKNOWN;
        // The comparison is exact, case included.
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
    // The host expects an index into its reversed array, not a position: with 10 arguments, a bad
    // position 3 is reported as 7.
    auto mismatch = [&](UINT position) {
        if (argErr) *argErr = count - position;
        return DISP_E_TYPEMISMATCH;
    };
    switch (id) {
    case SinkDispid::Call: {
        // This must come before the loop below, because at() does no bounds check of its own.
        if (count < 10) {
            SetBoolResult(result, FALSE);
            return S_OK;
        }
        hostcall::Argument args[hostcall::kCallArguments];
        for (int p = 1; p <= hostcall::kCallArguments; ++p) args[p - 1] = PortableArgument(at(p));
        const hostcall::CallCheck check = hostcall::CheckCall(args, hostcall::kCallArguments);
        // A mismatch fails the call and names the argument, while a dropped event succeeds with
        // the answer FALSE and never reaches the handler.
        if (check.outcome == hostcall::CallCheck::Outcome::Mismatch) return mismatch(check.badPosition);
        if (check.outcome == hostcall::CallCheck::Outcome::Dropped) {
            SetBoolResult(result, FALSE);
            return S_OK;
        }
        const int code = check.code;
        // Bit p stands for position p: a mask of 0x18 has bits 3 and 4 set, so only the chart and
        // the object would be fetched.
        const unsigned given = check.used;
        // Indexed directly by position, so slot 0 stays unused. Positions that are not fetched
        // remain null.
        IDispatch* objects[11] = {};
        for (int p = hostcall::kFirstObjectPosition; p <= hostcall::kLastObjectPosition; ++p)
            if ((given & (1u << p)) && FAILED(tv::com::ArgumentToDispatch(at(p), objects[p]))) return mismatch(p);
        auto has = [&](int p) { return (given & (1u << p)) != 0; };
        HostEvent e;
        e.code = static_cast<HostEventCode>(code);
        if (has(3)) e.chart = ABCFlowChart(objects[3]);
        // This constructor adds a reference that ends with e. A handler that wants the object for
        // longer must copy the wrapper.
        if (has(4)) e.object = ABCFlowObject(objects[4]);
        // Position 5 is the one whose type depends on the event: a chart for LinkNOTIFY, otherwise
        // an object.
        if (has(5) && code == LinkNOTIFY) e.linkedChart = ABCFlowChart(objects[5]);
        else if (has(5)) e.second = ABCFlowObject(objects[5]);
        if (has(6)) e.third = ABCFlowObject(objects[6]);
        if (has(7)) e.menu = ABCFlowMenu(objects[7]);
        if (has(8)) e.menuItem = ABCFlowMenuItem(objects[8]);
        e.shortValue = check.shortValue;
        e.longValue = check.longValue;
        // The flag comes from the raw pointer, since position 5 may have gone into either
        // linkedChart or second.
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
        // The list finds hosts by identity, so a null object is refused as a mismatch of argument
        // 1 before either member sees it.
        IDispatch* host = nullptr;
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

// Returns FALSE for an unknown code, a missing second object, no handler, or a sink that has been
// shut down but is still held by a host. The handler runs only after all these tests.
BOOL AddOnSink::Call(const HostEvent& event, bool haveSecond) {
    if (event.code < 0 || event.code >= kHostEventCount) return FALSE;
    if (NeedsSecond(event.code) && !haveSecond) return FALSE;
    if (!g_handler || g_sink != this) return FALSE;
    BOOL answer = FALSE;
    try {
        answer = g_handler->OnHostEvent(event);
    } catch (...) {
        answer = FALSE;  // nothing may unwind into the host
    }
    // The handler has run for a NOTIFY event too, but its answer is discarded.
    return IsSubclassEvent(event.code) ? answer : FALSE;
}

// Repeated acknowledgements only raise the count. After two from host A and one from host B, the
// list holds A with 2, B with 1 and a fresh empty tail.
BOOL AddOnSink::RegisterAck(IDispatch* host) {
    if (RegisteredHost* n = NodeOf(host)) {
        ++n->count;
        return TRUE;
    }
    RegisteredHost* last = &g_head;
    while (last->next) last = last->next;
    // The list keeps its own reference until the count falls to 0 or UnregisterAll runs.
    host->AddRef();
    last->host = host;
    last->count = 1;
    last->next = new RegisteredHost{1, nullptr, nullptr};
    return TRUE;
}

// Undoes one acknowledgement: a count of 2 drops to 1 and keeps the host, and the next call
// releases it. A host that registers again afterwards takes the tail slot, not its old node. FALSE
// means the host was not registered.
BOOL AddOnSink::UnRegisterAck(IDispatch* host) {
    RegisteredHost* n = NodeOf(host);
    if (!n) return FALSE;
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
    // The cast must come before the shift, as unsigned long has 32 bits on Windows. Process id
    // 0x1234 with unique value 0x06345678 gives 0x0000123406345678.
    return (static_cast<unsigned long long>(instance_) << 32) | unique_;
}

// The sink goes along as the argument so that the host can tell whose registrations to drop. A
// host without the member is passed over silently, and the answer is ignored.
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
        // Read ahead, because the node may be deleted before the loop moves on.
        RegisteredHost* next = n->next;
        if (n->host) {
            anyHost = true;
            CallUnRegAll(n->host, this);
            n->host->Release();
            n->host = nullptr;
        }
        if (n != &g_head) delete n;  // every node but the static head is freed, held or emptied
        n = next;
    }
    // The head still points at a deleted node, so it is reset to the single empty slot that
    // RegisterAck relies on.
    g_head = {1, nullptr, nullptr};
    // The running host is looked up only when no acknowledged host was told.
    if (anyHost) return;
    IUnknown* running = nullptr;
    if (FAILED(GetActiveObject(CLSID_ABCFlowApplication, nullptr, &running)) || !running) return;
    if (IDispatch* host = QueryDispatch(running, IID_IDispatch)) {
        CallUnRegAll(host, this);
        host->Release();
    }
    // GetActiveObject and QueryDispatch each gave a reference of their own, so both are released.
    running->Release();
}

void ShutdownAddOnSink() {
    AddOnSink* sink = g_sink;
    if (!sink) return;
    // Done while g_sink is still set, so events that arrive during the call can still reach the
    // handler.
    sink->UnregisterAll();
    // A host may still hold references (its menus keep the sink they were made with), so the sink is
    // not deleted under it: it stops answering events and goes with its last reference.
    g_sink = nullptr;
    sink->Release();
}
