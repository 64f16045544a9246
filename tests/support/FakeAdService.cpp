/*
 * Plays an advert network in memory, with the test deciding when anything happens. Each create
 * call records an Ad that the service's list and the returned handle share; the handle notes what
 * the game does, and the test answers through the Ad's report methods. Loading only counts a call,
 * so an advert becomes loaded when reportLoaded says so.
 */
#include "support/FakeAdService.h"

#include <utility>

namespace eb {

namespace {

using Ad = FakeAdService::Ad;

// Drops the report if the advert is no longer alive or the game set no handler for it.
template <class F, class... Args>
void deliver(const Ad& ad, const F& handler, Args&&... args) {
  if (ad.alive() && handler) handler(std::forward<Args>(args)...);
}

// The part common to the three formats. The record is shared, so a test can still read its counts
// after the game lets the handle go. Copying is barred because a destroyed copy would mark the
// advert dropped while another handle was in use.
class FakeHandle {
 public:
  explicit FakeHandle(std::shared_ptr<Ad> ad) : ad_(std::move(ad)) {}
  ~FakeHandle() { ad_->dropped = true; }
  FakeHandle(const FakeHandle&) = delete;
  FakeHandle& operator=(const FakeHandle&) = delete;

 protected:
  void subscribeTo(AdReports reports) {
    ad_->reports = std::move(reports);
    ++ad_->subscribes;
  }
  void loadIt() { ++ad_->loads; }
  // Counts the call whether or not the advert was loaded, so a test can notice a show that came
  // too early.
  void showIt() {
    ++ad_->shows;
    ad_->loaded = false;  // an advert is shown once
  }
  std::shared_ptr<Ad> ad_;
};

class FakeBanner final : public BannerAd, private FakeHandle {
 public:
  using FakeHandle::FakeHandle;
  void subscribe(AdReports reports) override { subscribeTo(std::move(reports)); }
  void load(const AdRequest&) override { loadIt(); }
  // Unlike showIt, leaves loaded alone: a banner can be hidden and shown again.
  void show() override {
    ++ad_->shows;
    ad_->bannerVisible = true;
  }
  void hide() override {
    ++ad_->hides;
    ad_->bannerVisible = false;
  }
  void destroy() override {
    ad_->destroyed = true;
    ad_->bannerVisible = false;
  }
};

class FakeInterstitial final : public InterstitialAd, private FakeHandle {
 public:
  using FakeHandle::FakeHandle;
  void subscribe(AdReports reports) override { subscribeTo(std::move(reports)); }
  void load(const AdRequest&) override { loadIt(); }
  bool isLoaded() const override { return ad_->alive() && ad_->loaded; }
  void show() override { showIt(); }
  void destroy() override { ad_->destroyed = true; }
};

class FakeRewarded final : public RewardedAd, private FakeHandle {
 public:
  using FakeHandle::FakeHandle;
  void subscribe(AdReports reports) override { subscribeTo(std::move(reports)); }
  void load(const AdRequest&) override { loadIt(); }
  bool isLoaded() const override { return ad_->alive() && ad_->loaded; }
  void show() override { showIt(); }
};

}  // namespace

// The flag is set before the handler runs, so a handler that asks isLoaded() at once gets true. A
// dead advert returns early and keeps its old state.
void Ad::reportLoaded() {
  if (!alive()) return;
  loaded = true;
  deliver(*this, reports.loaded);
}

void Ad::reportFailedToLoad(const std::string& message) {
  if (!alive()) return;
  loaded = false;
  deliver(*this, reports.failedToLoad, message);
}

void Ad::reportOpening() {
  deliver(*this, reports.opening);
}
void Ad::reportClosed() {
  deliver(*this, reports.closed);
}
void Ad::reportLeftApplication() {
  deliver(*this, reports.leftApplication);
}
void Ad::reportEarnedReward(const AdReward& reward) {
  deliver(*this, reports.userEarnedReward, reward);
}
void Ad::reportFailedToShow(const std::string& message) {
  deliver(*this, reports.failedToShow, message);
}

// Completion waits for completeInitialisation, which lets a test look at the game in between.
void FakeAdService::initialize(std::function<void()> onComplete) {
  ++initializeCalls_;
  pendingInit_.push_back(std::move(onComplete));
}

void FakeAdService::completeInitialisation() {
  // The list is emptied before the callbacks run, so one that calls initialize again queues for
  // the next completion and does not disturb this loop.
  auto pending = std::exchange(pendingInit_, {});
  for (auto& f : pending)
    if (f) f();
}

// The reference survives later growth of ads_, since the list holds pointers and not the adverts
// themselves.
FakeAdService::Ad& FakeAdService::add(Format format, const std::string& adUnitId) {
  auto ad = std::make_shared<Ad>();
  ad->format = format;
  ad->adUnitId = adUnitId;
  ads_.push_back(ad);
  return *ad;
}

// The position is ignored. add has just appended the record, so ads_.back() is the one this handle
// must share.
std::unique_ptr<BannerAd> FakeAdService::createBanner(const std::string& adUnitId, BannerPosition) {
  add(Format::Banner, adUnitId);
  return std::make_unique<FakeBanner>(ads_.back());
}

std::unique_ptr<InterstitialAd> FakeAdService::createInterstitial(const std::string& adUnitId) {
  add(Format::Interstitial, adUnitId);
  return std::make_unique<FakeInterstitial>(ads_.back());
}

std::unique_ptr<RewardedAd> FakeAdService::createRewarded(const std::string& adUnitId) {
  add(Format::Rewarded, adUnitId);
  return std::make_unique<FakeRewarded>(ads_.back());
}

// Searches from the newest back and gives null if the format was never created. The service keeps
// ownership.
FakeAdService::Ad* FakeAdService::latest(Format format) const {
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if ((*it)->format == format) return it->get();
  return nullptr;
}

// Dropped and destroyed adverts count too.
int FakeAdService::created(Format format) const {
  int n = 0;
  for (const auto& ad : ads_) n += ad->format == format ? 1 : 0;
  return n;
}

}  // namespace eb
