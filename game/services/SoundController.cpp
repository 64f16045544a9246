#include "game/services/SoundController.h"

namespace eb {

SoundController* SoundController::Instance = nullptr;

void SoundController::onCreate() { Instance = this; }

void SoundController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SoundController::PlayFX(const std::string&) {}

}  // namespace eb
