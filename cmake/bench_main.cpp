// The main of every benchmark program: sizes from the command line, the rest to Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/bench_support.h"

namespace {

// Accepts a whole positive decimal number and writes size only on success. "1000" passes, while
// "0", "12x" and an empty argument do not. A leading '-' is refused at once, so flags are left for
// the benchmark library.
bool IsSize(const char* arg, long& size) {
    if (!arg || !*arg || arg[0] == '-') return false;
    char* end = nullptr;
    const long value = std::strtol(arg, &end, 10);
    if (*end != '\0' || value <= 0) return false;
    size = value;
    return true;
}

void PrintUsage(const char* program, const tv::bench::Sizes& sizes) {
    const char* name = std::strrchr(program, '/');
    name = name ? name + 1 : program;
    std::string larger;
    for (long size : sizes.larger) larger += " " + std::to_string(size);
    std::printf("usage: %s [SIZE...] [benchmark flags]  (SIZE in %s; %ld when none is given, as ctest runs it)\n",
                name, sizes.unit, sizes.smallest);
    if (!larger.empty()) std::printf("  the larger sizes, by hand: %s %ld%s\n", name, sizes.smallest, larger.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const tv::bench::Sizes sizes = tv::bench::ProgramSizes();
    std::vector<long> asked;
    // Keeps the program name in front, as an argv must. With the arguments "1000
    // --benchmark_filter=X 5000", asked becomes {1000, 5000} and rest holds the name and the flag.
    std::vector<char*> rest{argv[0]};
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        long size = 0;
        if (IsSize(argv[i], size)) {
            asked.push_back(size);
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) help = true;
        rest.push_back(argv[i]);
    }
    PrintUsage(argv[0], sizes);
    if (help) {
        benchmark::PrintDefaultHelp();
        return 0;
    }
    if (asked.empty()) asked.push_back(sizes.smallest);
    int restCount = static_cast<int>(rest.size());
    // The closing null comes after the count is taken, so restCount leaves it out, as argc does
    // for argv.
    rest.push_back(nullptr);
    // Initialize removes the flags it knows and lowers restCount, so whatever remains is reported
    // as unrecognized and ends the run with 1.
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
    // Registration has to precede the run, which sees only registered benchmarks.
    tv::bench::RegisterBenchmarks(asked);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
