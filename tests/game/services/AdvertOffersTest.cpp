// Each advert offer of the game names the bonus the advert brings (a construction's offer is
// played through the real game in the app's tests).
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/managers/Achievements.h"
#include "game/managers/BoosterRules.h"
#include "game/progression/DialogController.h"
#include "game/services/AdPanel.h"
#include "support/FakeAdService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace eb {
namespace {

// Adverts come from a fake service that reports only when a test tells it to, so a test decides
// whether an offer finds one loaded.
class AdvertOffersTest : public ::testing::Test {
 protected:
  AdvertOffersTest() : harness(EB_ASSETS_DIR, registerGameComponents) { harness.services().ads = &ads; }
  // The preferences go in before the load, so the scene comes up with both tutorials done and at
  // level 6. The achievements are emptied after it, because their Instance belongs to the loaded
  // scene; none can then fall due in the middle of an offer.
  void start() {
    harness.prefs()->setInt("tutorial1", 1);
    harness.prefs()->setInt("tutorial2", 1);
    harness.prefs()->setInt("currentLevel", 6);
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    ads.completeInitialisation();
    harness.frames(2);
    Achievements::Instance->achieves.clear();
  }
  // Needs start() first: the rewarded advert must have been requested before it can report. The
  // frame lets the game act on the report.
  void advertReady() {
    ads.latest(FakeAdService::Format::Rewarded)->reportLoaded();
    harness.frames(1);
  }
  AdPanel& panel() { return *harness.component<AdPanel>("/Ads/AdPanel"); }
  std::string message() { return harness.text("/Ads/AdPanel/Panel/Message").value_or("(none)"); }

  FakeAdService ads;  // outlives the harness: the scene's handles point into it
  TestHarness harness;
};

TEST_F(AdvertOffersTest, EveryOfferNamesItsBonus) {
  start();
  advertReady();
  struct Case {
    const char* what;
    std::function<void()> offer;
    const char* message;
  };
  // The cases share one scene and one loaded advert: closing the panel without watching leaves
  // that advert for the next offer.
  const Case cases[] = {
      {"the x3 control", [] { GameManager::Instance->EnableXProfit(); },
       "Watch an advert: x3 profit for 5 min"},
      {"the special boat", [] { GameManager::Instance->EnableX5Profit(nullptr); },
       "Watch an advert: x5 profit for 5 min"},
      {"the reload of every booster", [] { GameManager::Instance->Bosster(BoosterRules::kReloadAll); },
       "Watch an advert: every booster ready again"},
      {"a gift's triple",
       [] {
         // The dialog must be open before its triple button is used; 20000 times three is written
         // with a separator, 60,000.
         DialogController::Instance->OpenDialog("Level up bonus!", "20000", nullptr);
         DialogController::Instance->CollectX3->onClick.invoke();
       },
       "Watch an advert: x3 this reward, 60,000"},
  };
  for (const Case& c : cases) {
    c.offer();
    harness.frames(1);
    EXPECT_EQ(harness.active("/Ads/AdPanel"), true) << c.what;
    EXPECT_EQ(message(), c.message) << c.what;
    panel().close();
  }
  // An offer without a name keeps the panel's own words.
  panel().open([] {});
  EXPECT_EQ(message(), panel().text);
}

// Initialised but without advertReady(), so no advert has reported itself loaded.
TEST_F(AdvertOffersTest, WithoutAnAdvertTheOfferSaysThereIsNone) {
  start();
  GameManager::Instance->EnableXProfit();
  EXPECT_EQ(message(), "No AD available...");
}

}  // namespace
}  // namespace eb
