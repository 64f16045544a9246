#pragma once
// Resolves effect names ("knock", "building", "success", ...) to sounds. The player and the
// settings arrive with the sound feature; until then effects are silent.
#include <string>

#include "engine/scene/Component.h"

namespace eb {

class SoundController : public Component {
  EB_COMPONENT(SoundController)
 public:
  static SoundController* Instance;

  void PlayFX(const std::string& type);

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace eb
