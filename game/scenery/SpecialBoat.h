#pragma once
// On the special boat: a tap on its button offers the five-fold profit period. The boat keeps
// crossing and is removed on schedule whether or not it was tapped.
#include "engine/scene/Component.h"

namespace eb {

class SpecialBoat : public Component {
  EB_COMPONENT(SpecialBoat)

 public:
  void OnClick();

 protected:
  void onStart() override;
};

}  // namespace eb
