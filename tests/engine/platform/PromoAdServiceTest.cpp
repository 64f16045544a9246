/*
 * Drives PromoAdService through loading, showing and closing adverts and compares the reports that
 * come out with the expected sequence. A test creates a handle, subscribes the handlers of a
 * Reports object and loads; waitUntilIdle() then lets the service's thread finish before anything
 * is read. Without that thread, deliverDue() hands the reports over on the caller's thread
 * instead. Showing needs an attached presenter, and countdowns move only through advance(), so no
 * test waits in real time for an advert to end.
 */
#include "engine/platform/common/PromoAdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eb {
namespace {

using namespace std::chrono_literals;

// Collects reports from whichever thread delivers them.
class Reports {
 public:
  // The handlers hold a pointer to this object, so it must stay alive for as long as reports can
  // still reach them.
  AdReports handlers() {
    AdReports r;
    r.loaded = [this] { add("loaded"); };
    r.failedToLoad = [this](const std::string& m) { add("failed to load: " + m); };
    r.opening = [this] { add("opening"); };
    r.closed = [this] { add("closed"); };
    r.leftApplication = [this] { add("left application"); };
    r.userEarnedReward = [this](const AdReward&) { add("reward"); };
    r.failedToShow = [this](const std::string& m) { add("failed to show: " + m); };
    return r;
  }
  void add(std::string what) {
    // One lock covers both lists, so a text and the id of the thread that brought it are added
    // together.
    std::lock_guard lock(mutex_);
    seen_.push_back(std::move(what));
    threads_.push_back(std::this_thread::get_id());
  }
  // Returns a copy made under the lock, so the caller can compare it while another thread goes on
  // adding.
  std::vector<std::string> seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::vector<std::thread::id> threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  // Drops only the texts; threads() still includes the reports from before the call.
  void clear() {
    std::lock_guard lock(mutex_);
    seen_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> seen_;
  std::vector<std::thread::id> threads_;
};

// Settings for a load that is due at once. Everything else keeps its default, and some tests rely
// on that, such as the default countdown of a rewarded advert.
PromoAdSettings quick(AdFill fill = AdFill::Always) {
  PromoAdSettings s;
  s.fill = fill;
  s.loadDelay = 0ms;
  return s;
}

using Seen = std::vector<std::string>;

TEST(PromoAdServiceTest, ParsesTheFillOption) {
  struct Case {
    const char* text;
    std::optional<AdFill> fill;
  };
  // The match is exact: a capital letter, an empty text or an unknown word gives no value.
  const Case cases[] = {{"always", AdFill::Always}, {"never", AdFill::Never}, {"flaky", AdFill::Flaky},
                        {"", std::nullopt},         {"Always", std::nullopt}, {"sometimes", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(parseAdFill(c.text), c.fill) << c.text;
}

TEST(PromoAdServiceTest, ReportsFromItsOwnThread) {
  PromoAdService service(quick());
  Reports reports;
  service.initialize([&] { reports.add("initialised"); });
  auto ad = service.createRewarded("unit");
  ad->subscribe(reports.handlers());
  ad->load(AdRequest{});
  service.waitUntilIdle();
  EXPECT_EQ(reports.seen(), (Seen{"initialised", "loaded"}));
  for (std::thread::id id : reports.threads()) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(PromoAdServiceTest, WithoutAThreadReportsWaitForTheOwnersCall) {
  PromoAdSettings settings = quick();
  // With no thread of its own, the service holds finished reports until the owner calls
  // deliverDue().
  settings.ownThread = false;
  PromoAdService service(settings);
  Reports reports;
  service.initialize([&] { reports.add("initialised"); });
  auto ad = service.createRewarded("unit");
  ad->subscribe(reports.handlers());
  ad->load(AdRequest{});
  // The load has no delay, so a report that did not wait for the owner would have time to turn up
  // here.
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(reports.seen().empty());
  service.deliverDue();
  EXPECT_EQ(reports.seen(), (Seen{"initialised", "loaded"}));
  for (std::thread::id id : reports.threads()) EXPECT_EQ(id, std::this_thread::get_id());

  // A report caused by the presenter waits for the next call too.
  service.attachPresenter();
  ad->show();
  service.deliverDue();
  // Ends the countdown, which queues the reward. Clearing afterwards proves the order: had
  // advance() delivered the reward itself, it would be wiped here and missing from the final
  // check.
  service.advance(10.0f);
  reports.clear();
  service.deliverDue();
  EXPECT_EQ(reports.seen(), (Seen{"reward"}));
}

TEST(PromoAdServiceTest, WithoutAThreadALoadWaitsOutItsDelay) {
  PromoAdSettings settings = quick();
  settings.ownThread = false;
  settings.loadDelay = 30ms;
  PromoAdService service(settings);
  Reports reports;
  auto ad = service.createInterstitial("unit");
  ad->subscribe(reports.handlers());
  ad->load(AdRequest{});
  // Only a few moments of the 30 ms have passed, so nothing is due yet. The sleep of 60 ms then
  // leaves a wide margin.
  service.deliverDue();
  EXPECT_TRUE(reports.seen().empty());
  std::this_thread::sleep_for(60ms);
  service.deliverDue();
  EXPECT_EQ(reports.seen(), (Seen{"loaded"}));
}

TEST(PromoAdServiceTest, FillDecidesWhetherALoadSucceeds) {
  struct Case {
    AdFill fill;
    Seen reports;
    bool loaded;
  };
  const Case cases[] = {{AdFill::Always, {"loaded"}, true},
                        {AdFill::Never, {"failed to load: No fill"}, false}};
  for (const Case& c : cases) {
    PromoAdService service(quick(c.fill));
    Reports reports;
    auto interstitial = service.createInterstitial("unit");
    interstitial->subscribe(reports.handlers());
    interstitial->load(AdRequest{});
    service.waitUntilIdle();
    EXPECT_EQ(reports.seen(), c.reports);
    EXPECT_EQ(interstitial->isLoaded(), c.loaded);
  }
}

TEST(PromoAdServiceTest, FlakyFillRepeatsWithTheSameSeed) {
  // Makes a new service from the seed and notes 40 loads as a row of 1 and 0. Waiting after each
  // load makes its outcome final before it is noted and before the next one starts.
  auto run = [](std::uint32_t seed) {
    PromoAdSettings s = quick(AdFill::Flaky);
    s.seed = seed;
    PromoAdService service(s);
    auto ad = service.createRewarded("unit");
    std::string fills;
    for (int i = 0; i < 40; ++i) {
      ad->load(AdRequest{});
      service.waitUntilIdle();
      fills += ad->isLoaded() ? '1' : '0';
    }
    return fills;
  };
  const std::string first = run(7);
  EXPECT_EQ(first, run(7));
  // Both outcomes must occur, or a fill that always or never succeeds would pass the comparison
  // above.
  EXPECT_NE(first.find('1'), std::string::npos) << first;
  EXPECT_NE(first.find('0'), std::string::npos) << first;
}

class PromoAdServiceShowTest : public ::testing::Test {
 protected:
  // Leaves a presenter attached, a rewarded advert loaded but not shown, and the list of reports
  // empty, so tests see only what they cause themselves.
  void start(PromoAdSettings settings) {
    service = std::make_unique<PromoAdService>(settings);
    service->attachPresenter();
    rewarded = service->createRewarded("rewarded");
    rewarded->subscribe(reports.handlers());
    rewarded->load(AdRequest{});
    service->waitUntilIdle();
    ASSERT_TRUE(rewarded->isLoaded());
    reports.clear();
  }
  // Returns everything since the last clear(), not just what is new, which is why later
  // expectations repeat the earlier reports.
  Seen settle() {
    service->waitUntilIdle();
    return reports.seen();
  }

  // Members are destroyed in reverse order: the handle first, then the service, and last the
  // reports that the handlers point to.
  Reports reports;
  std::unique_ptr<PromoAdService> service;
  std::unique_ptr<RewardedAd> rewarded;
};

TEST_F(PromoAdServiceShowTest, RewardedWatchedToTheEndPaysThenCloses) {
  PromoAdSettings s = quick();
  s.rewardedSeconds = 5.0f;
  start(s);
  rewarded->show();
  EXPECT_FALSE(rewarded->isLoaded()) << "an advert is shown once";
  PromoAdPresentation p = service->presentation();
  EXPECT_EQ(p.kind, PromoAdKind::Rewarded);
  EXPECT_FLOAT_EQ(p.remaining, 5.0f);
  EXPECT_TRUE(p.closable);

  service->advance(2.5f);
  EXPECT_FLOAT_EQ(service->presentation().remaining, 2.5f);
  EXPECT_EQ(settle(), (Seen{"opening"}));
  // 2.5 and 2.5 seconds reach the 5 second countdown and pay. The extra second runs past the end
  // and must not pay again.
  service->advance(2.5f);
  service->advance(1.0f);
  EXPECT_EQ(settle(), (Seen{"opening", "reward"})) << "paid once, when the countdown ends";

  EXPECT_TRUE(service->close());
  EXPECT_EQ(service->presentation().kind, PromoAdKind::None);
  // Nothing is on screen any more, so a second close is refused and adds no second report.
  EXPECT_FALSE(service->close());
  EXPECT_EQ(settle(), (Seen{"opening", "reward", "closed"}));
}

TEST_F(PromoAdServiceShowTest, ClosedEarlyPaysNothing) {
  start(quick());
  rewarded->show();
  service->advance(1.0f);
  EXPECT_TRUE(service->close());
  // Time that passes after the close must not bring the reward after all.
  service->advance(10.0f);
  EXPECT_EQ(settle(), (Seen{"opening", "closed"}));
}

TEST_F(PromoAdServiceShowTest, UnattendedAdvertClosesItselfAfterPaying) {
  PromoAdSettings s = quick();
  s.closeWhenDone = true;
  start(s);
  rewarded->show();
  // The countdown keeps its default length: the advert is still up after 4 seconds and gone after
  // 5.
  service->advance(4.0f);
  EXPECT_EQ(service->presentation().kind, PromoAdKind::Rewarded);
  service->advance(1.0f);
  EXPECT_EQ(service->presentation().kind, PromoAdKind::None);
  EXPECT_EQ(settle(), (Seen{"opening", "reward", "closed"}));
}

TEST_F(PromoAdServiceShowTest, WithoutEarlyCloseTheCountdownMustEndFirst) {
  PromoAdSettings s = quick();
  s.earlyClose = false;
  s.interstitialSeconds = 3.0f;
  start(s);
  auto interstitial = service->createInterstitial("interstitial");
  interstitial->subscribe(reports.handlers());
  interstitial->load(AdRequest{});
  // Waits for the load, because an advert that is not loaded cannot be shown. The reports are not
  // cleared, so the final list starts with "loaded".
  settle();
  interstitial->show();
  EXPECT_EQ(service->presentation().kind, PromoAdKind::Interstitial);
  EXPECT_FALSE(service->presentation().closable);
  service->advance(2.9f);
  EXPECT_FALSE(service->close());
  // 2.9 and 0.1 seconds make up the 3 second countdown, and only now may the advert be closed.
  service->advance(0.1f);
  EXPECT_TRUE(service->presentation().closable);
  EXPECT_TRUE(service->close());
  EXPECT_EQ(settle(), (Seen{"loaded", "opening", "closed"})) << "an interstitial never pays";
}

TEST_F(PromoAdServiceShowTest, RewardedThatCannotBeShownReportsIt) {
  start(quick());
  struct Case {
    const char* why;
    std::function<void()> arrange;
    std::string report;
  };
  std::unique_ptr<RewardedAd> other;
  // The cases build on each other and must run in this order. The first uses the presenter
  // attached by start(), the second detaches it, and the third attaches it again and needs the
  // fixture's advert still unshown.
  const Case cases[] = {
      {"not loaded", [&] { other = service->createRewarded("other"); },
       "failed to show: The advert is not ready"},
      {"no presenter",
       [&] {
         // Loaded first, so that the missing screen is the reason for the failure and not an
         // advert that is not ready.
         other = service->createRewarded("other");
         other->load(AdRequest{});
         service->waitUntilIdle();
         service->detachPresenter();
       },
       "failed to show: No screen to show the advert on"},
      {"another on screen",
       [&] {
         service->attachPresenter();
         // Takes up the screen, so the second advert fails although it is loaded and a presenter
         // is there.
         rewarded->show();
         other = service->createRewarded("other");
         other->load(AdRequest{});
         service->waitUntilIdle();
       },
       "failed to show: Another advert is on screen"},
  };
  for (const Case& c : cases) {
    c.arrange();
    Reports mine;
    other->subscribe(mine.handlers());
    other->show();
    service->waitUntilIdle();
    EXPECT_EQ(mine.seen(), (Seen{c.report})) << c.why;
  }
}

TEST(PromoAdServiceTest, DestroyedHandleReportsNothingMore) {
  PromoAdSettings s = quick();
  s.loadDelay = 10s;
  PromoAdService service(s);
  Reports reports;
  auto ad = service.createInterstitial("unit");
  ad->subscribe(reports.handlers());
  ad->load(AdRequest{});
  ad->destroy();
  service.waitUntilIdle();  // would wait out the load delay if the report were still queued
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(reports.seen().empty());
}

TEST(PromoAdServiceTest, AdvertEndsWhenItsHandleOrItsLastPresenterGoes) {
  PromoAdService service(quick());
  service.attachPresenter();
  Reports reports;
  auto first = service.createRewarded("unit");
  first->subscribe(reports.handlers());
  first->load(AdRequest{});
  service.waitUntilIdle();
  first->show();
  // The handle goes while its advert is on screen, without close() being called.
  first.reset();
  EXPECT_EQ(service.presentation().kind, PromoAdKind::None) << "a dropped handle takes its card away";

  auto second = service.createRewarded("unit");
  second->subscribe(reports.handlers());
  second->load(AdRequest{});
  service.waitUntilIdle();
  // Removes what the first advert and this load reported, so only the end of the second advert is
  // compared.
  reports.clear();
  second->show();
  service.detachPresenter();
  EXPECT_EQ(service.presentation().kind, PromoAdKind::None);
  service.waitUntilIdle();
  EXPECT_EQ(reports.seen(), (Seen{"opening", "closed"})) << "ends as closed early, without a reward";
}

TEST(PromoAdServiceTest, ReportMayDestroyItsOwnHandle) {
  PromoAdService service(quick());
  std::unique_ptr<RewardedAd> ad = service.createRewarded("unit");
  AdReports r;
  // The handle goes away while its own report is running, so the service must not depend on it
  // once the handler has been called.
  r.loaded = [&ad] { ad.reset(); };
  ad->subscribe(std::move(r));
  ad->load(AdRequest{});
  service.waitUntilIdle();
  EXPECT_EQ(ad, nullptr);
}

TEST(PromoAdServiceTest, BannerShowsOnceLoadedAndUntilHiddenOrDestroyed) {
  PromoAdService service(quick());
  auto banner = service.createBanner("unit", BannerPosition::Bottom);
  // The wish to show is remembered: the banner appears when the load finishes, without a second
  // show().
  banner->show();
  EXPECT_FALSE(service.presentation().bannerVisible) << "nothing to show before the load";
  banner->load(AdRequest{});
  service.waitUntilIdle();
  EXPECT_TRUE(service.presentation().bannerVisible);
  banner->hide();
  EXPECT_FALSE(service.presentation().bannerVisible);
  // Shown again first, so that destroy() and not the earlier hide() has to take the banner away.
  banner->show();
  banner->destroy();
  EXPECT_FALSE(service.presentation().bannerVisible);
}

TEST(PromoAdServiceTest, StopsWithLoadsPendingAndLeavesHandlesHarmless) {
  PromoAdSettings s = quick();
  s.loadDelay = 60s;
  auto service = std::make_unique<PromoAdService>(s);
  Reports reports;
  auto ad = service->createRewarded("unit");
  ad->subscribe(reports.handlers());
  ad->load(AdRequest{});
  service.reset();  // must not wait for the load
  // The handle outlives its service here. Calls on it must do nothing: no load, no report and no
  // access to the service that is gone.
  ad->load(AdRequest{});
  ad->show();
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(reports.seen().empty());
}

}  // namespace
}  // namespace eb
