// Building and writing a model of many mixed elements, beside a plain write of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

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
#include "platform/os/safe_file_writer.h"

namespace {

std::string ChartPath() { return (std::filesystem::temp_directory_path() / "modelgen_bench").string(); }

// n elements in six kinds, each with the sub-records and logic a translated chart gives them.
std::unique_ptr<MODEL> BuildModel(int n) {
    tv::SetModelWindowColour([] { return 0x00FFFFFFu; });
    auto model = std::make_unique<MODEL>(ChartPath().c_str(), kModelFileHeader);
    model->SetGeneral(new QV_GENERAL("Bench", "8*60", "WarmupTime", "1", 1, 0, 1, "lib.glb", ""));
    PLIST<LPOINT> path;
    path.AddCopy(LPOINT(10, 10));
    path.AddCopy(LPOINT(20, 10));
    for (int i = 0; i < n; ++i) {
        const auto number = static_cast<std::uint16_t>(i / 6 + 1);
        const std::string name = "E" + std::to_string(i);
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

void BuildAndWriteModel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto model = BuildModel(n);
        model->Write();
    }
    state.SetComplexityN(n);
}

void WriteBuiltModel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto model = BuildModel(n);
    for (auto _ : state) model->Write();
    state.SetComplexityN(n);
}

// The bytes gathered in memory, without the file.
void GatherModelBytes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto model = BuildModel(n);
    for (auto _ : state) {
        MODEL_FILE file;
        model->WriteTo(file);
        benchmark::DoNotOptimize(file.Bytes().data());
    }
    state.SetComplexityN(n);
}

std::string ModelBytes(int n) {
    auto model = BuildModel(n);
    MODEL_FILE file;
    model->WriteTo(file);
    return std::string(file.Bytes());
}

// The floor: the same bytes put in a file with one fwrite.
void PlainWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string bytes = ModelBytes(n);
    const std::string target = ChartPath() + ".plain.MOD";
    for (auto _ : state) {
        std::FILE* f = std::fopen(target.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), bytes.size(), 1, f) != 1) state.SkipWithError("plain write failed");
        if (f) std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.SetComplexityN(n);
    std::remove(target.c_str());
}

// The floor of a durable replacement: the same bytes through the safe writer alone.
void SafeWriteOfSameBytes(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string bytes = ModelBytes(n);
    const std::string target = ChartPath() + ".safe.MOD";
    for (auto _ : state) {
        tv::SafeFileWriter writer(target.c_str());
        writer.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        writer.Commit();
    }
    state.SetComplexityN(n);
    std::remove(target.c_str());
}

}  // namespace

BENCHMARK(BuildAndWriteModel)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBuiltModel)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(GatherModelBytes)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(SafeWriteOfSameBytes)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
