/*
 * Tests the advert facade's interstitial timer and what its requests do when the advert wrapper is
 * absent. The fixture feeds fixed delays in place of random ones and moves the game clock by hand,
 * so a tick is due at a known moment and is counted through its log message. The delay source has
 * to be set before the first frame, because that frame draws the first delay and starts the timer.
 */
#include "game/services/AdsManager.h"

#include "game/services/AdSceneFixture.h"

#include <gtest/gtest.h>

#include <deque>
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
      // A test must queue at least as many delays as it causes draws, since front() on an empty
      // deque is undefined. Three delays cover the start and two ticks.
      const float d = queue.front();
      queue.pop_front();
      return d;
    });
    ads.completeInitialisation();
    harness.setFrameDelta(0.1f);
    harness.frames(1);
  }
  void runUntil(double time) {
    // A time already passed is left alone, so the clock is never asked to run backwards.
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
  // The second delay counts from the first tick: 350 + 420 = 770, which lies between the checks at
  // 769.9 and 770.05.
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
  // The call at 100 s drew the second delay, 420, so the next tick is due at 100 + 420 = 520 and
  // the one first planned for 350 is gone.
  runUntil(t0 + 520.05);
  EXPECT_EQ(ticks(), 2);
}

TEST_F(AdsManagerTest, DefaultDelayFallsBetweenFiveAndTenMinutes) {
  load();
  harness.setFrameDelta(0.5f);
  harness.frames(1);
  const double t0 = world().clock().time;
  double firstTick = -1.0;
  // Half-second frames run until the first tick. The limit of 601 s ends the loop if no tick
  // comes, and firstTick then stays -1 and fails the lower bound.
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

}  // namespace
}  // namespace eb::test
