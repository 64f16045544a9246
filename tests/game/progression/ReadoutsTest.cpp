// The words the game adds beside the rules' own labels: the level bar's points, the seconds left
// of the level-up wait, the income per second and the time away in the offline offer.
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/IncomeLabel.h"
#include "game/core/StringMath.h"
#include "game/progression/AwayNote.h"
#include "game/progression/DialogController.h"
#include "game/progression/LevelBarTexts.h"
#include "game/support/EnglishTexts.h"
#include "support/AuthoredFields.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eb {
namespace {

// These formatters are static and need no scene, only the English texts. The three limits asserted
// here fit 500 times the level squared: 500 x 3 x 3 = 4,500, 500 x 1 = 500 and 500 x 100 x 100 =
// 5,000,000.
TEST(Readouts, TextsForPointsSecondsIncomeAndTimeAway) {
  EXPECT_EQ(LevelBarTexts::pointsText(1234, 3), "1,234 / 4,500");
  EXPECT_EQ(LevelBarTexts::pointsText(0, 1), "0 / 500");
  EXPECT_EQ(LevelBarTexts::pointsText(1234567, 100), "1,234,567 / 5,000,000");
  // The last argument is the fraction of the wait already gone: 60 x (1 - 0.3) leaves 42. A
  // started second counts in full, so the 0.06 s left at 0.999 still reads "1 s", and "0 s" comes
  // only when the wait is over.
  EXPECT_EQ(LevelBarTexts::remainingText(test::englishTexts(), 60.0f, 0.0f), "60 s");
  EXPECT_EQ(LevelBarTexts::remainingText(test::englishTexts(), 60.0f, 0.3f), "42 s");
  EXPECT_EQ(LevelBarTexts::remainingText(test::englishTexts(), 60.0f, 0.999f), "1 s");
  EXPECT_EQ(LevelBarTexts::remainingText(test::englishTexts(), 60.0f, 1.0f), "0 s");
  EXPECT_EQ(IncomeLabel::textFor(test::englishTexts(), 0), "+$0/s");
  EXPECT_EQ(IncomeLabel::textFor(test::englishTexts(), 1234), "+$1,234/s");
  EXPECT_EQ(IncomeLabel::textFor(test::englishTexts(), 25000000), "+$25,000K/s");
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // At most two neighbouring units are written, and a zero second unit is dropped. 725 s is 12 x
  // 60 + 5, so both show; 3 h and 5 s has no minutes and reads "3 h", not "3 h 5 s". A negative
  // time counts as zero.
  for (const Case& c : {Case{0, "0 s"}, Case{45, "45 s"}, Case{60, "1 min"}, Case{725, "12 min 5 s"},
                        Case{3600, "1 h"}, Case{11520, "3 h 12 min"}, Case{3 * 3600 + 5, "3 h"},
                        Case{2 * 86400 + 4 * 3600 + 59, "2 d 4 h"}, Case{-30, "0 s"}})
    EXPECT_EQ(AwayNote::durationText(test::englishTexts(), c.seconds), c.text) << c.seconds;
}

class ReadoutsSceneTest : public ::testing::Test {
 protected:
  // The scene is not loaded here, so that each test can fill the preferences first.
  ReadoutsSceneTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  TestHarness harness;
};

TEST_F(ReadoutsSceneTest, LevelBarIncomeAndWaitInTheGameScene) {
  harness.prefs()->setInt("tutorial1", 1);
  harness.prefs()->setInt("tutorial2", 1);
  harness.prefs()->setInt("currentLevel", 3);
  harness.prefs()->setString("totalLevelProcess", "1234");
  // Two estates at level 3 in the first item and one at level -1, still under construction, in the
  // second.
  harness.prefs()->setString("buildingDatas",
                             R"({"Items":[{"buidingDatas":[{"CurrentLevel":3,"Position":{"x":0,"y":0}},)"
                             R"({"CurrentLevel":3,"Position":{"x":0,"y":1}}]},)"
                             R"({"buidingDatas":[{"CurrentLevel":-1,"Position":{"x":1,"y":0}}]}]})");
  ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
  harness.frames(2);
  const std::string points = *harness.text("/Canvas/TopBar/LevelProcess/Slider/Points");
  // Only the part from the separator on is compared, since the limit follows from the saved level
  // while the points may already have moved. Without a separator, find gives npos and substr
  // throws, which fails the test.
  EXPECT_EQ(points.substr(points.find(" / ")), " / 4,500");
  harness.advance(1.0);
  // The estate under construction adds nothing.
  EXPECT_EQ(harness.text("/Canvas/TopBar/Coins/Income"), "+$10/s");
  GameManager& gm = *GameManager::Instance;
  // The expected text is built from the manager's current total, so it holds whatever was earned
  // during the second.
  EXPECT_EQ(harness.text("/Canvas/TopBar/LevelProcess/Slider/Points"),
            LevelBarTexts::pointsText(gm.totalLevelProcess, 3));

  // A full bar, then the wait: the button counts the seconds down.
  test::author(gm, {{"totalLevelProcess", 4500}});
  // The field was written directly, so the update has to be called by hand before the next frame
  // can show the button. 4500 is exactly the limit of level 3: reaching it is enough.
  gm.UpdateLevelProcess();
  harness.frames(1);
  ASSERT_EQ(harness.active("/Canvas/TopBar/LevelProcess/LevelUp"), true);
  EXPECT_EQ(harness.text("/Canvas/TopBar/LevelProcess/LevelUp/Remaining"), "");
  // The full bar's button pulses until pressed.
  GameObject& button = *harness.find("/Canvas/TopBar/LevelProcess/LevelUp");
  // The pulse's phase at a given frame is not known here, so the largest scale over 60 frames is
  // kept.
  float biggest = 1.0f;
  for (int i = 0; i < 60; ++i) {
    harness.frames(1);
    biggest = std::max(biggest, button.rect().localScale.x);
  }
  EXPECT_GT(biggest, 1.03f);
  harness.component<Button>("/Canvas/TopBar/LevelProcess/LevelUp")->press();
  // 18 s of a 60 s wait leave 42. Because the text rounds up, it stays "42 s" until a 19th second
  // has passed, which leaves room for a late frame.
  harness.advance(18.0);
  EXPECT_EQ(harness.text("/Canvas/TopBar/LevelProcess/LevelUp/Remaining"), "42 s");
  EXPECT_EQ(harness.text("/Canvas/TopBar/LevelProcess/LevelUp/Caption"), "Accelerate");
  EXPECT_FLOAT_EQ(button.rect().localScale.x, 1.0f) << "still during the wait";
}

TEST_F(ReadoutsSceneTest, TheCoinCounterBouncesWhenItChangesAndKeepsTheRulesText) {
  harness.prefs()->setInt("tutorial1", 1);
  harness.prefs()->setInt("tutorial2", 1);
  harness.prefs()->setString("buildingDatas",
                             R"({"Items":[{"buidingDatas":[{"CurrentLevel":3,"Position":{"x":0,"y":0}}]}]})");
  ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
  harness.advance(0.5);
  GameObject& counter = *harness.find("/Canvas/TopBar/Coins/Value");
  float biggest = 1.0f;
  for (int i = 0; i < 70; ++i) {  // a tick comes within the second
    harness.frames(1);
    biggest = std::max(biggest, counter.rect().localScale.x);
    // Checked on every frame, so the bounce may change the counter's scale but never its text.
    EXPECT_EQ(harness.text("/Canvas/TopBar/Coins/Value"),
              GameManager::Instance->StringToCurrentcy(
                  StringMath::clearZeros(GameManager::Instance->totalCoins), false));
  }
  EXPECT_GT(biggest, 1.05f);
  // The check has to land between two bounces; another loop length or wait here can move it into
  // the next one.
  harness.advance(0.3);
  EXPECT_FLOAT_EQ(counter.rect().localScale.x, 1.0f);
}

TEST_F(ReadoutsSceneTest, TheOfflineOfferSaysHowLongThePlayerWasAway) {
  harness.prefs()->setInt("tutorial1", 1);
  harness.prefs()->setInt("tutorial2", 1);
  ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
  harness.frames(2);
  // The field holds seconds: 11520 = 3 x 3600 + 12 x 60. It is set before the dialog opens,
  // because the note takes the time away from it.
  test::author(*GameManager::Instance, {{"lastTimeEarn", 11520}});
  DialogController::Instance->OpenDialog("Earned\nwhile you were away", "25200", nullptr);
  harness.advance(0.5);
  EXPECT_EQ(harness.text("/Canvas/Dialog/Panel/Away"), "You were away 3 h 12 min");
  // Any other gift's title: no line.
  DialogController::Instance->Title->text = "Level up bonus!";
  // The dialog stays open while its title changes, so the line must follow the current title and
  // not just the one it opened with.
  harness.frames(1);
  EXPECT_EQ(harness.text("/Canvas/Dialog/Panel/Away"), "");
}

// A player who closed the game with the offline offer on screen comes back later: that offer,
// saved, comes first and says nothing of a time away it does not know; this start's own offer
// after it says how long this absence was.
TEST_F(ReadoutsSceneTest, AnOfflineOfferLeftFromAnEarlierAbsenceClaimsNoTimeAway) {
  harness.prefs()->setInt("tutorial1", 1);
  harness.prefs()->setInt("tutorial2", 1);
  harness.prefs()->setString(
      "rewardGifts",
      R"({"Items":[{"Title":"Earned\nwhile you were away","Amount":"900","ReachedLevel":0}]})");
  ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
  harness.frames(2);
  // 28800 s are 8 h. The value is already there while the saved offer shows, and both offers have
  // the same title, so neither of the two is enough to tell them apart.
  test::author(*GameManager::Instance, {{"lastTimeEarn", 28800}});
  DialogController::Instance->OpenDialog("Earned\nwhile you were away", "25200", nullptr);
  harness.advance(0.5);
  // Proves that the saved offer is the one on screen; the empty line below would mean nothing
  // otherwise. The offer opened above waits its turn behind it.
  ASSERT_EQ(harness.text("/Canvas/Dialog/Panel/Coins"), "900");
  EXPECT_EQ(harness.text("/Canvas/Dialog/Panel/Away"), "");
  harness.component<Button>("/Canvas/Dialog/Panel/Collect")->press();
  harness.advance(2.0);
  ASSERT_EQ(harness.text("/Canvas/Dialog/Panel/Coins"), "25,200");
  EXPECT_EQ(harness.text("/Canvas/Dialog/Panel/Away"), "You were away 8 h");
}

}  // namespace
}  // namespace eb
