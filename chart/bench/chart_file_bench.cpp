// Writing and reading a chart data file of many symbols of mixed kinds, beside a plain
// sequential write and read of the same number of bytes and, for the read, beside building the
// same symbols in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/tests/chart_file_sample.h"
#include "platform/cfile.h"
#include "platform/safe_file_writer.h"
#include "platform/testing/bench_support.h"
#include "platform/testing/temp_folder.h"

namespace {

std::unique_ptr<CHART> MakeChart(const TempFolder& folder, std::uint32_t symbols) {
    auto chart = std::make_unique<CHART>(folder.Path("bench").c_str());
    for (std::uint32_t i = 0; i < symbols; ++i) chart->AddSymbol(chart_file_sample::MakeSymbol(i, i + 1));
    chart_file_sample::FillOptions(chart->options);
    return chart;
}

std::int64_t FileSize(const TempFolder& folder) { return static_cast<std::int64_t>(folder.Read("bench.qvd").size()); }

// Each iteration saves the chart and, beside it, writes the same bytes in one piece: once left to
// the system's cache, once flushed to the disk, and once through the save's own safe replacement
// (a new temporary flushed, renamed over the target, the folder flushed). The save must flush,
// since its bytes have to be on the disk before they take the file's name, so the flushed write
// is the floor it is held to; the safe write is the file system's share of a save, all of it but
// building the bytes. Each writes a file of its own, so each replaces what it wrote before, as
// the save does, and every other iteration the floors go first. A flush is mostly waiting, so
// the elapsed times are shown beside the processor times.
void BM_SaveData(benchmark::State& state) {
    TempFolder folder;
    auto chart = MakeChart(folder, static_cast<std::uint32_t>(state.range(0)));
    chart->SaveData();
    const std::string bytes = folder.Read("bench.qvd");
    const auto size = static_cast<std::uint32_t>(bytes.size());
    const std::string plain = folder.Path("plain.bin");
    const std::string flushed = folder.Path("flushed.bin");
    const std::string safe = folder.Path("safe.bin");
    auto plainWrite = [&](const std::string& target, bool flush) {
        CFile file(target.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write(bytes.data(), size);
        if (flush) file.Flush();
        file.Close();
    };
    tv::bench::Beside beside(state, tv::bench::Beside::Elapsed::kToo);
    auto floors = [&] {
        beside.Floor("plain_write", [&] { plainWrite(plain, false); });
        beside.Floor("plain_write_fsync", [&] { plainWrite(flushed, true); });
        beside.Floor("safe_write", [&] {
            tv::SafeFileWriter file(safe.c_str());
            file.Write(bytes.data(), size);
            file.Commit();
        });
    };
    bool floorsFirst = false;
    for (auto _ : state) {
        if (floorsFirst) floors();
        beside.Time([&] { chart->SaveData(); });
        if (!floorsFirst) floors();
        floorsFirst = !floorsFirst;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    beside.Report(static_cast<double>(state.range(0)));
}

// Each iteration loads the chart and, beside it, reads the same bytes in one piece and builds the
// same symbols and options in memory.
void BM_LoadData(benchmark::State& state) {
    TempFolder folder;
    const auto symbols = static_cast<std::uint32_t>(state.range(0));
    MakeChart(folder, symbols)->SaveData();
    const std::string source = folder.Path("bench.qvd");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FileSize(folder)));
    tv::bench::Beside beside(state);
    for (auto _ : state) {
        std::unique_ptr<CHART> chart;
        beside.Time([&] {
            chart = std::make_unique<CHART>(folder.Path("bench").c_str());
            chart->LoadData();
        });
        benchmark::DoNotOptimize(chart->GetSymbolCount());
        // Closing the chart is not part of reading it.
        beside.Untimed([&] { chart.reset(); });
        beside.Floor("plain_read", [&] {
            CFile file(source.c_str(), CFile::modeRead | CFile::typeBinary);
            benchmark::DoNotOptimize(file.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        });
        std::unique_ptr<CHART> built;
        beside.Floor("build", [&] { built = MakeChart(folder, symbols); });
        beside.Untimed([&] { built.reset(); });
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    beside.Report(static_cast<double>(symbols));
}

}  // namespace

tv::bench::Sizes tv::bench::ProgramSizes() { return {"symbols", 2500, {10000, 40000}}; }

void tv::bench::RegisterBenchmarks(const std::vector<long>& sizes) {
    for (auto* bench : {benchmark::RegisterBenchmark("BM_SaveData", BM_SaveData),
                        benchmark::RegisterBenchmark("BM_LoadData", BM_LoadData)}) {
        for (long size : sizes) bench->Arg(size);
        bench->Unit(benchmark::kMillisecond);
    }
}
