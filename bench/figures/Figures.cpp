/*
 * Replaces Google Benchmark's own output with a reporter that prints one line for each benchmark.
 */
#include "bench/figures/Figures.h"

#include <algorithm>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

namespace tendrio::bench {
namespace {

class FigureReporter : public benchmark::BenchmarkReporter {
public:
    // Prints nothing; the library runs the benchmarks only if this answers true.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        // The repetitions come in one call, and their statistics in another.
        if (runs.empty() || runs.front().run_type != Run::RT_Iteration) return;
        // Repetitions of 5.2, 4.9 and 6.0 ns give the figure 4.90.
        const Run& best = *std::ranges::min_element(runs, {}, &Run::GetAdjustedCPUTime);
        PrintFigure(best.run_name.function_name, best.GetAdjustedCPUTime(), GetTimeUnitString(best.time_unit));
    }
};

} // namespace

void PrintFigure(std::string_view name, double value, std::string_view unit) {
    fmt::print("{} {:.2f} {}\n", name, value, unit);
}

int PrintTimedFigures(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // `Initialize` has removed the flags it knows, so whatever is left is a mistake and ends the
    // program with code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}

} // namespace tendrio::bench
