// The tick path of a full building: 50 floors, 200 built estates, every one of them auto-tapping
// 30 times a second on top of its normal tick, with every estate shop row redrawn on each payout,
// for 60 game seconds of fixed 1/60 s frames. Each payout runs the whole road of an earning:
// the payout, AddCoins (wallet, level points, date stamp, saves), the shop, manager and booster
// refreshes and the floating earn label. The boosted variant plays the same minute with every
// booster at level 100 (the "Manager" booster does the 30 taps a second) and both profit
// periods running, so every payout is multiplied by 3 x 8.
#include "common/Figures.h"
#include "engine/core/Log.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/platform/Services.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "game/GameStartup.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/estates/Buiding.h"
#include "game/estates/EarningMath.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/managers/BoosterRules.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace eb;

constexpr int kFloors = 50;
constexpr int kSlotsPerFloor = 4;
constexpr int kEstates = kFloors * kSlotsPerFloor;  // every slot taken
constexpr float kGameSeconds = 60.0f;
constexpr int kTapsPerSecond = 30;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 3600;  // 60 game seconds

// The authored catalogue with the building's estates placed: types in turn, so every type has
// several estates, at levels spread from 1 to past the 100 where a row sells a further one.
std::string seededCatalogue(std::vector<Buiding> catalogue) {
  for (auto& type : catalogue) type.buidingDatas.clear();
  for (int i = 0; i < kEstates; ++i) {
    BuidingData placed;
    placed.CurrentLevel = 1 + (i * 37) % 140;
    placed.Position = Vec2{static_cast<float>(i / kSlotsPerFloor), static_cast<float>(i % kSlotsPerFloor)};
    catalogue[static_cast<std::size_t>(i) % catalogue.size()].buidingDatas.push_back(placed);
  }
  return JsonHelper::ToJson(catalogue);
}

// The world, its services and the game scene, seeded with the busy save.
struct BusyGame {
  MemoryPreferenceStore prefs;
  ManualDeviceClock clock;
  Log log;
  Services services;
  std::unique_ptr<GameStartup> startup;
  World* world = nullptr;
  std::string error;

  bool build() {
    services.prefs = &prefs;
    services.clock = &clock;
    services.log = &log;

    prefs.setInt("floorCount", kFloors);
    prefs.setInt("currentLevel", 30);  // above every type's required level
    prefs.setString("totalCoins", "1000000000");
    prefs.save();
    prefs.flush();

    GameStartOptions options;
    options.assetsDir = EB_ASSETS_DIR;
    startup = std::make_unique<GameStartup>(services, options);
    const bool started = startup->start();
    world = &startup->world();
    if (!started) return fail(startup->error());
    HouseController* hc = HouseController::Instance;
    if (hc == nullptr || GameManager::Instance == nullptr)
      return fail("the game scene lacks its controllers");
    // The placements are read on the first frame, so the authored catalogue can be seeded now.
    prefs.setString("buildingDatas", seededCatalogue(hc->buidings));
    prefs.save();
    // First frame: floors and shop rows; the estates follow 0.01 s later.
    for (int i = 0; i < 3; ++i) world->step(kFrame);
    return true;
  }

  std::vector<House*> houses() const {
    std::vector<House*> out;
    HouseController* hc = HouseController::Instance;
    for (const auto& row : hc->pointers)
      for (GameObject* slot : row)
        if (House* h = hc->houseIn(slot)) out.push_back(h);
    return out;
  }

  bool fail(const std::string& why) {
    error = why;
    return false;
  }
};

// The whole rounds of payouts in what the wallet gained from `before` to `after` beyond `extra`,
// when every estate was paid alike (a round is one payout of every estate, `perRound` coins);
// 0 otherwise. The wallet, unlike the level points, never wraps: with payouts multiplied by 24,
// a minute of the authored catalogue brings more points than 64 bits hold.
std::uint64_t wholeRounds(const std::string& before, const std::string& after, std::uint64_t extra,
                          std::uint64_t perRound) {
  if (perRound == 0) return 0;
  const std::string gained =
      StringMath::clearZeros(StringMath::Sub(StringMath::Sub(after, before), std::to_string(extra)));
  if (gained.find('-') != std::string::npos) return 0;
  const std::string per = std::to_string(perRound);
  const std::string rounds = StringMath::Dev(gained, per);
  if (StringMath::clearZeros(StringMath::Mult(rounds, per)) != gained || rounds.size() > 18) return 0;
  return std::stoull(rounds);
}

// Payouts of the last timed run, counted from the coins they added; the figures divide by it.
std::int64_t& measuredPayouts() {
  static std::int64_t payouts = 0;
  return payouts;
}

// The busy game for one timed run, with its estates; nullptr (the run skipped) when the building
// did not fill.
std::unique_ptr<BusyGame> busyGame(benchmark::State& state, std::vector<House*>& houses) {
  auto game = std::make_unique<BusyGame>();
  if (!game->build()) {
    state.SkipWithError(game->error.c_str());
    return nullptr;
  }
  houses = game->houses();
  if (static_cast<int>(houses.size()) != kEstates || HouseController::Instance->rows().empty()) {
    state.SkipWithError("the building did not fill with estates and shop rows");
    return nullptr;
  }
  return game;
}

void BM_BusyBuilding(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<House*> houses;
    auto game = busyGame(state, houses);
    if (!game) return;
    std::uint64_t perRound = 0;  // one tick of every estate
    for (House* h : houses) perRound += h->EarnPerSeconds();
    const std::string coinsBefore = GameManager::Instance->totalCoins;
    state.ResumeTiming();

    for (House* h : houses) h->AutoTap(kGameSeconds, kTapsPerSecond);
    for (int i = 0; i < kFrames; ++i) game->world->step(kFrame);

    state.PauseTiming();
    // No multiplier runs, so every payout is its estate's base tick and the coins gained are a
    // whole number of rounds exactly when every estate was paid alike.
    const std::uint64_t rounds = wholeRounds(coinsBefore, GameManager::Instance->totalCoins, 0, perRound);
    if (rounds == 0) {
      state.SkipWithError("the estates were not all paid alike");
      return;
    }
    measuredPayouts() = static_cast<std::int64_t>(rounds) * kEstates;
    state.counters["payouts"] = static_cast<double>(measuredPayouts());
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BusyBuilding)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same minute with every booster and both profit periods running.
void BM_BusyBuildingBoosted(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<House*> houses;
    auto game = busyGame(state, houses);
    if (!game) return;
    GameManager& gm = *GameManager::Instance;
    // Level 100, as a save holds it: 30 taps a second for 105 s, payouts x3 for 110 s; both
    // longer than the minute.
    if (PreferenceStore* store = game->world->services().prefs)
      store->setString(BoosterRules::kLevelsKey,
                       JsonHelper::ToJson(std::vector<std::int32_t>{100, 100, 100}));
    gm.ReadSaveBosster(true);
    const std::uint64_t lumpSum = gm.GetData("TVAdvertisement").Special;
    std::uint64_t perRound = 0;
    for (House* h : houses) perRound += EarningMath::tickPayout(h->EarnPerSeconds(), 3.0f, 8.0f, 1.0f);
    const std::string coinsBefore = gm.totalCoins;
    state.ResumeTiming();

    // Multipliers first: the Manager booster's first taps are paid at once.
    gm.grantProfit(3.0f, ObjectHandle{});
    gm.grantProfit(5.0f, ObjectHandle{});
    gm.Bosster("UtilitiesBills");
    gm.Bosster("TVAdvertisement");
    gm.Bosster("Manager");
    for (int i = 0; i < kFrames; ++i) game->world->step(kFrame);

    state.PauseTiming();
    if (gm.bossterBill != 3.0f || gm.xxProfit != 8.0f || !gm.isProfitRunning(3.0f) ||
        !gm.isProfitRunning(5.0f)) {
      state.SkipWithError("a booster or profit period ended before the minute did");
      return;
    }
    const std::uint64_t rounds = wholeRounds(coinsBefore, gm.totalCoins, lumpSum, perRound);
    if (rounds == 0) {
      state.SkipWithError("the estates were not all paid alike");
      return;
    }
    state.counters["payouts"] = static_cast<double>(rounds * kEstates);
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BusyBuildingBoosted)->Iterations(1)->Unit(benchmark::kMillisecond);

// One bare wallet addition of the amounts the estates pay, on a wallet of the same size.
void BM_BareAdd(benchmark::State& state) {
  std::vector<std::string> amounts;
  {
    BusyGame game;
    if (!game.build()) {
      state.SkipWithError(game.error.c_str());
      return;
    }
    for (House* h : game.houses()) amounts.push_back(std::to_string(h->EarnPerSeconds()));
  }
  if (amounts.empty()) {
    state.SkipWithError("no estates");
    return;
  }
  std::string total = "1000000000";
  std::size_t i = 0;
  for (auto _ : state) {
    total = StringMath::Add(total, amounts[i]);
    benchmark::DoNotOptimize(total.data());
    if (++i == amounts.size()) i = 0;
  }
}
BENCHMARK(BM_BareAdd);

const bool kFigures = [] {
  bench::customFigure("busy-building-cpu-per-game-second", "ms", [](const bench::Results& r) {
    auto run = r.find("BM_BusyBuilding/iterations:1");
    if (run == r.end()) return -1.0;
    return run->second / static_cast<double>(kGameSeconds) * 1000.0;
  });
  bench::customFigure("busy-building-boosted-cpu-per-game-second", "ms", [](const bench::Results& r) {
    auto run = r.find("BM_BusyBuildingBoosted/iterations:1");
    if (run == r.end()) return -1.0;
    return run->second / static_cast<double>(kGameSeconds) * 1000.0;
  });
  bench::ratioFigure("busy-building-boosted-vs-plain", "BM_BusyBuildingBoosted/iterations:1",
                     "BM_BusyBuilding/iterations:1");
  bench::customFigure("busy-building-payout-vs-add", "ratio", [](const bench::Results& r) {
    auto run = r.find("BM_BusyBuilding/iterations:1");
    auto add = r.find("BM_BareAdd");
    if (run == r.end() || add == r.end() || add->second <= 0.0 || measuredPayouts() <= 0) return -1.0;
    return run->second / static_cast<double>(measuredPayouts()) / add->second;
  });
  return true;
}();

}  // namespace

EB_BENCH_MAIN()
