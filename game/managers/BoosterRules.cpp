/*
 * Turns a booster's name into its position and a position plus level into fresh values, without
 * keeping any state. Price derives from InTime, so changing a duration formula moves the price
 * too.
 */
#include "game/managers/BoosterRules.h"

#include "game/estates/EarningMath.h"

#include <algorithm>

namespace eb {

int BoosterRules::indexOf(std::string_view name) {
  for (std::size_t i = 0; i < kCount; ++i)
    if (name == kNames[i]) return static_cast<int>(i);
  return -1;
}

BossterData BoosterRules::dataFor(int index, std::int32_t level) {
  BossterData d;
  if (index < 0 || index >= static_cast<int>(kCount)) return d;
  d.Level = level;
  const float l = static_cast<float>(level);
  const std::int64_t wide = level;
  const auto product = [wide](std::int64_t factor) { return static_cast<float>(wide * factor); };
  const float oneLess = static_cast<float>(1 - wide);
  switch (index) {
    case 0:  // UtilitiesBills
      d.InTime = l + 10.0f;
      // Falls by 0.025 a level: 330 at level 1, 327.525 at level 100; the floor of 30 keeps huge
      // levels from going negative.
      d.TimeReload = std::max(oneLess * 0.025f + 330.0f, 30.0f);
      d.Price = EarningMath::truncate(d.InTime * product(1000));
      d.Special = 3;
      break;
    case 1:  // Manager
      d.InTime = l + 5.0f;
      d.TimeReload = std::max(oneLess * 0.025f + 240.0f, 30.0f);
      d.Price = EarningMath::truncate(d.InTime * product(10000));
      d.Special = EarningMath::truncate(l * 0.2f + 10.0f);
      break;
    default: {  // TVAdvertisement
      const float five = l * 5.0f;
      d.InTime = five * 1.025f;
      d.TimeReload = std::max(oneLess * 0.005f + 180.0f, 30.0f);
      d.Price = EarningMath::truncate(d.InTime * product(10000));
      // Built on the truncated price: level 20 gives 102.5 seconds, a price of 20500000 and
      // 41000000 coins.
      d.Special = EarningMath::truncate(EarningMath::toFloat(d.Price) * 2.0f);
      break;
    }
  }
  return d;
}

}  // namespace eb
