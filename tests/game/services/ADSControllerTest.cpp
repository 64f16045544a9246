/*
 * Drives the advert wrapper and its facade with a scripted service, where a test calls the report
 * methods by hand to play the part of the advert SDK. Reports take effect on the main loop, so the
 * usual pattern is to report, run a frame and then check. The tests follow adverts from request to
 * close and cover rewards, the stopped game clock, banners and log lines. An advert that closes is
 * replaced by a new one, which is why many checks ask the service for the latest advert of a
 * format.
 */
#include "game/services/ADSController.h"

#include "game/services/AdSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace eb::test {
namespace {

class ADSControllerTest : public AdSceneTest {};

TEST_F(ADSControllerTest, StartsTheServiceAndLoadsBothAdvertsOnceItIsReady) {
  load();
  EXPECT_EQ(ads.initializeCalls(), 1);
  ads.completeInitialisation();
  // Completion alone requests nothing; the adverts appear after the next frame has handled it.
  EXPECT_TRUE(ads.ads().empty()) << "the completion report is handled on the main loop";
  harness.frames(1);

  ASSERT_EQ(ads.ads().size(), 2u) << "no banner is requested";
  // The order is part of the check: the interstitial is requested first, the rewarded advert
  // second.
  const FakeAdService::Ad& interstitial = *ads.ads()[0];
  const FakeAdService::Ad& rewarded = *ads.ads()[1];
  EXPECT_EQ(interstitial.format, Format::Interstitial);
  EXPECT_EQ(interstitial.adUnitId, "interstitial-unit");
  EXPECT_EQ(rewarded.format, Format::Rewarded);
  EXPECT_EQ(rewarded.adUnitId, "rewarded-unit");
  for (const auto& ad : ads.ads()) {
    // A single subscription per advert matters, since a second one would handle each report twice.
    EXPECT_EQ(ad->subscribes, 1);
    EXPECT_EQ(ad->loads, 1);
  }
}

TEST_F(ADSControllerTest, LaterWrapperStartsTheServiceButDoesNotTakeOver) {
  // The extra wrapper is appended to the usual ads object, so it comes second in the scene and in
  // the list of wrappers.
  load(std::string(kAdsObject) +
       R"(,{"name":"More","components":[{"type":"ADSController","fields":{"rewardedID":"other"}}]})");
  EXPECT_EQ(ads.initializeCalls(), 2);
  auto wrappers = world().componentsOfType<ADSController>();
  ASSERT_EQ(wrappers.size(), 2u);
  // Both wrappers start the service, but the shared instance remains the first one.
  EXPECT_EQ(ADSController::Instance, wrappers[0]);
}

TEST_F(ADSControllerTest, NothingLoadedStartsALoadAndDropsTheRequest) {
  start();
  FakeAdService::Ad* first = ads.latest(Format::Rewarded);
  int a = 0;
  int b = 0;
  // The first rewarded advert was requested by start() but has not reported loaded, so this call
  // replaces it with a second one instead of showing it.
  facade().GetReward([&] { ++a; });
  EXPECT_EQ(first->shows, 0);
  ASSERT_EQ(ads.created(Format::Rewarded), 2);
  FakeAdService::Ad* second = ads.latest(Format::Rewarded);
  EXPECT_EQ(second->loads, 1);
  EXPECT_TRUE(first->dropped);
  harness.frames(3);

  second->reportLoaded();
  harness.frames(1);
  EXPECT_TRUE(wrapper().isRewarded());
  facade().GetReward([&] { ++b; });
  EXPECT_EQ(second->shows, 1);
  second->reportEarnedReward();
  harness.frames(1);
  // The first action was dropped with its request, so the reward from the second advert pays only
  // the second action.
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(ADSControllerTest, RewardRunsTheActionOnceInTheFrameAfterTheReportWhateverTheReportOrder) {
  start();
  const bool rewardFirst[] = {true, false};
  // The second pass uses the advert that was requested when the first pass closed its own.
  for (bool first : rewardFirst) {
    SCOPED_TRACE(first ? "reward, then closed" : "closed, then reward");
    FakeAdService::Ad& ad = loadedRewarded();
    int runs = 0;
    long long ranInFrame = -1;
    facade().GetReward([&] {
      ++runs;
      ranInFrame = world().clock().frameCount;
    });
    ASSERT_EQ(ad.shows, 1);
    ad.reportOpening();
    // Taken before the reports, so the action's frame can be compared with it: a report made after
    // frame 10 must run the action in frame 11.
    const long long reportedAfterFrame = world().clock().frameCount;
    if (first) ad.reportEarnedReward();
    ad.reportClosed();
    if (!first) ad.reportEarnedReward();
    EXPECT_EQ(runs, 0);
    harness.frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranInFrame, reportedAfterFrame + 1);
    // More frames show that the action is used up and not repeated.
    harness.frames(5);
    EXPECT_EQ(runs, 1);

    FakeAdService::Ad* next = ads.latest(Format::Rewarded);
    // The replacement has been asked to load but has not reported loaded, so the next pass must do
    // that through loadedRewarded().
    EXPECT_NE(next, &ad) << "a fresh rewarded advert loads on close";
    EXPECT_EQ(next->loads, 1);
  }
}

TEST_F(ADSControllerTest, ActionNeverRunsWithoutTheReward) {
  start();
  struct Case {
    const char* what;
    // Plays the way the advert ends without a reward having been earned.
    std::function<void(FakeAdService::Ad&)> ends;
  };
  const Case cases[] = {
      {"closed early",
       [](FakeAdService::Ad& ad) {
         ad.reportOpening();
         ad.reportClosed();
       }},
      {"failed to show", [](FakeAdService::Ad& ad) { ad.reportFailedToShow("broken"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeAdService::Ad& ad = loadedRewarded();
    int runs = 0;
    facade().GetReward([&] { ++runs; });
    c.ends(ad);
    // Ten frames leave room for a late run of the action, beyond the one frame a reward needs.
    harness.frames(10);
    EXPECT_EQ(runs, 0);
    // A reward reported for some other reason later must not pay the forgotten action either.
    if (ad.alive()) ad.reportEarnedReward();
    harness.frames(2);
    EXPECT_EQ(runs, 0);
  }
}

TEST_F(ADSControllerTest, TwoRequestsInARowRunOnlyTheLatest) {
  start();
  FakeAdService::Ad& shown = loadedRewarded();
  int a = 0;
  int b = 0;
  // This request shows the loaded advert, which leaves nothing ready for the next one.
  facade().GetReward([&] { ++a; });
  facade().GetReward([&] { ++b; });  // nothing loaded now: starts a load, replaces the action
  EXPECT_EQ(shown.shows, 1);
  EXPECT_FALSE(shown.dropped) << "the advert on screen keeps its handle until it closes";

  // The reward comes from the advert shown for the first request, yet it pays the second action,
  // because only the latest action is kept.
  shown.reportEarnedReward();
  shown.reportClosed();
  harness.frames(1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // The handle is let go only once the close report has been handled.
  EXPECT_TRUE(shown.dropped);
}

TEST_F(ADSControllerTest, RewardReportedOffTheMainThreadRunsOnTheMainLoop) {
  start();
  FakeAdService::Ad& ad = loadedRewarded();
  std::thread::id ranOn;
  facade().GetReward([&] { ranOn = std::this_thread::get_id(); });
  std::thread service([&ad] {
    ad.reportEarnedReward();
    ad.reportClosed();
  });
  // Joining first means both reports are in before the frame runs, so one frame is enough and the
  // result does not depend on thread timing.
  service.join();
  harness.frames(1);
  // The test body drives the frames, so its own thread is the main loop's thread.
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ADSControllerTest, InterstitialStopsTheGameClockUntilClosed) {
  start();
  FakeAdService::Ad& ad = *ads.latest(Format::Interstitial);
  wrapper().ShowInterstitial();
  EXPECT_EQ(ad.shows, 0) << "not loaded: nothing is shown";

  ad.reportLoaded();
  harness.frames(1);
  wrapper().ShowInterstitial();
  EXPECT_EQ(ad.shows, 1);
  ad.reportOpening();
  // The clock is stopped by the opening report, not by the call to show, and only when a frame
  // handles that report.
  harness.frames(1);
  EXPECT_EQ(world().clock().timeScale, 0.0f);
  const double stoodAt = world().clock().time;
  // Frames go on running at time scale 0, but game time must not move at all.
  harness.frames(120);
  EXPECT_EQ(world().clock().time, stoodAt);

  ad.reportClosed();
  // Two frames, so that one can handle the close and restore the scale and game time can then move
  // on.
  harness.frames(2);
  EXPECT_EQ(world().clock().timeScale, 1.0f);
  EXPECT_GT(world().clock().time, stoodAt);
  // The first interstitial came from start() and the second from the close, which has already
  // begun its load.
  ASSERT_EQ(ads.created(Format::Interstitial), 2);
  EXPECT_EQ(ads.latest(Format::Interstitial)->loads, 1);
}

TEST_F(ADSControllerTest, FailedInterstitialLoadIsNotRetried) {
  start();
  ads.latest(Format::Interstitial)->reportFailedToLoad("No fill");
  harness.frames(1);
  EXPECT_EQ(logged("Interstitial: failed to load No fill"), 1);
  // Unlike a rewarded request, asking to show an interstitial that is not loaded does not start
  // another load, so the count stays at 1.
  facade().ShowInterstitial();
  facade().ShowInterstitial();
  harness.frames(1);
  EXPECT_EQ(ads.created(Format::Interstitial), 1);
  EXPECT_EQ(ads.latest(Format::Interstitial)->shows, 0);
}

// Here the close report never comes, so removing the advert or its wrapper has to restore the time
// scale.
TEST_F(ADSControllerTest, TimeScaleComesBackWhenTheShownInterstitialGoesAway) {
  start();
  struct Case {
    const char* what;
    std::function<void()> removes;
  };
  const Case cases[] = {
      {"destroyed", [this] { wrapper().DestroyInterstitial(); }},
      {"wrapper gone", [this] { world().destroy(wrapper().gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Looked up anew in each case, because the first case destroys its interstitial.
    FakeAdService::Ad& ad = *ads.latest(Format::Interstitial);
    ad.reportLoaded();
    harness.frames(1);
    wrapper().ShowInterstitial();
    ad.reportOpening();
    harness.frames(1);
    ASSERT_EQ(world().clock().timeScale, 0.0f);
    c.removes();
    harness.frames(1);
    EXPECT_EQ(world().clock().timeScale, 1.0f) << "the game would stand still for good";
    // The first case leaves the wrapper alive and needs a new interstitial for the next one; once
    // the wrapper is gone there is nothing to ask.
    if (ADSController::Instance != nullptr) wrapper().RequestInterstitial();
  }
}

TEST_F(ADSControllerTest, BannerOperationsNeedABanner) {
  start();
  // Start-up requests no banner, so these calls must do nothing, and in particular must not create
  // one.
  wrapper().ShowBanner();
  wrapper().HideBanner();
  wrapper().DestroyBanner();
  EXPECT_EQ(ads.created(Format::Banner), 0);

  wrapper().RequestBanner();
  FakeAdService::Ad& banner = *ads.latest(Format::Banner);
  EXPECT_EQ(banner.adUnitId, "banner-unit");
  EXPECT_EQ(banner.loads, 1);
  facade().ShowBanner();
  EXPECT_EQ(lastLog(), "Showing banner ad");
  EXPECT_TRUE(banner.bannerVisible);
  wrapper().HideBanner();
  EXPECT_FALSE(banner.bannerVisible);
  wrapper().DestroyBanner();
  EXPECT_TRUE(banner.destroyed);
  wrapper().ShowBanner();
  // The count is still 1 from the facade's call, so showing after the destroy never reached the
  // old banner.
  EXPECT_EQ(banner.shows, 1);
}

TEST_F(ADSControllerTest, EveryReportWritesItsLogLine) {
  start();
  wrapper().RequestBanner();
  struct Case {
    Format format;
    std::function<void(FakeAdService::Ad&)> report;
    const char* line;
  };
  using Ad = FakeAdService::Ad;
  // The order matters: within the interstitial and rewarded groups, closed comes last because it
  // brings in a new advert that later reports would go to.
  const Case cases[] = {
      {Format::Banner, [](Ad& a) { a.reportLoaded(); }, "Banner: loaded"},
      {Format::Banner, [](Ad& a) { a.reportFailedToLoad("why"); }, "Banner: failed"},
      {Format::Banner, [](Ad& a) { a.reportOpening(); }, "Banner: opened"},
      {Format::Banner, [](Ad& a) { a.reportClosed(); }, "Banner: closed"},
      {Format::Banner, [](Ad& a) { a.reportLeftApplication(); }, "Banner: left application"},
      {Format::Interstitial, [](Ad& a) { a.reportLoaded(); }, "Interstitial: loaded"},
      {Format::Interstitial, [](Ad& a) { a.reportFailedToLoad("timeout"); },
       "Interstitial: failed to load timeout"},
      {Format::Interstitial, [](Ad& a) { a.reportOpening(); }, "Interstitial: show"},
      {Format::Interstitial, [](Ad& a) { a.reportLeftApplication(); }, "Interstitial: left application"},
      {Format::Interstitial, [](Ad& a) { a.reportClosed(); }, "Interstitial: closed"},
      {Format::Rewarded, [](Ad& a) { a.reportLoaded(); }, "Tavo--reward loaded"},
      {Format::Rewarded, [](Ad& a) { a.reportFailedToLoad("why"); }, "Tavo--failed to load rewarded"},
      {Format::Rewarded, [](Ad& a) { a.reportOpening(); }, "Tavo--opened"},
      {Format::Rewarded, [](Ad& a) { a.reportEarnedReward(); }, "Reward earned"},
      {Format::Rewarded, [](Ad& a) { a.reportFailedToShow("why"); }, "Tavo--ad failed to show"},
      {Format::Rewarded, [](Ad& a) { a.reportClosed(); }, "Tavo--closed"},
  };
  for (const Case& c : cases) {
    const std::size_t before = harness.logMessages().size();
    // The latest advert is fetched for each report, so a replacement made by an earlier one is
    // picked up.
    c.report(*ads.latest(c.format));
    harness.frames(1);
    // Exactly one new line is allowed, so an extra message fails the case even if the last line
    // matches.
    ASSERT_EQ(harness.logMessages().size(), before + 1) << c.line;
    EXPECT_EQ(lastLog(), c.line);
  }
}

}  // namespace
}  // namespace eb::test
