// "Simulate Chart" of large charts in the program beside the stand-in host, timed from the menu
// command to the stand-in simulator's log line, beside the model generation alone (translation
// and model write of the same chart data, with no host). Prints the figures; judges nothing.
#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/win32/tests/running_program.h"
#include "app/win32/tests/sample_chart.h"
#include "chart/chart.h"
#include "chart/symbol_kinds.h"
#include "modelgen/graphics/background_graphics.h"
#include "modelgen/translate/generate_model.h"
#include "chart/active_chart.h"
#include "modelgen/graphics/testing/recording_graphics.h"
#include "platform/testing/recording_services.h"
#include "platform/testing/temp_folder.h"

namespace {

// The counter frequency is read once, when the static is first initialised, and reused by later
// calls. The value has no meaning by itself: callers subtract two readings to get an elapsed time.
double Seconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Both figures stay 0 when a process could not be asked, so a failed reading shows up as zeros in
// the printout and does not stop the run.
struct WorkingSet {
    double now = 0, peak = 0;  // MiB
};

// Takes a null handle and answers zeros for it. The counters are in bytes, and 1048576 bytes make
// one MiB. The peak covers the process's life so far, so what one step added has to be worked out
// from a reading before it and one after.
WorkingSet WorkingSetOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!process || !::GetProcessMemoryInfo(process, &counters, sizeof counters)) return {};
    return {counters.WorkingSetSize / 1048576.0, counters.PeakWorkingSetSize / 1048576.0};
}

// A chart of `shapes` shapes: an entity whose arrivals pass through a chain of activities to the
// exit, laid out in rows; its chart file and its chart data file, symbols under the shapes' ids.
void WriteChart(const std::string& path, int shapes) {
    // For 100 shapes: one arrival from shape 1 to shape 2, 98 routings and one exit from shape 100
    // make 100 lines.
    const int lines = shapes;  // the arrival, the routings between activities and the exit
    FILE* f = std::fopen(path.c_str(), "wb");
    // Shapes take ids 1 to N and lines N+1 to 2N, so the next free id for 100 shapes is 201.
    std::fprintf(f, "ABCFLOW-STANDIN 1\nformat\t7\nchartid\t0\nnextuid\t%d\n", shapes + lines + 1);
    CHART chart(path.c_str());
    // Forty shapes to a row, the integer division choosing the row: index 41 is the second of the
    // second row, at x 2.0 and y 1.5.
    auto place = [](int i, double& x, double& y) {
        x = 0.5 + (i % 40) * 1.5;
        y = 0.5 + (i / 40) * 1.0;
    };
    for (int i = 0; i < shapes; ++i) {
        double x, y;
        place(i, x, y);
        const int id = i + 1;
        const std::string name = i == 0 ? "Part" : "Step" + std::to_string(i);
        std::fprintf(f, "shape\t%d\t%d\t%g\t%g\t%g\t%g\t%s\t%s\n", id, id, x, y, x + 1.0, y + 0.5,
                     i == 0 ? "Entity" : "Activity", name.c_str());
        // The two classes give the conditional different pointer types, so one side is cast to the
        // base. The id is the one just written to the chart file, which is what ties the two files
        // together.
        NODE* node = i == 0 ? static_cast<NODE*>(new ENTITY_NODE(id)) : new ACTIVITY_NODE(id);
        node->name = name.c_str();
        // The same corners as in the chart file, times 96 and cut to whole numbers: the first
        // shape's 0.5, 0.5, 1.5, 1.0 become 48, 48, 144, 96.
        node->rect = LRECT(static_cast<int>(x * 96), static_cast<int>(y * 96), static_cast<int>((x + 1) * 96),
                           static_cast<int>((y + 0.5) * 96));
        chart.AddSymbol(node);
    }
    for (int i = 0; i < lines; ++i) {
        // With 100 shapes the last line (i = 99) has id 200 and leaves shape 100; its target would
        // be 101, past the end, so it becomes 0 for no target.
        const int id = shapes + 1 + i, from = i + 1, to = i + 2 <= shapes ? i + 2 : 0;
        double x1, y1, x2, y2;
        place(i, x1, y1);
        // Computed for the last line too, whose free end then lies where one more shape would have
        // stood.
        place(i + 1, x2, y2);
        std::fprintf(f, "line\t%d\t%d\t%d\t%d\t0\t3\t1\t1\t0\t2\t%g\t%g\t%g\t%g\t\n", id, id, from, to, x1 + 1.0,
                     y1 + 0.25, x2, y2 + 0.25);
        CONN* line = i == 0 ? static_cast<CONN*>(new CONT_ARV(id)) : new PERCENT_RTG(id);
        chart.AddSymbol(line);
        // The shapes were added in the loop before, so the ids named here already belong to the
        // chart. The exit line has no target and SetDest is not called for it.
        line->SetSource(from);
        if (to) line->SetDest(to);
    }
    std::fprintf(f, "end\n");
    std::fclose(f);
    chart.SaveData();
}

const char kUsage[] =
    "usage: simulate_chart_bench [SHAPES...]  (default 100; by hand: simulate_chart_bench 100 1000 10000)\n";

}  // namespace

// Returns 2 for a bad argument and 1 when OLE or the program does not start. Each size gets its
// own folder and its own run of the program.
int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long shapes = std::strtol(argv[i], &end, 10);
        // Text left after the number ("100x") is refused through end; an empty argument reads as 0
        // and falls below the minimum. Two shapes are the least that give an entity and an
        // activity. All arguments are checked before anything is started.
        if (*end || shapes < 2 || shapes > 100000) {
            std::printf("%s", kUsage);
            return 2;
        }
        sizes.push_back(static_cast<int>(shapes));
    }
    if (sizes.empty()) sizes.push_back(100);
    if (FAILED(::OleInitialize(nullptr))) return 1;
    const std::string bin = apptest::FolderOf(apptest::ProgramPath());
    std::printf("Simulate Chart in the program beside the stand-in host (figures only)\n%s", kUsage);
    for (int shapes : sizes) {
        TempFolder folder;
        const std::string path = folder.Path("large.flo");
        WriteChart(path, shapes);
        // The wait below takes a log that ends in a newline as the sign of completion, so a log
        // left by an earlier run would end it at once.
        apptest::EndSimulators();
        ::DeleteFileA(apptest::SimulatorLogPath().c_str());

        double open = 0, simulate = 0;
        WorkingSet beforeSimulate, afterSimulate;
        // Declared outside the program's block because it is printed after the program has
        // stopped.
        std::string log;
        {
            apptest::RunningProgram program;
            if (!program.Start()) {
                std::printf("the program did not start\n");
                return 1;
            }
            const double t0 = Seconds();
            program.Host().Bool("OpenChart", {path});
            open = Seconds() - t0;
            HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, program.ProcessId());
            // Read with the chart already open, so that opening it does not count as growth of the
            // simulation.
            beforeSimulate = WorkingSetOf(process);
            const double t1 = Seconds();
            program.Host().Bool("ChooseMenuItem", {"&Simulate Chart"});
            apptest::WaitUntil(300000, [&] {
                // The log is read afresh at each look, and only a closing newline counts, so a
                // half-written line is not taken for the finished one.
                log = apptest::SimulatorLog();
                return !log.empty() && log.back() == '\n';
            });
            simulate = Seconds() - t1;
            afterSimulate = WorkingSetOf(process);
            if (process) ::CloseHandle(process);
            program.Stop();
        }
        apptest::EndSimulators();

        // The same chart data's model alone, with the metafile the simulation left: no host.
        CHART chart(path.c_str());
        chart.LoadData();
        RecordingServices services;
        ScopedActiveChart active;
        RecordingGraphics graphics;
        active.chart = &chart;
        graphics.defaultGlibPath = (bin + "glib\\tallyv.glb").c_str();
        double generate = 0;
        // Taken after the chart data is loaded, so the growth leaves out the loading.
        const WorkingSet beforeModel = WorkingSetOf(::GetCurrentProcess());
        graphics.onCaptureGraphics = [](CHART& c, MODEL& m) { LoadBackground(&c, &m, c.GetOrigin()); };
        {
            // The services are installed for this block alone, and the clock starts once they are
            // in place.
            tv::ScopedSeam<AppServices> installed(services);
            const double t2 = Seconds();
            GenerateModel(chart);
            generate = Seconds() - t2;
        }
        const WorkingSet afterModel = WorkingSetOf(::GetCurrentProcess());
        // What simulating added to the program's peak, beside what the model alone added to this
        // process's (its working set then, for a peak already passed earlier).
        const double programGrowth = afterSimulate.peak - std::max(beforeSimulate.peak, beforeSimulate.now);
        // A process's peak does not fall: with sizes 10000 and then 100, the second model can fit
        // under the first one's peak and show 0. Sizes in rising order give more telling figures.
        const double modelGrowth = std::max(afterModel.peak - std::max(beforeModel.peak, beforeModel.now), 0.0);
        // Finds the second tab; what follows it is printed. With no tab at all the first search
        // gives npos, npos + 1 wraps to 0, and the second search also ends in npos.
        const std::size_t tab = log.find('\t', log.find('\t') + 1);
        // Host work is the time beyond the model alone: 2.5 s against 0.5 s for 100 shapes gives
        // 20 ms a shape. The format ends without a newline because the log text brings its own.
        std::printf("%6d shapes, %6d lines: open %7.2f s; Simulate Chart to the simulator's log line %7.2f s; model "
                    "alone %7.2f s; ratio %5.1f; host work %7.3f ms a shape\n  simulator: %s",
                    shapes, shapes, open, simulate, generate, generate > 0 ? simulate / generate : 0.0,
                    (simulate - generate) * 1000.0 / shapes, tab == std::string::npos ? "(no log line)\n"
                                                                                       : log.substr(tab + 1).c_str());
        // Growth goes from MiB to KiB for the share of one shape: 10 MiB over 100 shapes is 102.4
        // KiB. A model growth of 0 prints a ratio of 0 instead of dividing by it.
        std::printf("  memory: program's peak working set %7.1f MiB (%7.1f MiB before Simulate Chart, +%6.1f MiB "
                    "while simulating, %6.2f KiB a shape); model alone +%6.1f MiB; ratio %5.1f\n",
                    afterSimulate.peak, beforeSimulate.peak, programGrowth, programGrowth * 1024.0 / shapes,
                    modelGrowth, modelGrowth > 0 ? programGrowth / modelGrowth : 0.0);
    }
    ::OleUninitialize();
    return 0;
}
