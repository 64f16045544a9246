// Fuzz target: the readers of the saved lists ("buildingDatas", "managerDatas", "achievesDatas",
// "levelBosster", "achievesPaid"). The first byte picks the list, the second a floor count, the
// rest is the saved text.
// Checks that no text crashes a reader, and:
// - what the strict reader accepts, written back and read again, gives the same records, and the
//   salvaging reader reads it whole, with no loss;
// - what the salvaging reader keeps round-trips the same way;
// - after SaveGuard's repairs every placed estate stands on its own slot of the building, levels
//   lie from -1 to kMaxEstateLevel, a second repair changes nothing, and the floor count guessed
//   from the placements is one the game accepts.
#include "FuzzSupport.h"
#include "engine/serial/JsonHelper.h"
#include "game/core/SaveGuard.h"
#include "game/estates/Buiding.h"
#include "game/managers/Achieves.h"
#include "game/managers/Manager.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using eb::JsonHelper;
using eb::SaveGuard;

template <class T>
void roundTrips(const std::vector<T>& records, std::string_view input) {
  const std::string written = JsonHelper::ToJson(records);
  std::string error;
  auto again = JsonHelper::FromJson<T>(written, &error);
  EB_FUZZ_CHECK(again.has_value(), "the reader refuses what the writer wrote: " + error +
                                       "\nwritten: " + written + "\ninput: " + std::string(input));
  EB_FUZZ_CHECK(JsonHelper::ToJson(*again) == written,
                "written " + written + "\nread back and written again " + JsonHelper::ToJson(*again));
}

template <class T>
std::vector<T> readList(std::string_view text) {
  std::vector<eb::JsonFieldReader::Loss> losses;
  auto strict = JsonHelper::FromJson<T>(text);
  auto salvaged = JsonHelper::FromJsonSalvaged<T>(text, losses);
  if (strict) {
    roundTrips(*strict, text);
    EB_FUZZ_CHECK(salvaged.has_value() && losses.empty(),
                  "the salvaging reader loses what the strict one reads");
    EB_FUZZ_CHECK(JsonHelper::ToJson(*salvaged) == JsonHelper::ToJson(*strict),
                  "the two readers differ on " + std::string(text));
  } else {
    EB_FUZZ_CHECK(!salvaged || !losses.empty(),
                  "the salvaging reader reads whole what the strict one refuses: " + std::string(text));
  }
  if (!salvaged) return {};
  roundTrips(*salvaged, text);
  return std::move(*salvaged);
}

void checkRepairs(std::vector<eb::Buiding> catalogue, std::int32_t floorCount) {
  const std::int32_t guessed = SaveGuard::floorsForPlacements(catalogue);
  EB_FUZZ_CHECK(guessed >= 2 && guessed <= SaveGuard::kMaxFloors,
                std::to_string(guessed) + " floors guessed");
  SaveGuard::repairPlacements(catalogue, floorCount);
  SaveGuard::repairLevels(catalogue);
  std::set<std::pair<int, int>> taken;
  for (const eb::Buiding& type : catalogue)
    for (const eb::BuidingData& d : type.buidingDatas) {
      const std::string where = JsonHelper::ToJson(type.buidingDatas);
      EB_FUZZ_CHECK(d.CurrentLevel >= -1 && d.CurrentLevel <= SaveGuard::kMaxEstateLevel, where);
      // A slot is named by the whole parts of the coordinates, as the game reads them.
      const float row = std::trunc(d.Position.x);
      const float col = std::trunc(d.Position.y);
      EB_FUZZ_CHECK(row >= 0 && row < static_cast<float>(floorCount),
                    where + " on " + std::to_string(floorCount) + " floors");
      EB_FUZZ_CHECK(col >= 0 && col < SaveGuard::kSlotsPerFloor, where);
      EB_FUZZ_CHECK(taken.insert({static_cast<int>(row), static_cast<int>(col)}).second,
                    "two estates on one slot");
    }
  EB_FUZZ_CHECK(!SaveGuard::repairPlacements(catalogue, floorCount),
                "a second placement repair moved estates");
  EB_FUZZ_CHECK(!SaveGuard::repairLevels(catalogue), "a second level repair changed levels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eb::fuzz::Bytes in(data, size);
  const int list = in.byte() % 5;
  const std::int32_t floorCount = 1 + in.byte() % SaveGuard::kMaxFloors;
  const std::string_view text = in.rest();
  switch (list) {
    case 0:
      checkRepairs(readList<eb::Buiding>(text), floorCount);
      break;
    case 1:
      readList<eb::Manager>(text);
      break;
    case 2:
      readList<eb::Achieves>(text);
      break;
    case 3:
      readList<std::int32_t>(text);
      break;
    default:
      readList<std::string>(text);
      break;
  }
  return 0;
}
