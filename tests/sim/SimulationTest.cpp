#include "sim/Simulation.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/managers/BoosterRules.h"
#include "sim/GameReading.h"
#include "sim/SimGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace eb {
namespace {

// A News Stand at level 48 and a Flower Shop at level 10, with a booster-free wallet.
void seedBuilding(PreferenceStore& prefs) {
  prefs.setString("buildingDatas",
                  R"({"Items":[{"buidingDatas":[{"CurrentLevel":48,"Position":{"x":0,"y":0}}]},)"
                  R"({"buidingDatas":[{"CurrentLevel":10,"Position":{"x":0,"y":1}}]}]})");
  prefs.setInt("currentLevel", 3);
  prefs.save();
}

struct Wallet {
  std::string coins;
  std::uint64_t points;
};

// Plays the seeded building for `seconds` of game time in frames of `frame` seconds, after the
// two short frames a start needs (the estates arrive 0.01 s after the building).
Wallet play(float frame, double seconds, bool boosters = false) {
  SimGame game(EB_ASSETS_DIR, 1);
  seedBuilding(game.prefs());
  EXPECT_TRUE(game.start("scenes/game.scene.json")) << game.error();
  game.step(1.0f / 60.0f);
  game.step(1.0f / 60.0f);
  // The bill's multiplier and the automatic taps, both ending inside a long frame.
  if (boosters)
    for (const char* name : {BoosterRules::kNames[0], BoosterRules::kNames[1]})
      GameManager::Instance->Bosster(name);
  while (game.now() < seconds - 1e-6)
    game.step(std::min<float>(frame, static_cast<float>(seconds - game.now())));
  return {GameManager::Instance->totalCoins, GameManager::Instance->totalLevelProcess};
}

TEST(SimulationTest, LongFramesPayWhatShortFramesPay) {
  for (bool boosters : {false, true}) {
    SCOPED_TRACE(boosters ? "boosters" : "no boosters");
    const Wallet smooth = play(1.0f / 60.0f, 90.5, boosters);
    // 5 s frames fold the ticks and taps; 7.3 s ones end off the ticks' instants.
    for (float frame : {5.0f, 7.3f}) {
      const Wallet coarse = play(frame, 90.5, boosters);
      EXPECT_NE(smooth.coins, "0");
      EXPECT_EQ(coarse.coins, smooth.coins) << frame;
      EXPECT_EQ(coarse.points, smooth.points) << frame;
    }
  }
}

SimOptions minutes(double m, const char* strategy = "greedy") {
  SimOptions o;
  o.hours = m / 60.0;
  o.strategy = strategy;
  o.out = (std::filesystem::temp_directory_path() / ("eb-sim-" + std::string(strategy))).string();
  return o;
}

// The bot reckons its waits on what comes in now: the estates' ticks, and while the "Manager"
// booster's effect shows, the automatic taps too (several times the ticks).
TEST(SimulationTest, IncomeNowIsWhatTheWalletGains) {
  SimGame game(EB_ASSETS_DIR, 1);
  seedBuilding(game.prefs());
  ASSERT_TRUE(game.start("scenes/game.scene.json")) << game.error();
  for (int i = 0; i < 120; ++i) game.step(1.0f / 60.0f);
  auto gained = [&](double seconds) {
    const double before = GameReading::coins();
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) game.step(1.0f / 60.0f);
    return GameReading::coins() - before;
  };
  const double ticks = GameReading::incomeNow();
  EXPECT_DOUBLE_EQ(ticks, GameReading::incomePerSecond()) << "no effect running";
  EXPECT_NEAR(gained(10.0), 10.0 * ticks, 0.1 * 10.0 * ticks);

  GameManager::Instance->Bosster("Manager");
  const double tapping = GameReading::incomeNow();
  EXPECT_GT(tapping, 5.0 * ticks);
  EXPECT_NEAR(gained(4.0), 4.0 * tapping, 0.15 * 4.0 * tapping);
}

bool bought(const Simulation& sim, const std::string& start) {
  const auto& p = sim.bot().counters().purchases;
  return std::any_of(p.begin(), p.end(), [&](const Bot::Purchase& x) { return x.name.rfind(start, 0) == 0; });
}

TEST(SimulationTest, GreedyBuildsUpgradesLevelsUpAndCollects) {
  Simulation sim(minutes(10), EB_ASSETS_DIR);
  ASSERT_TRUE(sim.run()) << sim.error();
  const auto& c = sim.bot().counters();
  ASSERT_FALSE(c.purchases.empty());
  EXPECT_EQ(c.purchases.front().name, "build News Stand");
  EXPECT_EQ(c.purchases.front().price, 0.0) << "the first estate is free";
  EXPECT_TRUE(bought(sim, "upgrade News Stand by 10")) << "the ten-level offer is taken while it shows";
  EXPECT_TRUE(bought(sim, "build Flower Shop"));
  EXPECT_GE(c.levelUps, 2);
  EXPECT_GT(c.boostersUsed, 0) << "ready boosters are used";
  EXPECT_GT(c.boosterCoins, 0.0) << "the lump-sum booster pays";
  EXPECT_TRUE(bought(sim, "hire Sales Manager")) << "through the manager panel, opened from the top bar";
  EXPECT_GE(GameReading::managersHired(), 1);
  EXPECT_GE(c.giftsCollected, 2) << "every level-up bonus is collected in the dialog";
  EXPECT_GE(GameReading::level(), 3);
  ASSERT_EQ(sim.timeline().rows().size(), 10u);
  const auto& last = sim.timeline().rows().back();
  EXPECT_EQ(last.minute, 10);
  EXPECT_NEAR(last.time, 600.0, 1e-3);
  EXPECT_GT(last.income, 0.0);
  double spent = 0.0;
  for (const auto& row : sim.timeline().rows()) spent += row.spent;
  EXPECT_DOUBLE_EQ(spent, c.spent);
  // What came in and went out adds up to the wallet (a frame with a level-up in it takes its
  // earnings at the income of its start, a few coins off).
  double in = 0.0;
  for (const auto& row : sim.timeline().rows()) in += row.earned + row.gifts + row.boosters - row.spent;
  EXPECT_NEAR(in, last.coins, 1.0 + 1e-4 * last.coins);
}

TEST(SimulationTest, IdleOnlyTakesTheFreeEstateAndCheapestBuysOften) {
  Simulation idle(minutes(10, "idle"), EB_ASSETS_DIR);
  ASSERT_TRUE(idle.run()) << idle.error();
  ASSERT_EQ(idle.bot().counters().purchases.size(), 1u);
  EXPECT_GE(idle.bot().counters().levelUps, 1);
  EXPECT_GT(GameReading::coins(), 0.0);

  Simulation cheapest(minutes(10, "cheapest"), EB_ASSETS_DIR);
  ASSERT_TRUE(cheapest.run()) << cheapest.error();
  EXPECT_GT(cheapest.bot().counters().purchases.size(), 10u);
}

TEST(SimulationTest, TapsAndWatchedAdvertsArePlayed) {
  Simulation plain(minutes(10), EB_ASSETS_DIR);
  ASSERT_TRUE(plain.run()) << plain.error();
  const auto plainLevel = GameReading::level();

  SimOptions o = minutes(10);
  o.tapsPerSecond = 2.0;
  o.watchAdverts = true;
  Simulation busy(o, EB_ASSETS_DIR);
  ASSERT_TRUE(busy.run()) << busy.error();
  const auto& c = busy.bot().counters();
  // Two taps a second, except while an advert covers the screen.
  EXPECT_LE(c.taps, 1201u);
  EXPECT_GE(c.taps, 400u);
  EXPECT_GT(c.advertsWatched, 0);
  EXPECT_GE(c.profitPeriods, 2) << "the three-fold control and the special boat";
  EXPECT_GE(GameReading::level(), plainLevel);
}

TEST(SimulationTest, AnAbsenceBringsTheOfflineOffer) {
  SimOptions o = minutes(12);
  o.schedule = {5 * 60.0, 3600.0};
  Simulation sim(o, EB_ASSETS_DIR);
  ASSERT_TRUE(sim.run()) << sim.error();
  const auto& rows = sim.timeline().rows();
  ASSERT_EQ(rows.size(), 12u);
  const auto& back = rows[5];  // minute 6: the game started again
  EXPECT_TRUE(back.away);
  EXPECT_FALSE(rows[4].away);
  // A share of an hour at the income of the moment the game closed.
  EXPECT_GE(back.gifts, 3600.0 * rows[4].income * 0.14 * 0.99);
}

TEST(SimulationTest, TheLumpSumBoosterIsBoosterIncomeNotAnEstatesEarning) {
  Simulation sim(minutes(5), EB_ASSETS_DIR);
  ASSERT_TRUE(sim.run()) << sim.error();
  const auto& rows = sim.timeline().rows();
  double boosters = 0.0;
  double earned = 0.0;
  for (const auto& row : rows) {
    boosters += row.boosters;
    earned += row.earned;
  }
  EXPECT_GT(boosters, 0.0);
  EXPECT_DOUBLE_EQ(boosters, sim.bot().counters().boosterCoins);
  // The first lump sum comes at once and fills the level bar, yet the first minute's estates'
  // column holds only what the estates paid (the wallet's sum is checked elsewhere).
  EXPECT_LT(rows.front().earned, rows.front().boosters);
  EXPECT_GT(earned, 0.0);
}

TEST(SimulationTest, GreedyBuysBoosterLevelsThroughTheBoosterList) {
  Simulation sim(minutes(30), EB_ASSETS_DIR);
  ASSERT_TRUE(sim.run()) << sim.error();
  EXPECT_TRUE(bought(sim, "upgrade booster TVAdvertisement to 2"));
  auto* g = GameManager::Instance;
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->LevelBosster.size(), 3u);
  EXPECT_GE(g->LevelBosster[2], 2) << "the level bought is the game's";
  // Gifts come quicker than the dialog closes at this pace: one waiting takes the dialog over
  // at once, and is collected too.
  const auto& c = sim.bot().counters();
  EXPECT_GE(c.levelUps, 20);
  EXPECT_GE(c.giftsCollected, c.levelUps - 1);
}

TEST(SimulationTest, TheSameSeedPlaysTheSameTimeline) {
  auto csv = [](unsigned seed) {
    SimOptions o = minutes(12);
    o.seed = seed;
    o.watchAdverts = true;  // the special boat and the adverts draw numbers too
    Simulation sim(o, EB_ASSETS_DIR);
    EXPECT_TRUE(sim.run()) << sim.error();
    std::ostringstream out;
    sim.timeline().writeCsv(out);
    std::string purchases;
    for (const auto& p : sim.bot().counters().purchases) purchases += std::to_string(p.time) + p.name + "\n";
    return out.str() + purchases;
  };
  const std::string first = csv(1);
  EXPECT_EQ(csv(1), first);
  EXPECT_NE(csv(2), first) << "the seed reaches the game's draws";
}

// Reports that a worker thread hands over reach the game's mailbox at a wall-clock moment, before
// or after the frame's drain; the simulator's come on its own thread, between frames only.
TEST(SimulationTest, AdvertReportsComeOnTheSimulatorsThreadBetweenFrames) {
  SimGame game(EB_ASSETS_DIR, 1);
  ASSERT_TRUE(game.start("scenes/game.scene.json")) << game.error();
  game.step(1.0f / 60.0f);
  auto advert = game.ads().createInterstitial("probe");
  std::atomic<int> loads{0};
  std::atomic<bool> elsewhere{false};
  const auto self = std::this_thread::get_id();
  AdReports reports;
  reports.loaded = [&] {
    if (std::this_thread::get_id() != self) elsewhere = true;
    ++loads;
  };
  advert->subscribe(std::move(reports));
  advert->load(AdRequest{});
  EXPECT_EQ(loads, 0) << "a report came while no frame ran";
  game.step(1.0f / 60.0f);
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(elsewhere) << "a report came on another thread";
}

TEST(SimulationTest, WritesTheTimelineAndTheSummary) {
  Simulation sim(minutes(3), EB_ASSETS_DIR);
  ASSERT_TRUE(sim.run()) << sim.error();
  ASSERT_TRUE(sim.write()) << sim.error();
  const auto dir = std::filesystem::path(minutes(3).out);
  std::ifstream csv(dir / "timeline.csv");
  std::string header;
  std::getline(csv, header);
  EXPECT_EQ(header.rfind("minute,game_s,coins,income_per_s,level,", 0), 0u) << header;
  EXPECT_NE(header.find("News_Stand_count"), std::string::npos);
  EXPECT_NE(header.find("Arcade_income"), std::string::npos);
  int lines = 0;
  for (std::string line; std::getline(csv, line);) ++lines;
  EXPECT_EQ(lines, 3);
  std::ifstream summary(dir / "summary.json");
  std::stringstream text;
  text << summary.rdbuf();
  for (const char* key : {"\"pacing\"", "\"time_to_level_s\"", "\"longest_wait_first_hour_s\"", "\"goals\""})
    EXPECT_NE(text.str().find(key), std::string::npos) << key;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eb
