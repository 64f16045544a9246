#pragma once
// Marks the "Houses" group of a floor, whose first four children are the slots. No behaviour.
#include "engine/scene/Component.h"

namespace eb {

class Slots : public Component {
  EB_COMPONENT(Slots)
};

}  // namespace eb
