/*
 * Checks how long the main loop waits between frames and how much game time each wait becomes,
 * first on a pacer alone and then through whole headless games. A pacer turns real time into a
 * step, and the step is cut into short slices that are fed to the game as frames. The coin totals
 * of a shown and a hidden run are compared to prove that pacing does not change earnings. A last
 * case starts the game repeatedly on one save to follow the player's frame rate.
 */
#include "app/FramePacer.h"

#include "app/GameApp.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace eb {
namespace {

TEST(FramePacer, ThePlayersRateWinsOverTheGamesAndAnyRateIsCapped) {
  struct Case {
    int player, game, expected;
  };
  // Zero or less means no choice was made. The player's value is taken first, then the game's,
  // then 60, and the result is held to 240: {30, 60} gives 30, {-1, 0} gives 60 and {0, 500} gives
  // 240.
  for (const Case& c :
       std::vector<Case>{{0, 0, 60}, {0, 50, 50}, {30, 60, 30}, {-1, 0, 60}, {1000, 0, 240}, {0, 500, 240}}) {
    FramePacer pacer;
    pacer.setPlayerFrameRate(c.player);
    pacer.setGameFrameRate(c.game);
    EXPECT_EQ(pacer.frameRate(), c.expected) << c.player << " " << c.game;
  }
}

TEST(FramePacer, HiddenTheLoopWakesFiveTimesASecondAndKeepsOvershotTime) {
  FramePacer pacer;
  pacer.setPlayerFrameRate(30);
  // The time already spent is taken off the frame: at 30 frames a second 0.0333 - 0.01 leaves
  // about 0.0233 s. When 0.5 s were spent the wait is 0, never negative. Hidden, the period is 0.2
  // s whatever the rate, so 0.19 s remain.
  EXPECT_NEAR(pacer.wait(0.01, false), 1.0 / 30 - 0.01, 1e-9);
  EXPECT_EQ(pacer.wait(0.5, false), 0.0);
  EXPECT_NEAR(pacer.wait(0.01, true), 0.19, 1e-9);
  // A hidden wait that overshot under load is still game time; a stalled shown frame is not.
  EXPECT_EQ(pacer.step(0.6, true), 0.6);
  EXPECT_EQ(pacer.step(0.6, false), FramePacer::kMaxStep);
  EXPECT_EQ(pacer.step(30.0, true), FramePacer::kMaxHiddenStep);
  EXPECT_EQ(pacer.step(-1.0, true), 0.0);
  // Slices are a sixtieth of a second long, so 0.2 s gives 12. A step of zero still gives 1, which
  // keeps the division by the count in the test below valid.
  EXPECT_EQ(FramePacer::slices(0.2), 12);
  EXPECT_EQ(FramePacer::slices(0.0), 1);
  EXPECT_EQ(FramePacer::slices(1.0 / 60.0), 1);
}

// Two estates paying 8 a second, played for 30.1 s: frame by frame as a shown window does, and
// in the uneven steps of a hidden one.
std::string coinsAfter(const std::vector<double>& steps, bool drawn) {
  const auto data = std::filesystem::temp_directory_path() /
                    ("eb-pacer-" + std::to_string(::getpid()) + (drawn ? "-shown" : "-hidden"));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  {
    // The store is closed at the end of this block, before the game opens the same file.
    auto store = SqlitePreferenceStore::open(GameApp::saveFileIn(data.string()));
    store->setString("buildingDatas",
                     R"({"Items":[{"buidingDatas":[{"CurrentLevel":1,"Position":{"x":0,"y":0}}]},)"
                     R"({"buidingDatas":[{"CurrentLevel":1,"Position":{"x":1,"y":3}}]}]})");
    store->commitAll();
  }
  CommandLine options;
  options.headless = true;
  options.dataDir = data.string();
  std::ostringstream out;
  std::ostringstream err;
  std::string coins;
  {
    GameApp app(options, out, err);
    // The error text is returned in place of the coins, so a failed start shows up in the caller's
    // comparison.
    if (!app.start()) return "start failed: " + err.str();
    app.frame(0.0f);
    for (double dt : steps) app.frame(static_cast<float>(dt), drawn);
    app.finish();
    coins = app.services().prefs->getString("totalCoins");
  }
  std::filesystem::remove_all(data);
  return coins;
}

TEST(FramePacer, AHiddenWindowEarnsWhatAShownOneEarns) {
  // 1806 frames of a sixtieth of a second are 30.1 s, the same total the hidden steps reach.
  const std::vector<double> shown(1806, 1.0 / 60.0);
  FramePacer pacer;
  std::vector<double> hidden;
  double total = 0.0;
  // Waits of 0.2 s that sometimes overshoot, as on a loaded machine, each played in short frames.
  for (int i = 0; total < 30.1 - 1e-9; ++i) {
    // Every seventh wait, at i = 3, 10, 17 and so on, takes 0.55 s. The last one is cut to what is
    // left, so the total ends at 30.1 s and no extra payment can slip in.
    const double elapsed = std::min(i % 7 == 3 ? 0.55 : 0.2, 30.1 - total);
    const double step = pacer.step(elapsed, true);
    const int n = FramePacer::slices(step);
    for (int k = 0; k < n; ++k) hidden.push_back(step / n);
    total += step;
  }
  const std::string shownCoins = coinsAfter(shown, true);
  // 31 payments of 8 make 248.
  EXPECT_EQ(shownCoins, "248");  // the first tick at once, then 30 more
  EXPECT_EQ(coinsAfter(hidden, false), shownCoins);
}

TEST(FramePacer, AFrameRateGivenOnceIsKeptForLaterStarts) {
  const auto data = std::filesystem::temp_directory_path() / ("eb-pacer-fps-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  CommandLine options;
  options.headless = true;
  options.dataDir = data.string();
  options.scene = EB_FIXTURES_DIR "/scenes/shell.scene.json";
  std::ostringstream out;
  std::ostringstream err;
  // Zero stands for no stored rate. The third start gives no option, so its 30 can only come from
  // the save written by the second.
  const std::vector<std::pair<std::optional<int>, int>> starts = {
      {std::nullopt, 0}, {30, 30}, {std::nullopt, 30}};
  for (const auto& [given, expected] : starts) {
    options.fps = given;
    GameApp app(options, out, err);
    ASSERT_TRUE(app.start()) << err.str();
    EXPECT_EQ(app.playerFrameRate(), expected);
    EXPECT_TRUE(app.finish());
  }
  EXPECT_FALSE(err.str().find("frameRate") != std::string::npos) << err.str();
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace eb
