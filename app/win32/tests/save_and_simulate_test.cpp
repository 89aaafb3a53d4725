// "Simulate Chart" and "Save & Simulate Chart" in the program beside the stand-in host and the
// stand-in simulator, chosen in the host's menu as a person chooses them: what is saved (the chart
// file and its chart data file), the model handed over (the simulator's log), what the person is
// told and the host chart's saved flag afterwards; and what becomes of a change made only in the
// program when the person closes the chart or quits the host.
#include <windows.h>
#include <ole2.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "app/win32/tests/running_program.h"
#include "app/win32/tests/sample_chart.h"
#include "chart/chart.h"
#include "chart/node_symbols.h"
#include "platform/win32/com/dispatch_arguments.h"
#include "platform/win32/com/variant.h"
#include "platform/testing/temp_folder.h"
#include "resources/page_ids.h"

using apptest::Exists;
using apptest::ReadText;
using apptest::SimulatorLog;
using apptest::WaitUntil;

namespace {

// The first item of the Simulation menu reads one way or the other. The tests expect kSimulate
// when the active chart has nothing unsaved and kSaveAndSimulate when it has. The doubled
// ampersand is the menu notation for a visible one. Both texts also serve as keys for
// ChooseMenuItem, so they must match the program's menu to the character.
const char* const kSimulate = "&Simulate Chart";
const char* const kSaveAndSimulate = "&Save && Simulate Chart";
const long kRegistration = 2;
// In the form DataFileSymbols builds: id, a space, the name, joined by commas. Symbols 7 to 13
// have empty names, so their entries end in the space, and so does the whole string. A test that
// adds a shape appends "," with the new id and name.
const char* const kClinicSymbols =
    "1 Patient,2 Registration,3 Triage,4 Consultation,5 Pharmacy,6 Nurse,7 ,8 ,9 ,10 ,11 ,12 ,13 ";

class SaveAndSimulateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        // Simulators go first and the log second, so that none is left to write a line into the
        // log after it was deleted.
        apptest::EndSimulators();
        ::DeleteFileA(apptest::SimulatorLogPath().c_str());
        ::SetEnvironmentVariableA("TV_REDOVO_MODE", nullptr);
    }
    void TearDown() override {
        // Skipped when Start was never reached or failed, and when the test stopped the program
        // itself and cleared started_.
        if (started_) {
            EXPECT_EQ(program_.Stop(), 0);
        }
        // The simulator runs as a process of its own, so stopping the program does not end it. One
        // left running would make the next test's simulation be refused.
        apptest::EndSimulators();
        ::SetEnvironmentVariableA("TV_REDOVO_MODE", nullptr);
        ::OleUninitialize();
    }
    void Start(const std::string& program = apptest::ProgramPath()) {
        started_ = program_.Start(program);
        ASSERT_TRUE(started_);
    }
    standin_test::TestControlClient& Host() { return program_.Host(); }
    // The Simulation menu's first item as it reads when the menu opens.
    std::string FirstItem() {
        // The text is read only after the menu was opened, because the program settles the item's
        // wording at that moment.
        EXPECT_TRUE(Host().Bool("OpenMenu", {"&Simulation"}));
        std::string bar = Host().Str("MenuBar");
        const std::size_t at = bar.find("&Simulation:");
        // "&Simulation:" is 12 characters long, and the first item runs from there to the next
        // bar. With "&Simulation:&Simulate Chart|" the bar is 27 characters after at, so 27 - 12 =
        // 15 characters are taken: "&Simulate Chart".
        return bar.substr(at + 12, bar.find('|', at) - at - 12);
    }
    // That item, chosen.
    std::string ChooseFirstItem() {
        // The item is chosen by the text just read, so this works with either wording. The text is
        // returned for the test to check which one it was.
        const std::string first = FirstItem();
        EXPECT_TRUE(Host().Bool("ChooseMenuItem", {first}));
        return first;
    }
    // A person selects the shape and types a capacity into its activity page: the chart data
    // changes, the host's chart does not.
    void TypeCapacity(long shape, const char* capacity) {
        HWND frame = apptest::WaitForPropertyWindow(program_.ProcessId(), 10000);
        ASSERT_NE(frame, nullptr);
        Host().Call("Click", {shape});
        // The property sheet is the frame's first child window; the page itself is asked from the
        // sheet further down.
        HWND sheet = ::GetWindow(frame, GW_CHILD);
        // The pages follow the selection with a delay, and typing earlier would reach the page of
        // another shape. The caption waited for is Registration's, so shape has to be
        // kRegistration.
        ASSERT_TRUE(WaitUntil(10000, [&] {
            char caption[128] = "";
            ::GetWindowTextA(frame, caption, sizeof caption);
            return std::string(caption) == "Activity: Registration";
        }));
        // Asked for only now that the caption has changed, since the current page depends on the
        // selection. Setting the text from outside moves no focus, so the EN_KILLFOCUS that a
        // person leaving the field would cause is sent by hand.
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        ::SetDlgItemTextA(page, IDC_ACT_CAPACITY, capacity);
        ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_ACT_CAPACITY, EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page, IDC_ACT_CAPACITY)));
        // The host is told: its own question at close and at quit covers the change.
        ASSERT_TRUE(WaitUntil(10000, [&] { return !Host().Bool("IsSaved"); }));
    }
    // An automation client in another process sets the capacity.
    void SetCapacityByClient(long shape, long capacity) {
        // A function-local static runs its initialiser once per test process, so the program
        // registers its COM server on the first call and later calls reuse the result. Without the
        // registration CLSIDFromProgID finds nothing.
        static const bool registered = [] {
            apptest::Program registration;
            return registration.Start("/RegServer") && registration.WaitForExit(60000) == 0;
        }();
        ASSERT_TRUE(registered);
        CLSID clsid = {};
        ASSERT_EQ(::CLSIDFromProgID(L"Tallyvorence.Application", &clsid), S_OK);
        IDispatch* app = nullptr;
        // CLSCTX_LOCAL_SERVER keeps the object out of the test's process: the calls below cross
        // into the program as those of any outside client would.
        ASSERT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app)),
                  S_OK);
        tv::com::DispatchArguments none, first, id, put;
        // Item 1 of Charts is meant to be the sample chart. That holds because the tests that come
        // here close the host's start-up chart before they open the sample.
        first.AddI4(1);
        id.AddI4(shape);
        put.AddI4(capacity);
        ASSERT_EQ(Member(app, L"Init", DISPATCH_METHOD, none), S_OK);
        IDispatch* charts = Object(app, L"Charts", none);
        // Each step is taken only if the one before gave an object, so a break anywhere in the
        // chain ends as a null activity and shows up as E_FAIL in the check below.
        IDispatch* chart = charts ? Object(charts, L"Item", first) : nullptr;
        IDispatch* activities = chart ? Object(chart, L"Activities", none) : nullptr;
        IDispatch* activity = activities ? Object(activities, L"ItemByID", id) : nullptr;
        // EXPECT and not ASSERT: a failure here must still reach the loop that releases the
        // objects.
        EXPECT_EQ(activity ? Member(activity, L"Capacity", DISPATCH_PROPERTYPUT, put) : E_FAIL, S_OK);
        for (IDispatch* object : {activity, activities, chart, charts, app})
            if (object) object->Release();
        // The change reaches the host's saved flag from another process, so it is waited for.
        // Callers may rely on the host knowing of the change once this has passed.
        ASSERT_TRUE(WaitUntil(10000, [&] { return !Host().Bool("IsSaved"); }));
    }
    // Late-bound call: the name is turned into a DISPID first, and if that fails its error is
    // returned without an Invoke.
    static HRESULT Member(IDispatch* object, const wchar_t* name, WORD kind, tv::com::DispatchArguments& args,
                          VARIANT* result = nullptr) {
        DISPID member = 0;
        const HRESULT hr = tv::com::MemberId(object, name, LOCALE_USER_DEFAULT, member);
        return FAILED(hr) ? hr : tv::com::InvokeMember(object, member, kind, args, LOCALE_USER_DEFAULT, result);
    }
    // Reads a property that yields an object; null if the call fails or the result is of another
    // type. The caller owns the reference it gets and must release it.
    static IDispatch* Object(IDispatch* object, const wchar_t* name, tv::com::DispatchArguments& args) {
        tv::com::Variant value;
        if (FAILED(Member(object, name, DISPATCH_PROPERTYGET, args, value.out())) || V_VT(&value.get()) != VT_DISPATCH)
            return nullptr;
        IDispatch* out = V_DISPATCH(&value.get());
        // The variant holds a reference of its own, which goes with it at the end of this
        // function. The one added here is the caller's.
        if (out) out->AddRef();
        return out;
    }
    // True once the property window's caption reads so.
    bool PagesShow(const std::string& caption) {
        HWND frame = apptest::WaitForPropertyWindow(program_.ProcessId(), 10000);
        return frame && WaitUntil(10000, [&] {
                   char text[128] = "";
                   ::GetWindowTextA(frame, text, sizeof text);
                   return caption == text;
               });
    }
    // A change made only in the program, by a person in the pages or by an automation client.
    void ChangeInProgram(bool byClient) {
        // Either way shape 2 gets the capacity 23 in the program's chart data, and the helper
        // waits for the host to report the chart unsaved.
        if (byClient) SetCapacityByClient(kRegistration, 23);
        else TypeCapacity(kRegistration, "23");
    }
    static std::string Capacity(const std::string& chartPath, long shape) {
        // CHART gets the path without its extension: "C:\t\clinic.flo" becomes "C:\t\clinic". The
        // data is loaded from disk into the test's own process, so the result shows what was saved
        // and not what the running program holds. The shape must be in the file and be a place
        // node.
        CHART chart(chartPath.substr(0, chartPath.rfind('.')).c_str());
        chart.LoadData();
        return chart.FindSymbol(static_cast<std::uint32_t>(shape))->AsPlaceNode()->capacity.c_str();
    }
    // The program's Save As dialog answered with that path; false when it did not come.
    bool AnswerSaveAs(const std::string& path) {
        HWND dialog = apptest::WaitForDialog(program_.ProcessId(), "Save As", 15000);
        if (!dialog) return false;
        ::SetDlgItemTextA(dialog, 1148, path.c_str());
        ::SetDlgItemTextA(dialog, 1152, path.c_str());
        // The path was set under two control ids, as setting text on an id the dialog does not
        // have merely fails. OK then takes the name from the field that is there.
        apptest::PressButton(dialog, IDOK);
        return true;
    }
    // The one line the simulator logged, once it is there.
    std::string WaitForLogLine() {
        std::string log;
        // A log that does not yet end in a newline is still being written and is read again. After
        // 20 seconds the last reading is returned as it is, perhaps empty, and the caller's
        // comparison fails with it. Since the whole file is returned, a test that simulates twice
        // deletes the log in between.
        WaitUntil(20000, [&] {
            log = SimulatorLog();
            return !log.empty() && log.back() == '\n';
        });
        return log;
    }
    // The host's message-box log once it holds the text (the command has run by then).
    bool HostShowed(const std::string& text, DWORD milliseconds = 20000) {
        // The host is asked again and again until its log holds the text or the time is up, so
        // this can be called right after a command was chosen.
        return WaitUntil(milliseconds, [&] { return Host().LogHas("MessageLog", text); });
    }
    std::string ModelLine(const std::string& command, const std::string& chartPath) {
        // Only the start of a log line; the model's counts follow it. For "simulate" and
        // "C:\t\shop.abc" it is "simulate", a tab, "C:\t\shop.MOD", a tab and "ok, ": the model
        // lies beside the chart, with the last extension replaced.
        return command + "\t" + chartPath.substr(0, chartPath.rfind('.')) + ".MOD\tok, ";
    }

    // Declared before program_ and so destroyed after it: the program is gone before the folder
    // with its open files is.
    TempFolder folder_;
    apptest::RunningProgram program_;
    // Set by Start and read by TearDown. A test that stops the program itself must set it back to
    // false, or TearDown would stop it a second time.
    bool started_ = false;
};

TEST_F(SaveAndSimulateTest, ASavedChartIsSimulatedWithoutASaveAndStaysSaved) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = ReadText(folder_.Path("clinic.qvd"));
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    EXPECT_EQ(ChooseFirstItem(), kSimulate);
    const std::string log = WaitForLogLine();
    // rfind with position 0 can match only at the very start, so a result of 0 means the log
    // begins with the expected line. The tests below use the same check.
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    // The counts of the unchanged clinic chart. One added activity brings the locations to 19,
    // which is how other tests tell that a new shape reached the model.
    EXPECT_NE(log.find("locations 17, arrivals 5, resources 1"), std::string::npos) << log;
    EXPECT_TRUE(Exists(folder_.Path("clinic.MOD")));
    EXPECT_EQ(Host().Str("ChartState"), "saved=1 locked=0 readonly=0 drawmode=1");
    EXPECT_EQ(ReadText(folder_.Path("clinic.qvd")), data) << "nothing was saved";
    // Each entry of the message log has bars between its fields, so a log without a bar means that
    // the host showed no message box.
    EXPECT_FALSE(Host().LogHas("MessageLog", "|"));
}

// A chart an automation client opens in the background is not simulated in place of the host's
// active chart, nor given its name; closed again, it leaves the Simulation menu as it was.
TEST_F(SaveAndSimulateTest, AChartOpenedInTheBackgroundIsNotTheOneSimulated) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string other = apptest::CopySample(folder_, "other");
    Start();
    // The other chart gets a shape more, so that its model tells from the clinic's.
    ASSERT_TRUE(Host().Bool("OpenChart", {other}));
    Host().AddShape("Activity", "Billing", 8.5, 2.0);
    ASSERT_TRUE(Host().Bool("SaveChart"));
    ASSERT_TRUE(Host().Bool("CloseChart"));
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    ASSERT_TRUE(Host().OpenInBackground(other));
    // Opening in the background must leave the active chart alone; otherwise the rest of the test
    // would prove nothing.
    ASSERT_EQ(Host().Str("ActiveChart"), chart);

    EXPECT_EQ(ChooseFirstItem(), kSimulate);
    const std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    // The other chart has one activity more and would give 19 locations, so 17 shows that the
    // model was built from the active chart even if the file name is right.
    EXPECT_NE(log.find("locations 17, arrivals 5, resources 1"), std::string::npos) << "another chart's model: " << log;

    ASSERT_TRUE(Host().Bool("CloseChart", {other}));
    EXPECT_EQ(Host().Str("ActiveChart"), chart);
    EXPECT_EQ(FirstItem(), kSimulate) << "the menu stays enabled";
}

TEST_F(SaveAndSimulateTest, AChangedChartIsSavedWithItsDataFirst) {
    const std::string chart = apptest::CopySample(folder_);
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    // The host assigns the shape's id. It is kept because the chart data file must list the new
    // symbol under the same id.
    const long added = Host().AddShape("Activity", "Billing", 8.5, 2.0);
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    const std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    EXPECT_NE(log.find("locations 19,"), std::string::npos) << "the new activity is in the model: " << log;
    EXPECT_EQ(Host().Str("ChartState"), "saved=1 locked=0 readonly=0 drawmode=1");
    // The simulator's line comes after the save, so the files can be read now without further
    // waiting.
    EXPECT_EQ(apptest::DataFileSymbols(chart), std::string(kClinicSymbols) + "," + std::to_string(added) + " Billing");
    EXPECT_NE(ReadText(chart).find("\tBilling\n"), std::string::npos) << "the host saved its chart file";
    EXPECT_TRUE(Exists(folder_.Path("clinic.emf")));
}

TEST_F(SaveAndSimulateTest, AnUntitledChartIsSavedWhereThePersonSaysInTheFormatOfItsExtension) {
    Start();
    // The host starts with a new, untitled chart, and its shapes are numbered from 1. That is why
    // the data file is expected to hold "1 Part,2 Drill".
    Host().AddShape("Entity", "Part", 1, 1);
    Host().AddShape("Activity", "Drill", 3, 1);
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    const std::string path = folder_.Path("shop.abc");
    ASSERT_TRUE(AnswerSaveAs(path));
    const std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", path), 0), 0u) << log;
    EXPECT_NE(ReadText(path).find("format\t6\n"), std::string::npos) << "an .abc chart is saved as a 6.0 chart";
    EXPECT_EQ(apptest::DataFileSymbols(path), "1 Part,2 Drill");
    EXPECT_EQ(Host().Str("ChartState"), "saved=1 locked=0 readonly=0 drawmode=1");
}

TEST_F(SaveAndSimulateTest, ASaveUnderAnotherExtensionReplacesAnExistingChartOnlyWhenThePersonAgrees) {
    // The person names the file "shop.v2"; it is saved as "shop.flo", where another chart is.
    const std::string other = apptest::CopySample(folder_, "shop");
    const std::string before = ReadText(other), otherData = ReadText(folder_.Path("shop.qvd"));
    Start();
    Host().AddShape("Activity", "Drill", 3, 1);
    // No comes first: it leaves the chart untitled and unsaved, so the second round can go the
    // same way from the menu to the question and answer Yes.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
        Host().Call("ClearLogs");
        // The answer is queued before the command is chosen, because the host's message box takes
        // it as soon as it comes up.
        Host().Call("PushAnswer", {static_cast<long>(answer)});
        EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
        const std::string named = folder_.Path("shop.v2");
        ASSERT_TRUE(AnswerSaveAs(named));
        ASSERT_TRUE(HostShowed("The chart \"" + other + "\" already exists.\nReplace it with this chart?"))
            << Host().Str("MessageLog");
        // No event tells that a simulation did not happen, so after No the program gets a second
        // in which a wrong hand-off could still show in the log.
        if (answer == IDNO) {
            ::Sleep(1000);
            EXPECT_EQ(SimulatorLog(), "") << "the command ended";
            EXPECT_EQ(ReadText(other), before);
            EXPECT_EQ(ReadText(folder_.Path("shop.qvd")), otherData);
            EXPECT_FALSE(Host().Bool("IsSaved"));
            EXPECT_FALSE(Host().Bool("IsBusy")) << "no progress dialog left open";
        } else {
            const std::string log = WaitForLogLine();
            EXPECT_EQ(log.rfind(ModelLine("simulate", other), 0), 0u) << log;
            EXPECT_NE(ReadText(other).find("format\t7\n"), std::string::npos);
            EXPECT_EQ(apptest::DataFileSymbols(other), "1 Drill");
            // The typed name was replaced by "shop.flo" and not saved in addition to it.
            EXPECT_FALSE(Exists(named));
        }
    }
}

TEST_F(SaveAndSimulateTest, CancellingTheSaveAsDialogEndsTheCommand) {
    Start();
    Host().AddShape("Activity", "Drill", 3, 1);
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    HWND dialog = apptest::WaitForDialog(program_.ProcessId(), "Save As", 15000);
    ASSERT_NE(dialog, nullptr);
    apptest::PressButton(dialog, IDCANCEL);
    // The dialog must be gone before the pause begins, so that the whole second counts for what
    // the command does after the cancel.
    ASSERT_TRUE(WaitUntil(10000, [&] { return !::IsWindow(dialog); }));
    ::Sleep(1000);
    EXPECT_EQ(SimulatorLog(), "");
    EXPECT_FALSE(Host().Bool("IsSaved"));
    EXPECT_FALSE(Host().Bool("IsBusy")) << "no progress dialog left open";
}

TEST_F(SaveAndSimulateTest, AReadOnlyChartIsSimulatedAsItStandsAndStaysUnsaved) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string file = ReadText(chart), data = ReadText(folder_.Path("clinic.qvd"));
    Start();
    // The second argument opens the chart read-only. The menu still offers to save, as the added
    // shape makes the chart unsaved, but both files must stay byte for byte as they were.
    ASSERT_TRUE(Host().Bool("OpenChart", {chart, true}));
    Host().AddShape("Activity", "Billing", 8.5, 2.0);
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    const std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    EXPECT_EQ(Host().Str("ChartState"), "saved=0 locked=0 readonly=1 drawmode=1")
        << "the change the person made is still unsaved";
    EXPECT_EQ(ReadText(chart), file);
    EXPECT_EQ(ReadText(folder_.Path("clinic.qvd")), data);
}

TEST_F(SaveAndSimulateTest, AFailedOrUnconfirmedSaveIsReportedAndTheChartIsNotTakenAsSaved) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = ReadText(folder_.Path("clinic.qvd"));
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    for (const char* how : {"refused", "withheld"}) {
        SCOPED_TRACE(how);
        // Each round needs a fresh start: a simulator still running would refuse the second model,
        // and the first round's log line would be taken for the second's.
        apptest::EndSimulators();
        ::DeleteFileA(apptest::SimulatorLogPath().c_str());
        // The added shape makes the chart unsaved again, so that the command has something to save
        // in this round too.
        Host().AddShape("Activity", how, 8.5, 2.0);
        if (std::string(how) == "refused") Host().Call("FailNext", {"SaveAs"});
        else Host().Call("DelayNextSavedEvent", {-1});
        EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
        // A save whose saved event never comes is given up after a few seconds.
        HWND box = apptest::WaitForDialog(program_.ProcessId(), "Tallyvorence", 20000, true);
        // The 20 seconds must outlast the program's own wait for the saved event, because in the
        // withheld case the box comes only when that wait is over.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(apptest::MessageBoxText(box), "Chart Not Saved !!!");
        apptest::PressButton(box, IDOK);
        // The simulation of what the program holds still runs.
        const std::string log = WaitForLogLine();
        EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
        EXPECT_EQ(Host().Str("ChartState"), "saved=0 locked=0 readonly=0 drawmode=1");
        EXPECT_EQ(ReadText(folder_.Path("clinic.qvd")), data) << "the chart data file was not written";
    }
}

TEST_F(SaveAndSimulateTest, ALateSavedEventIsWaitedFor) {
    const std::string chart = apptest::CopySample(folder_);
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    const long added = Host().AddShape("Activity", "Billing", 8.5, 2.0);
    // 400 milliseconds, well within the few seconds the program waits, so the save has to count as
    // done and the data file has to be written.
    Host().Call("DelayNextSavedEvent", {400});
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    const std::string log = WaitForLogLine();
    EXPECT_NE(log.find("locations 19,"), std::string::npos) << log;
    EXPECT_EQ(Host().Str("ChartState"), "saved=1 locked=0 readonly=0 drawmode=1");
    EXPECT_EQ(apptest::DataFileSymbols(chart), std::string(kClinicSymbols) + "," + std::to_string(added) + " Billing");
}

// A command chosen while the save waits for the host's saved event is not lost: it runs once the
// simulation has been handed over.
TEST_F(SaveAndSimulateTest, ACommandChosenWhileTheSaveWaitsRunsAfterTheSimulation) {
    const std::string chart = apptest::CopySample(folder_);
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    Host().AddShape("Activity", "Billing", 8.5, 2.0);
    Host().Call("DelayNextSavedEvent", {1500});
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    // The delay is 1500 milliseconds and begins with this log entry. Waiting for it makes sure
    // that the next command falls inside the program's wait and not before it.
    ASSERT_TRUE(WaitUntil(10000, [&] { return Host().LogHas("EventLog", "saved event delayed"); }));
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {"About Tallyvor&ence..."}));
    HWND about = apptest::WaitForDialog(program_.ProcessId(), "About Tallyvorence", 20000);
    ASSERT_NE(about, nullptr) << "the command chosen during the wait was dropped";
    const std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    apptest::PressButton(about, IDOK);
    EXPECT_TRUE(WaitUntil(10000, [&] { return !::IsWindow(about); }));
    EXPECT_EQ(Host().Str("ChartState"), "saved=1 locked=0 readonly=0 drawmode=1");
}

// What a person copied in another program: a text and a format of that program's own.
class PersonsClipboard {
public:
    // The window is never shown; it exists to own the clipboard, since SetClipboardData fails
    // after EmptyClipboard if the clipboard was opened without one. Registering a format by name
    // gives the same id to every program that uses the name.
    PersonsClipboard()
        : window_(::CreateWindowA("STATIC", "another program", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr)),
          format_(::RegisterClipboardFormatA("Another Program's Drawing")) {}
    ~PersonsClipboard() { ::DestroyWindow(window_); }
    bool Copy() {
        if (!window_ || !::OpenClipboard(window_)) return false;
        ::EmptyClipboard();
        // sizeof kText counts the closing zero, which CF_TEXT needs to mark the end of the text.
        // The drawing is raw bytes and has no such end.
        const bool put = Put(CF_TEXT, kText, sizeof kText) && Put(format_, kDrawing, sizeof kDrawing);
        ::CloseClipboard();
        return put;
    }
    // The text and the drawing as the clipboard holds them now, "text|drawing" ("-" for none).
    std::string Held() const {
        // This text can never equal Expected(), so a clipboard that another process holds open
        // shows up as a failed comparison.
        if (!::OpenClipboard(window_)) return "<not opened>";
        const std::string held = Read(CF_TEXT, true) + "|" + Read(format_, false);
        ::CloseClipboard();
        return held;
    }
    // The drawing has a zero byte in its middle. Its length is given so that all six bytes go into
    // the string and not just "DRW".
    static std::string Expected() { return std::string(kText) + "|" + std::string(kDrawing, sizeof kDrawing); }

private:
    static constexpr char kText[] = "text from another program";
    static constexpr char kDrawing[] = {'D', 'R', 'W', 0, 1, 2};
    static bool Put(UINT format, const void* data, std::size_t size) {
        // SetClipboardData takes movable memory only. Once it succeeds the block belongs to the
        // system and must not be freed here; if it fails the block is still ours.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
        if (!block) return false;
        std::memcpy(::GlobalLock(block), data, size);
        ::GlobalUnlock(block);
        if (::SetClipboardData(format, block)) return true;
        ::GlobalFree(block);
        return false;
    }
    static std::string Read(UINT format, bool text) {
        HGLOBAL block = ::GetClipboardData(format);
        const char* data = block ? static_cast<const char*>(::GlobalLock(block)) : nullptr;
        if (!data) return "-";
        // GlobalSize may be larger than the size asked for, so the drawing is cut to its six
        // bytes: a block of 16 still yields 6. The text ends at its zero. The block belongs to the
        // clipboard and is only unlocked, not freed.
        std::string read = text ? std::string(data) : std::string(data, std::min<std::size_t>(::GlobalSize(block), sizeof kDrawing));
        ::GlobalUnlock(block);
        return read;
    }
    HWND window_;
    UINT format_;
};

TEST_F(SaveAndSimulateTest, WhatThePersonHadOnTheClipboardIsThereAfterASaveAndASimulation) {
    const std::string chart = apptest::CopySample(folder_);
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    PersonsClipboard clipboard;
    ASSERT_TRUE(clipboard.Copy());
    ASSERT_EQ(clipboard.Held(), PersonsClipboard::Expected());

    // The save copies the entity's picture and the whole chart through the clipboard.
    ASSERT_TRUE(Host().Bool("SaveChart"));
    // Shows that the save did capture the chart's picture; without that, an unchanged clipboard
    // would say little.
    EXPECT_TRUE(Exists(folder_.Path("clinic.emf")));
    EXPECT_EQ(clipboard.Held(), PersonsClipboard::Expected()) << "after the save";

    // The simulation captures the pictures again and hands them to the graphics library.
    EXPECT_EQ(ChooseFirstItem(), kSimulate);
    const std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    EXPECT_EQ(clipboard.Held(), PersonsClipboard::Expected()) << "after the simulation";

    // Shapes the person copied in the host before a save and simulation can still be pasted.
    Host().Call("Click", {kRegistration});
    Host().Call("Copy");
    Host().AddShape("Activity", "Billing", 8.5, 2.0);
    ::DeleteFileA(apptest::SimulatorLogPath().c_str());
    // The simulator of the first simulation is still running and would refuse a second model.
    apptest::EndSimulators();
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    const std::string again = WaitForLogLine();
    EXPECT_EQ(again.rfind(ModelLine("simulate", chart), 0), 0u) << again;
    // Taken after the simulation and directly before the paste, so that only the paste can make
    // the list of objects longer.
    const std::string before = Host().Str("Objects");
    EXPECT_TRUE(Host().Bool("Paste"));
    EXPECT_GT(Host().Str("Objects").size(), before.size()) << "the copied shape was pasted";
}

TEST_F(SaveAndSimulateTest, RunScenariosHandsTheModelOverWithItsCommandAndSavesNothing) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = ReadText(folder_.Path("clinic.qvd"));
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    Host().AddShape("Activity", "Billing", 8.5, 2.0);
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {"&Run Scenarios"}));
    const std::string log = WaitForLogLine();
    // The same model file as for a simulation, but under another command, by which the simulator's
    // log tells the two apart.
    EXPECT_EQ(log.rfind(ModelLine("run scenarios", chart), 0), 0u) << log;
    EXPECT_EQ(Host().Str("ChartState"), "saved=0 locked=0 readonly=0 drawmode=1");
    EXPECT_EQ(ReadText(folder_.Path("clinic.qvd")), data);
}

TEST_F(SaveAndSimulateTest, DataChangedInThePagesIsWrittenOnlyBySaveAndSimulateNotByRunScenarios) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string file = ReadText(chart), data = ReadText(folder_.Path("clinic.qvd"));
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    // Used only in the failure message below, to show what the capacity was before the change.
    const std::string before = Capacity(chart, kRegistration);
    TypeCapacity(kRegistration, "23");
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {"&Run Scenarios"}));
    std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("run scenarios", chart), 0), 0u) << log;
    EXPECT_EQ(ReadText(folder_.Path("clinic.qvd")), data);
    EXPECT_EQ(Host().Str("ChartState"), "saved=0 locked=0 readonly=0 drawmode=1");
    // Opening the menu again shows that handing the model over did not clear the program's own
    // note of unsaved data.
    EXPECT_EQ(FirstItem(), kSaveAndSimulate) << "the change in the pages is still unsaved";

    apptest::EndSimulators();
    ::DeleteFileA(apptest::SimulatorLogPath().c_str());
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    EXPECT_EQ(Capacity(chart, kRegistration), "23") << "the chart data file was written (was " << before << ")";
    // The host saved its chart, told of the change; its objects are as they were.
    const std::string saved = ReadText(chart);
    // Compared from the first shape to the end of the file. What stands before it is left out, as
    // the save may write that part anew.
    EXPECT_EQ(saved.substr(saved.find("\nshape\t")), file.substr(file.find("\nshape\t")));
    EXPECT_EQ(FirstItem(), kSimulate);
    EXPECT_EQ(Host().Str("ChartState"), "saved=1 locked=0 readonly=0 drawmode=1");
}

TEST_F(SaveAndSimulateTest, ADataFileHeldAtTheOpenIsKeptAsideBeforeOnlyTheChartDataIsWritten) {
    const std::string chart = apptest::CopySample(folder_);
    const std::string data = ReadText(folder_.Path("clinic.qvd"));
    Start();
    // The data file cannot be read while the chart is opened. The program therefore does not hold
    // the file's contents and must not simply write over them.
    ASSERT_NE(apptest::OpenWithDataFileHeld(program_, chart, folder_.Path("clinic.qvd")), "");
    TypeCapacity(kRegistration, "23");
    EXPECT_EQ(ChooseFirstItem(), kSaveAndSimulate);
    const std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    // The old file is found under the new name with every byte in place, while clinic.qvd now
    // holds the typed capacity.
    EXPECT_EQ(ReadText(folder_.Path("clinic (unreadable).qvd")), data);
    EXPECT_EQ(Capacity(chart, kRegistration), "23");
}

TEST_F(SaveAndSimulateTest, ASimulatorThatNeverShowsItsWindowGetsNoModel) {
    const std::string chart = apptest::CopySample(folder_);
    ::SetEnvironmentVariableA("TV_REDOVO_MODE", "nowindow");  // the program's simulator inherits it
    // The mode must be set before this: a process gets its copy of the environment when it is
    // created, so a later change in the test would not reach the program or its simulator.
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    Host().AddShape("Activity", "Billing", 8.5, 2.0);
    // The menu is not opened first, so the item is still found by this text although the chart has
    // an unsaved shape. No save comes before the simulation, and the chart is still unsaved at the
    // end.
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {kSimulate}));
    // The message marks the end of the attempt. Only after it does an empty log prove that no
    // model was handed over.
    EXPECT_TRUE(HostShowed("Micrografx ABC FlowCharter|0|Cannot find simulator|"));
    EXPECT_EQ(SimulatorLog(), "");
    EXPECT_EQ(Host().Str("ChartState"), "saved=0 locked=0 readonly=0 drawmode=1") << "nothing was simulated";
}

TEST_F(SaveAndSimulateTest, ASimulatorSlowToTakeTheModelDoesNotHoldTheProgram) {
    const std::string chart = apptest::CopySample(folder_);
    ::SetEnvironmentVariableA("TV_REDOVO_MODE", "slow");  // 15 seconds inside the hand-off
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    ASSERT_EQ(ChooseFirstItem(), kSimulate);
    // The program answers again, its progress dialog closed, before the simulator read the block...
    EXPECT_TRUE(WaitUntil(10000, [&] { return !Host().Bool("IsBusy"); }));
    // The program must be idle within 10 seconds, and the simulator takes 15 to read the model, so
    // the log is still empty here. WaitForLogLine then allows 20 seconds more for the line to
    // come.
    EXPECT_EQ(SimulatorLog(), "");
    EXPECT_FALSE(Host().LogHas("MessageLog", "Cannot find simulator"));
    // ...which it still finds there afterwards.
    const std::string log = WaitForLogLine();
    EXPECT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
}

TEST_F(SaveAndSimulateTest, ASecondSimulationWhileTheSimulatorRunsIsRefusedWithOneMessage) {
    const std::string chart = apptest::CopySample(folder_);
    Start();
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    ASSERT_EQ(ChooseFirstItem(), kSimulate);
    const std::string log = WaitForLogLine();
    ASSERT_EQ(log.rfind(ModelLine("simulate", chart), 0), 0u) << log;
    // Cleared so that the message found below can come only from the second attempt.
    Host().Call("ClearLogs");
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {kSimulate}));
    EXPECT_TRUE(HostShowed("Tallyvorence|0|Cannot launch simulation.  Simulator is already running|"));
    // Once the command is over, nothing contradicts it.
    EXPECT_TRUE(WaitUntil(10000, [&] { return !Host().Bool("IsBusy"); }));
    EXPECT_FALSE(Host().LogHas("MessageLog", "Cannot find simulator")) << Host().Str("MessageLog");
    // The whole log is compared, so even one line added by the second attempt would be noticed.
    EXPECT_EQ(SimulatorLog(), log) << "the running simulator got no second model";
}

TEST_F(SaveAndSimulateTest, AMissingSimulatorIsReported) {
    // The program in a folder of its own, with its graphics library but no simulator.
    const std::string bin = apptest::FolderOf(apptest::ProgramPath());
    ::CopyFileA(apptest::ProgramPath().c_str(), folder_.Path("tallyvorence.exe").c_str(), FALSE);
    ::CopyFileA((bin + "qvgrlib.dll").c_str(), folder_.Path("qvgrlib.dll").c_str(), FALSE);
    // CopyFile creates no folders, so this one has to be there before the library is copied into
    // it.
    folder_.MakeFolder("glib");
    ::CopyFileA((bin + "glib\\tallyv.glb").c_str(), folder_.Path("glib\\tallyv.glb").c_str(), FALSE);
    const std::string chart = apptest::CopySample(folder_);
    Start(folder_.Path("tallyvorence.exe"));
    ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {kSimulate}));
    EXPECT_TRUE(HostShowed("Micrografx ABC FlowCharter|0|Cannot find simulator|"));
    // The model is written before the simulator is looked for, so the file is there although the
    // hand-off failed.
    EXPECT_TRUE(Exists(folder_.Path("clinic.MOD"))) << "the model was written";
    EXPECT_EQ(Host().Str("ChartState"), "saved=1 locked=0 readonly=0 drawmode=1");
}

TEST_F(SaveAndSimulateTest, WithoutAChartThePersonIsTold) {
    Start();
    // The host starts with a new chart open; it has to go for the command to find none.
    Host().Call("CloseChart");
    ASSERT_EQ(Host().Long("ChartCount"), 0);
    ASSERT_TRUE(Host().Bool("ChooseMenuItem", {kSimulate}));
    EXPECT_TRUE(HostShowed("No chart is open."));
    EXPECT_EQ(SimulatorLog(), "");
}

// Changes made only in the program are the host's unsaved changes: the host's question at close
// saves them (Yes), drops them and leaves the data file as it was (No), or keeps the chart open
// with them (Cancel).
TEST_F(SaveAndSimulateTest, AChangeMadeOnlyInTheProgramIsAskedAboutWhenThePersonClosesTheChart) {
    struct Case {
        bool byClient;
        int answer;
    };
    // Both ways of making the change go through all three answers. Each case has its own folder
    // and its own run of the program, so no saved file or open chart carries over to the next.
    for (const Case& c : {Case{false, IDYES}, Case{false, IDNO}, Case{false, IDCANCEL}, Case{true, IDYES},
                          Case{true, IDNO}, Case{true, IDCANCEL}}) {
        SCOPED_TRACE(std::string(c.byClient ? "client" : "pages") + ", answer " + std::to_string(c.answer));
        TempFolder folder;
        const std::string chart = apptest::CopySample(folder);
        const std::string file = ReadText(chart), data = ReadText(folder.Path("clinic.qvd"));
        Start();
        Host().Call("CloseChart");  // the new chart of the start: the sample is the one chart
        ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
        // An ASSERT inside a helper leaves only the helper. This macro ends the test as well,
        // since without the change the question below would not come.
        ASSERT_NO_FATAL_FAILURE(ChangeInProgram(c.byClient));
        Host().Call("ClearLogs");
        Host().Call("PushAnswer", {c.answer});
        EXPECT_EQ(Host().Bool("CloseChart"), c.answer != IDCANCEL);
        // The flags are 3 + 32 + 256 = 291, so for Yes (6) the entry reads ABC
        // FlowCharter|291|Save changes to "...\clinic.flo"?|6. It holds title, flags, text and
        // answer, and shows that it was the host's question and not one of the program's.
        EXPECT_TRUE(Host().LogHas("MessageLog", "ABC FlowCharter|" + std::to_string(MB_YESNOCANCEL | MB_ICONQUESTION |
                                                                                     MB_DEFBUTTON2) +
                                                    "|Save changes to \"" + chart + "\"?|" + std::to_string(c.answer)))
            << Host().Str("MessageLog");
        if (c.answer == IDYES) {
            EXPECT_EQ(Capacity(chart, kRegistration), "23");
            EXPECT_EQ(Host().Long("ChartCount"), 0);
        } else if (c.answer == IDNO) {
            EXPECT_EQ(ReadText(folder.Path("clinic.qvd")), data) << "the data file stays as it was";
            EXPECT_EQ(ReadText(chart), file);
            EXPECT_EQ(Host().Long("ChartCount"), 0);
        } else {
            // The chart is still open and nothing was written. The second close, answered Yes,
            // saves the capacity, which shows that the cancel did not lose the change.
            EXPECT_EQ(Host().Long("ChartCount"), 1);
            EXPECT_EQ(ReadText(folder.Path("clinic.qvd")), data);
            // The chart open still holds the change, and the next close still asks.
            Host().Call("PushAnswer", {IDYES});
            EXPECT_TRUE(Host().Bool("CloseChart"));
            EXPECT_EQ(Capacity(chart, kRegistration), "23");
        }
        // Stopped inside the loop, because the next case starts the program again. Clearing
        // started_ keeps TearDown from stopping it twice after the last case.
        EXPECT_EQ(program_.Stop(), 0);
        started_ = false;
    }
}

TEST_F(SaveAndSimulateTest, AChangeMadeOnlyInTheProgramIsAskedAboutWhenThePersonQuits) {
    struct Case {
        bool byClient;
        int answer;
    };
    for (const Case& c : {Case{false, IDYES}, Case{false, IDNO}, Case{true, IDYES}, Case{true, IDCANCEL}}) {
        SCOPED_TRACE(std::string(c.byClient ? "client" : "pages") + ", answer " + std::to_string(c.answer));
        TempFolder folder;
        const std::string chart = apptest::CopySample(folder);
        const std::string data = ReadText(folder.Path("clinic.qvd"));
        Start();
        Host().Call("CloseChart");  // the new chart of the start: the sample is the one chart
        ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
        ASSERT_NO_FATAL_FAILURE(ChangeInProgram(c.byClient));
        // Queued for the question the host asks when it quits: in the cancel case that is the Quit
        // below, in the others it is the one Stop brings about.
        Host().Call("PushAnswer", {c.answer});
        if (c.answer == IDCANCEL) {
            Host().Call("Quit");
            EXPECT_TRUE(Host().LogHas("EventLog", "host quit cancelled"));
            EXPECT_EQ(Host().Long("ChartCount"), 1);
            EXPECT_EQ(ReadText(folder.Path("clinic.qvd")), data);
            // The cancelled quit used up the first answer and the host still runs, so the quit in
            // Stop asks again and needs an answer of its own.
            Host().Call("PushAnswer", {IDYES});
        }
        EXPECT_EQ(program_.Stop(), 0);
        started_ = false;
        // Only No leaves the file alone. The cancel case belongs with Yes here, since its second
        // question was answered Yes.
        if (c.answer == IDNO) EXPECT_EQ(ReadText(folder.Path("clinic.qvd")), data) << "the data file stays as it was";
        else EXPECT_EQ(Capacity(chart, kRegistration), "23");
    }
}

TEST_F(SaveAndSimulateTest, ThePersonsFirstSelectionAfterASaveOrASimulationShowsItsPages) {
    for (const bool simulate : {false, true}) {
        SCOPED_TRACE(simulate ? "simulation" : "save");
        TempFolder folder;
        const std::string chart = apptest::CopySample(folder);
        Start();
        ASSERT_TRUE(Host().Bool("OpenChart", {chart}));
        Host().Call("Click", {kRegistration});
        ASSERT_TRUE(PagesShow("Activity: Registration"));
        if (simulate) {
            ::DeleteFileA(apptest::SimulatorLogPath().c_str());
            ASSERT_TRUE(Host().Bool("ChooseMenuItem", {kSimulate}));
            ASSERT_FALSE(WaitForLogLine().empty());
            // The log line can come before the command has ended in the program. The click has to
            // wait for the end, as the test is about the first selection after the command.
            ASSERT_TRUE(WaitUntil(10000, [&] { return !Host().Bool("IsBusy"); }));
            apptest::EndSimulators();
        } else {
            ASSERT_TRUE(Host().Bool("SaveChart"));
        }
        // A shape other than the one selected before, so a window that still showed the old page
        // would read "Activity: Registration" and fail the check.
        Host().Call("Click", {3});
        EXPECT_TRUE(PagesShow("Activity: Triage"));
        EXPECT_EQ(program_.Stop(), 0);
        started_ = false;
    }
}

}  // namespace
