#pragma once

#include <string_view>

// A benchmark's whole output is one "name value unit" line a figure, so that runs can be compared by script.
namespace tendrio::bench {

void PrintFigure(std::string_view name, double value, std::string_view unit);

/// Runs what is registered with Google Benchmark and prints, under each one's name, the processor time of an iteration
/// in its best repetition, the one least disturbed by the rest of the machine. Returns the program's exit code.
int PrintTimedFigures(int argc, char** argv);

} // namespace tendrio::bench
