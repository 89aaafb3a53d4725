// Writing and reading a chart data file of many symbols of mixed kinds, beside a plain
// sequential write and read of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/chart.h"
#include "chart/tests/chart_file_sample.h"
#include "platform/cfile.h"
#include "platform/testing/temp_folder.h"

namespace {

std::unique_ptr<CHART> MakeChart(const TempFolder& folder, std::uint32_t symbols) {
    auto chart = std::make_unique<CHART>(folder.Path("bench").c_str());
    for (std::uint32_t i = 0; i < symbols; ++i) chart->AddSymbol(chart_file_sample::MakeSymbol(i, i + 1));
    chart_file_sample::FillOptions(chart->options);
    return chart;
}

std::int64_t FileSize(const TempFolder& folder) { return static_cast<std::int64_t>(folder.Read("bench.qvd").size()); }

void BM_SaveData(benchmark::State& state) {
    TempFolder folder;
    auto chart = MakeChart(folder, static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state) chart->SaveData();
    state.SetBytesProcessed(state.iterations() * FileSize(folder));
}

void BM_LoadData(benchmark::State& state) {
    TempFolder folder;
    MakeChart(folder, static_cast<std::uint32_t>(state.range(0)))->SaveData();
    for (auto _ : state) {
        auto chart = std::make_unique<CHART>(folder.Path("bench").c_str());
        chart->LoadData();
        benchmark::DoNotOptimize(chart->GetSymbolCount());
        // Closing the chart is not part of reading it.
        state.PauseTiming();
        chart.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FileSize(folder));
}

// The same number of bytes as the chart's file, written and read in one piece.
void BM_PlainWrite(benchmark::State& state) {
    TempFolder folder;
    MakeChart(folder, static_cast<std::uint32_t>(state.range(0)))->SaveData();
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FileSize(folder)), 0x5A);
    const std::string target = folder.Path("plain.bin");
    for (auto _ : state) {
        CFile file(target.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        file.Flush();  // the chart's save commits its file to the disk too
        file.Close();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_PlainRead(benchmark::State& state) {
    TempFolder folder;
    MakeChart(folder, static_cast<std::uint32_t>(state.range(0)))->SaveData();
    const std::string source = folder.Path("bench.qvd");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FileSize(folder)));
    for (auto _ : state) {
        CFile file(source.c_str(), CFile::modeRead | CFile::typeBinary);
        benchmark::DoNotOptimize(file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

// 10,000 symbols, with a quarter and four times as many to show the growth.
BENCHMARK(BM_SaveData)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadData)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
