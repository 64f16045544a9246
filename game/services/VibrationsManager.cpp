#include "game/services/VibrationsManager.h"

namespace eb {

VibrationsManager* VibrationsManager::Instance = nullptr;

void VibrationsManager::onCreate() { Instance = this; }

void VibrationsManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void VibrationsManager::TriggerSuccess() {}
void VibrationsManager::TriggerLightImpact() {}

}  // namespace eb
