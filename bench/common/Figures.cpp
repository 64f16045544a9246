#include "common/Figures.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace eb::bench {
namespace {

struct Figure {
  std::string name;
  std::string unit;
  std::function<double(const Results&)> compute;
};

std::vector<Figure>& figures() {
  static std::vector<Figure> all;
  return all;
}

// Keeps the console output and records the CPU time per iteration of each run.
class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal: the colour reset written after the last table line would
  // otherwise stand before the first figure line, and bench/run reads lines that start with
  // "FIGURE ".
  CollectingReporter() : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_Defaults : OO_Tabular) {}
  Results results;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.iterations == 0) continue;
      const double perIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      if (run.run_type == Run::RT_Iteration) {
        results[run.benchmark_name()] = perIteration;
      } else if (run.aggregate_name == "median") {
        // A benchmark run several times counts by its median (reported after its runs).
        results[run.run_name.str()] = perIteration;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

void ratioFigure(const std::string& figure, const std::string& numerator, const std::string& denominator) {
  customFigure(figure, "ratio", [numerator, denominator](const Results& r) {
    auto n = r.find(numerator);
    auto d = r.find(denominator);
    if (n == r.end() || d == r.end() || d->second <= 0.0) return -1.0;
    return n->second / d->second;
  });
}

void customFigure(const std::string& figure, const std::string& unit,
                  std::function<double(const Results&)> compute) {
  figures().push_back({figure, unit, std::move(compute)});
}

int runAndReport(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const auto& f : figures()) {
    double value = f.compute(reporter.results);
    if (value < 0.0) {
      std::printf("FIGURE %s missing %s\n", f.name.c_str(), f.unit.c_str());
    } else {
      std::printf("FIGURE %s %.3g %s\n", f.name.c_str(), value, f.unit.c_str());
    }
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace eb::bench
