#pragma once
// Haptic feedback requests of the game. Felt once the haptics feature wires the platform
// service and the player's setting; until then requests are dropped.
#include "engine/scene/Component.h"

namespace eb {

class VibrationsManager : public Component {
  EB_COMPONENT(VibrationsManager)
 public:
  static VibrationsManager* Instance;

  void TriggerSuccess();
  void TriggerLightImpact();

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace eb
