/*
 * Follows a level from the first earned point to its effects on the level scene. Points fill the
 * bar, a full bar is replaced by the level-up button, and a press starts a sixty-second wait that
 * a rewarded advert can cut short. The new level then brings a bonus through the dialog, sometimes
 * a rating prompt, and the right to buy the next floor. Saved values are put into the store before
 * start(), because the scene reads them as it loads. Times are measured from the press, so that
 * short runs in between do not shift the limits being checked.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/CurrencyFormat.h"
#include "game/progression/DialogController.h"
#include "game/support/LevelScene.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

using LevelProgressTest = LevelTest;

TEST(ExperiencePoints, GrowWithTheSquareOfTheLevel) {
  EXPECT_EQ(GameManager::ExperiencePoints(1), 500u);
  EXPECT_EQ(GameManager::ExperiencePoints(2), 2000u);
  EXPECT_EQ(GameManager::ExperiencePoints(3), 4500u);
  // Past level 2072 the square no longer fits 32 bits; the bar must still be fillable.
  EXPECT_EQ(GameManager::ExperiencePoints(3000), 4500000000u);
}

TEST_F(LevelProgressTest, BarFillsAtExactlyTheRequirementAndTheButtonReplacesIt) {
  start();
  EXPECT_EQ(text("/Canvas/LevelProcess/Levels"), "Level 1");
  game().AddLevelProcess(499);
  EXPECT_FALSE(shown(kLevelUp));
  EXPECT_TRUE(shown("/Canvas/LevelProcess/Slider"));
  // The slider shows the share of the requirement and not the points, here 499 of the 500 that
  // level 1 needs.
  EXPECT_FLOAT_EQ(harness.component<Slider>("/Canvas/LevelProcess/Slider")->value(), 499.0f / 500.0f);

  game().AddLevelProcess(1);
  EXPECT_TRUE(shown(kLevelUp));
  EXPECT_FALSE(shown("/Canvas/LevelProcess/Slider"));
  EXPECT_EQ(store().getString("totalLevelProcess"), "500");

  // Earnings fill it too: 200 more keep the button up.
  game().AddCoins("200", false, false);
  EXPECT_TRUE(shown(kLevelUp));
  EXPECT_EQ(game().totalLevelProcess, 700u);
}

TEST_F(LevelProgressTest, LevelUpWaitsSixtySecondsThenLosesTheSurplusAndOffersTheBonus) {
  start();
  // Level 1 needs 500, so this leaves a surplus of 200 that must not be carried into level 2.
  game().AddLevelProcess(700);
  const double pressed = now();
  press(kLevelUp);
  EXPECT_TRUE(game().isWaitingLevelUp());
  EXPECT_EQ(text(kCaption), "Accelerate");
  EXPECT_TRUE(shown("/Canvas/LevelProcess/LevelUp/Fill"));

  runFor(30.0);
  const float half = harness.component<Image>("/Canvas/LevelProcess/LevelUp/Fill")->fillAmount();
  // The fill grows with the time passed: 30 of 60 seconds is 0.5, and the tolerance of 0.01 stands
  // for 0.6 seconds.
  EXPECT_NEAR(half, 0.5f, 0.01f);
  // Advancing to a time counted from the press takes up whatever the earlier runs used. The two
  // checks enclose the end of the wait at 59.85 and 60.15 seconds.
  harness.advance(pressed + 59.85 - now());
  EXPECT_EQ(game().currentLevel, 1) << "t has not reached 0 yet";
  EXPECT_GT(harness.component<Image>("/Canvas/LevelProcess/LevelUp/Fill")->fillAmount(), 0.99f);

  harness.advance(pressed + 60.15 - now());
  EXPECT_EQ(game().currentLevel, 2);
  EXPECT_FALSE(game().isWaitingLevelUp());
  EXPECT_EQ(game().totalLevelProcess, 0u) << "the 200 above the requirement are gone";
  EXPECT_EQ(store().getInt("currentLevel"), 2);
  EXPECT_EQ(store().getString("totalLevelProcess"), "0");
  EXPECT_EQ(text("/Canvas/LevelProcess/Levels"), "Level 2");
  EXPECT_EQ(text(kCaption), "Level UP");
  EXPECT_FALSE(shown(kLevelUp));
  EXPECT_FALSE(shown("/Canvas/LevelProcess/LevelUp/Fill"));
  EXPECT_TRUE(shown("/Canvas/Managers")) << "the managers entry opens at level 2";

  EXPECT_EQ(text("/Canvas/Dialog/Title"), "Level up bonus!");
  EXPECT_EQ(text("/Canvas/Dialog/Amount"), "20,000");
  // The bonus is 10000 times the level reached. It has to be collected here, or the bonus for
  // level 3 would wait behind it and the last check would still read 20,000.
  press("/Canvas/Dialog/Collect");
  EXPECT_EQ(game().totalCoins, "20000");
  EXPECT_EQ(game().totalLevelProcess, 0u) << "a gift is not an earning";

  // The next level goes through its own full wait: the handler is the level-up one again.
  game().AddLevelProcess(2000);
  ASSERT_TRUE(shown(kLevelUp));
  press(kLevelUp);
  runFor(59.0);
  EXPECT_EQ(game().currentLevel, 2);
  runFor(1.2);
  EXPECT_EQ(game().currentLevel, 3);
  EXPECT_EQ(text("/Canvas/Dialog/Amount"), "30,000");
}

TEST_F(LevelProgressTest, SecondPressDuringTheWaitOffersTheAdvertInsteadOfAnotherWait) {
  start();
  game().AddLevelProcess(500);
  const double pressed = now();
  press(kLevelUp);
  runFor(10.0);
  EXPECT_FALSE(shown("/Canvas/AdPanel"));
  press(kLevelUp);
  EXPECT_TRUE(shown("/Canvas/AdPanel")) << "the acceleration handler shows the advert offer";
  EXPECT_EQ(game().currentLevel, 1);
  // The wait was not restarted by the second press.
  harness.advance(pressed + 60.15 - now());
  EXPECT_EQ(game().currentLevel, 2);
}

TEST_F(LevelProgressTest, RewardedAdvertSkipsTheWaitOnceAndALateRewardGrantsNoSecondLevel) {
  start();
  FakeAdService::Ad& ad = loadedRewarded();
  game().AddLevelProcess(500);
  press(kLevelUp);
  runFor(5.0);
  press(kLevelUp);
  ASSERT_TRUE(shown("/Canvas/AdPanel"));
  harness.component<AdPanel>("/Canvas/AdPanel")->yes();
  EXPECT_EQ(ad.shows, 1);
  EXPECT_EQ(game().currentLevel, 1) << "nothing before the reward";
  // The level comes with the reward and not with the accepted offer, so the check before this line
  // still finds level 1.
  ad.reportEarnedReward();
  ad.reportClosed();
  harness.frames(1);
  EXPECT_EQ(game().currentLevel, 2);
  EXPECT_FALSE(game().isWaitingLevelUp());
  EXPECT_EQ(text("/Canvas/Dialog/Amount"), "20,000");
  // Five seconds had passed before the advert, so this run goes well beyond the end of the
  // original wait. A wait left running would raise the level to 3.
  runFor(60.0);
  EXPECT_EQ(game().currentLevel, 2) << "the stopped wait does not level up again";

  // An advert still playing when the wait ends by itself: its reward must not add a level.
  FakeAdService::Ad& next = loadedRewarded();
  game().AddLevelProcess(2000);
  press(kLevelUp);
  runFor(59.0);
  press(kLevelUp);
  harness.component<AdPanel>("/Canvas/AdPanel")->yes();
  // The wait had about one second left, so it ends by itself while the advert is still open. The
  // reward that follows belongs to a wait that is over, and the level must stay 3 instead of
  // becoming 4.
  runFor(2.0);
  ASSERT_EQ(game().currentLevel, 3);
  next.reportEarnedReward();
  next.reportClosed();
  harness.frames(2);
  EXPECT_EQ(game().currentLevel, 3);
}

TEST_F(LevelProgressTest, RatingPromptOpensEveryFifthLevelUntilRated) {
  struct Case {
    int from;
    int rated;
    bool opens;
  };
  // The level reached decides, not the one left: 4, 9 and 14 lead to 5, 10 and 15, while 5 leads
  // to 6. The last case also reaches 5 but is already rated.
  for (const Case c :
       {Case{4, 0, true}, Case{9, 0, true}, Case{14, 0, true}, Case{5, 0, false}, Case{4, 1, false}}) {
    // Each case has its own harness and store, so a prompt or a rating from one case cannot
    // influence the next. GameManager::Instance then means the game loaded here.
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    h.setFrameDelta(0.01f);
    h.prefs()->setInt("currentLevel", c.from);
    h.prefs()->setInt("rated", c.rated);
    ASSERT_TRUE(
        h.loadText(levelScene("[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "]"), "level.scene.json"))
        << h.error();
    h.frames(2);
    // Raises the level directly, with neither points nor the sixty-second wait.
    GameManager::Instance->UnlockLevel();
    h.advance(0.5);
    EXPECT_EQ(h.text("/Canvas/Dialog/Amount").value_or("?"),
              NumberToString(static_cast<std::uint64_t>(c.from + 1) * 10000, false));
    // Due now, shown once the bonus is collected: never over the dialog.
    EXPECT_EQ(h.component<Animator>("/Canvas/Rate")->currentStateName(), "Closed");
    EXPECT_EQ(GameManager::Instance->ratePromptDue(), c.opens)
        << "from level " << c.from << ", rated " << c.rated;
    // Collecting the bonus is what releases the prompt; until then it is only marked as due.
    DialogController::Instance->Collect->onClick.invoke();
    h.advance(0.5);
    EXPECT_EQ(h.component<Animator>("/Canvas/Rate")->currentStateName(), c.opens ? "Opened" : "Closed")
        << "from level " << c.from << ", rated " << c.rated;
  }
}

TEST_F(LevelProgressTest, NextFloorAsksForTheLevelThenSellsTheFloor) {
  store().setInt("currentLevel", 19);
  start();
  EXPECT_EQ(text(kFloorTitle), "Require level ");
  EXPECT_EQ(text("/Canvas/NextFloor/RequireLevel/Level/Badge/Number"), "20");
  EXPECT_TRUE(shown("/Canvas/NextFloor/RequireLevel/Level"));
  // Five times the price of the floor, so that only the missing level can hold the sale back.
  game().AddCoins("5000000", false, true);
  press(kFloorButton);
  EXPECT_EQ(houses().floorCount, 2) << "below the level the button sells nothing";
  // It says for a moment what it waits for instead, then reads as before.
  EXPECT_EQ(text(kFloorTitle), "Reach level 20\nfor the next floor");
  runFor(GameManager::kRequirementNoteSeconds + 0.1);
  EXPECT_EQ(text(kFloorTitle), "Require level ");
  // Puts the note up again just before the level is reached. The price must then replace it at
  // once, as no frame runs between UnlockLevel and the check of the title.
  press(kFloorButton);

  game().UnlockLevel();
  ASSERT_EQ(game().currentLevel, 20);
  EXPECT_EQ(text(kFloorTitle), "Unlock with\n$1,000K coin(s)");
  EXPECT_FALSE(shown("/Canvas/NextFloor/RequireLevel/Level"));

  press(kFloorButton);
  EXPECT_EQ(game().totalCoins, "4000000");
  EXPECT_EQ(houses().floorCount, 3);
  EXPECT_EQ(store().getInt("floorCount"), 3);
  EXPECT_EQ(text(kFloorTitle), "Require level ");
  EXPECT_EQ(text("/Canvas/NextFloor/RequireLevel/Level/Badge/Number"), "40");
  EXPECT_TRUE(shown("/Canvas/NextFloor/RequireLevel/Level"));
  // The floor count is right immediately after the purchase, while the pointers are read only
  // after a short run.
  runFor(0.1);
  EXPECT_EQ(houses().pointers.size(), 3u);

  // The 4000000 coins left would pay the last price again, so it is the level, 20 against the 40
  // now required, that stops this press.
  press(kFloorButton);
  EXPECT_EQ(houses().floorCount, 3) << "the old purchase handler is gone";
  EXPECT_EQ(game().totalCoins, "4000000");
}

TEST_F(LevelProgressTest, FloorPurchaseWithoutEnoughCoinsDoesNothing) {
  store().setInt("currentLevel", 20);
  store().setString("totalCoins", "999999");
  start();
  ASSERT_EQ(text(kFloorTitle), "Unlock with\n$1,000K coin(s)");
  press(kFloorButton);
  EXPECT_EQ(game().totalCoins, "999999");
  EXPECT_EQ(houses().floorCount, 2);
  // A refused purchase must not write to the store either. The key is still absent because the two
  // floors so far are the default.
  EXPECT_FALSE(store().hasKey("floorCount"));
  // Exactly the price is enough.
  game().AddCoins("1", false, true);
  press(kFloorButton);
  EXPECT_EQ(game().totalCoins, "0");
  EXPECT_EQ(houses().floorCount, 3);
}

TEST_F(LevelProgressTest, AtTheTopFloorNothingIsSoldAndThePanelSaysSo) {
  store().setInt("currentLevel", 4000);
  store().setInt("floorCount", 199);
  store().setString("totalCoins", "999000000");
  start();
  ASSERT_EQ(text(kFloorTitle), "Unlock with\n$200,000K coin(s)");
  press(kFloorButton);
  EXPECT_EQ(houses().floorCount, 200);
  EXPECT_EQ(game().totalCoins, "799000000");
  EXPECT_EQ(text(kFloorTitle), "The building\nis complete");
  EXPECT_FALSE(shown("/Canvas/NextFloor/RequireLevel/Level"));
  // The wallet still holds 799000000, more than the 200000000 just paid, so only the full building
  // can explain that nothing is taken.
  press(kFloorButton);
  EXPECT_EQ(houses().floorCount, 200);
  EXPECT_EQ(game().totalCoins, "799000000") << "no price for a floor that is not added";

  // Levels later the panel still sells nothing.
  game().UnlockLevel();
  EXPECT_EQ(text(kFloorTitle), "The building\nis complete");
  press(kFloorButton);
  EXPECT_EQ(store().getInt("floorCount"), 200);
}

TEST_F(LevelProgressTest, SavedThirdFloorAsksForLevelFortyFromTheStart) {
  store().setInt("currentLevel", 20);
  store().setInt("floorCount", 3);
  start();
  // Level 20 was enough for the third floor, but the fourth needs 40. The panel must work this out
  // from the saved floor count, with no purchase made in this run.
  EXPECT_EQ(text(kFloorTitle), "Require level ");
  EXPECT_EQ(text("/Canvas/NextFloor/RequireLevel/Level/Badge/Number"), "40");
}

TEST_F(LevelProgressTest, WaitCutShortByClosingShowsTheButtonAgainWithNoWait) {
  start();
  game().AddLevelProcess(600);
  press(kLevelUp);
  runFor(20.0);

  // The next start reads what this run saved.
  TestHarness next(EB_ASSETS_DIR, registerGameComponents);
  next.setFrameDelta(0.01f);
  next.prefs()->setInt("currentLevel", store().getInt("currentLevel", 1));
  next.prefs()->setString("totalLevelProcess", store().getString("totalLevelProcess"));
  ASSERT_TRUE(
      next.loadText(levelScene("[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "]"), "level.scene.json"))
      << next.error();
  next.frames(3);
  // The Instance now belongs to the second game, although the first harness still exists. The
  // fixture's own helpers would go on reading the first one.
  GameManager& restarted = *GameManager::Instance;
  EXPECT_EQ(restarted.currentLevel, 1);
  EXPECT_EQ(restarted.totalLevelProcess, 600u);
  EXPECT_FALSE(restarted.isWaitingLevelUp());
  // The fallbacks make a missing object fail: false here, where the button must be visible, and
  // true below, where the panel must be hidden.
  EXPECT_TRUE(next.active(kLevelUp).value_or(false));
  EXPECT_EQ(next.text(kCaption).value_or("?"), "Level UP");
  // A full bar alone does not level up, however long it stands; the wait starts only with a press.
  next.advance(60.0);
  EXPECT_EQ(restarted.currentLevel, 1);
  next.component<Button>(kLevelUp)->press();
  EXPECT_TRUE(restarted.isWaitingLevelUp()) << "a fresh wait, not the acceleration offer";
  EXPECT_FALSE(next.active("/Canvas/AdPanel").value_or(true));
}

TEST_F(LevelProgressTest, LowerMenuOpensAndClosesOnlyFromItsRestingStates) {
  start();
  Animator& menu = animator("/Canvas/LowerMenu");
  // With the menu closed, neither a false to the open control nor a request to close may start an
  // animation.
  game().LowerMenu(false);
  game().EnableLowerMenu(false);
  runFor(0.5);
  EXPECT_EQ(menu.currentStateName(), "Closed");

  game().LowerMenu(true);
  // Two frames bring the animator into the opening transition, which the next line confirms.
  // Without that, the close request below would be testing a menu at rest.
  harness.frames(2);
  ASSERT_TRUE(menu.isInTransition());
  game().EnableLowerMenu(false);  // mid-opening: left alone
  runFor(0.5);
  EXPECT_EQ(menu.currentStateName(), "Opened");

  game().LowerMenu(false);
  runFor(0.5);
  EXPECT_EQ(menu.currentStateName(), "Opened") << "the open control never closes";
  // This is the same request that was ignored during the opening; from the resting open state it
  // takes effect.
  game().EnableLowerMenu(false);
  runFor(0.5);
  EXPECT_EQ(menu.currentStateName(), "Closed");
  game().EnableLowerMenu(true);
  runFor(0.5);
  EXPECT_EQ(menu.currentStateName(), "Opened");
}

TEST_F(LevelProgressTest, ConstructAndMoveModeCloseTheLowerMenu) {
  start();
  Animator& menu = animator("/Canvas/LowerMenu");
  game().LowerMenu(true);
  // Lets the menu settle, so that construct mode closes it from its resting open state and not in
  // the middle of the opening.
  runFor(0.5);
  houses().EnableContruct(true, 0);
  runFor(0.5);
  EXPECT_EQ(menu.currentStateName(), "Closed");
  houses().EnableContruct(false, -1);

  game().LowerMenu(true);
  runFor(0.5);
  game().ActiveMoveMode();
  EXPECT_TRUE(shown("/Canvas/MoveUI"));
  runFor(0.5);
  EXPECT_EQ(menu.currentStateName(), "Closed");
  // The same call switches move mode off again. The menu is then opened and must stay open, which
  // would fail if leaving the mode closed it as entering does.
  game().ActiveMoveMode();
  EXPECT_FALSE(shown("/Canvas/MoveUI"));
  game().LowerMenu(true);
  runFor(0.5);
  EXPECT_EQ(menu.currentStateName(), "Opened") << "leaving move mode leaves the menu alone";
}

}  // namespace
}  // namespace eb::test
