/*
 * Forwards advert requests to ADSController and keeps the interstitial timer going: each tick asks
 * for an advert and then schedules the next, whether or not one was shown. Without a controller
 * the requests are dropped.
 */
#include "game/services/AdsManager.h"

#include "game/managers/Statistics.h"
#include "game/services/ADSController.h"

#include <utility>

namespace eb {

AdsManager* AdsManager::Instance = nullptr;

AdsManager::AdsManager() : engine_(std::random_device{}()) {
  random_ = [this](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(engine_);
  };
}

void AdsManager::onCreate() {
  // The newest instance takes over the shared pointer, so onDestroy clears it only if it still
  // points here.
  Instance = this;
}

void AdsManager::onStart() {
  scheduleInterstitial();
}

void AdsManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager::scheduleInterstitial() {
  // One timer chain, even when a control calls ShowInterstitial between ticks.
  cancelTimer(kInterstitialTimer);
  const float delay = random_(kMinInterstitialDelay, kMaxInterstitialDelay);
  startTimer(kInterstitialTimer, delay, [this] { ShowInterstitial(); });
}

void AdsManager::GetReward(std::function<void()> callBack) {
  if (ADSController::Instance == nullptr) return;
  // This wrapper runs only when the reward is paid, so Statistics counts rewarded adverts and not
  // requests, even when callBack is empty.
  ADSController::Instance->ShowRewardBasedVideo([callBack = std::move(callBack)] {
    if (Statistics::Instance != nullptr) Statistics::Instance->CountAdvert();
    if (callBack) callBack();
  });
}

void AdsManager::ShowInterstitial() {
  debugLog("Showing interstitial ad");
  if (ADSController::Instance != nullptr) ADSController::Instance->ShowInterstitial();
  scheduleInterstitial();
}

void AdsManager::ShowBanner() {
  debugLog("Showing banner ad");
  if (ADSController::Instance != nullptr) ADSController::Instance->ShowBanner();
}

void AdsManager::PreloadOrShowRewardedInterstitial() {}

}  // namespace eb
