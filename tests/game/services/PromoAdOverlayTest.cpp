/*
 * Plays promo adverts through the whole chain: a request enters at AdsManager, the service
 * supplies the advert and its reports, and the overlay shows the card, counts down and takes the
 * close press. The service works beside the main thread, so the first three tests call settle()
 * wherever they need its reports to have arrived. The last test lets reports and frames race and
 * checks only what must hold under any timing. start() comes first in each test, since it creates
 * the service and loads the scene.
 */
#include "game/services/PromoAdOverlay.h"

#include "engine/harness/TestHarness.h"
#include "engine/platform/common/PromoAdService.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/services/ADSController.h"
#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace eb::test {
namespace {

using namespace std::chrono_literals;

// The game's advert prefab over a full-screen button, with the facade on its own object.
const char* kScene = R"({"objects":[
  {"name":"Canvas","children":[
    {"name":"Under","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
     "components":[{"type":"Image"},{"type":"Button"}]}]},
  {"name":"Game","components":[{"type":"AdsManager"}]},
  {"prefab":"prefabs/ads.prefab.json"}
]})";

constexpr const char* kCard = "/Ads/PromoAdOverlay/Card";
constexpr const char* kClose = "/Ads/PromoAdOverlay/Card/Close";

class PromoAdOverlayTest : public ::testing::Test {
 protected:
  PromoAdOverlayTest() : harness(EB_ASSETS_DIR, registerGameComponents) { harness.setFrameDelta(0.1f); }

  // Takes the settings by value, so zeroing the load delay leaves the caller's copy alone. The
  // service must be in place before the scene loads, because the scene's adverts are made from it.
  void start(PromoAdSettings settings) {
    settings.loadDelay = 0ms;
    service = std::make_unique<PromoAdService>(settings);
    harness.services().ads = service.get();
    ASSERT_TRUE(harness.loadText(kScene, "overlay.scene.json")) << harness.error();
    // Counts the taps that get past the card to the game below.
    harness.component<Button>("/Canvas/Under")->onClick.setListener([this] { ++underTaps; });
    settle();
    ASSERT_NE(ADSController::Instance, nullptr);
    // Only a fill of Always promises a loaded advert; a flaky one may have refused this first
    // load.
    if (settings.fill == AdFill::Always) {
      ASSERT_TRUE(ADSController::Instance->isRewarded());
    }
  }
  // Lets the service deliver what it owes and the wrapper act on it (which may owe more).
  void settle() {
    // Two rounds, because one report can lead to another: after a close, the first round brings
    // the close, on which the next advert is requested, and the second brings its load.
    for (int i = 0; i < 2; ++i) {
      service->waitUntilIdle();
      harness.frames(1);
    }
  }
  bool shown(const char* path) { return harness.active(path).value_or(false); }
  std::string countdown() {
    return harness.text("/Ads/PromoAdOverlay/Card/Countdown/Label").value_or("(none)");
  }
  World& world() { return harness.world(); }

  int underTaps = 0;
  std::unique_ptr<PromoAdService> service;  // outlives the harness and the handles in its scene
  TestHarness harness;
};

TEST_F(PromoAdOverlayTest, RewardedCardPaysOnlyOnceWatchedToTheEnd) {
  PromoAdSettings s;
  s.rewardedSeconds = 5.0f;
  // Keeps the close button hidden until the countdown has ended.
  s.earlyClose = false;
  start(s);
  int rewards = 0;
  AdsManager::Instance->GetReward([&] { ++rewards; });
  harness.frames(1);
  ASSERT_TRUE(shown(kCard));
  EXPECT_EQ(harness.component<Image>(kCard)->sprite.path, "pictures/ads/promo-city.png");
  EXPECT_EQ(countdown(), "5");
  EXPECT_FALSE(shown(kClose));
  // The tap itself has to succeed, so a count of zero means that the card in front took it.
  ASSERT_TRUE(harness.tap("/Canvas/Under")) << harness.error();
  EXPECT_EQ(underTaps, 0) << "the card takes every tap";

  // About 3.1 s have then passed, leaving 1.9 of the five, shown as 2. The twenty frames further
  // down go past the end, at about 5.1 s.
  harness.frames(30);
  EXPECT_EQ(countdown(), "2");
  // Settled before looking, so that a reward sent too early would have arrived and be counted.
  settle();
  EXPECT_EQ(rewards, 0);
  harness.frames(20);
  EXPECT_EQ(countdown(), "");
  EXPECT_TRUE(shown(kClose));
  settle();
  EXPECT_EQ(rewards, 1);

  ASSERT_TRUE(harness.tap(kClose)) << harness.error();
  settle();
  EXPECT_FALSE(shown(kCard));
  // The close must not pay a second time.
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(ADSController::Instance->isRewarded()) << "the next advert loaded on close";
  ASSERT_TRUE(harness.tap("/Canvas/Under"));
  EXPECT_EQ(underTaps, 1);
}

TEST_F(PromoAdOverlayTest, ClosingEarlyPaysNothing) {
  PromoAdSettings s;
  s.rewardedSeconds = 5.0f;
  start(s);
  int rewards = 0;
  AdsManager::Instance->GetReward([&] { ++rewards; });
  // One second of five: well before the reward is due.
  harness.frames(10);
  ASSERT_TRUE(shown(kClose)) << "early closing is allowed";
  ASSERT_TRUE(harness.tap(kClose)) << harness.error();
  settle();
  // Ten more seconds, twice the advert's length, show that a closed card does not go on counting
  // and pay later.
  harness.frames(100);
  settle();
  EXPECT_FALSE(shown(kCard));
  EXPECT_EQ(rewards, 0);
}

TEST_F(PromoAdOverlayTest, InterstitialCountsDownWhileTheGameClockStandsStill) {
  PromoAdSettings s;
  s.interstitialSeconds = 3.0f;
  s.earlyClose = false;
  start(s);
  AdsManager::Instance->ShowInterstitial();
  settle();
  ASSERT_TRUE(shown(kCard));
  EXPECT_EQ(world().clock().timeScale, 0.0f);
  // The scaled time must stay exactly here while the card counts down, so the countdown has to run
  // on unscaled frame time.
  const double stoodAt = world().clock().time;
  EXPECT_EQ(countdown(), "3");
  harness.frames(30);
  EXPECT_EQ(countdown(), "");
  EXPECT_TRUE(shown(kClose));
  EXPECT_EQ(world().clock().time, stoodAt);

  ASSERT_TRUE(harness.tap(kClose)) << harness.error();
  settle();
  EXPECT_FALSE(shown(kCard));
  // Closing has to set the game going again, or it would stay frozen behind a card that is gone.
  EXPECT_EQ(world().clock().timeScale, 1.0f);
}

TEST_F(PromoAdOverlayTest, ReportsFromTheServiceThreadWhileTenThousandFramesRun) {
  PromoAdSettings s;
  s.fill = AdFill::Flaky;
  s.seed = 3;
  // At 0.02 s a frame, a card of 0.05 s lasts about three frames, so the presses below fall both
  // before and after its end.
  s.rewardedSeconds = 0.05f;
  s.interstitialSeconds = 0.05f;
  start(s);
  harness.setFrameDelta(0.02f);
  auto* overlay = harness.component<PromoAdOverlay>("/Ads/PromoAdOverlay");
  ASSERT_NE(overlay, nullptr);

  std::map<int, int> runs;  // request -> times its action ran
  int requests = 0;
  bool offMainThread = false;
  const std::thread::id mainThread = std::this_thread::get_id();
  for (int frame = 0; frame < 10000; ++frame) {
    // Now and then the service catches up, so that some requests find an advert loaded however
    // the threads happen to be scheduled; between those, its reports race the frames.
    if (frame % 100 == 0) service->waitUntilIdle();
    if (frame % 5 == 0) {
      const int id = requests++;
      // The id is captured by value, since the action may run many frames later, when the counter
      // has moved on. The map has no lock: it relies on the actions running on the main thread,
      // which the flag checks.
      AdsManager::Instance->GetReward([&, id] {
        ++runs[id];
        offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
      });
    }
    if (frame % 13 == 0) AdsManager::Instance->ShowInterstitial();
    if (frame % 7 == 0) overlay->closePressed();  // early or late, whatever is on screen
    harness.frames(1);
  }
  // Clears whatever is still on screen. Five frames are 0.1 s, longer than either kind of card, so
  // each press comes after the countdown; the limit of 20 keeps a stuck card from hanging the
  // test.
  for (int i = 0; i < 20 && service->presentation().kind != PromoAdKind::None; ++i) {
    harness.frames(5);
    overlay->closePressed();
  }
  settle();

  EXPECT_FALSE(offMainThread);
  // Only requests that paid are in the map, so a count above one means that one request paid
  // twice.
  for (const auto& [id, count] : runs) EXPECT_EQ(count, 1) << "request " << id;
  int earned = 0;
  for (const LogMessage& m : harness.logMessages()) earned += m.message == "Reward earned" ? 1 : 0;
  EXPECT_GT(runs.size(), 0u);
  EXPECT_LT(static_cast<int>(runs.size()), requests) << "flaky fill drops some requests";
  // More actions than earned rewards would mean that something paid without a watched advert.
  EXPECT_LE(static_cast<int>(runs.size()), earned);
  EXPECT_EQ(service->presentation().kind, PromoAdKind::None);
  EXPECT_EQ(world().clock().timeScale, 1.0f);
}

}  // namespace
}  // namespace eb::test
