/*
 * Checks the coin, gem and level totals the game manager loads, changes and saves, and the delayed
 * and advert-backed actions it runs. Saved values go into the store before startEmpty, because the
 * manager reads them when the scene starts; after that AddCoins moves the total in memory, the
 * store and the label together. Some tests open a second harness to play the next start, and
 * GameManager::Instance then refers to the newer scene's manager.
 */
#include "game/core/GameManager.h"

#include "game/core/SaveGuard.h"
#include "game/services/AdPanel.h"
#include "game/support/BuildingScene.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

class GameManagerTest : public BuildingTest {
 protected:
  // The catalogue has one estate type but nothing is built, so no payout disturbs the totals a
  // test sets.
  void startEmpty() { start("[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "]"); }
  // The "?" keeps a missing label apart from one that shows a zero.
  std::string coinsLabel() { return harness.text("/Canvas/Coins").value_or("?"); }
};

TEST_F(GameManagerTest, FirstRunStartsFromNothing) {
  startEmpty();
  EXPECT_EQ(game().currentLevel, 1);
  EXPECT_EQ(game().totalCoins, "0");
  EXPECT_EQ(game().totalGems, "0");
  EXPECT_EQ(game().totalLevelProcess, 0u);
  EXPECT_EQ(game().lastTimeEarn, 0);
  EXPECT_EQ(coinsLabel(), "0");
  EXPECT_EQ(harness.text("/Canvas/Gems").value_or("?"), "0");
  EXPECT_EQ(harness.active("/Canvas/Managers"), false) << "the managers entry waits for level 2";
  EXPECT_EQ(store().getString("totalLevelProcess"), "0");
}

TEST_F(GameManagerTest, SavedTotalsLoadCleaned) {
  store().setString("totalCoins", "0001234567");
  store().setString("totalGems", "42");
  store().setInt("currentLevel", 3);
  store().setString("totalLevelProcess", "777");
  startEmpty();
  EXPECT_EQ(game().totalCoins, "1234567");
  EXPECT_EQ(coinsLabel(), "1,234K");
  EXPECT_EQ(harness.text("/Canvas/Gems").value_or("?"), "42");
  EXPECT_EQ(game().currentLevel, 3);
  EXPECT_EQ(game().totalLevelProcess, 777u);
  EXPECT_EQ(harness.active("/Canvas/Managers"), true);
}

TEST_F(GameManagerTest, LevelProgressThatIsNotANumberLoadsAsZero) {
  // 18446744073709551616 is 2^64, one more than the unsigned 64-bit field can hold, and it must
  // not wrap round to a small number.
  for (const char* text : {"abc", "-3", "18446744073709551616", ""}) {
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    h.prefs()->setString("totalLevelProcess", text);
    ASSERT_TRUE(h.loadText(buildingScene("[]"), "scene")) << h.error();
    EXPECT_EQ(GameManager::Instance->totalLevelProcess, 0u) << text;
  }
}

TEST_F(GameManagerTest, SpendingKeepsTheStoredLayoutButCleansTheTotal) {
  store().setString("totalCoins", "1000");
  startEmpty();
  game().AddCoins("999", true, false);
  // 1000 - 999 is worked out digit by digit and the store keeps the four-digit width, while the
  // total in memory loses its leading zeros.
  EXPECT_EQ(store().getString("totalCoins"), "0001");
  EXPECT_EQ(game().totalCoins, "1");
  EXPECT_EQ(coinsLabel(), "1");

  game().AddCoins("5", true, false);
  // Spending 5 from a total of 1 stops at zero instead of going negative.
  EXPECT_EQ(game().totalCoins, "0");
  EXPECT_EQ(store().getString("totalCoins"), "0");
}

TEST_F(GameManagerTest, OnlyEarningsCountAsLevelProgressAndStampTheTime) {
  startEmpty();
  // The two flags choose the kind of change: the second argument marks a spend, the third a grant,
  // and with both false the amount is an earning.
  game().AddCoins("20000", false, true);  // a grant
  EXPECT_EQ(game().totalCoins, "20000");
  game().AddCoins("500", true, false);  // a spend
  EXPECT_EQ(game().totalLevelProcess, 0u);
  EXPECT_FALSE(store().hasKey("lastTimeEarn"));

  game().AddCoins("250", false, false);  // an earning
  // 20000 - 500 + 250 = 19750, but the 250 earned is the whole of the level progress.
  EXPECT_EQ(game().totalCoins, "19750");
  EXPECT_EQ(game().totalLevelProcess, 250u);
  EXPECT_EQ(store().getString("totalLevelProcess"), "250");
  ASSERT_TRUE(store().hasKey("lastTimeEarn"));
  EXPECT_EQ(store().getString("lastTimeEarn").front(), '-') << "a stamp has bit 63 set";

  // An earning too big for 64 bits still pays in full but adds no points.
  game().AddCoins("100000000000000000000", false, false);
  // 10^20 is above the 64-bit limit of about 1.8 * 10^19, so the coin total, kept as text, takes
  // it while the progress counter stays at 250.
  EXPECT_EQ(game().totalCoins, "100000000000000019750");
  EXPECT_EQ(game().totalLevelProcess, 250u);
}

TEST_F(GameManagerTest, StampedEarningIsMeasuredAtTheNextStart) {
  startEmpty();
  game().AddCoins("1", false, false);
  const std::string stamp = store().getString("lastTimeEarn");
  harness.deviceClock()->advance(90);
  TestHarness next(EB_ASSETS_DIR, registerGameComponents);
  // The new harness has its own clock and store, so the moved time and the stamp are both carried
  // over before the scene loads.
  next.deviceClock()->set(harness.deviceClock()->utcNow());
  next.prefs()->setString("lastTimeEarn", stamp);
  ASSERT_TRUE(next.loadText(buildingScene("[]"), "scene")) << next.error();
  EXPECT_EQ(GameManager::Instance->lastTimeEarn, 90);
}

TEST_F(GameManagerTest, AnUnreadableStampCountsNoTimeAway) {
  store().setString("lastTimeEarn", "yesterday");
  startEmpty();
  // DateStamp::read gives the instant zero for such text, so the start has to tell an unreadable
  // stamp from a very old one.
  EXPECT_EQ(game().lastTimeEarn, 0) << "not the seconds since the year 1";
}

TEST_F(GameManagerTest, AmountsThatAreNotDigitsAreRefused) {
  store().setString("totalCoins", "50");
  startEmpty();
  game().AddCoins("12a", false, false);
  // Subtracting "-5" could turn a spend into a gain, so a sign is refused along with letters.
  game().AddCoins("-5", true, false);
  EXPECT_EQ(game().totalCoins, "50");
}

TEST_F(GameManagerTest, TheWalletStopsAtTheLargestTotalTheNextStartReads) {
  const std::string most(SaveGuard::kMaxCoinDigits, '9');
  // The saved total ends in 0 after a run of nines, so adding 9 fills the last digit and lands
  // exactly on the cap.
  store().setString("totalCoins", std::string(SaveGuard::kMaxCoinDigits - 1, '9') + "0");
  startEmpty();
  game().AddCoins("9", false, true);
  EXPECT_EQ(game().totalCoins, most) << "exactly at the limit is kept";
  game().AddCoins("5", false, false);
  // One more earning would need an extra digit, so the total stays at the cap.
  EXPECT_EQ(game().totalCoins, most);
  game().AddCoins(std::string(200, '9'), false, true);
  EXPECT_EQ(store().getString("totalCoins"), most);
  // The next start reads it back whole, with no backup.
  startEmpty();
  EXPECT_EQ(game().totalCoins, most);
  for (const auto& e : store().entries()) EXPECT_EQ(e.key.find(".backup-"), std::string::npos) << e.key;
  game().AddCoins("1", true, false);
  // The capped total is still an ordinary number: taking 1 away turns the last 9 into 8.
  EXPECT_EQ(game().totalCoins, std::string(SaveGuard::kMaxCoinDigits - 1, '9') + "8");
}

TEST_F(GameManagerTest, DelayedActionRunsOnceUnlessStopped) {
  startEmpty();
  int runs = 0;
  game().startRoutine(game().DelayAction(0.5f, [&runs] { ++runs; }));
  RoutineHandle stopped = game().startRoutine(game().DelayAction(0.5f, [&runs] { runs += 100; }));
  // With no action to call, this routine must simply end when its 0.2 seconds are up.
  game().startRoutine(game().DelayAction(0.2f, nullptr));
  stopped.stop();
  harness.advance(0.4);
  // After 0.4 seconds nothing has run; at 0.6 the first action has run once, and the stopped one
  // would have shown up as an extra 100.
  EXPECT_EQ(runs, 0);
  harness.advance(0.2);
  EXPECT_EQ(runs, 1);
}

TEST(GameManagerAdverts, AccelerationOffersTheAdvertPanelBeforeItsAction) {
  TestHarness h(EB_ASSETS_DIR, registerGameComponents);
  ASSERT_TRUE(h.loadText(R"({"objects":[
    {"name":"Panel","active":false,"components":[{"type":"AdPanel"}]},
    {"name":"Game","components":[{"type":"GameManager","fields":{"AdPanel":"/Panel"}}]}]})",
                         "ads.scene.json"))
      << h.error();
  h.frames(1);
  int runs = 0;
  // The scene holds just the manager and an inactive panel, so the offer has to work with no
  // building around it.
  GameManager::Instance->houseAccleration([&runs] { ++runs; });
  EXPECT_EQ(h.active("/Panel"), true);
  auto* panel = h.find("/Panel")->getComponent<AdPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(static_cast<bool>(panel->action));
  EXPECT_EQ(runs, 0) << "the action waits for the player's yes";
  // Calling the stored action directly stands in for the player accepting the advert.
  panel->action();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace eb::test
