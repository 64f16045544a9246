// What `estateblock simulate` plays with its defaults, minus writing the files: the greedy balance
// bot on the authored game scene, without taps or adverts, for a day and for 200 game hours (the
// long run that judges the goals until the building is complete).
// EB_SIMULATE_HOURS plays that many hours instead of both (bench/run --quick); the figure then
// names the hours it played, since the cost per game hour grows with the building.
#include "common/Figures.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<double> playedHours() {
  const char* text = std::getenv("EB_SIMULATE_HOURS");
  const double hours = text != nullptr ? std::atof(text) : 0.0;
  if (hours > 0.0) return {hours};
  return {24.0, 200.0};
}

const std::vector<double> kHours = playedHours();

std::string hoursName(double hours) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", hours);
  return text;
}

void BM_Simulate(benchmark::State& state, double hours) {
  for (auto _ : state) {
    eb::SimOptions options;
    options.hours = hours;
    eb::Simulation sim(options, EB_ASSETS_DIR);
    if (!sim.run()) state.SkipWithError(sim.error().c_str());
    benchmark::DoNotOptimize(sim.frames());
  }
}

const bool kFigures = [] {
  for (double hours : kHours) {
    const std::string name = "BM_Simulate" + hoursName(hours) + "h";
    benchmark::RegisterBenchmark(name.c_str(), BM_Simulate, hours)->Iterations(1)->Unit(benchmark::kSecond);
    const std::string result = name + "/iterations:1";
    eb::bench::customFigure("simulate-" + hoursName(hours) + "h-wall-s", "s",
                            [result](const eb::bench::Results& r) { return r.at(result); });
    eb::bench::customFigure(
        "simulate-" + hoursName(hours) + "h-game-per-wall", "ratio",
        [result, hours](const eb::bench::Results& r) { return hours * 3600.0 / r.at(result); });
  }
  return true;
}();

}  // namespace

EB_BENCH_MAIN()
