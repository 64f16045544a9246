#pragma once
// One manager of the roster. Hired revenue managers raise every payout; the construction
// manager (roster position 5) shortens construction.
#include "engine/serial/Fields.h"

#include <cstdint>
#include <string>

namespace eb {

struct Manager {
  std::string Name;
  eb::Sprite Sprite;
  std::string JobTitle;
  std::int32_t RequireLevel = 0;
  std::int32_t CurrentLevel = 0;
  std::uint64_t Price = 0;
  float Revenue = 0.0f;
  float RevenueCoefficient = 0.0f;
  std::int64_t lastHireTime = 0;  // saved and loaded with the record; nothing reads or writes it
  bool areHired = false;

  // Revenue + RevenueCoefficient x level, in single precision.
  float bonus() const {
    const float perLevel = RevenueCoefficient * static_cast<float>(CurrentLevel);
    return Revenue + perLevel;
  }

  void fields(FieldSink& f) {
    f("Name", Name)("Sprite", Sprite)("JobTitle", JobTitle)(
        "RequireLevel", RequireLevel, FieldRule::atLeast(0))("CurrentLevel", CurrentLevel)(
        "Price", Price, FieldRule::atLeast(1))("Revenue", Revenue)("RevenueCoefficient", RevenueCoefficient)(
        "lastHireTime", lastHireTime)("areHired", areHired);
  }
};

}  // namespace eb
