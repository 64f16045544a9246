#pragma once
// One placed estate: its level (-1 while under construction) and its slot (floor row, column).
#include "engine/serial/Fields.h"

#include <cstdint>

namespace eb {

struct BuidingData {
  std::int32_t CurrentLevel = 0;
  Vec2 Position;

  void fields(FieldSink& f) { f("CurrentLevel", CurrentLevel)("Position", Position); }
};

}  // namespace eb
