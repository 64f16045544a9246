// A day of game time played by the greedy balance bot on the authored game scene, without taps
// or adverts: what `estateblock simulate` does with its defaults, minus writing the files.
// EB_SIMULATE_HOURS plays fewer hours for a first look (bench/run --quick); the figures then
// name the hours they played, since the cost per game hour grows with the building.
#include "common/Figures.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double playedHours() {
  const char* text = std::getenv("EB_SIMULATE_HOURS");
  const double hours = text != nullptr ? std::atof(text) : 0.0;
  return hours > 0.0 ? hours : 24.0;
}

const double kHours = playedHours();

void BM_Simulate(benchmark::State& state) {
  for (auto _ : state) {
    eb::SimOptions options;
    options.hours = kHours;
    eb::Simulation sim(options, EB_ASSETS_DIR);
    if (!sim.run()) state.SkipWithError(sim.error().c_str());
    benchmark::DoNotOptimize(sim.frames());
  }
}
BENCHMARK(BM_Simulate)->Iterations(1)->Unit(benchmark::kSecond);

const bool kFigures = [] {
  char hours[32];
  std::snprintf(hours, sizeof hours, "%g", kHours);
  eb::bench::customFigure("simulate-" + std::string(hours) + "h-wall-s", "s",
                          [](const eb::bench::Results& r) { return r.at("BM_Simulate/iterations:1"); });
  eb::bench::customFigure("simulate-game-per-wall", "ratio", [](const eb::bench::Results& r) {
    return kHours * 3600.0 / r.at("BM_Simulate/iterations:1");
  });
  return true;
}();

}  // namespace

EB_BENCH_MAIN()
