#include "game/services/AdsManager.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/managers/Achievements.h"
#include "game/progression/DialogController.h"
#include "game/services/AdSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace eb::test {
namespace {

class AdsManagerTest : public AdSceneTest {
 protected:
  // The facade draws its delays from `delays`, in turn, and notes the range it asked for.
  void startWithDelays(std::deque<float> delays) {
    load();
    facade().setRandom([this, queue = std::move(delays)](float low, float high) mutable {
      ranges.emplace_back(low, high);
      const float d = queue.front();
      queue.pop_front();
      return d;
    });
    ads.completeInitialisation();
    harness.setFrameDelta(0.1f);
    harness.frames(1);
  }
  void runUntil(double time) {
    if (time > world().clock().time) {
      ASSERT_TRUE(harness.advance(time - world().clock().time)) << harness.error();
    }
  }
  int ticks() const { return logged("Showing interstitial ad"); }

  std::vector<std::pair<float, float>> ranges;
};

TEST_F(AdsManagerTest, InterstitialTimerReschedulesWhetherOrNotAnAdvertWasShown) {
  startWithDelays({350.0f, 420.0f, 500.0f});
  ASSERT_EQ(ranges.size(), 1u) << "the first tick is scheduled on the first frame";
  EXPECT_EQ(ranges[0], std::make_pair(300.0f, 600.0f));
  const double t0 = world().clock().time;  // the first frame started the timer

  runUntil(t0 + 349.9);
  EXPECT_EQ(ticks(), 0);
  runUntil(t0 + 350.05);
  EXPECT_EQ(ticks(), 1);
  FakeAdService::Ad& ad = *ads.latest(Format::Interstitial);
  EXPECT_EQ(ad.shows, 0) << "nothing loaded: the tick is lost";
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[1], std::make_pair(300.0f, 600.0f));

  ad.reportLoaded();
  runUntil(t0 + 769.9);
  EXPECT_EQ(ticks(), 1);
  runUntil(t0 + 770.05);
  EXPECT_EQ(ticks(), 2);
  EXPECT_EQ(ad.shows, 1);
  EXPECT_EQ(ranges.size(), 3u);
}

TEST_F(AdsManagerTest, TickFromAControlRestartsTheOneTimer) {
  startWithDelays({350.0f, 420.0f, 500.0f});
  const double t0 = world().clock().time;
  runUntil(t0 + 100.0);
  facade().ShowInterstitial();
  EXPECT_EQ(ticks(), 1);
  runUntil(t0 + 351.0);
  EXPECT_EQ(ticks(), 1) << "the timer drawn at start-up was replaced";
  runUntil(t0 + 520.05);
  EXPECT_EQ(ticks(), 2);
}

TEST_F(AdsManagerTest, DefaultDelayFallsBetweenFiveAndTenMinutes) {
  load();
  harness.setFrameDelta(0.5f);
  harness.frames(1);
  const double t0 = world().clock().time;
  double firstTick = -1.0;
  while (world().clock().time < t0 + 601.0 && firstTick < 0.0) {
    harness.frames(1);
    if (ticks() > 0) firstTick = world().clock().time - t0;
  }
  EXPECT_GE(firstTick, 300.0);
  EXPECT_LE(firstTick, 601.0);
}

TEST_F(AdsManagerTest, WithoutTheWrapperRequestsDoNothing) {
  load("");
  ASSERT_EQ(ADSController::Instance, nullptr);
  // The facade lives elsewhere in the game scene; here it is added by hand.
  auto& manager = world().createObject("Facade").addComponent<AdsManager>();
  int runs = 0;
  manager.GetReward([&] { ++runs; });
  manager.ShowInterstitial();
  manager.ShowBanner();
  harness.frames(2);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(ads.ads().empty());
}

// The game scene: an interstitial whose tick comes while a dialog is up waits for it to go, and
// the ticks after it keep the timer's pace.
TEST(AdsOverDialogsTest, AnInterstitialWaitsUntilNoDialogIsUp) {
  struct Case {
    const char* dialog;
    std::function<void(TestHarness&)> open, close;
  };
  const Case cases[] = {
      {"reward dialog", [](TestHarness&) { DialogController::Instance->OpenDialog("Gift", "100", nullptr); },
       [](TestHarness&) { DialogController::Instance->Collect->onClick.invoke(); }},
      {"rating prompt",
       [](TestHarness& h) { h.component<Animator>("/Canvas/RatePrompt")->setTrigger("Open"); },
       [](TestHarness& h) { ASSERT_TRUE(h.tap("/Canvas/RatePrompt/Dim/Panel/Later")) << h.error(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    FakeAdService ads;
    TestHarness harness(EB_ASSETS_DIR, registerGameComponents);
    harness.services().ads = &ads;
    harness.prefs()->setInt("tutorial1", 1);
    harness.prefs()->setInt("tutorial2", 1);
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    std::deque<float> delays = {350.0f, 420.0f, 500.0f};
    AdsManager::Instance->setRandom([&delays](float, float) {
      const float d = delays.front();
      delays.pop_front();
      return d;
    });
    ads.completeInitialisation();
    harness.setFrameDelta(0.1f);
    harness.frames(1);
    Achievements::Instance->achieves.clear();  // no reward of its own comes meanwhile
    const double t0 = harness.world().clock().time;
    auto runUntil = [&](double t) {
      ASSERT_TRUE(harness.advance(t - harness.world().clock().time)) << harness.error();
    };
    auto ticks = [&] {
      const auto& all = harness.logMessages();
      return std::count_if(all.begin(), all.end(),
                           [](const LogMessage& m) { return m.message == "Showing interstitial ad"; });
    };
    FakeAdService::Ad* first = ads.latest(FakeAdService::Format::Interstitial);
    ASSERT_NE(first, nullptr);
    first->reportLoaded();
    runUntil(t0 + 300.0);

    c.open(harness);
    harness.advance(0.5);
    ASSERT_TRUE(DialogController::anyUp());
    runUntil(t0 + 350.05);
    EXPECT_EQ(ticks(), 1);
    runUntil(t0 + 380.0);
    EXPECT_EQ(first->shows, 0) << "shown over the " << c.dialog;

    c.close(harness);
    harness.advance(0.5);
    ASSERT_FALSE(DialogController::anyUp());
    EXPECT_EQ(first->shows, 1) << "the held interstitial comes once the screen is clear";
    first->reportOpening();
    harness.frames(2);
    first->reportClosed();
    harness.frames(2);

    // The next tick is where the timer put it at the held one, not counted from the showing.
    FakeAdService::Ad* second = ads.latest(FakeAdService::Format::Interstitial);
    ASSERT_NE(second, first);
    second->reportLoaded();
    runUntil(t0 + 769.9);
    EXPECT_EQ(ticks(), 1);
    runUntil(t0 + 770.05);
    EXPECT_EQ(ticks(), 2);
    EXPECT_EQ(second->shows, 1) << "no dialog up: shown at once";
  }
}

}  // namespace
}  // namespace eb::test
