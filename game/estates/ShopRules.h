#pragma once
// What a row of the estate shop offers, and what the next floor asks, worked out from plain
// values: the type's catalogue data, its last estate, the player's level, the wallet and the
// building. Nothing here reads or changes the scene; the rows draw an offer, the controllers
// carry out a press (HouseController::build, upgrade), and the balance bot plans with the same
// answers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eb {

// The tint a row's main button takes; Keep leaves the one it has.
enum class RowTint { Keep, Build, Upgrade, Acceleration };

// Why a row's main button cannot be pressed.
enum class ShopBlock {
  None,
  Level,         // the player's level is below the one required
  Coins,         // the wallet does not cover the price
  BuildWaiting,  // a bought estate still waits for its slot
  NoSlot,        // every slot holds an estate
  Top,           // the top level is reached: nothing more to sell
};

// A step's price and the ten-level price (ten times it), as decimal amounts.
struct ShopPrices {
  std::string price;
  std::string tenTimes;
  // From a price in plain decimal digits.
  static ShopPrices of(std::uint64_t price);
};

// One estate type as its shop row sees it.
struct EstateRow {
  std::int32_t index = 0;  // catalogue position; the first type's first estate is free
  std::uint64_t basePrice = 0;
  std::int32_t requireLevel = 0;
  std::size_t count = 0;       // placed estates of the type
  std::int32_t lastLevel = 0;  // the last placed one's level (-1 while built), 0 without one
  std::int32_t playerLevel = 1;
  std::string_view wallet;    // without leading zeros
  bool buildWaiting = false;  // some bought estate waits for its slot
  bool waitingHere = false;   // ... and it is of this type
  bool constructing = false;  // construct mode is on
  bool freeSlot = true;       // some slot of the building is empty
};

enum class EstateState { Locked, FirstBuild, Building, Upgrade, Maxed };
// What a press runs; Keep leaves the handler the row had.
enum class EstateAction { Keep, Build, FurtherBuild, Upgrade, Accelerate, Resume };
// What the main button says.
enum class EstateButton { Require, Build, BuildFree, Upgrade, Accelerate, Place, Resume, NoSlot };
// What the level and earning lines say: Plan and Building empty the earning line; Level is the
// last estate's level and earning, which a row writes when it draws itself whole.
enum class EstateLines { Plan, Building, Level };

struct EstateOffer {
  EstateState state = EstateState::Locked;
  EstateAction action = EstateAction::Keep;
  EstateButton button = EstateButton::Require;
  EstateLines lines = EstateLines::Plan;
  RowTint tint = RowTint::Keep;
  bool pressable = false;
  ShopBlock why = ShopBlock::Level;  // None when pressable
  bool free = false;                 // a press pays nothing: the game's very first estate
  bool hideX10 = false;              // the ten-level offer is withdrawn
};

// The next-floor panel: complete at the top floor, else the level it needs and its price.
struct FloorOffer {
  bool complete = false;
  std::int64_t requiredLevel = 0;
  bool locked = false;  // the player's level is below requiredLevel
  std::uint64_t price = 0;
};

class ShopRules {
 public:
  static constexpr std::int32_t kTopLevel = 100;  // from here the row sells a further estate
  static constexpr std::int32_t kX10Levels = 10;
  static constexpr float kX10Seconds = 5.0f;
  static constexpr std::int32_t kLevelsPerFloor = 20;
  static constexpr std::uint64_t kFloorPricePerLevel = 50000;

  // The next build's or upgrade's price: the base price grown by the last estate's levels.
  static ShopPrices estatePrices(std::uint64_t basePrice, std::size_t count, std::int32_t lastLevel);
  static ShopPrices estatePrices(const EstateRow& row) {
    return estatePrices(row.basePrice, row.count, row.lastLevel);
  }
  // The row's state alone, which needs no price: estateOffer(row).state.
  static EstateState estateState(const EstateRow& row);
  // `prices` must be estatePrices(row); rows keep them between redraws.
  static EstateOffer estateOffer(const EstateRow& row, const ShopPrices& prices);
  static EstateOffer estateOffer(const EstateRow& row) { return estateOffer(row, estatePrices(row)); }
  // The row sells a build or an upgrade the wallet covers now. The free first estate counts
  // whatever the wallet, though its button opens only on an empty wallet or a covered price.
  // The price is worked out only where it decides.
  static bool estateAffordable(const EstateRow& row);

  static FloorOffer floorOffer(std::int32_t floorCount, std::int32_t playerLevel);
};

}  // namespace eb
