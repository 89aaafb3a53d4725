// The host's application object: one instance while the host runs, in the running object table,
// answering the application's DISPIDs, the add-on protocol and the test-control interface.
#include "standins/host/host_ids.h"
#include "standins/host/host_state.h"

namespace standin {

namespace {

#define CHECK(expr) do { HRESULT hr_ = (expr); if (FAILED(hr_)) return hr_; } while (0)
#define KIND(k) do { if (kind != (k)) return DISP_E_MEMBERNOTFOUND; } while (0)

const DISPID kUnRegAll = 1000;

inline std::string Str(Arg& a) { return ToAnsi(a.v.bstrVal); }
inline bool Bool(Arg& a) { return a.v.boolVal != VARIANT_FALSE; }
inline bool Optional(Arg& a) { return a.vt() == VT_EMPTY || a.vt() == VT_BSTR || a.vt() == VT_ERROR; }

class AppDisp;
AppDisp* g_app = nullptr;
DWORD g_appCookie = 0, g_controlCookie = 0, g_monikerCookie = 0;
// Wine's script host binds GetObject only to a moniker's display name, so the test control is
// also in the running object table under this file moniker.
const wchar_t kControlMoniker[] = L"C:\\ABCFlowStandin.TestControl";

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
IDispatch* g_control = nullptr;

class AppDisp : public DispBase {
public:
    ~AppDisp() override {
        if (g_app == this) g_app = nullptr;
    }
    bool alive = true;  // false once the host quit; a later start makes a new application object
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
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
    DISPID IdOfName(const std::string& name) override { return name == "_UnRegAll" ? kUnRegAll : DISPID_UNKNOWN; }
    HRESULT Window(Kind kind, Args& args, VARIANT* r, int edge) {
        HWND w = Host().MainWnd();
        RECT rc = {0, 0, 0, 0};
        GetWindowRect(w, &rc);
        if (kind == Kind::Get) {
            CHECK(Want(args, {}));
            SetI4(r, edge == 0 ? rc.left : edge == 1 ? rc.top : edge == 2 ? rc.right : rc.bottom);
            return S_OK;
        }
        KIND(Kind::Put);
        CHECK(Want(args, {VT_I4}));
        LONG v = args[0].v.lVal;
        int x = rc.left, y = rc.top, cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        if (edge == 0) x = v;
        else if (edge == 1) y = v;
        else if (edge == 4) cx = v;
        else if (edge == 5) cy = v;
        else return DISP_E_MEMBERNOTFOUND;
        SetWindowPos(w, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        return S_OK;
    }
    HRESULT AddMenu(int kind, Args& args, VARIANT* r) {
        CHECK(Want(args, {VT_BSTR, VT_DISPATCH, VT_BSTR, VT_VARIANT}));
        if (!args[1].v.pdispVal || !Optional(args[3])) return DISP_E_TYPEMISMATCH;
        int m = Host().AddMenu(Str(args[0]), args[1].v.pdispVal, kind);
        if (m < 0) return E_FAIL;
        SetDisp(r, MakeMenuDisp(m));
        return S_OK;
    }
    HRESULT Ack(IDispatch* sink, const wchar_t* member) {
        OLECHAR name[32];
        lstrcpynW(name, member, 32);
        LPOLESTR names[] = {name};
        DISPID id;
        if (FAILED(sink->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return S_OK;
        VARIANT arg;
        arg.vt = VT_DISPATCH;
        arg.pdispVal = this;
        DISPPARAMS p = {&arg, nullptr, 1, 0};
        VARIANT result;
        VariantInit(&result);
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &p, &result, nullptr, nullptr);
        VariantClear(&result);
        return S_OK;
    }
    HRESULT Member(DISPID id, Kind kind, Args& args, VARIANT* r) override {
        HostState& h = Host();
        if (!alive || !h.Running()) return E_UNEXPECTED;
        switch (id) {
        case 1:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetDisp(r, h.Active() ? MakeChartDisp(h.Active()) : nullptr);
            return S_OK;
        case 3: return kind == Kind::Get ? Window(kind, args, r, 3) : DISP_E_MEMBERNOTFOUND;
        case 14: return Window(kind, args, r, 0);
        case 24: return kind == Kind::Get ? Window(kind, args, r, 2) : DISP_E_MEMBERNOTFOUND;
        case 28: return Window(kind, args, r, 1);
        case 10: return kind == Kind::Put ? Window(kind, args, r, 5) : DISP_E_MEMBERNOTFOUND;
        case 32: return kind == Kind::Put ? Window(kind, args, r, 4) : DISP_E_MEMBERNOTFOUND;
        case 4:
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BSTR}));
            h.caption = Str(args[0]);
            h.LayoutCharts();
            return S_OK;
        case 6: {
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            char dir[MAX_PATH] = "";
            GetCurrentDirectoryA(MAX_PATH, dir);
            SetStr(r, dir);
            return S_OK;
        }
        case 11: case 25: case 31:
            KIND(Kind::Put);
            CHECK(Want(args, {VT_BOOL}));
            if (id == 11) h.busy = Bool(args[0]);
            else if (id == 25) h.startupFlag = Bool(args[0]);
            else ShowWindow(h.MainWnd(), Bool(args[0]) ? SW_SHOW : SW_HIDE);
            return S_OK;
        case 22:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetDisp(r, MakeOptionsDisp());
            return S_OK;
        case 33:
            KIND(Kind::Get);
            CHECK(Want(args, {}));
            SetI4(r, static_cast<LONG>(reinterpret_cast<INT_PTR>(h.MainWnd())));
            return S_OK;
        case 52:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            SetForegroundWindow(h.MainWnd());
            return S_OK;
        case 59: KIND(Kind::Method); return AddMenu(0, args, r);
        case 84: KIND(Kind::Method); return AddMenu(1, args, r);
        case 85: KIND(Kind::Method); return AddMenu(2, args, r);
        case 62:
            KIND(Kind::Method);
            CHECK(Want(args, {VT_BSTR}));
            h.status = Str(args[0]);
            InvalidateRect(h.MainWnd(), nullptr, TRUE);
            return S_OK;
        case 64:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            ShowWindow(h.MainWnd(), SW_MAXIMIZE);
            return S_OK;
        case 66:
            KIND(Kind::Method);
            CHECK(Want(args, {VT_BSTR, VT_I2, VT_BSTR}));
            SetI4(r, h.MessageBox(Str(args[0]), args[1].v.iVal, Str(args[2])));
            return S_OK;
        case 67: {
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            SetDisp(r, MakeChartDisp(h.NewChart()));
            return S_OK;
        }
        case 69: {
            KIND(Kind::Method);
            CHECK(Want(args, {VT_BSTR, VT_BOOL}));
            ChartPtr c = h.TakeFailure(HostState::kFailOpenChart, "OpenChart") ? nullptr
                                                                                : h.OpenChart(Str(args[0]), Bool(args[1]));
            SetDisp(r, c ? MakeChartDisp(c) : nullptr);
            return S_OK;
        }
        case 72:
            KIND(Kind::Method);
            CHECK(Want(args, {}));
            QuitHost();
            return S_OK;
        case 73: {
            KIND(Kind::Method);
            CHECK(Want(args, {VT_DISPATCH, VT_BSTR, VT_BSTR, VT_VARIANT}));
            IDispatch* sink = args[0].v.pdispVal;
            if (!sink || !Optional(args[3])) return DISP_E_TYPEMISMATCH;
            bool fresh = !h.IsRegistered(sink, EventCodeOf(Str(args[2]).c_str()));
            bool ok = h.Register(sink, Str(args[2]));
            if (ok && fresh) Ack(sink, L"RegisterAck");
            SetBool(r, ok);
            return S_OK;
        }
        case 79: {
            KIND(Kind::Method);
            CHECK(Want(args, {VT_DISPATCH, VT_BSTR, VT_VARIANT}));
            IDispatch* sink = args[0].v.pdispVal;
            if (!sink || !Optional(args[2])) return DISP_E_TYPEMISMATCH;
            bool ok = h.Unregister(sink, Str(args[1]));
            if (ok) Ack(sink, L"UnRegisterAck");
            SetBool(r, ok);
            return S_OK;
        }
        case kUnRegAll:
            if (kind != Kind::Get && kind != Kind::Method) return DISP_E_MEMBERNOTFOUND;
            CHECK(Want(args, {VT_DISPATCH}));
            h.UnregisterAll(args[0].v.pdispVal);
            SetBool(r, true);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

}  // namespace

IDispatch* MakeApplication() {
    HostState& h = Host();
    if (g_app && g_app->alive) {
        g_app->AddRef();
        return g_app;
    }
    g_app = new AppDisp();  // this first reference is the host's own, given back by QuitHost
    h.SetApp(g_app);
    h.Start();
    g_control = MakeTestControl();
    RegisterActiveObject(g_app, CLSID_ABCFlowApplication, ACTIVEOBJECT_WEAK, &g_appCookie);
    RegisterActiveObject(g_control, CLSID_HostTestControl, ACTIVEOBJECT_WEAK, &g_controlCookie);
    RegisterControlMoniker(g_control);
    g_app->AddRef();
    return g_app;
}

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
    g_control = nullptr;
    if (control) control->Release();
    AppDisp* app = g_app;
    app->alive = false;
    g_app = nullptr;
    app->Release();  // the host's own reference; callers' references keep the object until they let go
}

}  // namespace standin
