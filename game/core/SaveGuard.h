#pragma once
// Guards for values read back from the preference store. A saved value may have been edited by
// hand, written by an older version or cut short by a full disk; the game must start anyway.
//
// Whatever cannot be used as it is stays in the store under a backup key, so nothing is lost:
//   "<key>.backup-<YYYYMMDD-HHMMSS>"   (device clock, UTC; "-2", "-3", ... when that key is taken)
// The backup is written once, when the bad value is found; the key itself is then rewritten
// with the repaired value by its owner.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class PreferenceStore;
class DeviceClock;
struct Buiding;

class SaveGuard {
 public:
  // The most digits an amount has, for reading and for writing: AddCoins stops the wallet at
  // kMaxCoinDigits nines, so a longer saved text was not written by the game.
  static constexpr std::size_t kMaxCoinDigits = 60;
  // No player reaches this many floors (the next floor needs level floorCount x 20 - 20).
  static constexpr std::int32_t kMaxFloors = 200;
  static constexpr int kSlotsPerFloor = 4;
  // No player levels up this far (each level needs level x level x 500 points).
  static constexpr std::int32_t kMaxPlayerLevel = 100000;
  // Far beyond what upgrades reach (prices saturate long before); keeps level arithmetic safe.
  static constexpr std::int32_t kMaxEstateLevel = 1000000;

  // "20261222-231500" from the device clock (UTC), "unknown" without a clock.
  static std::string stampOf(const DeviceClock* clock);
  // Keeps text under a free backup key of key, saves the store and returns the backup key.
  static std::string keep(PreferenceStore& store, const std::string& key, const std::string& text,
                          const std::string& stamp);

  // A saved coin total the wallet can use: digits only (leading zeros allowed, empty is 0)
  // and at most kMaxCoinDigits significant digits.
  static bool isUsableCoinTotal(std::string_view text);

  // The floor count to use when the saved one is unusable: enough floors for every placement
  // that stands on a plausible row, at least 2.
  static std::int32_t floorsForPlacements(const std::vector<Buiding>& catalogue);

  // Puts every placed estate on a slot of a [floorCount, 4] grid: an estate outside the grid or
  // on a slot that an earlier estate holds moves to the first free slot (lowest row first);
  // when no slot is free it is dropped. Returns true when anything changed.
  static bool repairPlacements(std::vector<Buiding>& catalogue, std::int32_t floorCount);
  // Brings estate levels into -1 (under construction) to kMaxEstateLevel. True when any moved.
  static bool repairLevels(std::vector<Buiding>& catalogue);
};

}  // namespace eb
