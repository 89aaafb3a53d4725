// The simulator launch and model hand-off against the stand-in simulator in the program's folder,
// and the start of the shift editor.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/win32/simulator_launch.h"
#include "app/win32/tests/program_runner.h"
#include "platform/testing/recording_services.h"

namespace {

const std::string& Bin() {
    static const std::string bin = apptest::FolderOf(apptest::ProgramPath());
    return bin;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A model file the generation wrote, checked by the simulator's reader.
std::string SampleModel() {
    std::string path = std::string("Z:") + TV_TEST_SOURCE_DIR + "/../standins/simulator/fuzz/seeds/full.MOD";
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// What the simulator's log says of that model.
const std::string kFullModel =
    "1523 bytes, macros 1, arrays 1, subroutines 1, external files 1, variables 2, attributes 1, arrival cycles 1, "
    "entities 1, locations 2, arrivals 1, resources 1, processes 1, background graphics 4, shifts 1, scenarios 1, "
    "views 1";

// Ends what a test started: the simulator (its window closed, or the process ended) and the shift editor.
void EndSimulator() {
    HANDLE process = GetSimulatorProcess();
    HWND window = FindSimulatorWindow();
    if (window) ::PostMessageA(window, WM_CLOSE, 0, 0);
    if (process && (!window || ::WaitForSingleObject(process, 5000) != WAIT_OBJECT_0)) {
        ::TerminateProcess(process, 1);
        ::WaitForSingleObject(process, 5000);
    }
}

class SimulatorLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetSimulatorFolder(Bin().c_str());
        ::DeleteFileA((Bin() + "redovo.log").c_str());
        ::SetEnvironmentVariableA("TV_REDOVO_MODE", nullptr);
    }
    void TearDown() override {
        EndSimulator();
        ::SetEnvironmentVariableA("TV_REDOVO_MODE", nullptr);
        SetSimulatorFolder(nullptr);
    }
    std::string Log() const { return ReadText(Bin() + "redovo.log"); }
    RecordingServices services_;
    tv::ScopedSeam<AppServices> installed_{services_};
};

TEST_F(SimulatorLaunchTest, HandsTheModelOverWithTheCommandOfTheMode) {
    const std::string model = SampleModel();
    ASSERT_TRUE(LaunchSimulator());
    ASSERT_NE(GetSimulatorProcess(), nullptr);
    ASSERT_TRUE(SendModelToSimulator(model.c_str(), 0));
    EXPECT_NE(FindSimulatorWindow(), nullptr);
    // The simulator has read the path and checked the model while it handled the message.
    EXPECT_EQ(Log(), "simulate\t" + model + "\tok, " + kFullModel + "\n") << Log();
    EXPECT_TRUE(SendModelToSimulator(model.c_str(), 1));
    EXPECT_TRUE(SendModelToSimulator(model.c_str(), 7));  // any mode but 0 runs the scenarios
    EXPECT_EQ(Log().substr(Log().find('\n') + 1),
              "run scenarios\t" + model + "\tok, " + kFullModel + "\n"
              "run scenarios\t" + model + "\tok, " + kFullModel + "\n");
    EXPECT_TRUE(services_.boxes.empty());
}

TEST_F(SimulatorLaunchTest, ASecondLaunchIsRefusedWhileTheSimulatorRuns) {
    ASSERT_TRUE(LaunchSimulator());
    ASSERT_TRUE(apptest::WaitUntil(5000, [] { return FindSimulatorWindow() != nullptr; }));
    HANDLE first = GetSimulatorProcess();
    EXPECT_FALSE(LaunchSimulator());
    EXPECT_EQ(GetSimulatorProcess(), first);
    ASSERT_EQ(services_.boxes.size(), 1u);
    EXPECT_TRUE(services_.boxes[0].host);
    EXPECT_EQ(services_.boxes[0].text, "Cannot launch simulation.  Simulator is already running");
    EXPECT_EQ(services_.boxes[0].caption, "Tallyvorence");
    EXPECT_EQ(services_.boxes[0].flags, 0u);

    // Once it is closed a new one starts, and the handle of the old one is given back.
    EndSimulator();
    ASSERT_TRUE(LaunchSimulator());
    HANDLE second = GetSimulatorProcess();
    ASSERT_NE(second, nullptr);
    DWORD flags = 0;
    if (second != first) {
        EXPECT_FALSE(::GetHandleInformation(first, &flags));
    }
}

TEST_F(SimulatorLaunchTest, AWindowOfAnotherClassWithTheTitleIsNoSimulator) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "NotTheSimulator";
    ::RegisterClassA(&wc);
    HWND other = ::CreateWindowExA(0, wc.lpszClassName, "Tallyvorence", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(FindSimulatorWindow(), nullptr);
    ::DestroyWindow(other);
}

TEST_F(SimulatorLaunchTest, APathOf511CharactersFitsTheBlockAndOneOf512IsRefused) {
    const std::string fits = "C:\\" + std::string(504, 'm') + ".MOD";
    ASSERT_EQ(fits.size(), 511u);
    ASSERT_TRUE(LaunchSimulator());
    ASSERT_TRUE(SendModelToSimulator(fits.c_str(), 0));
    // The simulator got the whole path (and could not open a file of that name).
    const std::string log = Log();
    EXPECT_EQ(log.substr(0, log.find('\t', 9)), "simulate\t" + fits);
    EXPECT_NE(log.find("\terror: "), std::string::npos) << log;
    EXPECT_TRUE(services_.boxes.empty());

    const std::string tooLong = fits + "x";
    EXPECT_FALSE(SendModelToSimulator(tooLong.c_str(), 0));
    ASSERT_EQ(services_.boxes.size(), 1u);
    EXPECT_NE(services_.boxes[0].text.find("too long"), std::string::npos);
    EXPECT_NE(services_.boxes[0].text.find(tooLong), std::string::npos);
    EXPECT_EQ(Log(), log) << "nothing more reached the simulator";
}

TEST_F(SimulatorLaunchTest, ASimulatorWhoseWindowNeverAppearsGetsNoModel) {
    ::SetEnvironmentVariableA("TV_REDOVO_MODE", "nowindow");
    ASSERT_TRUE(LaunchSimulator());  // it starts and waits for input
    const DWORD start = ::GetTickCount();
    EXPECT_FALSE(SendModelToSimulator(SampleModel().c_str(), 0));
    const DWORD waited = ::GetTickCount() - start;
    EXPECT_GE(waited, 4000u);
    EXPECT_LT(waited, 10000u);
    EXPECT_EQ(Log(), "");
}

TEST_F(SimulatorLaunchTest, AMissingSimulatorDoesNotStart) {
    SetSimulatorFolder("C:\\no such folder\\");
    EXPECT_FALSE(LaunchSimulator());
    EXPECT_TRUE(services_.boxes.empty());
}

// What the person is told when the model does not reach the simulator: one message, whatever
// kept it from it.
TEST_F(SimulatorLaunchTest, AHandOffThatFailsIsToldOnceWithItsReason) {
    const std::string tooLong = "C:\\" + std::string(505, 'm') + ".MOD";
    struct Case {
        const char* what;
        const char* folder;     // where the simulator is started from; null: the program's folder
        bool running;           // a simulator is running already
        std::string model;
        const char* told;       // a part of the one message
        const char* caption;
    };
    const Case cases[] = {
        {"already running", nullptr, true, SampleModel(), "Cannot launch simulation.  Simulator is already running",
         "Tallyvorence"},
        {"missing", "C:\\no such folder\\", false, SampleModel(), "Cannot find simulator",
         "Micrografx ABC FlowCharter"},
        {"path too long", nullptr, false, tooLong, "too long", "Tallyvorence"},
    };
    for (const Case& c : cases) {
        services_.boxes.clear();
        if (c.running) {
            ASSERT_TRUE(LaunchSimulator()) << c.what;
            ASSERT_TRUE(apptest::WaitUntil(5000, [] { return FindSimulatorWindow() != nullptr; })) << c.what;
        }
        SetSimulatorFolder(c.folder ? c.folder : Bin().c_str());
        HANDLE before = GetSimulatorProcess();
        EXPECT_FALSE(RunModelInSimulator(c.model.c_str(), 0)) << c.what;
        ASSERT_EQ(services_.boxes.size(), 1u) << c.what;
        EXPECT_NE(services_.boxes[0].text.find(c.told), std::string::npos) << c.what << ": " << services_.boxes[0].text;
        EXPECT_EQ(services_.boxes[0].caption, c.caption) << c.what;
        EXPECT_TRUE(services_.boxes[0].host) << c.what;
        EXPECT_EQ(GetSimulatorProcess(), before) << c.what << ": no simulator was started";
        EXPECT_EQ(Log(), "") << c.what;
        EndSimulator();
    }
    // And one that works tells nothing.
    services_.boxes.clear();
    SetSimulatorFolder(Bin().c_str());
    EXPECT_TRUE(RunModelInSimulator(SampleModel().c_str(), 0));
    EXPECT_TRUE(services_.boxes.empty());
    EXPECT_EQ(Log(), "simulate\t" + SampleModel() + "\tok, " + kFullModel + "\n") << Log();
}

TEST(ShiftEditorTest, StartsOnceAndIsBroughtToTheFrontAfterwards) {
    char previous[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, previous);
    ::SetCurrentDirectoryA(Bin().c_str());  // a bare name is found in the current folder too
    ::DeleteFileA((Bin() + "dizoviro.log").c_str());
    ASSERT_EQ(FindShiftEditorWindow(), nullptr);
    EXPECT_TRUE(RunShiftEditor());
    ASSERT_TRUE(apptest::WaitUntil(5000, [] { return FindShiftEditorWindow() != nullptr; }));
    char title[64] = "";
    ::GetWindowTextA(FindShiftEditorWindow(), title, sizeof title);
    EXPECT_NE(std::string(title).find("Rered Oreduv"), std::string::npos);
    EXPECT_FALSE(RunShiftEditor());
    ::Sleep(500);
    const std::string log = ReadText(Bin() + "dizoviro.log");
    EXPECT_EQ(log, "started\t\n") << "one start, with no file";

    DWORD pid = 0;
    ::GetWindowThreadProcessId(FindShiftEditorWindow(), &pid);
    ::PostMessageA(FindShiftEditorWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(apptest::WaitUntil(5000, [] { return FindShiftEditorWindow() == nullptr; }));
    EXPECT_FALSE(RunProgram("no-such-program-here.exe"));
    ::SetCurrentDirectoryA(previous);
}

}  // namespace
