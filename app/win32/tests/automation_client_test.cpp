// The program as an automation server for clients in other processes: a script client run by
// Wine's cscript, a C++ client that takes the events as a person works in the host, a client that
// exports a chart's data, changes the file and imports it back through the SQLite driver, and a
// client that lets go while a person works. (The cost of a call is app/win32/bench/automation_call_bench.)
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/win32/tests/dispatch_ref.h"
#include "app/win32/tests/exchange_file.h"
#include "app/win32/tests/program_runner.h"
#include "app/win32/tests/running_program.h"
#include "chart/chart.h"
#include "chart/node_symbols.h"
#include "chart/symbol_kinds.h"
#include "platform/win32/com/dispatch_arguments.h"
#include "platform/win32/com/tests/test_dispatch.h"
#include "platform/win32/com/variant.h"
#include "wicket_h.h"

using apptest::Program;
using apptest::Ref;
using apptest::WaitUntil;

namespace {

std::string WindowsPath(const std::string& linuxPath) {
    std::string path = "Z:" + linuxPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Runs a script of tests/scripts with Wine's cscript; its output, or why it could not run.
std::string RunScript(const char* name, const std::string& arguments, DWORD milliseconds) {
    char folder[MAX_PATH] = {}, file[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    ::GetTempFileNameA(folder, "vbs", 0, file);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE out = ::CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return "cannot make the output file";
    const std::string script = WindowsPath(std::string(TV_TEST_SOURCE_DIR) + "/win32/tests/scripts/" + name);
    std::string line = "cscript.exe //nologo \"" + script + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    PROCESS_INFORMATION process = {};
    const BOOL started = ::CreateProcessA(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(out);
    if (!started) return "cscript did not start";
    const bool ended = ::WaitForSingleObject(process.hProcess, milliseconds) == WAIT_OBJECT_0;
    if (!ended) ::TerminateProcess(process.hProcess, 99);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ::DeleteFileA(file);
    return ended ? text : text + "\n(the script did not end in time)";
}

// True once no host runs in the program any more (the program has quit).
bool HostGone(DWORD milliseconds) {
    return WaitUntil(milliseconds, [] {
        IUnknown* running = nullptr;
        if (FAILED(::GetActiveObject(apptest::kTestControlClass, nullptr, &running)) || !running) return true;
        running->Release();
        return false;
    });
}

// A chart of every kind that has a collection, as the stand-in host's chart file and the
// program's chart data file beside it: shapes 1 to 6, lines 10 to 19 between them.
void WriteClientChart(const std::string& flo) {
    struct Shape {
        long id;
        SYMBOL::SYMBOL_TYPE type;
        const char* palette;
        const char* text;
    };
    const Shape shapes[] = {
        {1, SYMBOL::ST_ENTITY_NODE, "Entity", "Parts"},   {2, SYMBOL::ST_ACTIVITY_NODE, "Process", "Cut"},
        {3, SYMBOL::ST_ACTIVITY_NODE, "Process", "Weld"}, {4, SYMBOL::ST_ACTIVITY_NODE, "Process", "Pack"},
        {5, SYMBOL::ST_RESOURCE_NODE, "Resource", "Welder"}, {6, SYMBOL::ST_STORAGE_NODE, "Storage", "Bin"},
    };
    struct Line {
        long id;
        SYMBOL::SYMBOL_TYPE type;
        long from, to;
    };
    const Line lines[] = {
        {10, SYMBOL::ST_CONT_ARV, 1, 2},       {11, SYMBOL::ST_PERIODIC_ARV, 1, 3}, {12, SYMBOL::ST_PERCENT_RTG, 2, 3},
        {13, SYMBOL::ST_ATTACH_RTG, 2, 4},     {14, SYMBOL::ST_CONDITIONAL_RTG, 3, 4}, {15, SYMBOL::ST_CREATE_RTG, 3, 2},
        {16, SYMBOL::ST_DETACH_RTG, 4, 2},     {17, SYMBOL::ST_ELSE_RTG, 4, 3},    {18, SYMBOL::ST_ORDERED_RTG, 2, 4},
        {19, SYMBOL::ST_GET_FREE_RES, 5, 3},
    };
    std::string text = "ABCFLOW-STANDIN 1\nformat\t7\nchartid\t\nnextuid\t20\n";
    CHART chart(flo.substr(0, flo.size() - 4).c_str());
    for (const Shape& s : shapes) {
        const double left = 1.5 * static_cast<double>(s.id);
        char record[256];
        std::snprintf(record, sizeof record, "shape\t%ld\t%ld\t%g\t1\t%g\t1.5\t%s\t%s\n", s.id, s.id, left, left + 1, s.palette,
                      s.text);
        text += record;
        std::unique_ptr<SYMBOL> symbol = NewSymbolOfType(s.type, static_cast<std::uint32_t>(s.id));
        symbol->name = s.text;
        chart.AddSymbol(symbol.release());
    }
    for (const Line& l : lines) {
        char record[256];
        std::snprintf(record, sizeof record, "line\t%ld\t%ld\t%ld\t%ld\t0\t3\t1\t1\t0\t2\t%g\t1.25\t%g\t1.25\t\n", l.id, l.id,
                      l.from, l.to, 1.5 * l.from + 1, 1.5 * l.to);
        text += record;
        std::unique_ptr<SYMBOL> symbol = NewSymbolOfType(l.type, static_cast<std::uint32_t>(l.id));
        CONN* line = symbol->AsConn();
        chart.AddSymbol(symbol.release());
        line->SetSource(l.from);
        line->SetDest(l.to);
    }
    text += "end\n";
    std::ofstream(flo, std::ios::binary) << text;
    chart.SaveData();
}

// A member of an automation object called by name; the value, and the call's result.
HRESULT CallMember(IDispatch* object, const wchar_t* name, WORD kind, tv::com::DispatchArguments& args, VARIANT* result) {
    DISPID id = 0;
    HRESULT hr = tv::com::MemberId(object, name, LOCALE_USER_DEFAULT, id);
    if (FAILED(hr)) return hr;
    return tv::com::InvokeMember(object, id, kind, args, LOCALE_USER_DEFAULT, result);
}

IDispatch* GetObjectMember(IDispatch* object, const wchar_t* name, tv::com::DispatchArguments&& args = {}) {
    tv::com::Variant value;
    if (FAILED(CallMember(object, name, DISPATCH_PROPERTYGET, args, value.out()))) return nullptr;
    if (V_VT(&value.get()) != VT_DISPATCH || !V_DISPATCH(&value.get())) return nullptr;
    IDispatch* out = V_DISPATCH(&value.get());
    out->AddRef();
    return out;
}

std::string TextMember(IDispatch* object, const wchar_t* name) {
    tv::com::Variant value;
    tv::com::DispatchArguments none;
    if (FAILED(CallMember(object, name, DISPATCH_PROPERTYGET, none, value.out()))) return "<failed>";
    CString text;
    return SUCCEEDED(tv::com::ArgumentToText(value.get(), text)) ? text.str() : "<no text>";
}

HRESULT Method(IDispatch* object, const wchar_t* name, tv::com::DispatchArguments&& args = tv::com::DispatchArguments()) {
    tv::com::Variant ignored;
    return CallMember(object, name, DISPATCH_METHOD, args, ignored.out());
}

HRESULT PutLong(IDispatch* object, const wchar_t* name, long value) {
    tv::com::DispatchArguments args;
    args.AddI4(value);
    return CallMember(object, name, DISPATCH_PROPERTYPUT, args, nullptr);
}

// A new Application object of the program, started by COM or already running.
IDispatch* CreateApplication() {
    CLSID clsid = {};
    if (FAILED(::CLSIDFromProgID(L"Tallyvorence.Application", &clsid))) return nullptr;
    IDispatch* app = nullptr;
    ::CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app));
    return app;
}

// The chart WriteClientChart wrote at flo, opened by a new Application object of the program:
// the Application and the chart's Chart object.
void OpenClientChart(const std::string& flo, Ref& app, Ref& chart) {
    WriteClientChart(flo);
    app.p = CreateApplication();
    ASSERT_NE(app.p, nullptr);
    ASSERT_EQ(Method(app.p, L"Init"), S_OK);
    ASSERT_EQ(PutLong(app.p, L"DisplayQVDWarning", 0), S_OK);
    tv::com::DispatchArguments open;
    open.AddText(flo.c_str()).AddI4(0);
    ASSERT_EQ(Method(app.p, L"OpenFile", std::move(open)), S_OK);
    Ref charts(GetObjectMember(app.p, L"Charts"));
    tv::com::DispatchArguments first;
    first.AddI4(1);
    chart.p = GetObjectMember(charts.p, L"Item", std::move(first));
    ASSERT_NE(chart.p, nullptr);
}

// The capacity of a symbol as the chart data file under that path (without extension) holds it.
std::string DataFileCapacity(const std::string& path, long id) {
    CHART chart(path.c_str());
    try {
        chart.LoadData();
        SYMBOL* symbol = chart.Lookup(static_cast<std::uint32_t>(id));
        return symbol && symbol->AsPlaceNode() ? symbol->AsPlaceNode()->capacity.c_str() : "<no such node>";
    } catch (...) {
        return "<no data file>";
    }
}

HRESULT PutText(IDispatch* object, const wchar_t* name, const char* text) {
    tv::com::DispatchArguments args;
    args.AddText(text);
    return CallMember(object, name, DISPATCH_PROPERTYPUT, args, nullptr);
}

// A client's sink of the program's events connected to an Application object, until it goes.
struct Connection {
    IConnectionPoint* point = nullptr;
    DWORD cookie = 0;
    Connection(IDispatch* app, IUnknown* sink) {
        IConnectionPointContainer* container = nullptr;
        if (FAILED(app->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) return;
        container->FindConnectionPoint(DIID_DIZelEvents, &point);
        container->Release();
        if (point && FAILED(point->Advise(sink, &cookie))) cookie = 0;
    }
    ~Connection() {
        if (point && cookie) point->Unadvise(cookie);
        if (point) point->Release();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

// A member called by name: "S_OK", or the failure's code and the text the client is given.
std::string CallOutcome(IDispatch* object, const wchar_t* member, WORD kind, tv::com::DispatchArguments& args) {
    DISPID id = 0;
    tv::com::MemberId(object, member, LOCALE_USER_DEFAULT, id);
    EXCEPINFO info = {};
    tv::com::Variant result;
    const HRESULT hr = tv::com::InvokeMember(object, id, kind, args, LOCALE_USER_DEFAULT,
                                             kind == DISPATCH_METHOD ? nullptr : result.out(), &info);
    std::string answer = hr == S_OK ? "S_OK" : "failed";
    if (hr == DISP_E_EXCEPTION) {
        char code[16];
        std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(info.scode));
        answer = std::string(code) + " " + (info.bstrDescription ? tv::com::FromBstr(info.bstrDescription).str() : "");
    }
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrSource);
    ::SysFreeString(info.bstrHelpFile);
    return answer;
}

std::string MethodOutcome(IDispatch* object, const wchar_t* member, tv::com::DispatchArguments& args) {
    return CallOutcome(object, member, DISPATCH_METHOD, args);
}

// An activity of the chart by Activities.Item (its place) or Activities.ItemByID (its id).
IDispatch* Activity(IDispatch* chart, const wchar_t* member, long key) {
    Ref activities(GetObjectMember(chart, L"Activities"));
    tv::com::DispatchArguments args;
    args.AddI4(key);
    return activities.p ? GetObjectMember(activities.p, member, std::move(args)) : nullptr;
}

class AutomationClientTest : public ::testing::Test {
protected:
    // A client's own apartment: single-threaded, so that the server's calls back reach its sinks.
    static void SetUpTestSuite() {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        Program registration;
        ASSERT_TRUE(registration.Start("/RegServer"));
        ASSERT_EQ(registration.WaitForExit(60000), 0);
    }
    static void TearDownTestSuite() { ::OleUninitialize(); }
    // A test that stopped half-way leaves no program behind for the next one to attach to.
    void TearDown() override {
        if (auto host = apptest::WaitForHost(100)) {
            host->Call("Quit");
            host.reset();
            HostGone(30000);
        }
    }
};

TEST_F(AutomationClientTest, AScriptClientStartsTheProgramByProgIdAndDrivesEveryCollection) {
    ASSERT_TRUE(apptest::UseSqliteExchangeDriver());
    WriteClientChart("C:\\users\\Public\\auto-client.flo");
    for (const char* earlier : {"auto-client.mdb", "auto-client.xls"})
        ::DeleteFileA((std::string("C:\\users\\Public\\") + earlier).c_str());
    const std::string output = RunScript("automation_client.vbs", "C:\\users\\Public\\", 180000);
    EXPECT_NE(output.find("automation client script: passed"), std::string::npos) << output;
    EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
    EXPECT_TRUE(HostGone(30000)) << "the program did not end with the script's Quit";
    // The script's exports, as its changes left the chart: one file of each type.
    for (const char* name : {"auto-client.mdb", "auto-client.xls"}) {
        apptest::ExchangeFile exported(std::string("C:\\users\\Public\\") + name);
        ASSERT_TRUE(exported.IsOpen()) << name << ": " << exported.Error();
        EXPECT_EQ(exported.Rows("SELECT Name, Capacity, ActionLogic FROM Activity ORDER BY Name"),
                  (std::vector<std::string>{"Cut|1|<null>", "Pack|1|<null>", "Weld|5|INC Welds"}))
            << name;
        EXPECT_EQ(exported.Rows("SELECT Percentage FROM Routing_Percentage"), std::vector<std::string>{"40"}) << name;
    }
}

// The script's checks fail on a get or a put that raises: Wine's script host skips a statement
// whose argument raises, and a check that read Err no more would let such a call pass.
TEST(AutomationClientScriptTest, ItsChecksFailOnAGetOrAPutThatRaisesAndPassOnOneThatAnswers) {
    const std::string output = RunScript("automation_client.vbs", "/probe", 60000);
    for (const char* failed : {"FAILED: probe: a get that raises (error 5: the get raised)",
                               "FAILED: probe: a check after a get that raises (error 5: the get raised)",
                               "FAILED: probe: a put that raises (error 5: the put raised)",
                               "automation client script: 3 FAILED"}) {
        EXPECT_NE(output.find(failed), std::string::npos) << failed << "\n" << output;
    }
    EXPECT_EQ(output.find("a get that answers"), std::string::npos) << output;
    EXPECT_EQ(output.find("passed"), std::string::npos) << output;
}

struct Heard {
    long id;
    std::string description;
    std::string chart;
};

// The client's sink: it hears every event with the name of the chart it comes with, and answers
// each event id with the Override it is told (FALSE unless told).
class ZelSink : public tv::com::testing::TestDispatch {
public:
    ZelSink() : TestDispatch(&DIID_DIZelEvents) {}
    std::vector<Heard> heard;
    std::map<long, bool> answers;

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* result, EXCEPINFO*, UINT*) override {
        if (id != 0x60020000 || !p || p->cArgs != 3) return DISP_E_MEMBERNOTFOUND;
        // Arguments come last to first: Chart, Desc, EventId.
        IDispatch* chart = V_VT(&p->rgvarg[0]) == VT_DISPATCH ? V_DISPATCH(&p->rgvarg[0]) : nullptr;
        const long event = V_I4(&p->rgvarg[2]);
        heard.push_back({event, tv::com::FromBstr(V_BSTR(&p->rgvarg[1])).str(), chart ? TextMember(chart, L"Name") : ""});
        if (result) {
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = answers[event] ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
    }
    bool Heard(long id) const {
        for (const auto& h : heard)
            if (h.id == id) return true;
        return false;
    }
    std::string Description(long id) const {
        for (const auto& h : heard)
            if (h.id == id) return h.description;
        return "<not heard>";
    }
    std::string ChartOf(long id) const {
        for (const auto& h : heard)
            if (h.id == id) return h.chart;
        return "<not heard>";
    }
};

TEST_F(AutomationClientTest, AClientTakesTheEventsAsAPersonWorksAndItsOverrideKeepsTheHostFromQuitting) {
    Ref app(CreateApplication());
    ASSERT_NE(app.p, nullptr);
    ASSERT_EQ(Method(app.p, L"Init"), S_OK);
    ASSERT_EQ(PutLong(app.p, L"DisplayQVDWarning", 0), S_OK);
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(app.p->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* point = nullptr;
    ASSERT_EQ(container->FindConnectionPoint(DIID_DIZelEvents, &point), S_OK);
    container->Release();
    ZelSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    auto host = apptest::WaitForHost(30000);
    ASSERT_NE(host, nullptr);

    // A person works in the host; each event reaches this process with its chart.
    host->Call("NewChart");
    ASSERT_TRUE(sink.Heard(11)) << "no ChartNewNOTIFY";
    EXPECT_EQ(sink.Description(11), "ChartNewNOTIFY");
    EXPECT_NE(sink.heard.back().chart, "");
    const long shape = host->AddShape("Process", "Cut", 1, 1);
    host->Call("Click", {shape});
    host->Call("DoubleClick", {shape});
    EXPECT_TRUE(sink.Heard(19)) << "no DoubleClickSUBCLASS";
    EXPECT_EQ(sink.Description(19), "DoubleClickSUBCLASS ObjID:" + std::to_string(shape));

    // The person chooses the client's own menu item: the client hears it with the item's text.
    tv::com::DispatchArguments item;
    item.AddText("&File").AddText("Client Tool").AddText("A tool of the client").AddI4(0);
    ASSERT_EQ(Method(app.p, L"AddMenuItem", std::move(item)), S_OK);
    host->Call("ChooseMenuItem", {"Client Tool"});
    EXPECT_TRUE(WaitUntil(5000, [&] { return sink.Heard(41); })) << "no event for the client's menu item";
    EXPECT_EQ(sink.Description(41), "Client Tool");

    // The person closes the chart: the client hears which one it was.
    const std::string created = sink.ChartOf(11);
    ASSERT_EQ(created.find('<'), std::string::npos) << created;
    ASSERT_TRUE(host->Bool("CloseChart"));
    ASSERT_TRUE(sink.Heard(10)) << "no ChartCloseNOTIFY";
    EXPECT_EQ(sink.Description(10), "ChartCloseNOTIFY");
    EXPECT_EQ(sink.ChartOf(10), created);

    // The client keeps the host from quitting, then lets it go.
    sink.answers[2] = true;
    host->Call("Quit");
    EXPECT_TRUE(sink.Heard(2)) << "no AppQuitSUBCLASS";
    EXPECT_FALSE(sink.Heard(1));
    EXPECT_FALSE(HostGone(2000)) << "the host quit although the client said no";
    sink.answers[2] = false;
    host->Call("Quit");
    EXPECT_TRUE(sink.Heard(1)) << "no AppQuitNOTIFY";
    host.reset();
    point->Unadvise(cookie);
    point->Release();
    // The program quit without giving the sink back: COM here still holds it, and would call it
    // after it is gone.
    ::CoDisconnectObject(&sink, 0);
    EXPECT_TRUE(HostGone(30000));
}

TEST_F(AutomationClientTest, TwoClientsHearTheEventsEachUntilItLetsGoOfItsApplication) {
    Ref first(CreateApplication()), second(CreateApplication());
    ASSERT_NE(first.p, nullptr);
    ASSERT_NE(second.p, nullptr);
    ASSERT_NE(first.p, second.p) << "each client has an Application of its own";
    ASSERT_EQ(Method(first.p, L"Init"), S_OK);
    ASSERT_EQ(Method(second.p, L"Init"), S_OK);
    ASSERT_EQ(PutLong(first.p, L"DisplayQVDWarning", 0), S_OK);
    ZelSink firstSink, secondSink;
    Connection firstConnection(first.p, &firstSink);
    auto secondConnection = std::make_unique<Connection>(second.p, &secondSink);
    ASSERT_NE(firstConnection.cookie, 0u);
    ASSERT_NE(secondConnection->cookie, 0u);
    auto host = apptest::WaitForHost(30000);
    ASSERT_NE(host, nullptr);

    host->Call("NewChart");
    EXPECT_TRUE(firstSink.Heard(11)) << "the client initialised first hears nothing";
    EXPECT_TRUE(secondSink.Heard(11));

    // The client that initialised last lets go: the other goes on hearing.
    secondConnection.reset();
    ::CoDisconnectObject(&secondSink, 0);
    second.p->Release();
    second.p = nullptr;
    firstSink.heard.clear();
    secondSink.heard.clear();
    ASSERT_TRUE(host->Bool("CloseChart"));
    host->Call("NewChart");
    EXPECT_TRUE(firstSink.Heard(10)) << "no ChartCloseNOTIFY after the other client went";
    EXPECT_TRUE(firstSink.Heard(11)) << "no ChartNewNOTIFY after the other client went";
    EXPECT_TRUE(secondSink.heard.empty());

    host.reset();
    tv::com::DispatchArguments prompt;
    prompt.AddI4(0);
    EXPECT_EQ(Method(first.p, L"Quit", std::move(prompt)), S_OK);
    ::CoDisconnectObject(&firstSink, 0);
    EXPECT_TRUE(HostGone(30000));
}

TEST_F(AutomationClientTest, ARenamedChartSavesItsDataUnderTheNewNameAndGoesWhenItIsClosed) {
    const std::string folder = "C:\\users\\Public\\", renamed = folder + "auto-renamed";
    ::DeleteFileA((renamed + ".qvd").c_str());
    Ref app, chart;
    ASSERT_NO_FATAL_FAILURE(OpenClientChart(folder + "auto-rename.flo", app, chart));
    Ref weld(Activity(chart.p, L"ItemByID", 3));
    ASSERT_NE(weld.p, nullptr);
    auto save = [&] {
        tv::com::DispatchArguments sameName;
        sameName.AddText("");
        return MethodOutcome(chart.p, L"Save", sameName);
    };
    ASSERT_EQ(PutLong(weld.p, L"Capacity", 7), S_OK);
    ASSERT_EQ(save(), "S_OK");
    EXPECT_EQ(DataFileCapacity(folder + "auto-rename", 3), "7");

    ASSERT_EQ(PutText(chart.p, L"Name", renamed.c_str()), S_OK);
    EXPECT_EQ(TextMember(chart.p, L"Name"), renamed);
    ASSERT_EQ(PutLong(weld.p, L"Capacity", 9), S_OK);
    ASSERT_EQ(save(), "S_OK");
    EXPECT_EQ(DataFileCapacity(renamed, 3), "9") << "the data went under the chart's new name";
    EXPECT_EQ(DataFileCapacity(folder + "auto-rename", 3), "7") << "the old data file is left as it was";
    EXPECT_EQ(TextMember(chart.p, L"Name"), renamed) << "the host's save under its own name keeps the new one";

    // The host's events still find the chart: its close takes it out of Charts.
    ASSERT_EQ(Method(chart.p, L"Close"), S_OK);
    auto host = apptest::WaitForHost(30000);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Long("ChartCount"), 0);
    Ref charts(GetObjectMember(app.p, L"Charts"));
    ASSERT_NE(charts.p, nullptr);
    EXPECT_EQ(TextMember(charts.p, L"Count"), "0");

    host.reset();
    tv::com::DispatchArguments prompt;
    prompt.AddI4(0);
    EXPECT_EQ(Method(app.p, L"Quit", std::move(prompt)), S_OK);
    EXPECT_TRUE(HostGone(30000));
}

TEST_F(AutomationClientTest, AClientExportsChangesTheFileAndImportsItBackThroughTheSqliteDriver) {
    ASSERT_TRUE(apptest::UseSqliteExchangeDriver());
    const std::string file = "C:\\users\\Public\\auto-exchange.mdb";
    ::DeleteFileA(file.c_str());
    Ref app, chart;
    ASSERT_NO_FATAL_FAILURE(OpenClientChart("C:\\users\\Public\\auto-exchange.flo", app, chart));
    Ref weld(Activity(chart.p, L"ItemByID", 3));
    ASSERT_NE(weld.p, nullptr);
    // Export or Import of an Access database; S_OK, or the failure's code and its text.
    auto exchange = [&](const wchar_t* member, const std::string& path) {
        tv::com::DispatchArguments args;
        args.AddText(path.c_str()).AddI2(1);
        return MethodOutcome(chart.p, member, args);
    };

    ASSERT_EQ(exchange(L"Export", file), "S_OK");
    {
        apptest::ExchangeFile exported(file);
        ASSERT_TRUE(exported.IsOpen()) << exported.Error();
        EXPECT_EQ(exported.Rows("SELECT Name, Capacity FROM Activity ORDER BY Name"),
                  (std::vector<std::string>{"Cut|1", "Pack|1", "Weld|1"}));
        EXPECT_EQ(exported.Rows("SELECT FromSymbol, ToSymbol FROM Arrival ORDER BY Id"),
                  (std::vector<std::string>{"Parts|Cut", "Parts|Weld"}));
        EXPECT_EQ(exported.Run("UPDATE Activity SET Capacity='6' WHERE Name='Weld'"), "");
    }
    ASSERT_EQ(exchange(L"Import", file), "S_OK");
    EXPECT_EQ(TextMember(weld.p, L"Capacity"), "6") << "the file's change came back into the chart";

    // A file that is not there: the program nobody sees shows no box for it, and the client gets
    // the failure with what the box would have said.
    HWND hostWindow = ::FindWindowA("ABCFlowStandinMain", nullptr);
    ASSERT_NE(hostWindow, nullptr);
    DWORD program = 0;
    ::GetWindowThreadProcessId(hostWindow, &program);
    {
        apptest::BoxAnswerer none(program, "Tallyvorence", IDOK, 3000);
        const std::string answer = exchange(L"Import", "C:\\users\\Public\\no-such-file.mdb");
        none.Wait();
        EXPECT_EQ(none.Text(), "") << "a message box was shown";
        // The client learns the cause the person would have seen, with the file, once.
        const std::string start = "80004005 The import from \"C:\\users\\Public\\no-such-file.mdb\" failed.\n\n";
        ASSERT_EQ(answer.rfind(start, 0), 0u) << answer;
        const std::string cause = answer.substr(start.size());
        EXPECT_NE(cause, "") << "no text of the box: " << answer;
        const std::size_t half = cause.size() / 2;
        EXPECT_FALSE(cause.size() % 2 == 1 && cause.substr(0, half) == cause.substr(half + 1)) << "the cause twice: " << answer;
    }
    {
        apptest::BoxAnswerer none(program, "Tallyvorence", IDOK, 3000);
        const std::string answer = exchange(L"Export", "C:\\users\\Public\\no-such-folder\\auto.mdb");
        none.Wait();
        EXPECT_EQ(none.Text(), "") << "a message box was shown";
        const std::string cause = "(TOdbcStorage::open()) The exchange file 'C:\\users\\Public\\no-such-folder\\auto.mdb' "
                                  "cannot be written: the folder 'C:\\users\\Public\\no-such-folder' does not exist.";
        EXPECT_EQ(answer, "80004005 The export to \"C:\\users\\Public\\no-such-folder\\auto.mdb\" failed.\n\n" + cause);
    }
    EXPECT_EQ(TextMember(weld.p, L"Capacity"), "6");

    tv::com::DispatchArguments prompt;
    prompt.AddI4(0);
    EXPECT_EQ(Method(app.p, L"Quit", std::move(prompt)), S_OK);
    EXPECT_TRUE(HostGone(30000));
}

TEST_F(AutomationClientTest, ChartSaveFailsWhenTheChartDataFileCouldNotBeWritten) {
    const std::string data = "C:\\users\\Public\\auto-save-data.qvd";
    ::RemoveDirectoryA(data.c_str());
    Ref app, chart;
    ASSERT_NO_FATAL_FAILURE(OpenClientChart("C:\\users\\Public\\auto-save-data.flo", app, chart));
    Ref weld(Activity(chart.p, L"ItemByID", 3));
    ASSERT_NE(weld.p, nullptr);
    ASSERT_EQ(PutLong(weld.p, L"Capacity", 4), S_OK);
    auto host = apptest::WaitForHost(30000);
    ASSERT_NE(host, nullptr);

    // The host saves the chart, the data file cannot be put in place (a folder of its name stands
    // there: a read-only file does not stop Wine run as root), and the person gives up.
    ASSERT_TRUE(::DeleteFileA(data.c_str()));
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));
    host->Call("ClearLogs");
    // The program nobody sees asks nobody whether to try again: the question is declined unseen.
    tv::com::DispatchArguments sameName;
    sameName.AddText("");
    EXPECT_EQ(MethodOutcome(chart.p, L"Save", sameName),
              "80004005 Tallyvorence was unable to save the .QVD data file \"" + data + "\".");
    EXPECT_FALSE(host->LogHas("MessageLog", "unable to save the .QVD data file")) << host->Str("MessageLog");

    // Once the file can be written, the same save succeeds and writes it.
    ASSERT_TRUE(::RemoveDirectoryA(data.c_str()));
    tv::com::DispatchArguments again;
    again.AddText("");
    EXPECT_EQ(MethodOutcome(chart.p, L"Save", again), "S_OK");
    const DWORD attributes = ::GetFileAttributesA(data.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY));

    host.reset();
    tv::com::DispatchArguments prompt;
    prompt.AddI4(0);
    EXPECT_EQ(Method(app.p, L"Quit", std::move(prompt)), S_OK);
    EXPECT_TRUE(HostGone(30000));
}

// A box in a program nobody sees would wait for a button nobody presses, and the client's call
// with it: the call fails at once with the box's text instead, and the program goes on answering.
TEST_F(AutomationClientTest, ACallThatWouldShowABoxInTheProgramNobodySeesFailsWithItsTextAndNothingWaits) {
    Ref app, chart;
    ASSERT_NO_FATAL_FAILURE(OpenClientChart("C:\\users\\Public\\auto-unseen.flo", app, chart));
    Ref activities(GetObjectMember(chart.p, L"Activities"));
    ASSERT_NE(activities.p, nullptr);
    HWND hostWindow = ::FindWindowA("ABCFlowStandinMain", nullptr);
    ASSERT_NE(hostWindow, nullptr);
    DWORD program = 0;
    ::GetWindowThreadProcessId(hostWindow, &program);
    {
        // Should a box come up all the same, it is answered, so the test fails and does not hang.
        apptest::BoxAnswerer none(program, "Tallyvorence", IDOK, 3000);
        tv::com::DispatchArguments text;
        text.AddText("1");
        const DWORD start = ::GetTickCount();
        EXPECT_EQ(CallOutcome(activities.p, L"Item", DISPATCH_PROPERTYGET, text),
                  "80004005 get_Item BSTR index not supported!");
        EXPECT_LT(::GetTickCount() - start, 10000u);
        none.Wait();
        EXPECT_EQ(none.Text(), "") << "a message box was shown";
    }
    tv::com::DispatchArguments ping;
    EXPECT_EQ(MethodOutcome(chart.p, L"Ping", ping), "S_OK") << "information fails no call";
    Ref weld(Activity(chart.p, L"ItemByID", 3));
    EXPECT_EQ(TextMember(weld.p, L"Name"), "Weld") << "the program answers after it";

    tv::com::DispatchArguments prompt;
    prompt.AddI4(0);
    EXPECT_EQ(Method(app.p, L"Quit", std::move(prompt)), S_OK);
    EXPECT_TRUE(HostGone(30000));
}

TEST_F(AutomationClientTest, AClientThatLetsGoWhileAPersonWorksLeavesTheProgramRunning) {
    Program program;
    ASSERT_TRUE(program.Start(""));
    auto host = apptest::WaitForHost(30000);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(WaitUntil(30000, [&] { return host->Bool("StartupFlag"); }));
    {
        Ref app(CreateApplication());
        ASSERT_NE(app.p, nullptr);
        ASSERT_EQ(Method(app.p, L"Init"), S_OK);
        Ref charts(GetObjectMember(app.p, L"Charts"));
        ASSERT_NE(charts.p, nullptr);
        EXPECT_EQ(TextMember(charts.p, L"Count"), "1");  // the person's new chart
    }
    // Every object of the client is gone: the person's session goes on.
    ::Sleep(2000);
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(host->Bool("IsVisible"));
    host->Call("Quit");
    EXPECT_EQ(program.WaitForExit(30000), 0);
}

}  // namespace
