#pragma once
// The kinds of game events the achievements count; saved as their integer values.
#include <cstdint>

namespace eb {

enum class AchievesAction : std::int32_t {
  BuildEstate = 0,
  Taps = 1,
  HireManager = 2,
  UpgradeManager = 3,
  UpgradeEstate = 4,
  ReachLevel = 5,
};

}  // namespace eb
