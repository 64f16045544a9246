/*
 * Plays the gift dialog inside a loaded scene, with a fake advert service whose load, reward and
 * close reports are sent by hand. A gift enters through OpenDialog, is paid by a tap or by a
 * rewarded advert, and then runs its after-close action; gifts that arrive meanwhile wait in a
 * queue. The tests follow the coins in memory and in the preference store, the animator's state
 * and the texts on the panel. Time moves only when a test advances the harness, so a check placed
 * before an advance sees the state within the same frame. The last tests start further games from
 * a copied store to see which gifts survive.
 */
#include "game/progression/DialogController.h"

#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/services/AdPanel.h"
#include "support/FakeAdService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb::test {
namespace {

// The dialog as the game ships it, with a second close button (the dim backdrop) wired in, an advert offer
// panel drawn above it, the wallet and the advert services.
constexpr const char* kScene = R"({"objects":[
  {"name":"Canvas","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"children":[
    {"name":"Coins","components":[{"type":"Text"}]},
    {"prefab":"prefabs/dialog.prefab.json",
     "overrides":{"Dim":{"components":[{"type":"Button"}]},
       ".#DialogController":{"closeDialog":["Panel/Close#Button","Dim#Button"],"AD_panel":"/Canvas/AdPanel"}}},
    {"name":"AdPanel","active":false,"rect":{"sizeDelta":[500,300]},
     "components":[{"type":"Image"},
       {"type":"AdPanel","fields":{"Yes":"Yes","No":"No","t":"Message#Text","text":"Watch a video?"}}],
     "children":[
       {"name":"Message","rect":{"anchoredPosition":[0,80],"sizeDelta":[400,60]},"components":[{"type":"Text"}]},
       {"name":"Yes","rect":{"anchoredPosition":[-100,-60],"sizeDelta":[150,80]},
        "components":[{"type":"Image"},{"type":"Button"}]},
       {"name":"No","rect":{"anchoredPosition":[100,-60],"sizeDelta":[150,80]},
        "components":[{"type":"Image"},{"type":"Button"}]}]}
  ]},
  {"name":"Game","components":[
    {"type":"GameManager","fields":{"valueCoins":"/Canvas/Coins#Text"}},
    {"type":"ADSController","fields":{"rewardedID":"rewarded-unit"}},
    {"type":"AdsManager"}
  ]}
]})";

constexpr const char* kPanel = "/Canvas/Dialog/Panel";
constexpr float kAnimations = 0.5f;  // longer than the opening and closing animations

// The scene is loaded in the constructor, where the fatal assertions of gtest cannot be used, so
// the outcome is kept in ready and SetUp turns a failure into a failed test before a body can
// follow a null Instance.
class DialogControllerTest : public ::testing::Test {
 protected:
  DialogControllerTest() : harness(EB_ASSETS_DIR, registerGameComponents) {
    // The fake has to be in place before the scene loads, so that components which look for an
    // advert service while starting find this one.
    harness.services().ads = &ads;
    ready = harness.loadText(kScene, "dialog.scene.json");
    if (ready) {
      harness.frames(2);
      // Initialisation is reported only after the components have had two frames to start; two
      // more frames let the game react to the report.
      ads.completeInitialisation();
      harness.frames(2);
    }
  }

  void SetUp() override {
    ASSERT_TRUE(ready) << harness.error();
    ASSERT_NE(DialogController::Instance, nullptr);
    ASSERT_NE(GameManager::Instance, nullptr);
  }

  // These two follow a static Instance, while store() and animator() read this fixture's own
  // harness. Once a test has loaded another game, the Instance belongs to that game, so the two
  // pairs must not be mixed.
  DialogController& dialog() { return *DialogController::Instance; }
  GameManager& game() { return *GameManager::Instance; }
  PreferenceStore& store() { return *harness.prefs(); }
  Animator& animator() { return *harness.component<Animator>("/Canvas/Dialog"); }

  // Opens a gift whose after-close action counts its runs and notes the coins it saw.
  void open(const std::string& amount, const std::string& title = "Level up bonus!") {
    dialog().OpenDialog(title, amount, [this] {
      ++afterClose;
      coinsAtAfterClose = game().totalCoins;
    });
    // Runs past the opening animation, so the caller goes on with a dialog at rest.
    harness.advance(kAnimations);
  }

  // Looked up afresh on each call: after an advert is used and its replacement requested, this is
  // another object. Keep a reference if a test must report on the earlier advert.
  FakeAdService::Ad& rewarded() { return *ads.latest(FakeAdService::Format::Rewarded); }
  void advertLoaded() {
    rewarded().reportLoaded();
    harness.frames(1);
  }
  // x3, then yes on the offer: the advert is shown.
  void acceptTriple() {
    // A failed ASSERT here leaves only this helper, not the test that called it; the checks after
    // the call still run.
    ASSERT_TRUE(harness.tap(std::string(kPanel) + "/CollectX3")) << harness.error();
    ASSERT_EQ(harness.active("/Canvas/AdPanel/Yes"), true);
    ASSERT_TRUE(harness.tap("/Canvas/AdPanel/Yes")) << harness.error();
  }

  // Compares memory and store, so a payment that was not saved fails too. The progress counter may
  // be absent from the store or hold "0"; lastTimeEarn must not exist at all, because a gift must
  // not count as the moment of the last earning.
  void expectGrantOnly(const std::string& coins) {
    EXPECT_EQ(game().totalCoins, coins);
    EXPECT_EQ(store().getString("totalCoins"), coins);
    EXPECT_EQ(game().totalLevelProcess, 0u) << "a gift is no earning";
    EXPECT_EQ(store().getString("totalLevelProcess", "0"), "0");
    EXPECT_FALSE(store().hasKey("lastTimeEarn"));
  }
  // The state name alone is not enough: the panel and the backdrop must also be inactive, or an
  // invisible dialog could still take taps.
  void expectClosed() {
    EXPECT_EQ(animator().currentStateName(), "Close");
    EXPECT_FALSE(animator().isInTransition());
    EXPECT_EQ(harness.active(kPanel), false);
    EXPECT_EQ(harness.active("/Canvas/Dialog/Dim"), false);
  }
  void expectOpen() {
    EXPECT_EQ(animator().currentStateName(), "Open");
    EXPECT_FALSE(animator().isInTransition());
    EXPECT_EQ(harness.active(kPanel), true);
    EXPECT_FLOAT_EQ(harness.component<CanvasGroup>("/Canvas/Dialog")->alpha, 1.0f);
  }

  // Declared before the harness and therefore destroyed after it, since the harness services hold
  // a plain pointer to this object. Swapping the two members would leave that pointer dangling
  // during teardown.
  FakeAdService ads;
  TestHarness harness;
  bool ready = false;
  int afterClose = 0;
  std::string coinsAtAfterClose;
};

TEST_F(DialogControllerTest, ShippedAnimatorDataIsSoundAndStartsClosed) {
  EXPECT_EQ(animator().problems(), std::vector<std::string>{});
  expectClosed();
  EXPECT_FLOAT_EQ(harness.component<CanvasGroup>("/Canvas/Dialog")->alpha, 0.0f);
}

TEST_F(DialogControllerTest, OpeningShowsTitleAndShortAmount) {
  struct Case {
    const char* amount;
    const char* shown;
  };
  // The short form cuts and does not round: 1234567 becomes 1,234K. 999999 is still written in
  // full, and leading zeros do not count as digits, so 0001234567890 reads 1,234M.
  for (const Case& c : {Case{"20000", "20,000"}, Case{"1234567", "1,234K"}, Case{"0001234567890", "1,234M"},
                        Case{"999999", "999,999"}}) {
    dialog().OpenDialog("Earned\nwhile you were away", c.amount, nullptr);
    // No frame has run since OpenDialog, so the text must be set by the call itself.
    EXPECT_EQ(harness.text(std::string(kPanel) + "/Coins"), c.shown) << c.amount;
    if (std::string(c.amount) != "999999") dialog().Collect->onClick.invoke();  // the next one would wait
  }
  harness.advance(kAnimations);
  EXPECT_EQ(harness.text(std::string(kPanel) + "/Ribbon/Title"), "Earned\nwhile you were away");
  expectOpen();
}

TEST_F(DialogControllerTest, CollectAndEveryCloseButtonPayTheAmountOnceAsAGrant) {
  for (const char* button :
       {"/Canvas/Dialog/Panel/Collect", "/Canvas/Dialog/Panel/Close", "/Canvas/Dialog/Dim"}) {
    SCOPED_TRACE(button);
    // The wallet and the run counter carry over between the three rounds (20000, 40000, 60000), so
    // each round measures its own difference.
    const std::string before = game().totalCoins;
    const int runsBefore = afterClose;
    open("20000");
    expectOpen();

    ASSERT_TRUE(harness.tap(button)) << harness.error();
    // Taps while it fades out find the same handlers: they must not pay again.
    harness.tap(button);
    // Whether these late taps land is left unchecked; what counts is that the coins and the number
    // of runs below stay those of one payment.
    harness.tap("/Canvas/Dialog/Panel/Collect");
    harness.advance(kAnimations);

    EXPECT_EQ(StringMath::Sub(game().totalCoins, before), "20000");
    EXPECT_EQ(afterClose, runsBefore + 1);
    EXPECT_EQ(coinsAtAfterClose, game().totalCoins) << "the action runs after the coins are added";
    expectClosed();
  }
  expectGrantOnly("60000");
}

TEST_F(DialogControllerTest, TripleCollectionPaysThreeTimesAfterTheReward) {
  // The advert must be loaded before the x3 tap, otherwise the offer has no yes button and
  // acceptTriple stops there.
  advertLoaded();
  open("20000");
  acceptTriple();
  EXPECT_EQ(rewarded().shows, 1);
  EXPECT_EQ(harness.active("/Canvas/AdPanel"), false);
  expectOpen();  // the dialog waits behind the advert
  EXPECT_EQ(game().totalCoins, "0");

  rewarded().reportEarnedReward();
  rewarded().reportClosed();
  harness.advance(kAnimations);

  expectGrantOnly("60000");
  EXPECT_EQ(afterClose, 1);
  EXPECT_EQ(coinsAtAfterClose, "60000");
  expectClosed();

  // The next advert that loads is for the next gift; this one stays paid.
  advertLoaded();
  // This advert was loaded but not shown for a gift. Its reward must find nothing left to pay, so
  // the total stays 3 x 20000 = 60000.
  rewarded().reportEarnedReward();
  harness.frames(2);
  EXPECT_EQ(game().totalCoins, "60000");
  EXPECT_EQ(afterClose, 1);
}

TEST_F(DialogControllerTest, TripleWithoutARewardPaysNothingAndLeavesTheSingleAmount) {
  // No advert ready: the offer says so and has no yes.
  open("20000");
  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/CollectX3"));
  EXPECT_EQ(harness.active("/Canvas/AdPanel"), true);
  EXPECT_EQ(harness.text("/Canvas/AdPanel/Message"), "No AD available...");
  EXPECT_EQ(harness.active("/Canvas/AdPanel/Yes"), false);
  // Puts the offer away so that the next x3 tap opens it anew, this time with an advert ready.
  harness.component<AdPanel>("/Canvas/AdPanel")->close();

  // Declined.
  advertLoaded();
  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/CollectX3"));
  ASSERT_TRUE(harness.tap("/Canvas/AdPanel/No"));
  // Declining does not use the advert up: the acceptTriple below shows this same one, with no new
  // load reported in between.
  EXPECT_EQ(rewarded().shows, 0);

  // Watched but closed early, then a show that fails.
  acceptTriple();
  rewarded().reportClosed();
  harness.frames(2);
  // The advert closed early is spent, so a replacement has to load before the offer can be
  // accepted again.
  advertLoaded();
  acceptTriple();
  rewarded().reportFailedToShow("no fill");
  harness.frames(2);

  // After four failed attempts the gift is still whole: no coins, no after-close action, and a
  // dialog that can still be collected for the single 20000.
  EXPECT_EQ(game().totalCoins, "0");
  EXPECT_EQ(afterClose, 0);
  expectOpen();

  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Collect"));
  harness.advance(kAnimations);
  expectGrantOnly("20000");
  EXPECT_EQ(afterClose, 1);
  expectClosed();
}

TEST_F(DialogControllerTest, CollectingWhileTheAdvertRunsPaysOnlyTheSingleAmount) {
  advertLoaded();
  open("20000");
  acceptTriple();
  dialog().Collect->press();  // what a tap that reaches the dialog would do
  // The reward arrives when the gift is already paid. It must neither raise the payment to 60000
  // nor add 60000 to the 20000 already given.
  rewarded().reportEarnedReward();
  harness.advance(kAnimations);
  expectGrantOnly("20000");
  EXPECT_EQ(afterClose, 1);
  expectClosed();
}

TEST_F(DialogControllerTest, ASecondGiftWaitsItsTurnAndEachIsPaidOnce) {
  // An achievement completes while the level-up bonus is on screen.
  open("20000", "Level up bonus!");
  int secondActions = 0;
  dialog().OpenDialog("Achievement Completed\nBuild 10 estates", "5000", [&] { ++secondActions; });
  harness.advance(kAnimations);
  expectOpen();
  EXPECT_EQ(harness.text(std::string(kPanel) + "/Ribbon/Title"), "Level up bonus!") << "the first stays";
  EXPECT_EQ(harness.text(std::string(kPanel) + "/Coins"), "20,000");
  // The gift on screen is not counted as waiting, so two open gifts give 1.
  EXPECT_EQ(dialog().waitingGifts(), 1u);

  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Close"));
  harness.advance(kAnimations);
  expectGrantOnly("20000");
  EXPECT_EQ(afterClose, 1);
  EXPECT_EQ(secondActions, 0);
  // Nobody asks for the second gift again: closing the first brings it up within the same advance.
  // Its own action has not run yet, because that belongs to its own closing.
  expectOpen();
  EXPECT_EQ(harness.text(std::string(kPanel) + "/Ribbon/Title"), "Achievement Completed\nBuild 10 estates");
  EXPECT_EQ(harness.text(std::string(kPanel) + "/Coins"), "5,000");

  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Collect"));
  // This tap is required to land, unlike those in the earlier test: the button still reacts while
  // the dialog closes, and yet the total is 25000 and not 30000.
  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Collect"));  // a second tap while it closes
  harness.advance(kAnimations);
  expectGrantOnly("25000");
  EXPECT_EQ(afterClose, 1);
  EXPECT_EQ(secondActions, 1);
  expectClosed();
}

TEST_F(DialogControllerTest, EachWaitingGiftHasItsOwnTripleOffer) {
  advertLoaded();
  open("20000");
  acceptTriple();
  // Both gifts arrive while the first one's advert is running. The reward must stay tied to the
  // 20000 on screen when the advert was accepted, and not move to a newcomer. A null action is
  // allowed.
  dialog().OpenDialog("Achievement Completed", "5000", nullptr);
  dialog().OpenDialog("Achievement Completed\n10 tap(s)", "100", nullptr);
  rewarded().reportEarnedReward();
  rewarded().reportClosed();
  harness.advance(kAnimations);
  EXPECT_EQ(game().totalCoins, "60000") << "the first gift's advert pays the first gift";
  EXPECT_EQ(afterClose, 1);
  expectOpen();
  EXPECT_EQ(harness.text(std::string(kPanel) + "/Coins"), "5,000");

  // The second gift tripled by its own advert; the third is collected plainly.
  advertLoaded();
  acceptTriple();
  // The reward alone is enough to pay, without a closed report: 60000 + 3 x 5000 = 75000. The
  // plain collection of the third gift then brings 75100.
  rewarded().reportEarnedReward();
  harness.advance(kAnimations);
  EXPECT_EQ(game().totalCoins, "75000");
  EXPECT_EQ(harness.text(std::string(kPanel) + "/Coins"), "100");
  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Collect"));
  harness.advance(kAnimations);
  expectGrantOnly("75100");
  expectClosed();
  EXPECT_EQ(dialog().waitingGifts(), 0u);
}

TEST_F(DialogControllerTest, TheLatestOfOpenAndCloseWinsWithinAFrame) {
  // Collecting one gift whose action opens the next at once: the next one stays on screen.
  int nextActions = 0;
  // The first gift's action runs while its dialog is being closed, so a close and an open request
  // meet. If the close won, the 700 gift would be accepted but never seen.
  dialog().OpenDialog("Level up bonus!", "20000",
                      [&] { dialog().OpenDialog("Achievement Completed", "700", [&] { ++nextActions; }); });
  harness.advance(kAnimations);
  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Collect"));
  harness.advance(kAnimations);
  expectOpen();
  EXPECT_EQ(harness.text(std::string(kPanel) + "/Coins"), "700");
  EXPECT_EQ(game().totalCoins, "20000");

  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Collect"));
  harness.advance(kAnimations);
  expectClosed();
  expectGrantOnly("20700");
  EXPECT_EQ(nextActions, 1);

  // Opened and closed before the animator's next frame: it stays closed.
  dialog().OpenDialog("Level up bonus!", "10", nullptr);
  // No frame passes between the two calls, so the animator meets both requests at once and must
  // obey the later one. Only the resting state is checked here, not the coins.
  dialog().CloseDialog();
  harness.advance(kAnimations);
  expectClosed();
}

// A game on kScene started from the entries of an earlier one's store.
struct Restarted {
  // Entries hold their values as text together with a kind, so each is written back through the
  // setter of its kind and the new game reads the types it expects. This must come before the
  // load, because the components read the store as they start. The final advance lets a restored
  // gift finish opening.
  explicit Restarted(const std::vector<PreferenceStore::Entry>& saved) {
    harness.services().ads = &ads;
    for (const auto& e : saved) {
      if (e.kind == PreferenceStore::Kind::Int)
        harness.prefs()->setInt(e.key, std::stoi(e.value));
      else if (e.kind == PreferenceStore::Kind::Float)
        harness.prefs()->setFloat(e.key, std::stof(e.value));
      else
        harness.prefs()->setString(e.key, e.value);
    }
    ready = harness.loadText(kScene, "dialog.scene.json");
    if (ready) harness.advance(kAnimations);
  }
  std::string shownTitle() { return harness.text(std::string(kPanel) + "/Ribbon/Title").value_or("?"); }
  std::string shownCoins() { return harness.text(std::string(kPanel) + "/Coins").value_or("?"); }
  FakeAdService ads;
  TestHarness harness{EB_ASSETS_DIR, registerGameComponents};
  bool ready = false;
};

TEST_F(DialogControllerTest, GiftsNotCollectedOutliveTheGameOldestFirst) {
  open("20000", "Level up bonus!");
  dialog().OpenDialog("Achievement Completed\nBuild 10 estates", "5000", nullptr);
  dialog().OpenDialog("Achievement Completed\n10 tap(s)", "100", nullptr);
  ASSERT_TRUE(harness.tap(std::string(kPanel) + "/Collect"));
  harness.advance(kAnimations);
  ASSERT_EQ(game().totalCoins, "20000");
  // Closed with the second on screen and the third waiting.
  Restarted next(store().entries());
  // The entries were copied while the first game was still running, so uncollected gifts must
  // reach the store during play and not only at shutdown. The 5000 gift returns to the screen,
  // which leaves just the 100 gift waiting.
  ASSERT_TRUE(next.ready) << next.harness.error();
  EXPECT_EQ(next.shownTitle(), "Achievement Completed\nBuild 10 estates");
  EXPECT_EQ(next.shownCoins(), "5,000");
  ASSERT_NE(DialogController::Instance, nullptr);
  EXPECT_EQ(DialogController::Instance->waitingGifts(), 1u);
  // A gift of the new run waits behind them.
  DialogController::Instance->OpenDialog("Level up bonus!", "30000", nullptr, 3);
  ASSERT_TRUE(next.harness.tap(std::string(kPanel) + "/Collect"));
  next.harness.advance(kAnimations);
  EXPECT_EQ(next.shownCoins(), "100");
  // Collected and closed again: only the gift of the new run is left, and it keeps its level.
  Restarted third(next.harness.prefs()->entries());
  ASSERT_TRUE(third.ready) << third.harness.error();
  EXPECT_EQ(third.shownCoins(), "100");
  ASSERT_TRUE(third.harness.tap(std::string(kPanel) + "/Collect"));
  third.harness.advance(kAnimations);
  EXPECT_EQ(third.shownTitle(), "Level up bonus!");
  // The gift on screen is still in the saved list: it leaves only on collection, so a game closed
  // at this point would show it again. The level passed as the fourth argument of OpenDialog has
  // survived a restart.
  EXPECT_EQ(third.harness.prefs()->getString(DialogController::kGiftsKey),
            R"({"Items":[{"Title":"Level up bonus!","Amount":"30000","ReachedLevel":3}]})");
  ASSERT_TRUE(third.harness.tap(std::string(kPanel) + "/Collect"));
  third.harness.advance(kAnimations);
  // The sum over all three games: 20000 + 5000 + 100 + 30000 = 55100, each gift paid once although
  // two of them were restored from the store.
  EXPECT_EQ(GameManager::Instance->totalCoins, "55100");
  EXPECT_EQ(third.harness.prefs()->getString(DialogController::kGiftsKey), R"({"Items":[]})");
}

TEST(DialogGifts, ASavedListThatCannotBeReadIsKeptAsideAndPaysNothing) {
  // The first three texts parse as JSON but carry a value that is refused: letters in the amount,
  // a negative amount, a negative level. The last is no JSON at all. All four must end the same
  // way.
  for (const std::string bad :
       {R"({"Items":[{"Title":"x","Amount":"12ab"}]})", R"({"Items":[{"Amount":"-5"}]})",
        R"({"Items":[{"Title":"x","Amount":"5","ReachedLevel":-1}]})", "not json"}) {
    SCOPED_TRACE(bad);
    Restarted game({{DialogController::kGiftsKey, PreferenceStore::Kind::Text, bad}});
    ASSERT_TRUE(game.ready) << game.harness.error();
    EXPECT_EQ(DialogController::Instance->waitingGifts(), 0u);
    EXPECT_EQ(game.shownCoins(), "");
    std::string kept;
    // Only the beginning of the key is compared, since the rest of it is not fixed here; rfind
    // with position 0 matches at the start of the key or not at all.
    for (const auto& e : game.harness.prefs()->entries())
      if (e.key.rfind("rewardGifts.backup-", 0) == 0) kept = e.value;
    // The text must be kept character for character, so that nothing of the player's list is lost
    // by the failed reading.
    EXPECT_EQ(kept, bad);
  }
}

}  // namespace
}  // namespace eb::test
