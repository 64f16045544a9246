/*
 * Runs the advert lifecycle on the main loop: a request creates a handle, subscribes queued
 * handlers and starts loading, and the reports come back through the mailbox that onUpdate drains.
 * Initialization requests the first interstitial and rewarded advert, and their close handlers
 * request the next. An open interstitial freezes the world's clock until its close report or until
 * its handle is dropped. A reward passes through two shared members: the report sets `reward`,
 * then onUpdate runs `callBack`.
 */
#include "game/services/ADSController.h"

#include "engine/platform/Services.h"
#include "engine/scene/World.h"

#include <mutex>
#include <utility>
#include <vector>

namespace eb {

ADSController* ADSController::Instance = nullptr;

// Reports queued from any thread, run on the main loop. The service's handlers hold it, not the
// wrapper, so a report that arrives after the wrapper is gone lands here harmlessly.
struct ADSController::Mailbox {
  using Effect = std::function<void(ADSController&)>;

  // May run on the service's thread; the lock covers only the push, so a report never waits for
  // handlers to finish.
  void post(Effect effect) {
    std::lock_guard lock(mutex);
    effects.push_back(std::move(effect));
  }
  // Effects posted while these run wait for the next frame.
  void drain(ADSController& owner) {
    // Effects run after the lock is released. A handler may start a load whose report is posted at
    // once on this thread, which would lock the std::mutex twice or grow the list being walked.
    std::vector<Effect> now;
    {
      std::lock_guard lock(mutex);
      now.swap(effects);
    }
    for (auto& effect : now) effect(owner);
  }

  // The handler's signature picks the overload. The closure owns a share of the mailbox and a
  // member pointer but no controller; drain supplies that when the effect runs.
  static std::function<void()> queue(const std::shared_ptr<Mailbox>& box, void (ADSController::*handler)()) {
    return [box, handler] { box->post([handler](ADSController& c) { (c.*handler)(); }); };
  }
  static std::function<void(const std::string&)> queue(const std::shared_ptr<Mailbox>& box,
                                                       void (ADSController::*handler)(const std::string&)) {
    return [box, handler](const std::string& message) {
      box->post([handler, message](ADSController& c) { (c.*handler)(message); });
    };
  }
  static std::function<void(const AdReward&)> queue(const std::shared_ptr<Mailbox>& box,
                                                    void (ADSController::*handler)(const AdReward&)) {
    return [box, handler](const AdReward& earned) {
      box->post([handler, earned](ADSController& c) { (c.*handler)(earned); });
    };
  }

  std::mutex mutex;
  std::vector<Effect> effects;
};

ADSController::ADSController() : mailbox_(std::make_shared<Mailbox>()) {}

AdService* ADSController::service() const {
  return world().services().ads;
}

void ADSController::onCreate() {
  if (AdService* ads = service())
    ads->initialize(Mailbox::queue(mailbox_, &ADSController::HandleInitializationComplete));
  // Scenes are not swapped under a running game, so the first wrapper simply stays the shared one.
  if (Instance == nullptr) Instance = this;
}

void ADSController::onUpdate() {
  // Draining comes before the reward check, so an earned report and a close queued together are
  // both handled before the action runs; by then the next advert has been requested.
  mailbox_->drain(*this);
  if (!reward) return;
  // Taken before it runs: the action may ask for another advert, and one reward pays once.
  std::function<void()> run = std::exchange(callBack, nullptr);
  reward = false;
  if (run) run();
}

// Effects still queued are not run once the wrapper is gone. A pause it holds is lifted here,
// since no close report could lift it later and timeScale would stay 0.
void ADSController::onDestroy() {
  if (pausedByInterstitial_) setPaused(false);
  bannerView.reset();
  interstitial.reset();
  rewardBasedVideo.reset();
  shownRewarded_.reset();
  if (Instance == this) Instance = nullptr;
}

// The end time is stamped only on the change from paused to running, so repeated calls with false
// leave secondsSinceInterstitial alone. Each call writes timeScale, though, so the cleanup paths
// call it only while pausedByInterstitial_ is set.
void ADSController::setPaused(bool paused) {
  if (pausedByInterstitial_ && !paused) interstitialEndedAt_ = world().clock().time;
  pausedByInterstitial_ = paused;
  world().clock().timeScale = paused ? 0.0f : 1.0f;
}

void ADSController::HandleInitializationComplete() {
  RequestInterstitial();
  RequestRewardBasedVideo();
}

// Banner.

void ADSController::RequestBanner() {
  // Initialization requests no banner, so ShowBanner and HideBanner do nothing until this has run.
  // Handlers are subscribed before the load, so a report made during it finds them.
  AdService* ads = service();
  if (ads == nullptr) return;
  bannerView = ads->createBanner(bannerID, BannerPosition::Bottom);
  AdReports r;
  r.loaded = Mailbox::queue(mailbox_, &ADSController::HandleAdLoaded);
  r.failedToLoad = Mailbox::queue(mailbox_, &ADSController::HandleAdFailedToLoad);
  r.opening = Mailbox::queue(mailbox_, &ADSController::HandleAdOpened);
  r.closed = Mailbox::queue(mailbox_, &ADSController::HandleAdClosed);
  r.leftApplication = Mailbox::queue(mailbox_, &ADSController::HandleAdLeftApplication);
  bannerView->subscribe(std::move(r));
  bannerView->load(CreateAdRequest());
}

void ADSController::ShowBanner() {
  if (bannerView) bannerView->show();
}

void ADSController::HideBanner() {
  if (bannerView) bannerView->hide();
}

void ADSController::DestroyBanner() {
  if (!bannerView) return;
  bannerView->destroy();
  bannerView.reset();
}

void ADSController::HandleAdLoaded() {
  debugLog("Banner: loaded");
}
void ADSController::HandleAdFailedToLoad(const std::string&) {
  debugLog("Banner: failed");
}
void ADSController::HandleAdOpened() {
  debugLog("Banner: opened");
}
void ADSController::HandleAdClosed() {
  debugLog("Banner: closed");
}
void ADSController::HandleAdLeftApplication() {
  debugLog("Banner: left application");
}

// Interstitial.

void ADSController::RequestInterstitial() {
  AdService* ads = service();
  if (ads == nullptr) return;
  if (interstitial && interstitial->isLoaded()) return;
  // The handle dropped here may be the one on screen; it will never report its close.
  if (pausedByInterstitial_) setPaused(false);
  interstitial = ads->createInterstitial(interstitialID);
  AdReports r;
  r.loaded = Mailbox::queue(mailbox_, &ADSController::HandleInterstitialLoaded);
  r.failedToLoad = Mailbox::queue(mailbox_, &ADSController::HandleInterstitialFailedToLoad);
  r.opening = Mailbox::queue(mailbox_, &ADSController::HandleInterstitialOpened);
  r.closed = Mailbox::queue(mailbox_, &ADSController::HandleInterstitialClosed);
  r.leftApplication = Mailbox::queue(mailbox_, &ADSController::HandleInterstitialLeftApplication);
  interstitial->subscribe(std::move(r));
  interstitial->load(CreateAdRequest());
}

void ADSController::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void ADSController::DestroyInterstitial() {
  if (!interstitial) return;
  interstitial->destroy();
  interstitial.reset();
  if (pausedByInterstitial_) setPaused(false);
}

void ADSController::HandleInterstitialLoaded() {
  debugLog("Interstitial: loaded");
}

void ADSController::HandleInterstitialFailedToLoad(const std::string& message) {
  debugLog("Interstitial: failed to load " + message);
}

// The pause starts with the open report and not in ShowInterstitial, so an advert that never opens
// does not freeze the game.
void ADSController::HandleInterstitialOpened() {
  debugLog("Interstitial: show");
  setPaused(true);
}

void ADSController::HandleInterstitialClosed() {
  debugLog("Interstitial: closed");
  setPaused(false);
  RequestInterstitial();
}

void ADSController::HandleInterstitialLeftApplication() {
  debugLog("Interstitial: left application");
}

// Rewarded.

void ADSController::RequestRewardBasedVideo() {
  AdService* ads = service();
  if (ads == nullptr) return;
  if (rewardedOnScreen_ && rewardBasedVideo) shownRewarded_ = std::move(rewardBasedVideo);
  // There is no check for a loaded advert as in RequestInterstitial: each call starts a new load.
  rewardBasedVideo = ads->createRewarded(rewardedID);
  AdReports r;
  r.loaded = Mailbox::queue(mailbox_, &ADSController::HandleRewardBasedVideoLoaded);
  r.failedToLoad = Mailbox::queue(mailbox_, &ADSController::RewardBasedVideo_OnAdFailedToLoad);
  r.opening = Mailbox::queue(mailbox_, &ADSController::HandleRewardBasedVideoOpened);
  r.closed = Mailbox::queue(mailbox_, &ADSController::HandleRewardBasedVideoClosed);
  r.userEarnedReward = Mailbox::queue(mailbox_, &ADSController::RewardBasedVideo_OnUserEarnedReward);
  r.failedToShow = Mailbox::queue(mailbox_, &ADSController::RewardBasedVideo_OnAdFailedToShow);
  rewardBasedVideo->subscribe(std::move(r));
  rewardBasedVideo->load(CreateAdRequest());
}

// A newer action replaces an older one. If no advert is loaded, this call only starts a load;
// nothing is shown when it arrives, as HandleRewardBasedVideoLoaded just logs.
void ADSController::ShowRewardBasedVideo(std::function<void()> action) {
  callBack = std::move(action);
  if (isRewarded()) {
    rewardedOnScreen_ = true;
    rewardBasedVideo->show();
  } else {
    RequestRewardBasedVideo();
  }
}

double ADSController::secondsSinceInterstitial() const {
  return world().clock().time - interstitialEndedAt_;
}

bool ADSController::isRewarded() const {
  return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

void ADSController::HandleRewardBasedVideoLoaded() {
  debugLog("Tavo--reward loaded");
}

void ADSController::RewardBasedVideo_OnAdFailedToLoad(const std::string&) {
  debugLog("Tavo--failed to load rewarded");
}

void ADSController::HandleRewardBasedVideoOpened() {
  debugLog("Tavo--opened");
}

// Only marks the reward as due; onUpdate runs the action once the drained reports are handled.
// Without an action the flag is not raised, so this report cannot pay an action given later.
void ADSController::RewardBasedVideo_OnUserEarnedReward(const AdReward&) {
  debugLog("Reward earned");
  if (callBack) reward = true;
}

// With the flag lowered first, the request replaces the finished handle directly instead of
// parking it in shownRewarded_.
void ADSController::HandleRewardBasedVideoClosed() {
  debugLog("Tavo--closed");
  endRewardedOnScreen();
  RequestRewardBasedVideo();
}

void ADSController::RewardBasedVideo_OnAdFailedToShow(const std::string&) {
  debugLog("Tavo--ad failed to show");
  // The caller's action belongs to the advert that failed; no later report may pay it.
  callBack = nullptr;
  endRewardedOnScreen();
}

void ADSController::endRewardedOnScreen() {
  rewardedOnScreen_ = false;
  shownRewarded_.reset();
}

}  // namespace eb
