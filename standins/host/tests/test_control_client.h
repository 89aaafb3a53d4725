// Test helper: a client of the stand-in host's test-control interface, calling its members by name
// with plain COM, for the stand-in's own tests and for the tests of the program's host wrappers.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace standin_test {

// {5E0C7A21-3B44-4C1D-9A57-7D2B1E6F0A10}
inline const IID IID_IHostTestControl = {0x5E0C7A21, 0x3B44, 0x4C1D,
                                         {0x9A, 0x57, 0x7D, 0x2B, 0x1E, 0x6F, 0x0A, 0x10}};

inline BSTR Wide(const char* s) {
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
    if (n > 1) MultiByteToWideChar(CP_ACP, 0, s, -1, b, n);
    return b;
}

inline std::string Text(const VARIANT& v) {
    VARIANT t;
    VariantInit(&t);
    std::string out;
    if (SUCCEEDED(VariantChangeType(&t, const_cast<VARIANT*>(&v), 0, VT_BSTR)) && t.bstrVal) {
        int n = WideCharToMultiByte(CP_ACP, 0, t.bstrVal, -1, nullptr, 0, nullptr, nullptr);
        out.resize(n > 0 ? n - 1 : 0);
        if (n > 1) WideCharToMultiByte(CP_ACP, 0, t.bstrVal, -1, &out[0], n, nullptr, nullptr);
    }
    VariantClear(&t);
    return out;
}

// One argument of a test-control call.
struct V {
    VARIANT v;
    V(long x) { VariantInit(&v); v.vt = VT_I4; v.lVal = x; }
    V(int x) : V(static_cast<long>(x)) {}
    V(double x) { VariantInit(&v); v.vt = VT_R8; v.dblVal = x; }
    V(const char* s) { VariantInit(&v); v.vt = VT_BSTR; v.bstrVal = Wide(s); }
    V(const std::string& s) : V(s.c_str()) {}
    V(bool b) { VariantInit(&v); v.vt = VT_BOOL; v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; }
    V(const V& o) { VariantInit(&v); VariantCopy(&v, const_cast<VARIANT*>(&o.v)); }
    V& operator=(const V&) = delete;
    ~V() { VariantClear(&v); }
};

class TestControlClient {
public:
    // From the host's application object, by QueryInterface.
    explicit TestControlClient(IUnknown* app = nullptr) {
        if (app) app->QueryInterface(IID_IHostTestControl, reinterpret_cast<void**>(&tc_));
    }
    // From the test control itself (as the running object table gives it to another process).
    struct Direct {};
    TestControlClient(IDispatch* control, Direct) : tc_(control) {
        if (tc_) tc_->AddRef();
    }
    ~TestControlClient() { if (tc_) tc_->Release(); }
    TestControlClient(const TestControlClient&) = delete;
    TestControlClient& operator=(const TestControlClient&) = delete;
    bool IsValid() const { return tc_ != nullptr; }

    // Calls a member by name; the result (VT_EMPTY when the call failed) and its HRESULT.
    VARIANT Call(const char* name, std::vector<V> args = {}, HRESULT* hr = nullptr) const {
        VARIANT result;
        VariantInit(&result);
        HRESULT h = E_FAIL;
        if (tc_) {
            BSTR b = Wide(name);
            DISPID id;
            h = tc_->GetIDsOfNames(IID_NULL, &b, 1, 0, &id);
            SysFreeString(b);
            if (SUCCEEDED(h)) {
                std::vector<VARIANT> rev;
                for (auto it = args.rbegin(); it != args.rend(); ++it) rev.push_back(it->v);
                DISPPARAMS p = {rev.empty() ? nullptr : rev.data(), nullptr, static_cast<UINT>(rev.size()), 0};
                h = tc_->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &p, &result, nullptr, nullptr);
            }
        }
        if (hr) *hr = h;
        return result;
    }
    std::string Str(const char* name, std::vector<V> args = {}) const {
        VARIANT r = Call(name, std::move(args));
        std::string s = Text(r);
        VariantClear(&r);
        return s;
    }
    long Long(const char* name, std::vector<V> args = {}) const {
        VARIANT r = Call(name, std::move(args));
        long v = SUCCEEDED(VariantChangeType(&r, &r, 0, VT_I4)) ? r.lVal : -9999;
        VariantClear(&r);
        return v;
    }
    bool Bool(const char* name, std::vector<V> args = {}) const { return Long(name, std::move(args)) != 0; }

    long AddShape(const char* type, const char* text, double l, double t, double r = 0, double b = 0) const {
        return Long("AddShape", {type, text, l, t, r ? r : l + 1.0, b ? b : t + 0.5});
    }
    long AddLine(long from, long to) const { return Long("AddLine", {from, to, 0.0, 0.0, 1.0, 1.0}); }
    // A chart opened as another program opens it, which does not become the active chart.
    bool OpenInBackground(const std::string& path) const { return Bool("OpenInBackground", {path}); }
    // The chart of that full name or path closed as a person closes it, active or not.
    bool CloseChart(const std::string& name) const { return Bool("CloseChart", {name}); }
    bool LogHas(const char* log, const std::string& entry) const {
        return Str(log).find(entry) != std::string::npos;
    }

private:
    IDispatch* tc_ = nullptr;
};

// {5E0C7A22-3B44-4C1D-9A57-7D2B1E6F0A10}: the test control's class in the running object table.
inline const CLSID kTestControlClass = {0x5E0C7A22, 0x3B44, 0x4C1D, {0x9A, 0x57, 0x7D, 0x2B, 0x1E, 0x6F, 0x0A, 0x10}};

// The test control of a host that runs in another process, once it is in the running object table
// within the time; null when it is not.
inline std::unique_ptr<TestControlClient> WaitForHost(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        IUnknown* running = nullptr;
        if (SUCCEEDED(GetActiveObject(kTestControlClass, nullptr, &running)) && running) {
            IDispatch* control = nullptr;
            running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&control));
            running->Release();
            if (control) {
                auto client = std::make_unique<TestControlClient>(control, TestControlClient::Direct{});
                control->Release();
                return client;
            }
        }
        if (GetTickCount() - start >= milliseconds) return nullptr;
        Sleep(100);
    }
}

}  // namespace standin_test
