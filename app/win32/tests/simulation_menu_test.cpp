// The program's menus in the host's real menu bar: built by the program at start-up and greyed
// before the Simulation menu opens; and the build itself against the stand-in host in this
// process, once more over what an earlier run left behind.
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/win32/simulation_menu.h"
#include "app/win32/tests/running_program.h"
#include "host/win32/addon_sink.h"
#include "platform/testing/temp_folder.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Handles this thread's messages for a while: a search for a message box from another thread
// asks this thread's windows for their titles.
void PumpFor(DWORD milliseconds) {
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < milliseconds;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
}

// The menu bar as the program leaves it when the online documents are not installed.
const std::vector<std::string> kBuiltBar = {
    "&File:&New|&Open...|&Close|-|&Save|Save &As...|-|&Print...|P&rint Setup...|-|Restore Backup...|-|E&xit",
    "&Edit:Cu&t|&Copy|&Paste|&Delete|-|Select &All",
    "&View:&Zoom",
    "&Simulation:&Simulate Chart|&Run Scenarios|-|&Options...|-|&Attributes && Variables...|S&cenarios...|-|"
    "&Import Data...|Export &Data...|-|Curve&lane",
    "&Window:&Cascade",
    "&Help:&Contents|-|&Tallyvorence Help...|Tallyvorence &Tutorial...|About Tallyvor&ence...|"
    "&About ABC FlowCharter...",
};

// The Simulation menu's line of the bar.
std::string SimulationMenu(const standin_test::TestControlClient& host) {
    for (const std::string& line : Lines(host.Str("MenuBar")))
        if (line.rfind("&Simulation:", 0) == 0) return line.substr(12);
    return "<none>";
}

class SimulationMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr))); }
    void TearDown() override { ::OleUninitialize(); }
};

TEST_F(SimulationMenuTest, TheProgramBuildsItsMenusAndGreysThemBeforeTheSimulationMenuOpens) {
    apptest::RunningProgram program;
    ASSERT_TRUE(program.Start());
    auto& host = program.Host();
    EXPECT_EQ(Lines(host.Str("MenuBar")), kBuiltBar);
    EXPECT_EQ(host.Str("PopupMenu", {1}), "Cu&t|&Copy|-|&Properties|O&bject Properties...");
    EXPECT_EQ(host.Str("PopupMenu", {2}), "&Properties|O&bject Properties...");

    // The new chart is saved and has no scenarios.
    ASSERT_TRUE(host.Bool("OpenMenu", {"&Simulation"}));
    EXPECT_EQ(SimulationMenu(host),
              "&Simulate Chart|&Run Scenarios(grey)|-|&Options...|-|&Attributes && Variables...|S&cenarios...|-|"
              "&Import Data...|Export &Data...|-|Curve&lane");
    // A change in the host makes the first item save first; so it reads after the save.
    host.AddShape("Activity", "Triage", 1, 1);
    ASSERT_TRUE(host.Bool("OpenMenu", {"&Simulation"}));
    EXPECT_EQ(SimulationMenu(host).substr(0, 40), "&Save && Simulate Chart|&Run Scenarios(g");
    TempFolder folder;
    const std::string path = folder.Path("menu-test.flo");
    ASSERT_TRUE(host.Bool("SaveChartAs", {path}));
    ASSERT_TRUE(host.Bool("OpenMenu", {"&Simulation"}));
    EXPECT_EQ(SimulationMenu(host).substr(0, 16), "&Simulate Chart|");

    // Without a chart everything but the fitting tool is greyed.
    host.Call("CloseChart");
    ASSERT_EQ(host.Long("ChartCount"), 0);
    ASSERT_TRUE(host.Bool("OpenMenu", {"&Simulation"}));
    EXPECT_EQ(SimulationMenu(host),
              "&Simulate Chart(grey)|&Run Scenarios(grey)|-|&Options...(grey)|-|&Attributes && Variables...(grey)|"
              "S&cenarios...(grey)|-|&Import Data...(grey)|Export &Data...(grey)|-|Curve&lane");

    // Resting on an item puts its hint into the status bar; the Properties popup is not touched.
    ASSERT_TRUE(host.Bool("HoverMenuItem", {"&Run Scenarios"}));
    EXPECT_EQ(host.Str("StatusText"), "Simulate each scenario defined for the active chart");
    ASSERT_TRUE(host.Bool("HoverMenuItem", {"Restore Backup..."}));
    EXPECT_EQ(host.Str("StatusText"), "Restore previous backup of this file");
    ASSERT_TRUE(host.Bool("HoverMenuItem", {"Export &Data..."}));
    EXPECT_EQ(host.Str("StatusText"), "Restore previous backup of this file") << "an item without a hint";
    EXPECT_EQ(program.Stop(), 0);
}

// The build against the stand-in host in this process, as the program makes it.
class MenuBuildTest : public SimulationMenuTest {
protected:
    void SetUp() override {
        SimulationMenuTest::SetUp();
        host_ = std::make_unique<ABCFlowApplication>();
        ASSERT_FALSE(host_->IsEmpty()) << "the stand-in host is not registered";
        control_ = std::make_unique<standin_test::TestControlClient>(host_->GetDispatch());
        host_->NewChart();
    }
    void TearDown() override {
        ShutdownAddOnSink();
        host_->Quit();
        control_.reset();
        host_.reset();
        SimulationMenuTest::TearDown();
    }
    std::unique_ptr<ABCFlowApplication> host_;
    std::unique_ptr<standin_test::TestControlClient> control_;
};

TEST_F(MenuBuildTest, ABuildOverWhatAnEarlierRunLeftShowsEveryItemOnce) {
    ASSERT_TRUE(AddProgramMenus(*host_, false));
    EXPECT_EQ(Lines(control_->Str("MenuBar")), kBuiltBar);
    // An earlier run that ended without taking its menus back, one that ended half-way through a
    // build (its hidden file menu still showing) and this run's own build.
    ASSERT_TRUE(AddProgramMenus(*host_, true));
    host_->AddMenu("ZELFile", "Tallyvorence").AddItem("Restore Backup...");
    ASSERT_NE(Lines(control_->Str("MenuBar")), kBuiltBar);
    RemoveProgramMenus(HostMenuBar(*host_));
    ASSERT_TRUE(AddProgramMenus(*host_, false));
    EXPECT_EQ(Lines(control_->Str("MenuBar")), kBuiltBar);

    // With the online documents installed their item comes after the help item.
    RemoveProgramMenus(HostMenuBar(*host_));
    ASSERT_TRUE(AddProgramMenus(*host_, true));
    EXPECT_EQ(Lines(control_->Str("MenuBar")).back(),
              "&Help:&Contents|-|&Tallyvorence Help...|Tallyvorence &Online Docs...|Tallyvorence &Tutorial...|"
              "About Tallyvor&ence...|&About ABC FlowCharter...");
    // Removal leaves the host's own menus as the host made them.
    RemoveProgramMenus(HostMenuBar(*host_));
    const std::vector<std::string> bare = Lines(control_->Str("MenuBar"));
    ASSERT_EQ(bare.size(), 5u);
    EXPECT_EQ(bare[0], "&File:&New|&Open...|&Close|-|&Save|Save &As...|-|&Print...|P&rint Setup...|-|E&xit");
    EXPECT_EQ(bare[4], "&Help:&Contents|&About ABC FlowCharter...");
}

TEST_F(MenuBuildTest, AHostWithoutAWindowMenuIsGivenANewChartAndItsNewMenuBarIsTheOneBuilt) {
    // A host whose bar has "&Window" only while a chart is open, in a new bar each time.
    control_->Call("CloseChart");
    control_->Call("SetWindowMenu", {1});
    const HMENU bare = HostMenuBar(*host_);
    ASSERT_EQ(Lines(control_->Str("MenuBar")).size(), 4u);
    apptest::BoxAnswerer unexpected(::GetCurrentProcessId(), "Tallyvorence", IDOK, 3000);  // fail, not hang
    EXPECT_TRUE(AddProgramMenus(*host_, false));
    PumpFor(3500);
    unexpected.Wait();
    EXPECT_EQ(unexpected.Text(), "");
    EXPECT_EQ(control_->Long("ChartCount"), 1);
    EXPECT_NE(HostMenuBar(*host_), bare);
    EXPECT_EQ(Lines(control_->Str("MenuBar")), kBuiltBar);
}

TEST_F(MenuBuildTest, WithoutAWindowMenuEvenAfterANewChartNothingIsAddedAndThePersonIsTold) {
    control_->Call("SetWindowMenu", {2});
    const std::vector<std::string> before = Lines(control_->Str("MenuBar"));
    ASSERT_EQ(before.size(), 4u);
    apptest::BoxAnswerer box(::GetCurrentProcessId(), "Tallyvorence", IDOK);
    EXPECT_FALSE(AddProgramMenus(*host_, false));
    box.Wait();
    EXPECT_EQ(box.Text(),
              "Error: Window Menu not Found. Unable to add Simulation menu.  Please exit Tallyvorence and restart.");
    EXPECT_EQ(control_->Long("ChartCount"), 2) << "the new chart the build asked for";
    EXPECT_EQ(Lines(control_->Str("MenuBar")), before);
}

TEST_F(MenuBuildTest, TheCopiedItemsCarryTheHiddenMenusCommands) {
    ASSERT_TRUE(AddProgramMenus(*host_, false));
    // Choosing the copy in the host's help menu raises the add-on's menu event for its item.
    host_->RegisterEvent("Tallyvorence", "AppMenuSUBCLASS");
    control_->Call("ClearLogs");
    ASSERT_TRUE(control_->Bool("ChooseMenuItem", {"About Tallyvor&ence..."}));
    EXPECT_TRUE(control_->LogHas("EventLog", "AppMenuSUBCLASS")) << control_->Str("EventLog");
    EXPECT_FALSE(control_->LogHas("EventLog", "AppMenuSUBCLASS (not registered)"));
    EXPECT_FALSE(control_->LogHas("EventLog", "host command"));
}

}  // namespace
