// Building and writing a model of many mixed elements, beside a plain write and a safe write of
// the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "modelgen/model/model.h"
#include "modelgen/model/qv_arrival.h"
#include "modelgen/model/qv_background_graphic.h"
#include "modelgen/model/qv_entity.h"
#include "modelgen/model/qv_general.h"
#include "modelgen/model/qv_location.h"
#include "modelgen/model/qv_process.h"
#include "modelgen/model/qv_variable.h"
#include "modelgen/model/window_colour.h"
#include "platform/safe_file_writer.h"
#include "platform/testing/bench_support.h"

namespace {

// White whatever the machine's scheme, for every run.
FixedWindowColour white(0x00FFFFFFu);

// A path prefix in the temporary folder, shared by the model and the floors' targets; the floors
// add their own endings so that their files stay apart.
std::string ChartPath() { return (std::filesystem::temp_directory_path() / "modelgen_bench").string(); }

// n elements in six kinds, each with the sub-records and logic a translated chart gives them.
std::unique_ptr<MODEL> BuildModel(int n) {
    auto model = std::make_unique<MODEL>(ChartPath().c_str(), kModelFileHeader);
    model->SetGeneral(new QV_GENERAL("Bench", "8*60", "WarmupTime", "1", 1, 0, 1, "lib.glb", ""));
    PLIST<LPOINT> path;
    path.AddCopy(LPOINT(10, 10));
    path.AddCopy(LPOINT(20, 10));
    for (int i = 0; i < n; ++i) {
        // Goes up by one with every six elements, so a group of six shares it: i = 13 gives 13 / 6
        // + 1 = 3. It would wrap past 65535, far above the 1667 reached with 10000 elements.
        const auto number = static_cast<std::uint16_t>(i / 6 + 1);
        const std::string name = "E" + std::to_string(i);
        // The kinds take turns, so their shares differ by one at most: 1000 elements make 167 each
        // of the first four kinds and 166 each of the last two.
        switch (i % 6) {
        case 0: {
            auto* location = new QV_LOCATION(name.c_str(), "10", 1, 0);
            location->AddGraphic(new QV_ENTITY_SPOT_LG(LPOINT(i, i)));
            model->Add(location);
            break;
        }
        case 1: {
            auto* entity = new QV_ENTITY(name.c_str(), 2, 0);
            entity->AddGraphic(new QV_GRAPHIC(1, 50, 50));
            model->Add(entity);
            break;
        }
        case 2: {
            auto* process = new QV_PROCESS(number, number);
            // Two lines of logic, so that writing a process includes text with a line break in it.
            process->logic << "Wait N(5, 1)\r\nInc Count";
            auto* routing = new QV_ROUTING(number, path, 1);
            routing->GetLogic() << "Move For 1 min";
            process->AddRouting(routing);
            model->Add(process);
            break;
        }
        case 3:
            model->Add(new QV_VARIABLE(name.c_str(), 2, 1, "0"));
            break;
        case 4: {
            auto* arrival = new QV_ARRIVAL(name.c_str(), number, number, "E(5)", "INF", "1", "0");
            arrival->logic << "Age = Clock()";
            model->Add(arrival);
            break;
        }
        default:
            model->Add(new QV_BG_POLY(8, 0, 1, 0, 0, 0, -2, 3, new LPOINT[3]{LPOINT(0, 0), LPOINT(i, 5), LPOINT(9, i)}));
            break;
        }
    }
    return model;
}

// Builds a model of its own and lets it go. The bytes are copied into a string because file, which
// holds them, ends with this function.
std::string ModelBytes(int n) {
    auto model = BuildModel(n);
    MODEL_FILE file;
    model->WriteTo(file);
    return std::string(file.Bytes());
}

// The floors, timed in each iteration beside the work: the same bytes put in a file with one
// fwrite, and through the safe writer alone (the durable replacement the model's write makes).
struct Floors {
    // The bytes are made once, when the object is constructed before the timing loop, so building
    // them does not count in any measurement.
    explicit Floors(int n) : bytes(ModelBytes(n)) {}
    // Runs when the benchmark function ends and leaves neither target behind in the temporary
    // folder.
    ~Floors() {
        std::remove(plainTarget.c_str());
        std::remove(safeTarget.c_str());
    }
    // Called once in each iteration, so that the floors meet the same state of disk and machine as
    // the work they are compared with.
    void Measure(tv::bench::Beside& beside, benchmark::State& state) const {
        beside.Floor("plain_write", [&] {
            std::FILE* f = std::fopen(plainTarget.c_str(), "wb");
            // The whole buffer is passed as one item, so fwrite answers 1 only for a complete
            // write. A file that could not be opened stops the test before fwrite sees a null
            // pointer, and the run is marked as failed instead of reporting a time.
            if (!f || std::fwrite(bytes.data(), bytes.size(), 1, f) != 1) state.SkipWithError("plain write failed");
            if (f) std::fclose(f);
        });
        beside.Floor("safe_write", [&] {
            tv::SafeFileWriter writer(safeTarget.c_str());
            // The length is passed in 32 bits, so the model's bytes must stay below 4 GiB.
            writer.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
            writer.Commit();
        });
    }
    const std::string bytes;
    const std::string plainTarget = ChartPath() + ".plain.MOD";
    const std::string safeTarget = ChartPath() + ".safe.MOD";
};

void BuildAndWriteModel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Floors floors(n);
    tv::bench::Beside beside(state);
    for (auto _ : state) {
        // The model is made and destroyed inside the timed block, so each time covers building,
        // writing and teardown.
        beside.Time([&] {
            auto model = BuildModel(n);
            model->Write();
        });
        floors.Measure(beside, state);
    }
    beside.Report(n);
    state.SetComplexityN(n);
}

void WriteBuiltModel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Built once, outside the timing; each iteration writes the same unchanged model again. Set
    // against BuildAndWriteModel, this separates the cost of writing from that of building and
    // teardown.
    auto model = BuildModel(n);
    const Floors floors(n);
    tv::bench::Beside beside(state);
    for (auto _ : state) {
        beside.Time([&] { model->Write(); });
        floors.Measure(beside, state);
    }
    beside.Report(n);
    state.SetComplexityN(n);
}

// The bytes gathered in memory, without the file.
void GatherModelBytes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto model = BuildModel(n);
    const Floors floors(n);
    tv::bench::Beside beside(state);
    for (auto _ : state) {
        beside.Time([&] {
            // A new MODEL_FILE for each iteration starts without bytes from the last one, so its
            // setup, growth and release are part of the time.
            MODEL_FILE file;
            model->WriteTo(file);
            // Keeps the compiler from dropping the gathering as work whose result is not used.
            benchmark::DoNotOptimize(file.Bytes().data());
        });
        // The floors still write files, although the work measured here does not; they show how
        // its time compares with putting the same bytes on disk.
        floors.Measure(beside, state);
    }
    beside.Report(n);
    // Gives the library the n against which the growth is fitted.
    state.SetComplexityN(n);
}

}  // namespace

tv::bench::Sizes tv::bench::ProgramSizes() { return {"elements", 100, {1000, 10000}}; }

void tv::bench::RegisterBenchmarks(const std::vector<long>& sizes) {
    for (auto* bench : {benchmark::RegisterBenchmark("BuildAndWriteModel", BuildAndWriteModel),
                        benchmark::RegisterBenchmark("WriteBuiltModel", WriteBuiltModel),
                        benchmark::RegisterBenchmark("GatherModelBytes", GatherModelBytes)}) {
        // Each size becomes a separate run and reaches the benchmark as state.range(0), the n it
        // builds its model from.
        for (long size : sizes) bench->Arg(size);
        // The growth is fitted only when there are sizes to fit it to.
        if (sizes.size() > 1) bench->Complexity(benchmark::oN);
        bench->Unit(benchmark::kMillisecond);
    }
}
