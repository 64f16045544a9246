#include "game/managers/Achievements.h"

namespace eb {

Achievements* Achievements::Instance = nullptr;

void Achievements::onCreate() { Instance = this; }

void Achievements::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Achievements::UpdateAchievement(AchievesAction, std::int32_t) {}

}  // namespace eb
