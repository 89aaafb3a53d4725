// Shared pieces of the automation server's tests under Wine: COM started for the program, a
// session standing in for the application, and calls by name as a script client makes them.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/com/dispatch_arguments.h"
#include "platform/win32/com/tests/test_dispatch.h"
#include "platform/win32/com/variant.h"
#include "platform/testing/recording_services.h"
#include "session/prop_window.h"
#include "session/session.h"

namespace tv::automation::testing {

// The application as the automation objects reach it, with what they asked recorded.
class TestSession : public Session {
public:
    bool ready = true;
    ABCFlowApplication* host = nullptr;
    tv::WindowHandle hostWindow = 0;
    AutomationApp* automationApp = nullptr;
    bool showQvdWarning = true;
    bool dblClickOverride = false;
    bool exchangeSucceeds = true;
    // A box the exchange raises (none when empty), and how it was answered.
    std::string exchangeBox;
    std::uint32_t exchangeBoxFlags = 0;
    int exchangeBoxAnswer = -1;
    // False for a program an automation client started and never showed.
    bool seen = true;
    PROP_WINDOW* propWindow = nullptr;
    std::vector<std::string> calls;

    bool IsReady() const override { return ready; }
    bool IsSeen() const override { return seen; }
    PROP_WINDOW* GetPropWindow() override { return propWindow; }
    ABCFlowApplication* GetHostApp() override { return host; }
    tv::WindowHandle GetHostHwnd() override { return hostWindow; }
    void Show(bool show) override { calls.push_back(show ? "Show(1)" : "Show(0)"); }
    void Quit() override { calls.push_back("Quit"); }
    void SetAutomationApp(AutomationApp* app) override { automationApp = app; }
    AutomationApp* GetAutomationApp() override { return automationApp; }
    void SetDblClickOverride(bool on) override { dblClickOverride = on; }
    bool GetDblClickOverride() const override { return dblClickOverride; }
    void SetShowQvdWarning(bool on) override { showQvdWarning = on; }
    bool GetShowQvdWarning() const override { return showQvdWarning; }
    bool ExportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) override;
    bool ImportChartData(DBChart& chart, const char* fileName, std::int32_t fileType, CString& error) override;
};

// A property window that shows one symbol's pages.
class ShowingPropWindow : public PROP_WINDOW {
public:
    SYMBOL* shown = nullptr;
    SYMBOL* GetSymbol() const override { return shown; }
};

// A value argument of a call by name.
struct Arg {
    VARIANT v;
    Arg(long x);
    Arg(int x) : Arg(static_cast<long>(x)) {}
    Arg(short x);
    Arg(double x);
    Arg(const char* text);
    Arg(IDispatch* object);
    Arg(const Arg& other);
    Arg& operator=(const Arg&) = delete;
    ~Arg();
    // The value passed by reference, as a script passes its variables.
    static Arg ByRef(const Arg& value);
    VARIANT* held = nullptr;
};

// One reference to an object, given back when it goes.
class Obj {
public:
    Obj() = default;
    explicit Obj(IDispatch* object) : p_(object) {
        if (p_) p_->AddRef();
    }
    Obj(const Obj& other) : Obj(other.p_) {}
    Obj& operator=(const Obj& other) {
        Obj copy(other);
        std::swap(p_, copy.p_);
        return *this;
    }
    ~Obj() {
        if (p_) p_->Release();
    }
    operator IDispatch*() const { return p_; }
    IDispatch* get() const { return p_; }

private:
    IDispatch* p_ = nullptr;
};

// The outcome of one call by name: its result, its value and the error text it carried.
struct CallResult {
    HRESULT hr = E_FAIL;
    HRESULT scode = S_OK;
    std::string error;
    std::shared_ptr<tv::com::Variant> held = std::make_shared<tv::com::Variant>();
    const VARIANT& value() const { return held->get(); }
    std::string Text() const;
    long Long() const;
    IDispatch* Object() const;  // borrowed
    Obj Keep() const { return Obj(Object()); }
};

// Calls a member of the object by name (method, property get or put) the way a script client
// does, through IDispatch and the server's type information.
CallResult Call(IDispatch* object, const char* name, WORD kind, const std::vector<Arg>& args = {});
inline CallResult Get(IDispatch* object, const char* name, const std::vector<Arg>& args = {}) {
    return Call(object, name, DISPATCH_PROPERTYGET, args);
}
inline CallResult Put(IDispatch* object, const char* name, const Arg& value) {
    return Call(object, name, DISPATCH_PROPERTYPUT, {value});
}
inline CallResult Method(IDispatch* object, const char* name, const std::vector<Arg>& args = {}) {
    return Call(object, name, DISPATCH_METHOD, args);
}

// A host shape or line as the automation methods see it: it answers only its stored symbol id.
class FakeHostObject : public tv::com::testing::TestDispatch {
public:
    explicit FakeHostObject(long symbolId) : symbolId_(symbolId) {}
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override;

private:
    long symbolId_;
};

// The text of the error information the last vtable call left, or empty.
std::string LastErrorText();

// The GUID of a text of the class table.
GUID GuidOf(const char* text);

// The program's message boxes, recorded for the whole test program.
RecordingServices& Boxes();

}  // namespace tv::automation::testing
