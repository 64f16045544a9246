// The rating prompt's store page: an address the system can open, and "rated" stored only when
// it was opened.
#include "game/services/StoreAddress.h"

#include "engine/harness/TestHarness.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/managers/Achievements.h"
#include "game/progression/DialogController.h"
#include "game/services/ADSController.h"
#include "support/FakeAdService.h"
#include "support/RecordingUrlOpener.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

TEST(StoreAddressTest, BuildsAnHttpsAddressWithTheIdAsAQueryValue) {
  struct Case {
    // A bare host gets https. A given http or https scheme is kept in lower case, a port stays,
    // and a closing slash is dropped so that the path does not start with two.
    const char* host;
    // Letters, digits, dot, hyphen, underscore and tilde stay as they are; other bytes become a
    // percent sign and two capital hex digits. A space gives %20, and an accented letter of two
    // UTF-8 bytes gives two such groups.
    const char* id;
    // Empty when the host or the id cannot be used. A host with a path, query, user name, space,
    // other scheme or leading dot is refused whole, not trimmed to its usable part.
    const char* address;
  };
  const Case cases[] = {
      {"store.example.org", "org.example.game",
       "https://store.example.org/store/apps/details?id=org.example.game"},
      {"https://store.example.org/", "a.b", "https://store.example.org/store/apps/details?id=a.b"},
      {"HTTP://localhost:8080", "a_b-c~d", "http://localhost:8080/store/apps/details?id=a_b-c~d"},
      {"store.example.org", "a b&c=d#e?f/g",
       "https://store.example.org/store/apps/details?id=a%20b%26c%3Dd%23e%3Ff%2Fg"},
      {"store.example.org", "\xc3\xa9t\xc3\xa9",
       "https://store.example.org/store/apps/details?id=%C3%A9t%C3%A9"},
      // Nothing usable: nothing is opened.
      {"", "org.example.game", ""},
      {"https://", "org.example.game", ""},
      {"store.example.org", "", ""},
      {"store.example.org/other", "a", ""},
      {"evil.example.org?x=", "a", ""},
      {"user@store.example.org", "a", ""},
      {"store example", "a", ""},
      {"javascript:alert(1)", "a", ""},
      {".example.org", "a", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StoreAddress::detailsPage(c.host, c.id), c.address) << c.host << " " << c.id;
}

// Plays level-ups in the real game scene with an opener that records addresses, so a test can see
// what would have been opened and choose whether it succeeds.
class RateAppTest : public ::testing::Test {
 protected:
  RateAppTest() : harness(EB_ASSETS_DIR, registerGameComponents) { harness.services().urls = &urls; }

  // The game scene at `level`, one level-up short of the prompt's next level.
  void startAt(int level) {
    // Written before the load, so that the scene starts from these values.
    harness.prefs()->setInt("currentLevel", level);
    harness.prefs()->setInt("tutorial1", 1);
    harness.prefs()->setInt("tutorial2", 1);
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.frames(2);
    // Nothing else falls due unless asked: the prompt is the only thing that opens.
    if (!withAchievements) Achievements::Instance->achieves.clear();
    harness.advance(0.5);
  }
  // A level-up with its bonus collected; the prompt, when due, opens once the dialog is gone.
  void levelUp() {
    // The level-up puts up its bonus dialog, and the half second gives it time to open before it
    // is collected.
    GameManager::Instance->UnlockLevel();
    harness.advance(0.5);
    collect();
  }
  // Apart from levelUp(), for tests that must look while the bonus is still on screen.
  void collect() {
    DialogController::Instance->Collect->onClick.invoke();
    harness.advance(0.5);
  }
  bool dialogShown() { return harness.active("/Canvas/Dialog/Panel").value_or(false); }
  // The prompt is judged by its animator's state, "Opened" or "Closed", not by whether its object
  // is active.
  std::string prompt() { return harness.component<Animator>("/Canvas/RatePrompt")->currentStateName(); }
  void pressRate() {
    ASSERT_NE(harness.component<Button>(kRate), nullptr);
    harness.component<Button>(kRate)->press();
    harness.advance(0.5);
  }
  static constexpr const char* kRate = "/Canvas/RatePrompt/Dim/Panel/Rate";
  // Declared before the harness, so it outlives the services that point to it.
  RecordingUrlOpener urls;
  // Must be set before startAt(), which otherwise empties the list.
  bool withAchievements = false;  // the shipped list: the level-up is followed by its reward
  TestHarness harness;
};

TEST_F(RateAppTest, OpenedPageIsRatedAndThePromptNeverReturns) {
  // One level-up leads to level 5, the first at which these tests expect the prompt.
  startAt(4);
  levelUp();
  ASSERT_EQ(prompt(), "Opened");
  pressRate();
  ASSERT_EQ(urls.opened.size(), 1u);
  EXPECT_EQ(urls.opened[0], "https://store.example.org/store/apps/details?id=org.example.game");
  EXPECT_EQ(harness.prefs()->getInt("rated", 0), 1);
  EXPECT_EQ(prompt(), "Closed");
  for (int i = 0; i < 10; ++i) levelUp();  // through levels 10 and 15
  // Proves that the ten level-ups took place; without them the prompt would have stayed closed for
  // the wrong reason.
  EXPECT_EQ(GameManager::Instance->currentLevel, 15);
  EXPECT_EQ(prompt(), "Closed");
}

TEST_F(RateAppTest, APageThatDidNotOpenLeavesThePromptForTheNextFifthLevel) {
  // The opener still records the address but reports failure, so one attempt is counted and
  // nothing is rated.
  urls.succeeds = false;
  startAt(9);
  levelUp();
  ASSERT_EQ(prompt(), "Opened");
  pressRate();
  EXPECT_EQ(urls.opened.size(), 1u);
  // Asks for the key itself: a failed opening must not store even a zero.
  EXPECT_FALSE(harness.prefs()->hasKey("rated"));
  EXPECT_EQ(prompt(), "Closed");
  // From level 10 to 14, none of them a fifth level; the next level-up reaches 15.
  for (int i = 0; i < 4; ++i) levelUp();
  EXPECT_EQ(prompt(), "Closed") << "levels 11 to 14";
  levelUp();
  EXPECT_EQ(GameManager::Instance->currentLevel, 15);
  EXPECT_EQ(prompt(), "Opened");
}

TEST_F(RateAppTest, OneDialogAtATime) {
  withAchievements = true;
  startAt(4);
  GameManager::Instance->UnlockLevel();
  harness.advance(0.5);
  ASSERT_TRUE(dialogShown());
  EXPECT_EQ(prompt(), "Closed") << "the level-up bonus is on screen";
  // The prompt is remembered as due while the bonus is up, and opening it clears the mark.
  EXPECT_TRUE(GameManager::Instance->ratePromptDue());
  // Waiting longer changes nothing: the prompt depends on the dialog being gone, not on time.
  harness.advance(5.0);
  EXPECT_EQ(prompt(), "Closed");

  collect();
  EXPECT_EQ(prompt(), "Opened");
  EXPECT_FALSE(GameManager::Instance->ratePromptDue());
  // A second after the bonus the level's achievement falls due: it waits for the prompt.
  harness.advance(1.5);
  // The achievement is queued, not dropped, while the prompt holds the screen.
  EXPECT_EQ(DialogController::Instance->waitingGifts(), 1u);
  EXPECT_FALSE(dialogShown());
  EXPECT_EQ(prompt(), "Opened");

  ASSERT_TRUE(harness.tap("/Canvas/RatePrompt/Dim/Panel/Later")) << harness.error();
  harness.advance(0.5);
  EXPECT_EQ(prompt(), "Closed");
  ASSERT_TRUE(dialogShown()) << "the achievement opens after the prompt";
  // A search fixed at position 0 checks only how the title begins, so the rest of the title may
  // vary.
  EXPECT_EQ(harness.text("/Canvas/Dialog/Panel/Ribbon/Title").value_or("?").rfind("Achievement Completed", 0),
            0u);
  // Putting the prompt off must not open the store page.
  EXPECT_TRUE(urls.opened.empty());
}

TEST_F(RateAppTest, ThePromptWaitsForTheAdvertOfferAndAMinuteAfterAnInterstitial) {
  FakeAdService ads;
  // Set before startAt(), so that the loaded scene makes its adverts from the fake.
  harness.services().ads = &ads;
  startAt(4);
  ads.completeInitialisation();
  harness.frames(2);
  FakeAdService::Ad& interstitial = *ads.latest(FakeAdService::Format::Interstitial);
  interstitial.reportLoaded();
  harness.frames(1);
  ADSController::Instance->ShowInterstitial();
  // Opening and then closing, with frames between, is what a shown interstitial reports; the wait
  // for the prompt counts from the close.
  interstitial.reportOpening();
  harness.frames(2);
  interstitial.reportClosed();
  harness.frames(2);

  levelUp();
  EXPECT_EQ(prompt(), "Closed") << "the interstitial closed a second ago";
  // levelUp() has already used about one second, so this stops nearly four seconds short of the
  // full wait.
  harness.advance(GameManager::kRateAfterInterstitial - 5.0);
  EXPECT_EQ(prompt(), "Closed");
  // The offer panel is up when the minute is over: the prompt waits for it too.
  GameObject* offer = harness.find("/Ads/AdPanel");
  ASSERT_NE(offer, nullptr);
  // Switched on directly: it only has to be on screen, with no offer behind it.
  offer->setActive(true);
  // Goes well past the end of the wait, so only the panel can be holding the prompt back.
  harness.advance(10.0);
  EXPECT_EQ(prompt(), "Closed");
  offer->setActive(false);
  harness.advance(0.5);
  EXPECT_EQ(prompt(), "Opened");
}

TEST_F(RateAppTest, WithoutAStoreHostNothingIsOpenedNorRated) {
  // Assigned in place, so the pointer that the services hold now reaches the opener without a
  // host. An empty host yields an empty address, and that must count neither as an opening nor as
  // a rating.
  urls = RecordingUrlOpener("", "org.example.game");
  startAt(4);
  levelUp();
  pressRate();
  EXPECT_TRUE(urls.opened.empty());
  EXPECT_FALSE(harness.prefs()->hasKey("rated"));
}

}  // namespace
}  // namespace eb
