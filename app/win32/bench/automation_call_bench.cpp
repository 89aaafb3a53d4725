// Property calls on the program's automation objects from another process (Activity.Capacity read
// and written through IDispatch, as a script client calls), beside their floor: a call answered at
// once by a minimal server of our own in another process (floor_server/), made in turns with them
// in the same run. A trivial call to the stand-in host's test control, which lives in the
// program's process, is shown beside the floor too, and the same property calls on objects in
// this process. Figures only; the call count is the first argument.
#include <windows.h>
#include <objbase.h>
#include <ole2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/win32/bench/floor_server/floor_server.h"
#include "app/win32/tests/dispatch_ref.h"
#include "app/win32/tests/program_runner.h"
#include "app/win32/tests/sample_chart.h"
#include "automation/win32/server_classes.h"
#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "platform/win32/com/dispatch_arguments.h"
#include "platform/win32/com/variant.h"
#include "platform/testing/temp_folder.h"
#include "session/session.h"

namespace {

using apptest::Ref;

constexpr int kDefaultCalls = 500;

HRESULT Call(IDispatch* object, const wchar_t* name, WORD kind, tv::com::DispatchArguments&& args, VARIANT* result) {
    if (!object) return E_POINTER;
    DISPID id = 0;
    HRESULT hr = tv::com::MemberId(object, name, LOCALE_USER_DEFAULT, id);
    return FAILED(hr) ? hr : tv::com::InvokeMember(object, id, kind, args, LOCALE_USER_DEFAULT, result);
}

IDispatch* Child(IDispatch* object, const wchar_t* name, tv::com::DispatchArguments&& args = {}) {
    tv::com::Variant value;
    if (FAILED(Call(object, name, DISPATCH_PROPERTYGET, std::move(args), value.out()))) return nullptr;
    if (V_VT(&value.get()) != VT_DISPATCH || !V_DISPATCH(&value.get())) return nullptr;
    V_DISPATCH(&value.get())->AddRef();
    return V_DISPATCH(&value.get());
}

IDispatch* ItemOf(IDispatch* collection, long n) {
    tv::com::DispatchArguments args;
    args.AddI4(n);
    return Child(collection, L"Item", std::move(args));
}

// The first activity of the first chart of an Application object.
IDispatch* FirstActivity(IDispatch* app) {
    Ref charts(Child(app, L"Charts"));
    Ref chart(ItemOf(charts.p, 1));
    Ref activities(Child(chart.p, L"Activities"));
    return ItemOf(activities.p, 1);
}

template <class F>
double MicrosecondsPerCall(int calls, F call) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) call(i);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / calls;
}

DISPID IdOf(IDispatch* object, const wchar_t* name) {
    DISPID id = 0;
    tv::com::MemberId(object, name, LOCALE_USER_DEFAULT, id);
    return id;
}

// Capacity read calls times: microseconds a call.
double CapacityReads(IDispatch* item, int calls) {
    const DISPID id = IdOf(item, L"Capacity");
    return MicrosecondsPerCall(calls, [&](int) {
        tv::com::DispatchArguments none;
        tv::com::Variant value;
        tv::com::InvokeMember(item, id, DISPATCH_PROPERTYGET, none, LOCALE_USER_DEFAULT, value.out());
    });
}

// Capacity written calls times: microseconds a call.
double CapacityWrites(IDispatch* item, int calls) {
    const DISPID id = IdOf(item, L"Capacity");
    return MicrosecondsPerCall(calls, [&](int i) {
        tv::com::DispatchArguments put;
        put.AddI4(i);
        tv::com::InvokeMember(item, id, DISPATCH_PROPERTYPUT, put, LOCALE_USER_DEFAULT, nullptr);
    });
}

// A member with no arguments and a result, calls times, made as the Capacity read is: microseconds
// a call.
double TrivialCalls(IDispatch* object, const wchar_t* name, WORD kind, int calls) {
    const DISPID id = IdOf(object, name);
    return MicrosecondsPerCall(calls, [&](int) {
        tv::com::DispatchArguments none;
        tv::com::Variant value;
        tv::com::InvokeMember(object, id, kind, none, LOCALE_USER_DEFAULT, value.out());
    });
}

double Ratio(double figure, double floor) { return floor > 0 ? figure / floor : 0.0; }

// The same calls on the automation objects in this process, over a chart of this process.
class BenchSession : public Session {
public:
    bool IsReady() const override { return true; }
};

double InProcessCalls(int calls) {
    BenchSession session;
    tv::ScopedSeam<Session> installed(session);
    DBChart* local = session.Charts().AddChart("C:\\users\\Public\\auto-bench-local.flo");
    local->AddSymbol(new ACTIVITY_NODE(1));
    double perCall = -1;
    {
        IDispatch* app = nullptr;
        if (SUCCEEDED(tv::automation::CreatorOf("Application")(IID_IDispatch, reinterpret_cast<void**>(&app)))) {
            Ref held(app);
            Ref item(SUCCEEDED(Call(app, L"Init", DISPATCH_METHOD, {}, nullptr)) ? FirstActivity(app) : nullptr);
            if (item.p) perCall = (CapacityReads(item.p, calls) + CapacityWrites(item.p, calls)) / 2.0;
        }
    }
    return perCall;
}

int Fail(const char* why) {
    std::printf("automation call bench: %s\n", why);
    ::OleUninitialize();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("usage: automation_call_bench [calls]  (each kind of call is made calls times each way; "
                "default %d)\n", kDefaultCalls);
    int calls = kDefaultCalls;
    if (argc > 1) {
        char* end = nullptr;
        const long n = std::strtol(argv[1], &end, 10);
        if (!end || *end || n <= 0 || n > 10000000) {
            std::printf("automation call bench: the call count must be a whole number from 1, not \"%s\"\n", argv[1]);
            return 2;
        }
        calls = static_cast<int>(n);
    }
    // A client's own apartment: single-threaded, as a script client's.
    if (FAILED(::OleInitialize(nullptr))) return 1;
    {
        apptest::Program registration;
        if (!registration.Start("/RegServer") || registration.WaitForExit(60000) != 0)
            return Fail("the program did not register as an automation server");
    }

    TempFolder folder;
    const std::string chartPath = apptest::CopySample(folder);
    CLSID clsid = {};
    if (FAILED(::CLSIDFromProgID(L"Tallyvorence.Application", &clsid))) return Fail("no ProgID Tallyvorence.Application");
    IDispatch* created = nullptr;
    ::CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&created));
    Ref app(created);
    if (!app.p) return Fail("the program did not start by its ProgID");
    Call(app.p, L"Init", DISPATCH_METHOD, {}, nullptr);
    {
        tv::com::DispatchArguments off;
        off.AddI4(0);
        Call(app.p, L"DisplayQVDWarning", DISPATCH_PROPERTYPUT, std::move(off), nullptr);
        tv::com::DispatchArguments open;
        open.AddText(chartPath.c_str()).AddI4(0);
        if (FAILED(Call(app.p, L"OpenFile", DISPATCH_METHOD, std::move(open), nullptr)))
            return Fail("the sample chart did not open");
    }
    double reads = 0, writes = 0, floor = 0, control = 0;
    {
        Ref item(FirstActivity(app.p));
        IUnknown* running = nullptr;
        IDispatch* hostControl = nullptr;
        if (SUCCEEDED(::GetActiveObject(apptest::kTestControlClass, nullptr, &running)) && running) {
            running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&hostControl));
            running->Release();
        }
        Ref controlRef(hostControl);
        if (!item.p || !hostControl) return Fail("no activity of the chart, or no test control of the host");
        // COM starts the floor's server; it ends when its object is released.
        IDispatch* floorObject = nullptr;
        ::CoCreateInstance(bench_floor::kFloorClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                           reinterpret_cast<void**>(&floorObject));
        Ref floorRef(floorObject);
        if (!floorObject) return Fail("the floor server did not start (is it registered?)");
        // In turns, so that a drift of the machine's speed falls on all alike, each kind of call
        // taking each place in a turn once (the first after another server may be slower).
        constexpr int kKinds = 4;
        constexpr int kTurns = 4 * kKinds;
        for (int turn = 0; turn < kTurns; ++turn) {
            const int share = calls / kTurns + (turn < calls % kTurns ? 1 : 0);
            if (share == 0) continue;
            const double weight = static_cast<double>(share) / calls;
            for (int place = 0; place < kKinds; ++place) {
                switch ((turn + place) % kKinds) {
                case 0: floor += TrivialCalls(floorObject, L"Value", DISPATCH_PROPERTYGET, share) * weight; break;
                case 1: reads += CapacityReads(item.p, share) * weight; break;
                case 2: writes += CapacityWrites(item.p, share) * weight; break;
                default:
                    control += TrivialCalls(hostControl, L"ChartCount", DISPATCH_METHOD, share) * weight;
                    break;
                }
            }
        }
    }
    const double inProcess = InProcessCalls(calls);

    std::printf("floor, a call answered at once by a minimal server in another process: %.2f us a call\n", floor);
    std::printf("Activity.Capacity read from another process, %d calls: %.2f us a call; ratio to the floor %.2f\n",
                calls, reads, Ratio(reads, floor));
    std::printf("Activity.Capacity written from another process, %d calls: %.2f us a call; ratio to the floor %.2f\n",
                calls, writes, Ratio(writes, floor));
    std::printf("the host's test control ChartCount, in the program's process, from another process: %.2f us a call; "
                "ratio to the floor %.2f\n", control, Ratio(control, floor));
    std::printf("Activity.Capacity in this process, read and written: %.2f us a call\n", inProcess);

    tv::com::DispatchArguments prompt;
    prompt.AddI4(0);
    Call(app.p, L"Quit", DISPATCH_METHOD, std::move(prompt), nullptr);
    app.p->Release();
    app.p = nullptr;
    // The program ends with the host; wait (bounded) so no process outlives the bench.
    apptest::WaitUntil(30000, [] {
        IUnknown* running = nullptr;
        if (FAILED(::GetActiveObject(apptest::kTestControlClass, nullptr, &running)) || !running) return true;
        running->Release();
        return false;
    });
    ::OleUninitialize();
    return 0;
}
