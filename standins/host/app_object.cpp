// The host's application object: one instance while the host runs, in the running object table,
// answering the application's DISPIDs, the add-on protocol and the test-control interface.
#include "standins/host/host_ids.h"
#include "standins/host/host_state.h"

namespace standin {

namespace {

// Leaves the enclosing function or handler with the failure code. The expression is evaluated
// once, and the loop form makes the macro a single statement.
#define CHECK(expr) do { HRESULT hr_ = (expr); if (FAILED(hr_)) return hr_; } while (0)

const DISPID kUnRegAll = 1000;

// Reads the variant's string field directly, so the argument's type must have been checked with
// Want first.
inline std::string Str(Arg& a) { return ToAnsi(a.v.bstrVal); }
inline bool Bool(Arg& a) { return a.v.boolVal != VARIANT_FALSE; }
// Automation passes an omitted optional argument as VT_ERROR, so that counts as valid beside empty
// and a string.
inline bool Optional(Arg& a) { return a.vt() == VT_EMPTY || a.vt() == VT_BSTR || a.vt() == VT_ERROR; }

class AppDisp;
AppDisp* g_app = nullptr;
// Zero means not registered; QuitHost and RevokeControlMoniker test for it before revoking.
DWORD g_appCookie = 0, g_controlCookie = 0, g_monikerCookie = 0;
// Wine's script host binds GetObject only to a moniker's display name, so the test control is
// also in the running object table under this file moniker.
const wchar_t kControlMoniker[] = L"C:\\ABCFlowStandin.TestControl";

// Flag 0 makes the registration weak, so the table does not keep the control alive. If a step
// fails the cookie stays 0 and there is nothing to revoke later.
void RegisterControlMoniker(IUnknown* control) {
    IRunningObjectTable* rot = nullptr;
    IMoniker* mk = nullptr;
    if (SUCCEEDED(GetRunningObjectTable(0, &rot)) && SUCCEEDED(CreateFileMoniker(kControlMoniker, &mk)))
        rot->Register(0, control, mk, &g_monikerCookie);
    if (mk) mk->Release();
    if (rot) rot->Release();
}

void RevokeControlMoniker() {
    IRunningObjectTable* rot = nullptr;
    if (g_monikerCookie && SUCCEEDED(GetRunningObjectTable(0, &rot))) {
        rot->Revoke(g_monikerCookie);
        rot->Release();
    }
    g_monikerCookie = 0;
}
// Holds the reference from MakeTestControl until QuitHost releases it; null while no host runs.
IDispatch* g_control = nullptr;

// A call on the application object.
struct AppCall : Call {
    HostState& h;
    // Borrowed from the object handling the call; Ack passes it on to sinks.
    IDispatch* app;
};

// Serves six members by edge number: 0 left, 1 top, 2 right, 3 bottom, 4 width, 5 height. Right
// and bottom can only be read, width and height only set, as the member table allows.
HRESULT Window(AppCall& x, int edge) {
    HWND w = x.h.MainWnd();
    RECT rc = {0, 0, 0, 0};
    GetWindowRect(w, &rc);
    if (x.kind == Kind::Get) {
        CHECK(x.Want({}));
        SetI4(x.r, edge == 0 ? rc.left : edge == 1 ? rc.top : edge == 2 ? rc.right : rc.bottom);
        return S_OK;
    }
    CHECK(x.Want({VT_I4}));
    LONG v = x.args[0].v.lVal;
    // Starts from the present rectangle so that one value changes. With a window from 100,50 to
    // 900,650, setting left to 200 moves it to 200,50 and keeps the size 800 by 600.
    int left = rc.left, top = rc.top, cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (edge == 0) left = v;
    else if (edge == 1) top = v;
    else if (edge == 4) cx = v;
    else if (edge == 5) cy = v;
    else return DISP_E_MEMBERNOTFOUND;
    SetWindowPos(w, nullptr, left, top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    return S_OK;
}

// The kind is 0 for the host's own menu, 1 for the shape's popup and 2 for the line's.
HRESULT AddMenu(AppCall& x, int kind) {
    CHECK(x.Want({VT_BSTR, VT_DISPATCH, VT_BSTR, VT_VARIANT}));
    Args& a = x.args;
    // An object argument of the right type can still be null, and the fourth may be any variant,
    // so both need a check beyond Want.
    if (!a[1].v.pdispVal || !Optional(a[3])) return DISP_E_TYPEMISMATCH;
    int m = x.h.AddMenu(Str(a[0]), a[1].v.pdispVal, kind);
    if (m < 0) return E_FAIL;
    SetDisp(x.r, MakeMenuDisp(m));
    return S_OK;
}

// Tells a sink that its registration changed. The member is optional: a sink without it is passed
// over, and the result of the call is ignored, so a sink cannot undo the change by failing.
HRESULT Ack(IDispatch* app, IDispatch* sink, const wchar_t* member) {
    // GetIDsOfNames takes names through a non-const pointer, so the constant is copied to a
    // writable buffer.
    OLECHAR name[32];
    lstrcpynW(name, member, 32);
    LPOLESTR names[] = {name};
    DISPID id;
    if (FAILED(sink->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return S_OK;
    VARIANT arg;
    arg.vt = VT_DISPATCH;
    // Lent for the call without an AddRef, which is why only the result is cleared afterwards and
    // not this argument.
    arg.pdispVal = app;
    DISPPARAMS p = {&arg, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);
    sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &p, &result, nullptr, nullptr);
    VariantClear(&result);
    return S_OK;
}

// Each row gives a DISPID, the kinds of access it allows and its handler. Rows marked kNoArgs have
// no Want of their own; the other handlers check their arguments before reading them.
const MemberRow<AppCall> kAppMembers[] = {
    {1, kGet, [](AppCall& x) {  // ActiveChart
        // With no active chart the caller gets a null object and success, not an error.
        SetDisp(x.r, x.h.Active() ? MakeChartDisp(x.h.Active()) : nullptr);
        return S_OK;
    }, kNoArgs},
    {3, kGet, [](AppCall& x) { return Window(x, 3); }},  // Bottom
    {14, kGet | kPut, [](AppCall& x) { return Window(x, 0); }},  // Left
    {24, kGet, [](AppCall& x) { return Window(x, 2); }},  // Right
    {28, kGet | kPut, [](AppCall& x) { return Window(x, 1); }},  // Top
    {10, kPut, [](AppCall& x) { return Window(x, 5); }},  // Height
    {32, kPut, [](AppCall& x) { return Window(x, 4); }},  // Width
    {4, kPut, [](AppCall& x) {  // Caption
        CHECK(x.Want({VT_BSTR}));
        x.h.caption = Str(x.args[0]);
        x.h.LayoutCharts();
        return S_OK;
    }},
    {6, kGet, [](AppCall& x) {  // DefaultDirectory
        char dir[MAX_PATH] = "";
        GetCurrentDirectoryA(MAX_PATH, dir);
        SetStr(x.r, dir);
        return S_OK;
    }, kNoArgs},
    {11, kPut, [](AppCall& x) {  // Busy
        CHECK(x.Want({VT_BOOL}));
        x.h.busy = Bool(x.args[0]);
        return S_OK;
    }},
    {25, kPut, [](AppCall& x) {  // StartupFlag
        CHECK(x.Want({VT_BOOL}));
        x.h.startupFlag = Bool(x.args[0]);
        return S_OK;
    }},
    {31, kPut, [](AppCall& x) {  // Visible
        CHECK(x.Want({VT_BOOL}));
        ShowWindow(x.h.MainWnd(), Bool(x.args[0]) ? SW_SHOW : SW_HIDE);
        return S_OK;
    }},
    {22, kGet, [](AppCall& x) { SetDisp(x.r, MakeOptionsDisp()); return S_OK; }, kNoArgs},  // Options
    {33, kGet, [](AppCall& x) {  // WindowHandle
        // Window handles carry only 32 significant bits, so the narrowing loses nothing in a
        // 64-bit host.
        SetI4(x.r, static_cast<LONG>(reinterpret_cast<INT_PTR>(x.h.MainWnd())));
        return S_OK;
    }, kNoArgs},
    {52, kCall, [](AppCall& x) { SetForegroundWindow(x.h.MainWnd()); return S_OK; }, kNoArgs},  // Activate
    {59, kCall, [](AppCall& x) { return AddMenu(x, 0); }},  // AddMenu
    {84, kCall, [](AppCall& x) { return AddMenu(x, 1); }},  // the shape's "Properties" popup
    {85, kCall, [](AppCall& x) { return AddMenu(x, 2); }},  // the line's
    {62, kCall, [](AppCall& x) {  // StatusText
        CHECK(x.Want({VT_BSTR}));
        x.h.status = Str(x.args[0]);
        InvalidateRect(x.h.MainWnd(), nullptr, TRUE);
        return S_OK;
    }},
    {64, kCall, [](AppCall& x) { ShowWindow(x.h.MainWnd(), SW_MAXIMIZE); return S_OK; }, kNoArgs},  // Maximize
    {66, kCall, [](AppCall& x) {  // MessageBox
        CHECK(x.Want({VT_BSTR, VT_I2, VT_BSTR}));
        SetI4(x.r, x.h.MessageBox(Str(x.args[0]), x.args[1].v.iVal, Str(x.args[2])));
        return S_OK;
    }},
    {67, kCall, [](AppCall& x) { SetDisp(x.r, MakeChartDisp(x.h.NewChart())); return S_OK; }, kNoArgs},  // NewChart
    {69, kCall, [](AppCall& x) {  // OpenChart(path, read-only)
        CHECK(x.Want({VT_BSTR, VT_BOOL}));
        // A failure planned under this name takes the place of the opening and gives a null chart
        // with S_OK, as when OpenChart itself returns none.
        ChartPtr c = x.h.TakeFailure(HostState::kFailOpenChart, "OpenChart")
                         ? nullptr
                         : x.h.OpenChart(Str(x.args[0]), Bool(x.args[1]));
        SetDisp(x.r, c ? MakeChartDisp(c) : nullptr);
        return S_OK;
    }},
    {72, kCall, [](AppCall& x) { QuitHost(); return S_OK; }, kNoArgs},  // Quit
    {73, kCall, [](AppCall& x) {  // RegisterEvent(sink, add-on, event, optional)
        CHECK(x.Want({VT_DISPATCH, VT_BSTR, VT_BSTR, VT_VARIANT}));
        IDispatch* sink = x.args[0].v.pdispVal;
        if (!sink || !Optional(x.args[3])) return DISP_E_TYPEMISMATCH;
        // Must be asked before Register, which would make the answer always yes. Registering the
        // same pair again can then return true without a second acknowledgement.
        bool fresh = !x.h.IsRegistered(sink, EventCodeOf(Str(x.args[2]).c_str()));
        bool ok = x.h.Register(sink, Str(x.args[2]));
        if (ok && fresh) Ack(x.app, sink, L"RegisterAck");
        SetBool(x.r, ok);
        return S_OK;
    }},
    {79, kCall, [](AppCall& x) {  // UnregisterEvent(sink, event, optional)
        CHECK(x.Want({VT_DISPATCH, VT_BSTR, VT_VARIANT}));
        IDispatch* sink = x.args[0].v.pdispVal;
        if (!sink || !Optional(x.args[2])) return DISP_E_TYPEMISMATCH;
        bool ok = x.h.Unregister(sink, Str(x.args[1]));
        // Only a successful removal is acknowledged; otherwise the caller just gets false.
        if (ok) Ack(x.app, sink, L"UnRegisterAck");
        SetBool(x.r, ok);
        return S_OK;
    }},
    {kUnRegAll, kGet | kCall, [](AppCall& x) {  // _UnRegAll(sink)
        CHECK(x.Want({VT_DISPATCH}));
        x.h.UnregisterAll(x.args[0].v.pdispVal);
        SetBool(x.r, true);
        return S_OK;
    }},
};

// The automation object that clients hold. It may outlive the host's run through their references,
// and its members then answer E_UNEXPECTED.
class AppDisp : public DispBase {
public:
    ~AppDisp() override {
        // An object kept past QuitHost may die after a new one was made, and must not clear the
        // pointer to that one.
        if (g_app == this) g_app = nullptr;
    }
    bool alive = true;  // false once the host quit; a later start makes a new application object
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        // The test control is a separate object reached through this one. Asking for it also
        // switches the host to scripted mode, so the query has a lasting effect.
        if (out && IsEqualIID(riid, IID_IHostTestControl)) {
            if (!g_control) return E_NOINTERFACE;
            Host().SetScripted(true);
            *out = g_control;
            g_control->AddRef();
            return S_OK;
        }
        return DispBase::QueryInterface(riid, out);
    }
protected:
    const char* KindName() const override { return "Application"; }
    // Only _UnRegAll is resolved by name here; other names give DISPID_UNKNOWN.
    DISPID IdOfName(const std::string& name) override { return name == "_UnRegAll" ? kUnRegAll : DISPID_UNKNOWN; }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        HostState& h = Host();
        // Running alone is not enough: an object from an earlier run could otherwise act on a host
        // started later.
        if (!alive || !h.Running()) return E_UNEXPECTED;
        AppCall call{{*this, kind, args, r}, h, this};
        return RunMember(FindMember(kAppMembers, id), call);
    }
};

}  // namespace

// Returns the live application object or starts the host with a new one. Either way the caller
// receives a reference of its own to release.
IDispatch* MakeApplication() {
    HostState& h = Host();
    if (g_app && g_app->alive) {
        g_app->AddRef();
        return g_app;
    }
    g_app = new AppDisp();  // this first reference is the host's own, given back by QuitHost
    h.SetApp(g_app);
    // The host runs before the object is registered, since a client that found it earlier would
    // get E_UNEXPECTED from its members.
    h.Start();
    g_control = MakeTestControl();
    // A weak registration adds no lasting reference, so the object's life depends on the host and
    // its callers.
    RegisterActiveObject(g_app, CLSID_ABCFlowApplication, ACTIVEOBJECT_WEAK, &g_appCookie);
    RegisterActiveObject(g_control, CLSID_HostTestControl, ACTIVEOBJECT_WEAK, &g_controlCookie);
    RegisterControlMoniker(g_control);
    // A new object thus leaves with two references, the host's and the caller's.
    g_app->AddRef();
    return g_app;
}

// Ends the run; a call with no host running does nothing. The registrations go first, so that no
// new client can find the objects while the host stops.
void QuitHost() {
    if (!g_app) return;
    HostState& h = Host();
    if (!h.Running()) return;
    if (g_appCookie) RevokeActiveObject(g_appCookie, nullptr);
    if (g_controlCookie) RevokeActiveObject(g_controlCookie, nullptr);
    g_appCookie = g_controlCookie = 0;
    RevokeControlMoniker();
    h.Stop();
    h.SetApp(nullptr);
    IDispatch* control = g_control;
    // Cleared before the release, so that a query arriving meanwhile gets E_NOINTERFACE and not a
    // pointer to a dying object.
    g_control = nullptr;
    if (control) control->Release();
    AppDisp* app = g_app;
    // Set while the host's reference still holds the object: the Release below may delete it, so
    // nothing touches it after that.
    app->alive = false;
    g_app = nullptr;
    app->Release();  // the host's own reference; callers' references keep the object until they let go
}

}  // namespace standin
