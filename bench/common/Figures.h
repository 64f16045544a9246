#pragma once
// Benchmarks report figures as ratios against a reference measured in the same run,
// because absolute times on shared machines say little.
#include <functional>
#include <map>
#include <string>

namespace eb::bench {

// CPU seconds per iteration of every benchmark run so far, by its full name ("BM_Add/20");
// the median of its repetitions for a benchmark repeated.
using Results = std::map<std::string, double>;

// Adds a figure that is cpu(numerator) / cpu(denominator).
void ratioFigure(const std::string& figure, const std::string& numerator, const std::string& denominator);

// Adds a figure computed from the collected results.
void customFigure(const std::string& figure, const std::string& unit,
                  std::function<double(const Results&)> compute);

// Runs every registered benchmark, then prints one line "FIGURE name value unit" per figure.
int runAndReport(int argc, char** argv);

}  // namespace eb::bench

// Replaces BENCHMARK_MAIN() in benchmark files that report figures.
#define EB_BENCH_MAIN()                           \
  int main(int argc, char** argv) {               \
    return ::eb::bench::runAndReport(argc, argv); \
  }
