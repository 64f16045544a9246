#pragma once
// The values of one booster at its level, made fresh by GameManager::GetData and never saved.
#include <cstdint>

namespace eb {

struct BossterData {
  std::int32_t Level = 0;
  std::uint64_t Price = 0;    // coins for the next level
  float InTime = 0.0f;        // effect seconds
  float TimeReload = 0.0f;    // seconds from a use until the booster is ready again
  std::uint64_t Special = 0;  // the multiplier, the taps a second, or the coins
};

}  // namespace eb
