#pragma once
// The tutorial overlays. Steps are shown once the tutorial feature arrives; until then a step
// request changes nothing.
#include "engine/scene/Component.h"

#include <cstdint>

namespace eb {

class Tutorials : public Component {
  EB_COMPONENT(Tutorials)
 public:
  static Tutorials* Instance;

  void Tutortial(std::int32_t index);

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace eb
