#pragma once
// One estate type of the catalogue. The type data is authored with the scene; only
// buidingDatas (the placed estates of the type) is player progress.
#include "engine/serial/Fields.h"
#include "game/estates/BuidingData.h"
#include "game/estates/BuidingUpgrade.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eb {

struct Buiding {
  std::string Name;
  std::int32_t RequireLevel = 0;
  std::uint64_t Revenue = 0;
  float RevenueCoefficient = 0.0f;
  float TimeBuilding = 0.0f;
  std::uint64_t Price = 0;
  std::vector<BuidingUpgrade> buidingUpgrades;
  std::vector<BuidingData> buidingDatas;

  void fields(FieldSink& f) {
    // The limits hold for the authored catalogue; saved copies are read for their placements only.
    f("Name", Name, FieldRule::needed())("RequireLevel", RequireLevel, FieldRule::atLeast(0))(
        "Revenue", Revenue)("RevenueCoefficient", RevenueCoefficient, FieldRule::atLeast(0))(
        "TimeBuilding", TimeBuilding, FieldRule::atLeast(0))("Price", Price, FieldRule::atLeast(1))(
        "buidingUpgrades", buidingUpgrades, FieldRule::atLeast(1))("buidingDatas", buidingDatas);
  }
};

}  // namespace eb
