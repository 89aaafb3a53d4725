// run_sample PROGRAM CHART SHOTS DISPLAY_FILE: the program's main job as a person does it. Starts
// the program (which starts the stand-in host), opens the chart in the host, opens the host's
// Simulation menu (screenshot), chooses its first item ("&Simulate Chart"), waits for the stand-in
// simulator's log line and pictures its window with the whole summary, then prints the chart, its
// chart data file, the model file with its size and the simulator's summary, and quits the host
// (the program ends with it) and the simulator. SHOTS is the folder for the PNG files and DISPLAY_FILE the test
// display's note, both Linux paths. Exits 1 with the reason when a step fails.
#include <windows.h>
#include <objbase.h>
#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "platform/win32/winui/testing/screenshot.h"
#include "platform/win32/winui/testing/wait_until.h"
#include "standins/host/tests/test_control_client.h"

namespace {

using standin_test::TestControlClient;
using standin_test::WaitForHost;
using tv::win::testing::WaitUntil;

struct Failure {
    std::string reason;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithoutCr(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

// The line of the Simulation menu in the host's menu bar, without its name.
std::string SimulationItems(const TestControlClient& host) {
    std::istringstream bar(host.Str("MenuBar"));
    for (std::string line; std::getline(bar, line);)
        if (line.rfind("&Simulation:", 0) == 0) return line.substr(12);
    return std::string();
}

// The menu the host shows (a window of its own over its charts), once it is on show.
HWND ShownMenu() {
    HWND main = ::FindWindowA("ABCFlowStandinMain", nullptr);
    HWND menu = main ? ::FindWindowExA(main, nullptr, "ABCFlowStandinMenu", nullptr) : nullptr;
    return menu && ::IsWindowVisible(menu) ? menu : nullptr;
}

// A picture of the simulator's window with its whole summary, which is taller than the display:
// the window as it shows, then the text's further lines a page at a time (the text scrolled on),
// joined under it. The text is left at its top.
void ShootSimulator(HWND simulator, const std::string& path, const std::string& displayFile) {
    HWND text = ::FindWindowExA(simulator, nullptr, "Edit", nullptr);
    if (!text) throw Failure{"the simulator's window has no text"};
    const int lines = static_cast<int>(::SendMessageA(text, EM_GETLINECOUNT, 0, 0));
    auto scrollTo = [&](int line) {
        const int first = static_cast<int>(::SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0));
        ::SendMessageA(text, EM_LINESCROLL, 0, line - first);
        return static_cast<int>(::SendMessageA(text, EM_GETFIRSTVISIBLELINE, 0, 0));
    };
    // Where a line starts in the text's window now (above it when scrolled away).
    auto lineTop = [&](int line) {
        const LRESULT at = ::SendMessageA(text, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        return static_cast<int>(static_cast<short>(HIWORD(::SendMessageA(text, EM_POSFROMCHAR, static_cast<WPARAM>(at), 0))));
    };
    scrollTo(0);
    RECT window, client;
    ::GetWindowRect(simulator, &window);
    ::GetClientRect(text, &client);
    POINT origin = {0, 0};
    ::ClientToScreen(text, &origin);
    const int lineHeight = lines > 1 ? lineTop(1) - lineTop(0) : 0;
    const int firstTop = lineTop(0);
    const int perPage = lineHeight > 0 ? (client.bottom - firstTop) / lineHeight : 0;
    if (perPage <= 0) throw Failure{"the simulator's text shows no whole line"};

    std::vector<tv::win::testing::PictureRows> parts;
    std::string why;
    const std::string first = path + ".page0.png";
    if (!tv::win::testing::TakeScreenshot(first.c_str(), displayFile.c_str(), simulator, &why)) throw Failure{why};
    int shown = std::min(perPage, lines);
    parts.push_back({first, 0, origin.y - window.top + firstTop + shown * lineHeight});
    RECT edit;
    ::GetWindowRect(text, &edit);
    for (int page = 1; shown < lines && page < 100; ++page) {
        const int top = scrollTo(shown);
        if (top + perPage <= shown) throw Failure{"the simulator's text does not scroll on from line " + std::to_string(shown + 1)};
        const std::string part = path + ".page" + std::to_string(page) + ".png";
        if (!tv::win::testing::TakeScreenshot(part.c_str(), displayFile.c_str(), text, &why)) throw Failure{why};
        const int end = std::min(top + perPage, lines);
        parts.push_back({part, origin.y - edit.top + lineTop(shown), (end - shown) * lineHeight});
        shown = end;
    }
    scrollTo(0);
    if (!tv::win::testing::JoinPictures(parts, path.c_str(), &why)) throw Failure{why};
}

// What the chart data file holds, one symbol a line.
void PrintChartData(const std::string& chartPath) {
    const std::string path = chartPath.substr(0, chartPath.rfind('.'));
    CHART chart((path + ".flo").c_str());
    chart.LoadData();
    std::printf("Chart data file %s.qvd (%zu bytes): \"%s\", run length %s, %u symbols\n", path.c_str(),
                ReadFile(path + ".qvd").size(), chart.options.text.c_str(), chart.options.runLength.value.c_str(),
                chart.GetSymbolCount());
    for (std::uint32_t i = 0; i < chart.GetSymbolCount(); ++i) {
        SYMBOL* s = chart.GetSymbol(i);
        std::string detail;
        if (ACTIVITY_NODE* a = s->AsActivityNode())
            detail = "activity, time " + std::string(a->activityTime.value) + " min, capacity " + a->capacity.c_str();
        else if (s->AsEntityNode()) detail = "entity";
        else if (RESOURCE_NODE* r = s->AsResourceNode())
            detail = "resource, " + std::string(r->quantity) + " units, shift file " + r->shiftFile.c_str();
        else if (SCHED_ARV* arrival = s->AsSchedArv())
            detail = "scheduled arrival, " + std::to_string(arrival->schedule.GetCount()) + " times a week";
        else if (PERCENT_RTG* routing = s->AsPercentRtg())
            detail = "percentage routing " + std::string(routing->percentage) + " %";
        else if (s->AsResourceConn()) detail = "resource connection (get and free)";
        else detail = "kind " + std::to_string(static_cast<int>(s->GetType()));
        std::string ends;
        if (CONN* c = s->AsConn())
            ends = ", from " + (c->sourceId >= 0 ? std::to_string(c->sourceId) : std::string("nothing")) + " to " +
                   (c->destId >= 0 ? std::to_string(c->destId) : std::string("the exit"));
        std::printf("  %2u %-13s %s%s\n", s->GetId(), s->name.c_str(), detail.c_str(), ends.c_str());
    }
}

void Run(const std::string& program, const std::string& chartPath, const std::string& shots,
         const std::string& displayFile) {
    const std::string bin = FolderOf(program);
    ::DeleteFileA((bin + "redovo.log").c_str());
    ::DeleteFileA((bin + "redovo.last.txt").c_str());

    std::string line = "\"" + program + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, bin.c_str(), &startup, &process))
        throw Failure{"cannot start " + program};
    ::CloseHandle(process.hThread);
    struct Ender {
        HANDLE process;
        ~Ender() {
            if (::WaitForSingleObject(process, 0) == WAIT_TIMEOUT) ::TerminateProcess(process, 99);
            ::CloseHandle(process);
        }
    } ender{process.hProcess};

    std::unique_ptr<TestControlClient> host = WaitForHost(30000);
    if (!host) throw Failure{"the program did not start the host within 30 s"};
    if (!WaitUntil(30000, [&] { return host->Bool("StartupFlag"); }))
        throw Failure{"the program's start-up did not end within 30 s"};
    std::printf("== the program runs beside the host\n");

    if (!host->Bool("OpenChart", {chartPath})) throw Failure{"the host could not open " + chartPath};
    std::printf("== chart opened in the host: %s\n%s", chartPath.c_str(), WithoutCr(ReadFile(chartPath)).c_str());
    PrintChartData(chartPath);

    if (!host->Bool("ShowMenu", {"&Simulation"})) throw Failure{"the host has no Simulation menu"};
    if (!WaitUntil(10000, [] { return ShownMenu() != nullptr; }))
        throw Failure{"the host's Simulation menu did not open within 10 s"};
    const std::string menuShot = shots + "/simulation-menu.png";
    std::string why;
    if (!tv::win::testing::TakeScreenshot(menuShot.c_str(), displayFile.c_str(), nullptr, &why)) throw Failure{why};
    const std::string items = SimulationItems(*host);
    host->Call("CloseMenus");
    const std::string first = items.substr(0, items.find('|'));
    std::printf("== Simulation menu: %s\n   screenshot: %s\n", items.c_str(), menuShot.c_str());
    if (first.find("(grey)") != std::string::npos) throw Failure{"the Simulation menu's first item is greyed"};

    if (!host->Bool("ChooseMenuItem", {first})) throw Failure{"the host did not take the choice of " + first};
    std::printf("== chose \"%s\"\n", first.c_str());
    std::string log;
    if (!WaitUntil(30000, [&] {
            log = ReadFile(bin + "redovo.log");
            return !log.empty() && log.back() == '\n';
        })) {
        const std::string messages = host->Str("MessageLog");
        throw Failure{"the simulator wrote no log line within 30 s" + (messages.empty() ? "" : "; the host showed: " + messages)};
    }
    std::printf("== simulator's log line: %s", log.c_str());
    if (log.find("\tok, ") == std::string::npos) throw Failure{"the simulator refused the model"};
    const std::size_t pathStart = log.find('\t') + 1;
    const std::string model = log.substr(pathStart, log.find('\t', pathStart) - pathStart);
    std::printf("== model file: %s (%zu bytes)\n", model.c_str(), ReadFile(model).size());

    HWND simulator = ::FindWindowA("qvWClass", "Tallyvorence");
    if (!simulator) throw Failure{"the simulator's window is gone"};
    ::SetForegroundWindow(simulator);
    const std::string simulatorShot = shots + "/simulator.png";
    ShootSimulator(simulator, simulatorShot, displayFile);
    std::printf("== simulator's summary (screenshot: %s):\n%s", simulatorShot.c_str(),
                WithoutCr(ReadFile(bin + "redovo.last.txt")).c_str());

    host->Call("Quit");
    host.reset();
    DWORD pid = 0;
    ::GetWindowThreadProcessId(simulator, &pid);
    ::PostMessageA(simulator, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) throw Failure{"the program did not end with the host"};
    if (HANDLE sim = ::OpenProcess(SYNCHRONIZE, FALSE, pid)) {
        ::WaitForSingleObject(sim, 10000);
        ::CloseHandle(sim);
    }
    std::printf("== the host, the program and the simulator have ended\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: run_sample PROGRAM CHART SHOTS DISPLAY_FILE\n");
        return 2;
    }
    if (FAILED(::OleInitialize(nullptr))) {
        std::fprintf(stderr, "run: COM does not start\n");
        return 1;
    }
    int rc = 0;
    try {
        Run(argv[1], argv[2], argv[3], argv[4]);
    } catch (const Failure& failure) {
        std::fflush(stdout);
        std::fprintf(stderr, "run: %s\n", failure.reason.c_str());
        rc = 1;
    } catch (...) {
        std::fprintf(stderr, "run: the chart data file could not be read\n");
        rc = 1;
    }
    ::OleUninitialize();
    return rc;
}
