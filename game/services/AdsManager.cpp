#include "game/services/AdsManager.h"

namespace eb {

AdsManager* AdsManager::Instance = nullptr;

void AdsManager::onCreate() { Instance = this; }

void AdsManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager::GetReward(std::function<void()>) {}

}  // namespace eb
