// What the benchmark programs share. Each program names its sizes and registers its benchmarks
// for the sizes asked; the shared main (cmake/bench_main.cpp) reads them from the command line,
// passes Google Benchmark's own flags through and prints the usage line. Beside times a piece of
// work and its floor in the same iteration and prints the floor and the ratio as counters.
#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace tv::bench {

struct Sizes {
    // What one unit of size is ("shapes", "symbols", "elements").
    const char* unit;
    // Run when no size is given (ctest runs this one): the smallest.
    long smallest;
    // Worth running by hand to see the growth.
    std::vector<long> larger;
};

// Defined by each benchmark program.
Sizes ProgramSizes();
void RegisterBenchmarks(const std::vector<long>& sizes);

// Processor time of this process, as the benchmark's own CPU column counts it.
inline double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Elapsed time, for work that waits: a flush's wait for the disk is no processor time, but the
// person saving waits for it.
inline double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time of the work and of its floors, summed over the iterations; with
// Elapsed::kToo their elapsed time as well.
class Beside {
public:
    enum class Elapsed { kNo, kToo };
    explicit Beside(benchmark::State& state, Elapsed elapsed = Elapsed::kNo)
        : state_(state), elapsed_(elapsed == Elapsed::kToo) {}

    template <class Work>
    void Time(Work work) {
        const double start = CpuSeconds(), wallStart = WallSeconds();
        work();
        work_ += CpuSeconds() - start;
        workWall_ += WallSeconds() - wallStart;
    }

    // A floor, out of the benchmark's own timing; name says what it is ("plain_write").
    template <class Step>
    void Floor(const std::string& name, Step floor) {
        state_.PauseTiming();
        const double start = CpuSeconds(), wallStart = WallSeconds();
        floor();
        floors_[name] += CpuSeconds() - start;
        floorsWall_[name] += WallSeconds() - wallStart;
        state_.ResumeTiming();
    }

    // Neither work nor floor (closing what an iteration made).
    template <class Step>
    void Untimed(Step step) {
        state_.PauseTiming();
        step();
        state_.ResumeTiming();
    }

    // Per floor: its milliseconds an iteration and the work's time over the floor's (and the same
    // of the elapsed times, as wall_ms and ratio_wall_); per_unit (microseconds) when units are
    // given.
    void Report(double units = 0) {
        const double iterations = static_cast<double>(state_.iterations());
        if (iterations <= 0) return;
        for (const auto& [name, seconds] : floors_) {
            state_.counters[name + "_ms"] = seconds * 1000 / iterations;
            state_.counters["ratio_" + name] = seconds > 0 ? work_ / seconds : 0;
            if (!elapsed_) continue;
            const double wall = floorsWall_[name];
            state_.counters[name + "_wall_ms"] = wall * 1000 / iterations;
            state_.counters["ratio_wall_" + name] = wall > 0 ? workWall_ / wall : 0;
        }
        if (units > 0) state_.counters["per_unit_us"] = work_ * 1e6 / iterations / units;
    }

private:
    benchmark::State& state_;
    bool elapsed_;
    double work_ = 0;
    double workWall_ = 0;
    std::map<std::string, double> floors_;
    std::map<std::string, double> floorsWall_;
};

}  // namespace tv::bench
