#pragma once
// Marks the root of a floor design. It has no behaviour; the slots live under its "Houses" child.
#include "engine/scene/Component.h"

namespace eb {

class Floor : public Component {
  EB_COMPONENT(Floor)
};

}  // namespace eb
