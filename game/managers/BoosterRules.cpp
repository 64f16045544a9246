/*
 * Turns booster names and positions into kinds and computes a kind's values from its level. Name
 * lookups pass through kindAt, so kNames and the enum must keep the same order. An unknown name or
 * position ends as no kind, -1 or zeroed data.
 */
#include "game/managers/BoosterRules.h"

#include "game/estates/EarningMath.h"

#include <algorithm>

namespace eb {

std::optional<BoosterKind> BoosterRules::kindOf(std::string_view name) {
  for (std::size_t i = 0; i < kCount; ++i)
    if (name == kNames[i]) return kindAt(i);
  return std::nullopt;
}

std::optional<BoosterKind> BoosterRules::kindAt(std::size_t position) {
  if (position >= kCount) return std::nullopt;
  return static_cast<BoosterKind>(position);
}

int BoosterRules::indexOf(std::string_view name) {
  const std::optional<BoosterKind> kind = kindOf(name);
  return kind ? static_cast<int>(positionOf(*kind)) : -1;
}

BossterData BoosterRules::dataFor(int index, std::int32_t level) {
  if (index < 0) return BossterData{};
  const std::optional<BoosterKind> kind = kindAt(static_cast<std::size_t>(index));
  return kind ? dataFor(*kind, level) : BossterData{};
}

BossterData BoosterRules::dataFor(BoosterKind kind, std::int32_t level) {
  BossterData d;
  d.Level = level;
  const float l = static_cast<float>(level);
  const std::int64_t wide = level;
  const auto product = [wide](std::int64_t factor) { return static_cast<float>(wide * factor); };
  const float oneLess = static_cast<float>(1 - wide);
  switch (kind) {
    case BoosterKind::UtilitiesBills:
      d.InTime = l + 10.0f;
      // Each level takes 0.025 s off: level 100 gives 327.525. The floor of 30 is reached only at
      // level 12001, far past kMaxLevel.
      d.TimeReload = std::max(oneLess * 0.025f + 330.0f, 30.0f);
      d.Price = EarningMath::truncate(d.InTime * product(1000));
      d.Special = 3;
      break;
    case BoosterKind::Manager:
      d.InTime = l + 5.0f;
      d.TimeReload = std::max(oneLess * 0.025f + 240.0f, 30.0f);
      // Level 5: InTime 10 times 50000 gives 500000, and Special is 1 + 10 = 11.
      d.Price = EarningMath::truncate(d.InTime * product(10000));
      d.Special = EarningMath::truncate(l * 0.2f + 10.0f);
      break;
    case BoosterKind::TVAdvertisement: {
      const float five = l * 5.0f;
      d.InTime = five * 1.025f;
      d.TimeReload = std::max(oneLess * 0.005f + 180.0f, 30.0f);
      d.Price = EarningMath::truncate(d.InTime * product(10000));
      // Built from the truncated Price, so Price must be set first. Level 4: InTime 20.5, Price
      // 820000, Special 1640000.
      d.Special = EarningMath::truncate(EarningMath::toFloat(d.Price) * 2.0f);
      break;
    }
  }
  return d;
}

}  // namespace eb
