#pragma once
// One picture step of an estate type: the picture shown from UpgradeLevel on.
#include <cstdint>

#include "engine/serial/Fields.h"

namespace eb {

struct BuidingUpgrade {
  eb::Sprite Sprite;
  std::int32_t UpgradeLevel = 0;

  void fields(FieldSink& f) { f("Sprite", Sprite)("UpgradeLevel", UpgradeLevel); }
};

}  // namespace eb
