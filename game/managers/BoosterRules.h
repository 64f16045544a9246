#pragma once
// The three boosters by kind, name and position, and their values at a level, in the single
// precision and order the game has always used. The level products (L x 1000, L x 10000, 1 - L)
// are formed in 64 bits, so every saved level gives a defined result; for the levels players
// reach they are the same numbers as in 32 bits.
#include "game/managers/BossterData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace eb {

// A booster by what it does. The order is the booster's position in the saved "levelBosster"
// array, the stamps and the scene's rows, which saves rely on: append only.
enum class BoosterKind : std::uint8_t { UtilitiesBills, Manager, TVAdvertisement };

class BoosterRules {
 public:
  static constexpr std::size_t kCount = 3;
  static constexpr std::array<const char*, kCount> kNames = {"UtilitiesBills", "Manager", "TVAdvertisement"};
  // The date stamp of each booster's last use.
  static constexpr std::array<const char*, kCount> kKeys = {"lastUtilitiesBills", "lastManager",
                                                            "lastTVAdvertisement"};
  static constexpr const char* kLevelsKey = "levelBosster";
  static constexpr const char* kReloadAll = "ReloadAll";
  static constexpr std::int32_t kMaxLevel = 100;  // the rows stop selling here
  // A stamp this far back makes a booster ready at once (first start, reload-all).
  static constexpr std::int64_t kReadyAgoSeconds = 500;

  // The booster of a name (the scene's row, the sound, the button's argument), or none.
  static std::optional<BoosterKind> kindOf(std::string_view name);
  // The booster at a saved position, or none past the three.
  static std::optional<BoosterKind> kindAt(std::size_t position);
  static constexpr std::size_t positionOf(BoosterKind kind) { return static_cast<std::size_t>(kind); }
  static constexpr const char* nameOf(BoosterKind kind) { return kNames[positionOf(kind)]; }
  // The position of a booster name (0, 1, 2), or -1.
  static int indexOf(std::string_view name);
  // The values of the booster at `level`.
  static BossterData dataFor(BoosterKind kind, std::int32_t level);
  // The same by position (0 to 2); every field 0 for another index.
  static BossterData dataFor(int index, std::int32_t level);
};

}  // namespace eb
