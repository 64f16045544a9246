#pragma once
// Counts game events towards the achievement list and pays completed ones through the dialog.
// The list itself arrives with the achievements feature; until then events are accepted and
// not counted.
#include <cstdint>

#include "engine/scene/Component.h"
#include "game/managers/AchievesAction.h"

namespace eb {

class Achievements : public Component {
  EB_COMPONENT(Achievements)
 public:
  static Achievements* Instance;

  void UpdateAchievement(AchievesAction action, std::int32_t count);

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace eb
