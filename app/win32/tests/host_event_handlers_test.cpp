// A person's session in the stand-in host beside the program: what the program's chart data holds
// (read back from the chart data file the host's save writes) after shapes and lines are drawn,
// attached, detached, copied, pasted and deleted, after charts are closed and opened again, and
// when a chart's data file is damaged or the chart is of the older format. Then the application in
// this test program: where double clicks, selections, activations, closes, copies and menu events
// lead the property window and the automation clients.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "app/win32/host_event_handlers.h"
#include "app/menu_commands.h"
#include "app/win32/tests/app_fixture.h"
#include "app/win32/tests/recording_automation.h"
#include "app/win32/tests/running_program.h"
#include "app/win32/tests/sample_chart.h"
#include "automation/win32/client_menus.h"
#include "chart/node_symbols.h"
#include "chart/symbol_kinds.h"
#include "platform/win32/com/dispatch_arguments.h"
#include "platform/win32/com/variant.h"
#include "platform/testing/temp_folder.h"
#include "platform/win32/winui/testing/modal_driver.h"
#include "session/prop_window.h"

using apptest::Exists;
using apptest::ReadText;
using apptest::WaitUntil;

namespace {

const char* const kClinicSymbols =
    "1 Patient,2 Registration,3 Triage,4 Consultation,5 Pharmacy,6 Nurse,7 ,8 ,9 ,10 ,11 ,12 ,13 ";

// A member of one of the program's automation objects, called by name from this process.
HRESULT CallByName(IDispatch* object, const wchar_t* name, WORD kind, tv::com::DispatchArguments&& args,
                   tv::com::Variant& result) {
    DISPID id = 0;
    const HRESULT hr = tv::com::MemberId(object, name, LOCALE_USER_DEFAULT, id);
    return FAILED(hr) ? hr : tv::com::InvokeMember(object, id, kind, args, LOCALE_USER_DEFAULT, result.out());
}

// The program's Chart object of the chart whose name has that part, as a client reaches it.
class ClientChart {
public:
    explicit ClientChart(const char* namePart) {
        CLSID clsid = {};
        if (FAILED(::CLSIDFromProgID(L"Tallyvorence.Application", &clsid))) return;
        ::CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app_));
        tv::com::Variant ignored, charts, count;
        if (!app_ || FAILED(CallByName(app_, L"Init", DISPATCH_METHOD, {}, ignored)) ||
            FAILED(CallByName(app_, L"Charts", DISPATCH_PROPERTYGET, {}, charts)) ||
            V_VT(&charts.get()) != VT_DISPATCH ||
            FAILED(CallByName(V_DISPATCH(&charts.get()), L"Count", DISPATCH_PROPERTYGET, {}, count)))
            return;
        long n = 0;
        tv::com::ArgumentToLong(count.get(), n);
        for (long i = 1; i <= n && !chart_; ++i) {
            tv::com::DispatchArguments index;
            index.AddI4(i);
            tv::com::Variant item, name;
            if (FAILED(CallByName(V_DISPATCH(&charts.get()), L"Item", DISPATCH_PROPERTYGET, std::move(index), item)) ||
                V_VT(&item.get()) != VT_DISPATCH ||
                FAILED(CallByName(V_DISPATCH(&item.get()), L"Name", DISPATCH_PROPERTYGET, {}, name)))
                continue;
            CString text;
            tv::com::ArgumentToText(name.get(), text);
            if (text.str().find(namePart) == std::string::npos) continue;
            chart_ = V_DISPATCH(&item.get());
            chart_->AddRef();
        }
    }
    ~ClientChart() {
        if (chart_) chart_->Release();
        if (app_) app_->Release();
    }
    ClientChart(const ClientChart&) = delete;
    ClientChart& operator=(const ClientChart&) = delete;
    bool IsValid() const { return chart_ != nullptr; }

    // ItemTypeByID: the symbol kind the program holds for the id, or -99 when the call failed.
    long ItemType(long id) const {
        tv::com::DispatchArguments args;
        args.AddI4(id);
        tv::com::Variant type;
        long value = -99;
        if (SUCCEEDED(CallByName(chart_, L"ItemTypeByID", DISPATCH_PROPERTYGET, std::move(args), type)))
            tv::com::ArgumentToLong(type.get(), value);
        return value;
    }

private:
    IDispatch* app_ = nullptr;
    IDispatch* chart_ = nullptr;
};

class PersonsSessionTest : public ::testing::Test {
protected:
    // The program answers clients of this process too.
    static void SetUpTestSuite() {
        apptest::Program registration;
        ASSERT_TRUE(registration.Start("/RegServer"));
        ASSERT_EQ(registration.WaitForExit(60000), 0);
    }
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_TRUE(program_.Start());
    }
    void TearDown() override {
        if (!stopped_) {
            EXPECT_EQ(program_.Stop(), 0);
        }
        ::OleUninitialize();
    }
    standin_test::TestControlClient& Host() { return program_.Host(); }
    // The line's look: pattern, end arrow, start arrow.
    std::string LineLook(long line) {
        const std::string info = Host().Str("LineInfo", {line});
        std::size_t bar = info.find('|');
        bar = info.find('|', bar + 1);
        bar = info.find('|', bar + 1);
        return info.substr(0, bar);
    }
    std::string ObjectText(long id) {
        const std::string info = Host().Str("ObjectInfo", {id});
        const std::size_t start = info.find('|') + 1;
        return info.substr(start, info.find('|', start) - start);
    }

    TempFolder folder_;
    apptest::RunningProgram program_;
    bool stopped_ = false;
};

TEST_F(PersonsSessionTest, DrawnShapesAndLinesGetTheirSymbolsAndACopyPastesTwice) {
    const std::string path = folder_.Path("plant.flo");
    const long patient = Host().AddShape("Entity", "Patient", 1, 1);
    const long triage = Host().AddShape("Activity", "Triage", 3, 1);
    const long unnamed = Host().AddShape("Activity", "", 5, 1);
    const long arrival = Host().AddLine(patient, triage);
    const long routing = Host().AddLine(triage, unnamed);
    // Each new shape is named, the name written into its text; each line's kind follows its ends.
    EXPECT_EQ(ObjectText(unnamed), "Activity");
    EXPECT_EQ(LineLook(arrival), "1|12|0");
    EXPECT_EQ(LineLook(routing), "1|3|0");
    ASSERT_TRUE(Host().Bool("DetachLine", {routing, 1}));

    // A copy of the triage pasted twice: two clones with names of their own.
    Host().Call("ClearSelection");
    Host().Call("SelectObject", {triage, true});
    Host().Call("Copy");
    EXPECT_EQ(Host().Long("SymbolId", {triage}), triage) << "the copy mark is taken off again";
    ASSERT_TRUE(Host().Bool("Paste"));
    const long first = std::stol(Host().Str("Selection"));
    ASSERT_TRUE(Host().Bool("Paste"));
    const long second = std::stol(Host().Str("Selection"));
    EXPECT_EQ(ObjectText(first), "Triage2");
    EXPECT_EQ(ObjectText(second), "Triage3");
    EXPECT_EQ(Host().Long("SymbolId", {second}), second);

    // A renamed shape's symbol takes its text as an identifier, a reserved word with "_" after it.
    ASSERT_TRUE(Host().Bool("SetText", {first, "Front desk"}));
    ASSERT_TRUE(Host().Bool("SetText", {second, "Exit"}));

    ASSERT_TRUE(Host().Bool("SaveChartAs", {path}));
    EXPECT_EQ(apptest::DataFileSymbols(path),
              "1 Patient,2 Triage,3 Activity,4 ,5 ," + std::to_string(first) + " Front_desk," +
                  std::to_string(second) + " Exit_");
    CHART chart(path.c_str());
    chart.LoadData();
    CONN* arv = chart.FindSymbol(static_cast<std::uint32_t>(arrival))->AsConn();
    CONN* rtg = chart.FindSymbol(static_cast<std::uint32_t>(routing))->AsConn();
    ASSERT_TRUE(arv && rtg);
    EXPECT_TRUE(arv->AsContArv());
    EXPECT_EQ(arv->GetSourceId(), patient);
    EXPECT_EQ(arv->GetDestId(), triage);
    EXPECT_TRUE(rtg->AsPercentRtg());
    EXPECT_EQ(rtg->GetSourceId(), triage);
    EXPECT_EQ(rtg->GetDestId(), NOT_CONNECTED) << "the detached end is free";
    EXPECT_TRUE(Host().Bool("IsSaved"));
}

TEST_F(PersonsSessionTest, ADeleteOfTwoObjectsIsAskedAndANoKeepsEverything) {
    const std::string chart = apptest::CopySample(folder_);
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    // The program's symbols as a client sees them, right after each answer: no save in between,
    // whose reconciliation would drop the symbols of shapes the host no longer has.
    ClientChart client("clinic");
    ASSERT_TRUE(client.IsValid());
    const long types[] = {client.ItemType(4), client.ItemType(5)};
    EXPECT_EQ(types[0], SYMBOL::ST_ACTIVITY_NODE);
    EXPECT_EQ(types[1], SYMBOL::ST_ACTIVITY_NODE);
    Host().Call("ClearLogs");
    Host().Call("SelectObject", {4, true});
    Host().Call("SelectObject", {5, true});
    Host().Call("PushAnswer", {IDNO});
    Host().Call("Delete");
    EXPECT_TRUE(Host().LogHas("MessageLog", "Delete/Cut Verification|36|The data for these objects will be permanently "
                                            "lost!  Are you sure you want to cut or delete?|7"));
    EXPECT_NE(Host().Str("Objects").find("4,5,6"), std::string::npos);
    EXPECT_EQ(client.ItemType(4), types[0]);
    EXPECT_EQ(client.ItemType(5), types[1]);

    Host().Call("PushAnswer", {IDYES});
    Host().Call("Delete");
    EXPECT_EQ(Host().Str("Objects"), "1,2,3,6,7,8,9,10,11,12,13");
    EXPECT_EQ(client.ItemType(4), -99) << "the symbol went with its shape";
    EXPECT_EQ(client.ItemType(5), -99);
    EXPECT_EQ(client.ItemType(6), SYMBOL::ST_RESOURCE_NODE);
    // One object goes without a question.
    Host().Call("ClearLogs");
    Host().Call("ClearSelection");
    Host().Call("SelectObject", {12, true});
    Host().Call("Delete");
    EXPECT_EQ(Host().Str("MessageLog"), "");
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(apptest::DataFileSymbols(chart), "1 Patient,2 Registration,3 Triage,6 Nurse,7 ,8 ,9 ,10 ,11 ,13 ");
    CHART data(chart.c_str());
    data.LoadData();
    EXPECT_EQ(data.FindSymbol(9)->AsConn()->GetDestId(), NOT_CONNECTED) << "the lines of a deleted shape come free";
}

TEST_F(PersonsSessionTest, ChartsClosedTogetherAreOpenedAfreshAndSavedWithTheirOwnData) {
    const std::string clinic = apptest::CopySample(folder_);
    const std::string other = apptest::CopySample(folder_, "other");
    ASSERT_TRUE(Host().Bool("OpenChart", {clinic}));
    ASSERT_TRUE(Host().Bool("OpenChart", {other}));
    // Both close before the program's next idle pass.
    Host().Call("CloseAll");
    ASSERT_EQ(Host().Long("ChartCount"), 0);
    ASSERT_TRUE(Host().Bool("OpenChart", {clinic}));
    const long billing = Host().AddShape("Activity", "Billing", 8.5, 2.0);
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(apptest::DataFileSymbols(clinic), std::string(kClinicSymbols) + "," + std::to_string(billing) + " Billing");
    // After the idle pass the closed charts' data is gone and the open one still saves.
    ::Sleep(500);
    const long desk = Host().AddShape("Activity", "Desk", 8.5, 3.0);
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(apptest::DataFileSymbols(clinic), std::string(kClinicSymbols) + "," + std::to_string(billing) +
                                                    " Billing," + std::to_string(desk) + " Desk");
    EXPECT_EQ(apptest::DataFileSymbols(other), kClinicSymbols);
}

TEST_F(PersonsSessionTest, ADamagedDataFileIsKeptAsideAndTheChartStartsAfresh) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string damaged = "not a chart data file";
    folder_.Write("clinic.qvd", damaged);
    apptest::BoxAnswerer warning(program_.ProcessId(), "Tallyvorence", IDOK);
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    warning.Wait();
    const std::string kept = folder_.Path("clinic (unreadable).qvd");
    EXPECT_NE(warning.Text().find("Unable to find QVD file for chart: \"" + chart.substr(0, chart.size() - 4) +
                                  "\"\nA default QVD will be created."),
              std::string::npos)
        << warning.Text();
    EXPECT_NE(warning.Text().find(kept), std::string::npos) << warning.Text();
    EXPECT_EQ(ReadText(kept), damaged);
    // The chart's data is made from its shapes and lines; the first save writes it.
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(apptest::DataFileSymbols(chart), kClinicSymbols);
    EXPECT_EQ(ReadText(kept), damaged);
}

TEST_F(PersonsSessionTest, ADataFileHeldByAnotherProgramAtTheOpenIsKeptAsideBeforeTheFirstSave) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = ReadText(folder_.Path("clinic.qvd"));
    // Another program holds the data file while the chart opens: it can be neither read nor copied.
    const std::string warning = apptest::OpenWithDataFileHeld(program_, chart, folder_.Path("clinic.qvd"));
    EXPECT_NE(warning.find("will be kept beside it before the chart is saved"), std::string::npos) << warning;
    const std::string kept = folder_.Path("clinic (unreadable).qvd");
    EXPECT_FALSE(Exists(kept));
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_EQ(ReadText(kept), data) << "the file is kept before the save writes the chart's data";
    EXPECT_EQ(apptest::DataFileSymbols(chart), kClinicSymbols);
}

TEST_F(PersonsSessionTest, AChartWhoseDataFileCouldNotBeWrittenStaysToBeSaved) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = folder_.Path("clinic.qvd");
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    const long billing = Host().AddShape("Activity", "Billing", 8.5, 2.0);
    // The data file cannot be put in place (a folder of its name stands there) and the person
    // gives up: the host's chart file is written, the chart is not taken as saved.
    ASSERT_TRUE(::DeleteFileA(data.c_str()));
    ASSERT_TRUE(::CreateDirectoryA(data.c_str(), nullptr));
    Host().Call("ClearLogs");
    Host().Call("PushAnswer", {IDNO});
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_TRUE(Host().LogHas("MessageLog", "unable to save the .QVD data file")) << Host().Str("MessageLog");
    EXPECT_FALSE(Host().Bool("IsSaved")) << "the host asks again before the chart is closed";
    // The next save writes it.
    ASSERT_TRUE(::RemoveDirectoryA(data.c_str()));
    ASSERT_TRUE(Host().Bool("SaveChart"));
    EXPECT_TRUE(Host().Bool("IsSaved"));
    EXPECT_EQ(apptest::DataFileSymbols(chart), std::string(kClinicSymbols) + "," + std::to_string(billing) + " Billing");
}

TEST_F(PersonsSessionTest, AnOlderChartIsSavedAsANewOneOnlyWhereNoOtherChartWouldBeReplaced) {
    ::CopyFileA(apptest::CopySample(folder_).c_str(), folder_.Path("old.abc").c_str(), FALSE);
    ::CopyFileA(folder_.Path("clinic.qvd").c_str(), folder_.Path("old.qvd").c_str(), FALSE);
    const std::string newer = folder_.Path("old.flo");
    ASSERT_TRUE(Host().Bool("OpenChart", {folder_.Path("old.abc")}));
    EXPECT_NE(ReadText(newer).find("format\t7\n"), std::string::npos) << "saved as a 7.0 chart beside the old one";
    EXPECT_EQ(apptest::DataFileSymbols(newer), kClinicSymbols);
    EXPECT_TRUE(Exists(folder_.Path("old.abc")));
    Host().Call("CloseChart");

    // A different chart of the new name is replaced only when the person agrees.
    folder_.Write("old.flo", ReadText(folder_.Path("clinic.flo")));
    const std::string before = ReadText(newer);
    Host().Call("ClearLogs");
    Host().Call("PushAnswer", {IDNO});
    ASSERT_TRUE(Host().Bool("OpenChart", {folder_.Path("old.abc")}));
    EXPECT_TRUE(Host().LogHas("MessageLog", "already exists"));
    EXPECT_EQ(ReadText(newer), before);
    Host().Call("CloseChart");
    Host().Call("PushAnswer", {IDYES});
    ASSERT_TRUE(Host().Bool("OpenChart", {folder_.Path("old.abc")}));
    EXPECT_NE(ReadText(newer), before);
}

TEST_F(PersonsSessionTest, AChartWhoseExtensionIsInCapitalsIsSavedOverItselfWithoutAQuestion) {
    apptest::CopySample(folder_);
    const std::string upper = folder_.Path("CLINIC.FLO");
    ::MoveFileA(folder_.Path("clinic.flo").c_str(), upper.c_str());
    Host().Call("ClearLogs");
    ASSERT_TRUE(Host().Bool("OpenChart", {upper}));
    EXPECT_FALSE(Host().LogHas("MessageLog", "already exists")) << Host().Str("MessageLog");
    EXPECT_TRUE(Host().Bool("IsSaved"));
    EXPECT_EQ(apptest::DataFileSymbols(upper), kClinicSymbols);
}

TEST_F(PersonsSessionTest, QuittingWithUnsavedChangesEndsTheProgramAndKeepsTheDataFile) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = ReadText(folder_.Path("clinic.qvd"));
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    Host().AddShape("Activity", "Billing", 8.5, 2.0);
    EXPECT_FALSE(Host().Bool("IsSaved"));
    stopped_ = true;
    EXPECT_EQ(program_.Stop(), 0) << "the program ends with the host";
    EXPECT_EQ(ReadText(folder_.Path("clinic.qvd")), data);
}

}  // namespace

namespace {

using apptest::RecordingAutomation;

// The property window as the handlers and the idle pass drive it: what it was asked to do, in order.
class RecordingPropWindow : public PROP_WINDOW {
public:
    bool FrameWindowExists() const override { return true; }
    void Show() override { log.push_back("window"); }
    SYMBOL* GetSymbol() const override { return shown; }
    void ShowSymbol(SYMBOL* symbol) override {
        shown = symbol;
        log.push_back(symbol ? "pages " + std::to_string(symbol->GetId()) : std::string("pages none"));
    }
    void ShowNoSelection() override { ShowSymbol(nullptr); }
    SYMBOL* shown = nullptr;
    std::vector<std::string> log;
};

// A symbol whose copy cannot be made, as when memory runs out in the middle of a copy.
struct UncopyableActivity : ACTIVITY_NODE {
    using ACTIVITY_NODE::ACTIVITY_NODE;
    SYMBOL* MakeCopy() const override { throw std::bad_alloc(); }
};

using Log = std::vector<std::string>;

std::string Pages(long id) { return "pages " + std::to_string(id); }

// The application in this test program beside the stand-in host, its property window recorded.
class HostEventHandlersTest : public apptest::AppTest {
protected:
    void StartRecording() {
        Start();
        if (HasFatalFailure()) return;
        started_ = true;
        Idle();
        window_ = new RecordingPropWindow;
        delete App().GetPropWindow();
        App().SetPropWindow(window_);  // the application deletes it at its end
    }
    void TearDown() override {
        if (started_) App().SetAutomationApp(nullptr);
        tv::automation::ClientMenus().Reset();
        AppTest::TearDown();
    }
    DBChart& Active() { return *App().GetActiveChart(); }
    bool HostActedOnDoubleClick(long id) { return Host().LogHas("EventLog", "host double-click action " + std::to_string(id)); }
    // What the property window was asked since the last call.
    Log Taken() {
        Log out;
        out.swap(window_->log);
        return out;
    }

    RecordingPropWindow* window_ = nullptr;
    bool started_ = false;
};

TEST_F(HostEventHandlersTest, ADoubleClickShowsThePagesOrIsLeftToTheHostAndTheNextSelectionIsPassedOver) {
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    const long activity = Host().AddShape("Process", "Triage", 1, 1);
    const long link = Host().AddShape("Process", "Elsewhere", 3, 1);
    const long bare = Host().AddShape("Process", "Bare", 5, 1);
    const long other = Host().AddShape("Process", "Desk", 7, 1);
    Active().DeleteSymbol(Active().FindSymbol(static_cast<std::uint32_t>(link)));
    Active().AddSymbol(new LINK_NODE(static_cast<std::uint32_t>(link)));
    Active().DeleteSymbol(Active().FindSymbol(static_cast<std::uint32_t>(bare)));
    Idle();
    Taken();

    struct Road {
        const char* what;
        long object;
        bool override;
        bool handled;
        Log pages;          // after the double click and the idle pass
        bool passesOver;    // the next exclusive selection leaves the pages
    };
    const Road roads[] = {
        {"an activity", activity, false, true, {"window", Pages(activity)}, false},
        {"a link node", link, false, false, {Pages(link)}, true},
        {"any shape with the override set", activity, true, false, {Pages(activity)}, true},
        // Nothing of the program's to show: the host's own action, and the selection is followed.
        {"a shape without a symbol", bare, false, false, {"pages none"}, false},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        App().SetDblClickOverride(r.override);
        Host().Call("ClearLogs");
        Host().Call("DoubleClick", {r.object});
        Idle();
        EXPECT_EQ(HostActedOnDoubleClick(r.object), !r.handled);
        EXPECT_EQ(Taken(), r.pages);
        App().SetDblClickOverride(false);

        Host().Call("Click", {other});
        Idle();
        EXPECT_EQ(Taken(), r.passesOver ? Log{} : Log{Pages(other)});
        EXPECT_TRUE(App().GetFollowSelection());
        Host().Call("Click", {other});
        Idle();
        EXPECT_EQ(Taken(), Log{Pages(other)}) << "only one selection is passed over";
    }
}

TEST_F(HostEventHandlersTest, AnExclusiveSelectionPassedOverIsStillReportedAndTheNextIsFollowed) {
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    const long shape = Host().AddShape("Process", "Triage", 1, 1);
    Idle();
    Taken();
    RecordingAutomation clients;
    App().SetAutomationApp(&clients);
    App().SetFollowSelection(false);
    Host().Call("Click", {shape});
    Idle();
    EXPECT_EQ(Taken(), Log{});
    EXPECT_TRUE(App().GetFollowSelection());
    EXPECT_EQ(clients.Heard(AutoEventExclusiveSelection),
              std::vector<std::string>{"OnExclusiveSelectionNOTIFY ObjID:" + std::to_string(shape)});
    Host().Call("Click", {shape});
    Idle();
    EXPECT_EQ(Taken(), Log{Pages(shape)});
}

TEST_F(HostEventHandlersTest, ActivatingAChartShowsThePagesOfItsOneSelectedObject) {
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    const std::string first = Host().Str("ActiveChart");
    const long triage = Host().AddShape("Process", "Triage", 1, 1);
    Host().Call("Click", {triage});
    Host().Call("NewChart");
    const std::string second = Host().Str("ActiveChart");
    ASSERT_NE(first, second);
    const long desk = Host().AddShape("Process", "Desk", 1, 1);
    const long bed = Host().AddShape("Process", "Bed", 3, 1);
    Host().Call("SelectObject", {desk, true});
    Host().Call("SelectObject", {bed, true});
    Idle();
    Taken();
    RecordingAutomation clients;
    App().SetAutomationApp(&clients);

    ASSERT_TRUE(Host().Bool("ActivateChart", {first}));
    ASSERT_EQ(App().GetActiveChart(), App().FindChartByFileName(App().GetHostApp()->GetActiveChart().GetFullName()));
    Idle();
    EXPECT_EQ(Taken(), Log{Pages(triage)});
    ASSERT_FALSE(clients.fired.empty());
    EXPECT_EQ(clients.fired.back().id, AutoEventChartActivate);
    EXPECT_EQ(clients.fired.back().description, "OnChartActivateNOTIFY");
    EXPECT_EQ(clients.fired.back().chart, App().GetActiveChart());

    // Two selected objects: nothing to show.
    ASSERT_TRUE(Host().Bool("ActivateChart", {second}));
    Idle();
    EXPECT_EQ(Taken(), Log{"pages none"});
    Host().Call("SelectObject", {bed, false});
    Idle();
    Taken();
    ASSERT_TRUE(Host().Bool("ActivateChart", {first}));
    ASSERT_TRUE(Host().Bool("ActivateChart", {second}));
    Idle();
    EXPECT_EQ(Taken(), (Log{Pages(desk)})) << "the last activation's pages show";
}

TEST_F(HostEventHandlersTest, ClosingAnUnsavedReadOnlyChartKeepsThePages) {
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    const long shape = Host().AddShape("Process", "Triage", 1, 1);
    const std::string path = folder.Path("plant.flo");
    ASSERT_TRUE(Host().Bool("SaveChartAs", {path}));
    Host().Call("CloseChart");
    struct Case {
        const char* what;
        bool readOnly;
        bool changed;
        bool keepsPages;
    };
    const Case cases[] = {
        {"unsaved and read-only", true, true, true},
        {"saved and read-only", true, false, false},
        {"unsaved and writable", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Host().Bool("OpenChart", {path, c.readOnly}));
        if (c.changed) Host().AddShape("Process", "Desk", 3, 1);
        // A save's geometry capture passes over the selection after it: the second click shows.
        Host().Call("Click", {shape});
        Host().Call("Click", {shape});
        Idle();
        ASSERT_EQ(Taken(), Log{Pages(shape)});
        // The host asks before it closes; a person who then cancels its own prompt keeps the chart.
        HostEvent closing;
        closing.code = ChartCloseSUBCLASS;
        closing.chart = App().GetHostApp()->GetActiveChart();
        EXPECT_EQ(App().GetEventHandlers().Handle(closing), FALSE);
        Idle();
        EXPECT_EQ(Taken(), c.keepsPages ? Log{} : Log{"pages none"});
        Host().Call("CloseChart");
        Idle();
        Taken();
    }
}

TEST_F(HostEventHandlersTest, ACopyLeavesOutWhatCannotBeClonedAndTakesEveryMarkOffAgain) {
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    const long triage = Host().AddShape("Process", "Triage", 1, 1);
    const long broken = Host().AddShape("Process", "Broken", 3, 1);
    const long bare = Host().AddShape("Process", "Bare", 5, 1);
    Active().DeleteSymbol(Active().FindSymbol(static_cast<std::uint32_t>(broken)));
    auto* uncopyable = new UncopyableActivity(static_cast<std::uint32_t>(broken));
    uncopyable->name = "Broken";
    Active().AddSymbol(uncopyable);
    Active().DeleteSymbol(Active().FindSymbol(static_cast<std::uint32_t>(bare)));
    Active().FindSymbol(static_cast<std::uint32_t>(triage))->AsActivityNode()->capacity = "7";
    const std::string registered = Host().Str("Registrations");
    Host().Call("SelectAll");
    Host().Call("Copy");
    for (long id : {triage, broken, bare}) EXPECT_EQ(Host().Long("SymbolId", {id}), id) << id;
    PLIST<SYMBOL>& copies = App().GetEventHandlers().GetCopyList();
    ASSERT_EQ(copies.GetCount(), 1u);
    EXPECT_EQ(copies.GetAt(0)->GetId(), static_cast<std::uint32_t>(triage));
    EXPECT_EQ(Host().Str("Registrations"), registered) << "the events are back after the program's own copy";

    // The clone that was made is pasted as a copy with its data, also into another chart.
    Host().Call("NewChart");
    ASSERT_TRUE(Host().Bool("Paste"));
    SYMBOL* pasted = Active().FindByName("Triage");
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->AsActivityNode(), nullptr);
    EXPECT_EQ(pasted->AsActivityNode()->capacity, CString("7"));
}

TEST_F(HostEventHandlersTest, TwoMenuEventsBeforeTheFirstPostedMessageRunOnlyTheLaterCommandOnce) {
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    ASSERT_TRUE(Host().Bool("OpenMenu", {menu::kSimulation}));
    Taken();
    // The host's calls return before the program's message loop runs either command.
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {menu::kOptions}));
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {menu::kObjectProperties}));
    EXPECT_EQ(Taken(), Log{});
    tv::win::testing::PumpWaitingMessages();
    EXPECT_EQ(Taken(), Log{"window"});
    EXPECT_FALSE(App().Pending().HasCommand()) << "the earlier command was replaced, not queued";
    EXPECT_FALSE(App().HasPendingMenuText());
}

TEST_F(HostEventHandlersTest, AClientItemChosenIsReportedByItsTextAndNeverRunAsAProgramCommand) {
    ASSERT_NO_FATAL_FAILURE(StartRecording());
    HWND hostWindow = reinterpret_cast<HWND>(App().GetHostHwnd());
    auto& items = tv::automation::ClientMenus();
    items.SetHost(App().GetHostApp(), hostWindow);
    ASSERT_TRUE(items.AddItem("&File", "Run Tool", "First tool", 0));
    ASSERT_TRUE(items.AddItem("&File", "Run Tool", "Second tool", 1));
    ASSERT_EQ(items.Items().size(), 2u);
    EXPECT_EQ(items.FindByText("Run Tool"), items.Items()[0].get()) << "the first record answers for the text";
    RecordingAutomation clients;
    App().SetAutomationApp(&clients);
    for (std::size_t which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        clients.fired.clear();
        ::SendMessageA(hostWindow, WM_COMMAND, MAKEWPARAM(items.Items()[which]->commandId, 0), 0);
        EXPECT_EQ(clients.Heard(AutoEventClientMenuItem), std::vector<std::string>{"Run Tool"});
        EXPECT_FALSE(App().HasPendingMenuText());
    }
    tv::win::testing::PumpWaitingMessages();
    EXPECT_FALSE(App().Pending().HasCommand());
}

}  // namespace
