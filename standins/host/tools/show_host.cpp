// Starts the stand-in host, draws a small chart through its test control and keeps the window up
// for the given number of seconds, so that a person or a screenshot can see it.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

// QueryInterface matches all 16 bytes, so this must stay equal to the id the host answers to.
const IID IID_IHostTestControl = {0x5E0C7A21, 0x3B44, 0x4C1D, {0x9A, 0x57, 0x7D, 0x2B, 0x1E, 0x6F, 0x0A, 0x10}};

VARIANT Call(IDispatch* d, const wchar_t* name, std::initializer_list<VARIANT> args, WORD flags = DISPATCH_METHOD) {
    VARIANT result;
    VariantInit(&result);
    DISPID id;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    // An unknown name gives an empty VARIANT, the same as a member that returns nothing.
    if (FAILED(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return result;
    // Room for eight arguments, with no check on the count; the longest calls here pass six.
    VARIANT v[8];
    int n = 0;
    for (auto& a : args) v[n++] = a;
    // Arguments go last first.
    for (int i = 0; i < n / 2; ++i) std::swap(v[i], v[n - 1 - i]);
    DISPPARAMS p = {v, nullptr, static_cast<UINT>(n), 0};
    d->Invoke(id, IID_NULL, 0, flags, &p, &result, nullptr, nullptr);
    return result;
}

VARIANT S(const wchar_t* s) { VARIANT v; v.vt = VT_BSTR; v.bstrVal = SysAllocString(s); return v; }
VARIANT D(double x) { VARIANT v; v.vt = VT_R8; v.dblVal = x; return v; }
VARIANT L(long x) { VARIANT v; v.vt = VT_I4; v.lVal = x; return v; }

// Draws every shape 1.4 wide and 0.8 high: Order at 0.5,0.6 ends at 1.9,1.4. The id returned is 0
// when the call gave no VT_I4.
long Shape(IDispatch* tc, const wchar_t* type, const wchar_t* text, double l, double t) {
    VARIANT r = Call(tc, L"AddShape", {S(type), S(text), D(l), D(t), D(l + 1.4), D(t + 0.8)});
    return r.vt == VT_I4 ? r.lVal : 0;
}

}  // namespace

// Leaves with 2 when the host cannot be created, 3 when it has no test control, and 0 after the
// full run.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmd, int) {
    // No argument means 8 seconds. Text that is not a number makes atoi return 0, so the wait ends
    // at once.
    int seconds = cmd && *cmd ? std::atoi(cmd) : 8;
    CoInitialize(nullptr);
    CLSID clsid;
    IDispatch* app = nullptr;
    if (FAILED(CLSIDFromProgID(L"ABCFlow.Application", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app))))
        return 2;
    IDispatch* tc = nullptr;
    if (FAILED(app->QueryInterface(IID_IHostTestControl, reinterpret_cast<void**>(&tc)))) return 3;
    Call(tc, L"NewChart", {});
    // The ids are kept because the lines below name their ends by them.
    long order = Shape(tc, L"Entity (1)", L"Order", 0.5, 0.6);
    long check = Shape(tc, L"Process", L"Check", 2.8, 0.6);
    long clerk = Shape(tc, L"Resource", L"Clerk", 2.8, 2.2);
    long ship = Shape(tc, L"Storage (3)", L"Shipping", 5.1, 0.6);
    Call(tc, L"AddLine", {L(order), L(check), D(0), D(0), D(0), D(0)});
    Call(tc, L"AddLine", {L(check), L(ship), D(0), D(0), D(0), D(0)});
    Call(tc, L"AddLine", {L(clerk), L(check), D(0), D(0), D(0), D(0)});
    Call(tc, L"Click", {L(check)});
    // Visible (DISPID 31, put) and a status text, as the program sets them.
    VARIANT on;
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    // A property put carries its value as an argument named DISPID_PROPERTYPUT; the status text
    // further down goes to a method and needs no name.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS p = {&on, &put, 1, 1};
    app->Invoke(31, IID_NULL, 0, DISPATCH_PROPERTYPUT, &p, nullptr, nullptr, nullptr);
    VARIANT status = S(L"Ready");
    DISPPARAMS sp = {&status, nullptr, 1, 0};
    app->Invoke(62, IID_NULL, 0, DISPATCH_METHOD, &sp, nullptr, nullptr, nullptr);
    DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (GetTickCount() < end) {
        MSG msg;
        // The host is an in-process server, so its window depends on this thread's messages;
        // without this loop it would not repaint or react. The queue is emptied on each turn
        // before the short sleep.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(50);
    }
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // The host is told to quit while the references are still held. They must then be released
    // before CoUninitialize, which can unload the server.
    app->Invoke(72, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    tc->Release();
    app->Release();
    CoUninitialize();
    return 0;
}
