// The achievements panel and the statistics it shows, in the shipped game scene.
#include "game/managers/AchievementsPanel.h"

#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/core/SavedKinds.h"
#include "game/managers/Achievements.h"
#include "game/managers/Statistics.h"
#include "game/progression/DialogController.h"

#include <gtest/gtest.h>

#include <string>

namespace eb {
namespace {

constexpr const char* kPanel = "/Canvas/AchievementsPanel";
// The house of the one estate that start() saves, at x 0 and y 0, so a tap there lands on a built
// slot.
constexpr const char* kTap = "/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses/Slot0/House/Tap";

class AchievementsPanelTest : public ::testing::Test {
 protected:
  AchievementsPanelTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  // The store is filled before the scene loads, because the game reads its save while starting.
  // With both tutorial flags set and one level 1 estate, the tests can tap a house straight away.
  void start() {
    PreferenceStore& p = *harness.prefs();
    p.setInt("tutorial1", 1);
    p.setInt("tutorial2", 1);
    p.setString("buildingDatas",
                R"({"Items":[{"buidingDatas":[{"CurrentLevel":1,"Position":{"x":0,"y":0}}]}]})");
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.advance(0.5);
  }
  // A missing row or child gives "(none)", so the comparison fails with a readable text instead of
  // reading an empty result.
  std::string rowText(int row, const char* child) {
    return harness.text(std::string(kPanel) + "/List/Content/Row " + std::to_string(row) + "/" + child)
        .value_or("(none)");
  }
  // Collects the dialogs open after the start, so they do not stand over the house to be tapped.
  // The loop is bounded: a dialog that keeps coming back lets the test go on rather than hang.
  void collectGifts() {
    for (int i = 0; i < 5 && DialogController::Instance->onScreen(); ++i) {
      harness.advance(2.0);
      DialogController::Instance->Collect->onClick.invoke();
      harness.advance(0.5);
    }
  }
  TestHarness harness;
};

TEST_F(AchievementsPanelTest, ListsEveryAchievementWithProgressRewardAndTicksThePaidOnes) {
  start();
  collectGifts();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(harness.tap(kTap)) << harness.error();
  harness.advance(0.5);
  ASSERT_TRUE(harness.tap("/Canvas/TopBar/Achievements")) << harness.error();
  harness.advance(0.2);
  ASSERT_EQ(harness.active(kPanel), true);

  // Rows are numbered by the authored list, which keeps paid entries, unlike `achieves`, which
  // shrinks. That is why the same row index still finds the tap step after its reward is paid.
  const std::vector<Achieves>& authored = Achievements::Instance->authored();
  ASSERT_GE(authored.size(), 6u);
  for (std::size_t i = 0; i < authored.size(); ++i)
    EXPECT_EQ(rowText(static_cast<int>(i), "Name"), authored[i].Name) << i;
  // The first authored entry of each kind used here: the first tap step counts 4 of its 10.
  std::size_t taps = 0;
  while (authored[taps].Action != AchievesAction::Taps) ++taps;
  const Achieves& tapStep = authored[taps];
  EXPECT_EQ(rowText(static_cast<int>(taps), "Goal"),
            std::to_string(tapStep.Amount) + " tap(s)  4 / " + std::to_string(tapStep.Amount));
  EXPECT_EQ(rowText(static_cast<int>(taps), "Reward"), formatAmount(std::to_string(tapStep.Quantity), true));
  auto icon = [&](std::size_t i) {
    return harness.component<Image>(std::string(kPanel) + "/List/Content/Row " + std::to_string(i) + "/Icon")
        ->sprite.path;
  };
  EXPECT_EQ(icon(taps), "pictures/icons/trophy.png");

  // Ten taps pay the step (the panel covers the building: closed for them); opened again, it
  // is ticked.
  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Close")) << harness.error();
  EXPECT_EQ(harness.active(kPanel), false);
  // Six more after the first four reach the target of ten, and the reward then waits for the taps
  // to pause before its dialog can be collected.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(harness.tap(kTap));
  harness.advance(2.0);
  DialogController::Instance->Collect->onClick.invoke();
  harness.advance(0.5);
  ASSERT_TRUE(harness.tap("/Canvas/TopBar/Achievements")) << harness.error();
  harness.advance(0.2);
  EXPECT_EQ(rowText(static_cast<int>(taps), "Goal"), std::to_string(tapStep.Amount) + " tap(s)  Done");
  EXPECT_EQ(icon(taps), "pictures/icons/check.png");
}

TEST_F(AchievementsPanelTest, StatisticsCountAndOutliveARestart) {
  start();
  collectGifts();
  Statistics& s = *Statistics::Instance;
  const std::string coinsBefore = s.coinsEarned();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(harness.tap(kTap)) << harness.error();
  harness.advance(10.0);
  EXPECT_EQ(s.taps(), 3u);
  // At least, not exactly: start() and the gifts have already let time run before these ten
  // seconds.
  EXPECT_GE(s.secondsPlayed(), 10u);
  EXPECT_EQ(Statistics::estates(), 1u);
  EXPECT_EQ(Statistics::floors(), 2);
  EXPECT_NE(s.coinsEarned(), coinsBefore) << "the estate's earnings count";
  GameManager::Instance->AddCoins("1000", true, false);  // a spend is no earning
  const std::string earned = s.coinsEarned();
  const std::uint64_t seconds = s.secondsPlayed();

  // `s` names the object from before the reload, so from here on Instance is asked again.
  ASSERT_TRUE(harness.reload()) << harness.error();
  harness.frames(1);
  EXPECT_EQ(Statistics::Instance->taps(), 3u);
  // Only the number of digits is compared: the count is decimal text that goes on growing, and one
  // lost in the restart would show as a shorter text.
  EXPECT_GE(Statistics::Instance->coinsEarned().size(), earned.size());
  EXPECT_GE(Statistics::Instance->secondsPlayed(), seconds);
  const std::string summary = Statistics::Instance->summary();
  EXPECT_NE(summary.find("Taps: 3"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Estates: 1"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Adverts watched: 0"), std::string::npos) << summary;
}

TEST_F(AchievementsPanelTest, UnreadableSavedCountsStartFromNothing) {
  harness.prefs()->setString("statTaps", "many");
  harness.prefs()->setString("statCoins", "12abc");
  harness.prefs()->setInt("statSeconds", 42);             // a count saved as an int keeps its meaning
  // The check has to come before start(), since the game reads these keys while the scene loads.
  SavedKinds::check(*harness.prefs(), nullptr, nullptr);  // as the game does before its scene
  start();
  EXPECT_EQ(Statistics::Instance->taps(), 0u);
  // The estate may already have earned something, so zero cannot be asked for; it is enough that
  // no letters of the bad text survive.
  EXPECT_EQ(Statistics::Instance->coinsEarned().find_first_not_of("0123456789"), std::string::npos);
  EXPECT_GE(Statistics::Instance->secondsPlayed(), 42u);
}

}  // namespace
}  // namespace eb
