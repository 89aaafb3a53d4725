// Generating the model of a chart of activities in a chain, with routings, arrivals and
// resources, beside a plain write of the same bytes: the cost per shape (per_unit_us) should not
// grow with the chart. Apart, what putting the same bytes in place durably costs by itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/conn_symbols.h"
#include "chart/node_symbols.h"
#include "chart/route_symbols.h"
#include "modelgen/translate/generate_model.h"
#include "platform/testing/bench_support.h"
#include "chart/active_chart.h"
#include "platform/testing/recording_services.h"

namespace {

// Named for the process: two copies running at once would overwrite each other's model.
std::string ChartPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("translator_bench_" + std::to_string(getpid()))).string();
    return path;
}

template <class T>
T* Add(CHART& chart, std::uint32_t& id, const std::string& name) {
    T* symbol = new T(id++);
    symbol->name = name.c_str();
    chart.AddSymbol(symbol);
    return symbol;
}

template <class T>
T* Connect(CHART& chart, std::uint32_t& id, SYMBOL* from, SYMBOL* to) {
    T* conn = Add<T>(chart, id, "");
    conn->SetSource(static_cast<std::int32_t>(from->GetId()));
    conn->SetDest(static_cast<std::int32_t>(to->GetId()));
    return conn;
}

// About `shapes` symbols: a chain of activities joined by routings, an arrival into every
// twentieth and a resource serving every tenth.
std::unique_ptr<CHART> BuildChart(int shapes) {
    auto chart = std::make_unique<CHART>((ChartPath() + ".flo").c_str());
    chart->options.glib.useCustom = 0;
    std::uint32_t id = 1;
    auto* entity = Add<ENTITY_NODE>(*chart, id, "Part");
    ACTIVITY_NODE* previous = nullptr;
    for (int i = 0; static_cast<int>(chart->GetSymbolCount()) < shapes; ++i) {
        auto* activity = Add<ACTIVITY_NODE>(*chart, id, "Step" + std::to_string(i));
        activity->rect = LRECT(i * 80, 100, i * 80 + 60, 140);
        if (previous) Connect<PERCENT_RTG>(*chart, id, previous, activity)->percentage = "100";
        if (i % 20 == 0) Connect<PERIODIC_ARV>(*chart, id, entity, activity);
        if (i % 10 == 0) {
            auto* clerk = Add<RESOURCE_NODE>(*chart, id, "Clerk" + std::to_string(i));
            Connect<GET_FREE_RES>(*chart, id, clerk, activity);
        }
        previous = activity;
    }
    return chart;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PlainWrite(const std::string& bytes, const std::string& target) {
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

// The bytes put in place as durably as a model is, with the system's calls alone: a temporary
// beside the target, flushed, renamed over the target, and the folder flushed.
void DurableWrite(const std::string& bytes, const std::string& target) {
    const std::string temp = target + ".tmp";
    const int file = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) return;
    const bool written = ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool flushed = ::fsync(file) == 0;
    ::close(file);
    if (!written || !flushed || std::rename(temp.c_str(), target.c_str()) != 0) return;
    const std::string folder = std::filesystem::path(target).parent_path().string();
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);
    ::close(dir);
}

// The chart of a size, its model generated once, and the services a generation asks for.
struct GeneratedChart {
    explicit GeneratedChart(int shapes) : chart(BuildChart(shapes)) {
        active.chart = chart.get();
        GenerateModel(*chart);
    }
    double Shapes() const { return static_cast<double>(chart->GetSymbolCount()); }

    RecordingServices services;
    ScopedActiveChart active;
    tv::ScopedSeam<AppServices> installed{services};
    std::unique_ptr<CHART> chart;
};

// Each iteration generates the model and, beside it, writes the same bytes with the C library
// alone: the floor.
void BM_GenerateModel(benchmark::State& state) {
    GeneratedChart generated(static_cast<int>(state.range(0)));
    CHART& chart = *generated.chart;
    const std::string bytes = ReadFile(ChartPath() + ".MOD");
    const std::string target = ChartPath() + ".plain";
    tv::bench::Beside beside(state);
    for (auto _ : state) {
        beside.Time([&] { GenerateModel(chart); });
        generated.services.progressSteps.clear();
        beside.Floor("plain_write", [&] { PlainWrite(bytes, target); });
    }
    state.counters["shapes"] = generated.Shapes();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    beside.Report(generated.Shapes());
    std::remove(target.c_str());
    // TV_BENCH_KEEP_MODEL keeps the model to be compared with another build's.
    const std::string model = ChartPath() + ".MOD";
    if (std::getenv("TV_BENCH_KEEP_MODEL")) {
        const std::string kept = ChartPath() + "_" + std::to_string(state.range(0)) + ".MOD";
        std::rename(model.c_str(), kept.c_str());
        std::fprintf(stderr, "model file: %s\n", kept.c_str());
    } else {
        std::remove(model.c_str());
    }
}

// The flushes and the replacing of a model's bytes without the generation, beside the plain
// write: what no generation can save. Apart from the generation: run between generations, its
// flushes slowed them.
void BM_DurableWrite(benchmark::State& state) {
    const GeneratedChart generated(static_cast<int>(state.range(0)));
    const std::string model = ChartPath() + ".MOD";
    const std::string bytes = ReadFile(model);
    std::remove(model.c_str());
    const std::string target = ChartPath() + ".durable";
    const std::string plain = ChartPath() + ".plain";
    tv::bench::Beside beside(state);
    for (auto _ : state) {
        beside.Time([&] { DurableWrite(bytes, target); });
        beside.Floor("plain_write", [&] { PlainWrite(bytes, plain); });
    }
    state.counters["shapes"] = generated.Shapes();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    beside.Report(generated.Shapes());
    std::remove(target.c_str());
    std::remove(plain.c_str());
}

}  // namespace

tv::bench::Sizes tv::bench::ProgramSizes() { return {"shapes", 1000, {10000}}; }

void tv::bench::RegisterBenchmarks(const std::vector<long>& sizes) {
    auto* generate = benchmark::RegisterBenchmark("BM_GenerateModel", BM_GenerateModel);
    for (long size : sizes) generate->Arg(size);
    generate->Unit(benchmark::kMillisecond);
    auto* durable = benchmark::RegisterBenchmark("BM_DurableWrite", BM_DurableWrite);
    for (long size : sizes) durable->Arg(size);
    durable->Unit(benchmark::kMillisecond);
}
