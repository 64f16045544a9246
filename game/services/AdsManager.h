#pragma once
// The game's side of adverts: GetReward is the single entry point for rewarded adverts, and the
// facade runs the interstitial timer (every 300 to 600 game seconds, for as long as it lives).
#include "engine/scene/Component.h"

#include <functional>
#include <random>

namespace eb {

class AdsManager : public Component {
  EB_COMPONENT(AdsManager)
 public:
  static AdsManager* Instance;

  static constexpr float kMinInterstitialDelay = 300.0f;
  static constexpr float kMaxInterstitialDelay = 600.0f;
  static constexpr const char* kInterstitialTimer = "ShowInterstitial";

  // A uniform draw from [low, high]; tests give a fixed one.
  using RandomRange = std::function<float(float low, float high)>;

  AdsManager();

  // Shows a rewarded advert if one is loaded. callBack runs at most once, on the main loop, in
  // the frame after the service reports the reward earned; otherwise it never runs.
  void GetReward(std::function<void()> callBack);
  // One tick of the interstitial timer: shows one if loaded, then schedules the next tick.
  void ShowInterstitial();
  void ShowBanner();
  void PreloadOrShowRewardedInterstitial();

  // An empty one keeps the current source.
  void setRandom(RandomRange random) {
    if (random) random_ = std::move(random);
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void scheduleInterstitial();

  std::mt19937 engine_;
  RandomRange random_;
};

}  // namespace eb
