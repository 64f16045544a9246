// A day of game time played by the greedy balance bot on the authored game scene, without taps
// or adverts: what `estateblock simulate` does with its defaults, minus writing the files.
#include "common/Figures.h"
#include "sim/Simulation.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kGameSeconds = 24.0 * 3600.0;

void BM_Simulate24h(benchmark::State& state) {
  for (auto _ : state) {
    eb::SimOptions options;
    options.hours = kGameSeconds / 3600.0;
    eb::Simulation sim(options, EB_ASSETS_DIR);
    if (!sim.run()) state.SkipWithError(sim.error().c_str());
    benchmark::DoNotOptimize(sim.frames());
  }
}
BENCHMARK(BM_Simulate24h)->Iterations(1)->Unit(benchmark::kSecond);

const bool kFigures = [] {
  eb::bench::customFigure("simulate-24h-wall-s", "s",
                          [](const eb::bench::Results& r) { return r.at("BM_Simulate24h/iterations:1"); });
  eb::bench::customFigure("simulate-game-per-wall", "ratio", [](const eb::bench::Results& r) {
    return kGameSeconds / r.at("BM_Simulate24h/iterations:1");
  });
  return true;
}();

}  // namespace

EB_BENCH_MAIN()
