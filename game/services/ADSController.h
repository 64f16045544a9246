#pragma once
// The wrapper over the advert service: owns the banner, interstitial and rewarded handles,
// loads and reloads them, and turns the service's reports into effects on the main loop.
//
// The service may report from any thread. Every report is only queued; the queue is emptied at
// the start of this component's frame step, where the handlers below run. The reward report
// thus sets `reward` on the main loop, and the same frame's poll runs the caller's action.
#include "engine/platform/AdService.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace eb {

class ADSController : public Component {
  EB_COMPONENT(ADSController)
 public:
  std::string bannerID;
  std::string interstitialID;
  std::string rewardedID;

 private:
  std::function<void()> callBack;
  bool reward = false;

 public:
  static ADSController* Instance;

  ADSController();

  void fields(FieldSink& f) override {
    f("bannerID", bannerID)("interstitialID", interstitialID)("rewardedID", rewardedID);
  }

  // A fresh, empty request for every load.
  static AdRequest CreateAdRequest() { return AdRequest{}; }

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  void RequestInterstitial();
  void ShowInterstitial();
  void DestroyInterstitial();

  void RequestRewardBasedVideo();
  void ShowRewardBasedVideo(std::function<void()> callBack);
  bool isRewarded() const;
  // A rewarded advert or an interstitial is on screen.
  bool advertOnScreen() const { return rewardedOnScreen_ || pausedByInterstitial_; }
  // Game seconds since an interstitial left the screen; very large before any.
  double secondsSinceInterstitial() const;

  // Report handlers (main loop).
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoClosed();

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  struct Mailbox;

  void RewardBasedVideo_OnAdFailedToLoad(const std::string& message);
  void RewardBasedVideo_OnUserEarnedReward(const AdReward& earned);
  void RewardBasedVideo_OnAdFailedToShow(const std::string& message);
  void HandleInitializationComplete();

  AdService* service() const;
  void setPaused(bool paused);
  void endRewardedOnScreen();

  std::unique_ptr<BannerAd> bannerView;
  std::unique_ptr<InterstitialAd> interstitial;
  std::unique_ptr<RewardedAd> rewardBasedVideo;
  // The rewarded advert on screen, kept alive when a new one replaces it, so that its reward
  // and close still arrive.
  std::unique_ptr<RewardedAd> shownRewarded_;
  bool rewardedOnScreen_ = false;

  std::shared_ptr<Mailbox> mailbox_;
  bool pausedByInterstitial_ = false;
  double interstitialEndedAt_ = -1e18;
};

}  // namespace eb
