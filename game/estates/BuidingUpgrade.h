#pragma once
// One picture step of an estate type: the picture shown from UpgradeLevel on.
#include "engine/serial/Fields.h"

#include <cstdint>

namespace eb {

struct BuidingUpgrade {
  eb::Sprite Sprite;
  std::int32_t UpgradeLevel = 0;

  void fields(FieldSink& f) { f("Sprite", Sprite)("UpgradeLevel", UpgradeLevel); }
};

}  // namespace eb
