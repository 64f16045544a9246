#pragma once
// What the player sees of the game at this moment, read from the game's controllers: the
// wallet, the level bar, the building and the estates' earnings. Nothing here changes the game.
// The controllers are looked up afresh on every call: a restart replaces them.
#include <cstdint>
#include <string>
#include <vector>

namespace eb {

struct Buiding;
class GameManager;
class HouseController;
class ManagersController;

class GameReading {
 public:
  // False until the scene's controllers exist.
  static bool ready();

  static double coins();
  static std::int32_t level();
  static std::uint64_t levelPoints();
  // Points over the level's requirement: 1 or more shows the level-up button.
  static double levelRatio();
  static std::int32_t floors();
  static std::int32_t freeSlots();
  // Revenue managers' coefficient (1 with none hired) and the construction fraction.
  static float revenueCoefficient();
  static float constructionCoefficient();
  static std::int32_t managersHired();
  // The payout multiplier of every tick right now: boosters and profit periods included.
  static float payoutMultiplier();

  // What the "UtilitiesBills" and "Manager" boosters multiply the estates' earnings by on
  // average, for a player who uses each whenever it is ready (1 with no booster data).
  static double boosterFactor();
  // Its two parts: the payout multiplier's share and the automatic taps' share.
  static double billFactor();
  static double autoTapFactor();

  // Coins a second paid by the built estates at today's multipliers (construction sites earn
  // nothing), in total and per catalogue index.
  static double incomePerSecond();
  // The same with the managers only (no booster or profit period running).
  static double baseIncomePerSecond();
  // What comes in right now: incomePerSecond plus the automatic taps while the "Manager"
  // booster's effect shows.
  static double incomeNow();
  // steady: managers only, as baseIncomePerSecond.
  static std::vector<double> incomeByType(bool steady = false);
  static const std::vector<Buiding>& catalogue();
  // Placed estates of a type and the level of its last one (0 with none, -1 while it is built).
  static std::size_t estateCount(std::size_t type);
  static std::int32_t lastLevel(std::size_t type);
  // Base coins of one tick of the type at a level, and the same at today's multipliers.
  static double earning(std::size_t type, std::int32_t level);
  // The same with the managers only: what a purchase adds once boosters and profit periods end.
  static double baseEarning(std::size_t type, std::int32_t level);
};

}  // namespace eb
