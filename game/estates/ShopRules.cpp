#include "game/estates/ShopRules.h"

#include "game/core/SaveGuard.h"
#include "game/core/StringMath.h"
#include "game/estates/EarningMath.h"

namespace eb {

ShopPrices ShopPrices::of(std::uint64_t price) {
  ShopPrices p;
  p.price = std::to_string(price);
  // Ten times a number in plain digits is the number with a zero behind it.
  p.tenTimes = price == 0 ? p.price : p.price + '0';
  return p;
}

ShopPrices ShopRules::estatePrices(std::uint64_t basePrice, std::size_t count, std::int32_t lastLevel) {
  // Without an estate the price is the type's own.
  return ShopPrices::of(EarningMath::estatePrice(basePrice, count > 0 ? lastLevel : 0));
}

EstateState ShopRules::estateState(const EstateRow& row) {
  if (row.count >= 1 && row.lastLevel < 0) return EstateState::Building;
  if (row.playerLevel < row.requireLevel) return EstateState::Locked;
  if (row.count == 0) return EstateState::FirstBuild;
  return row.lastLevel >= kTopLevel ? EstateState::Maxed : EstateState::Upgrade;
}

EstateOffer ShopRules::estateOffer(const EstateRow& row, const ShopPrices& prices) {
  EstateOffer o;
  const std::string_view wallet = row.wallet;
  const std::size_t n = row.count;
  const bool covered = !StringMath::isBigger(prices.price, wallet);
  const bool locked = row.playerLevel < row.requireLevel;

  if (locked) {
    o.state = EstateState::Locked;
    o.button = EstateButton::Require;
    o.lines = EstateLines::Plan;
  } else if (n == 0) {
    o.state = EstateState::FirstBuild;
    o.lines = EstateLines::Plan;
    o.tint = RowTint::Build;
    o.button = EstateButton::Build;
    const bool firstBuild = StringMath::isBiggerEqual(wallet, prices.price) ||
                            (row.requireLevel == 0 && StringMath::isZero(wallet));
    if (firstBuild) {
      o.pressable = covered;
      if (row.index == 0) {
        // The very first estate of the game is free.
        o.pressable = true;
        o.button = EstateButton::BuildFree;
        o.free = true;
      }
      o.action = EstateAction::Build;
    }
  } else if (row.lastLevel >= kTopLevel) {
    o.state = EstateState::Maxed;
    o.lines = EstateLines::Level;
    o.tint = RowTint::Build;
    o.button = EstateButton::Build;
    o.pressable = covered;
    o.action = EstateAction::FurtherBuild;
    o.hideX10 = true;
  } else {
    o.state = EstateState::Upgrade;
    o.lines = EstateLines::Level;
    o.tint = RowTint::Upgrade;
    o.button = EstateButton::Upgrade;
    o.pressable = covered;
    o.hideX10 = !covered || !StringMath::isBiggerEqual(wallet, prices.tenTimes);
    o.action = EstateAction::Upgrade;
  }

  if (n >= 1 && row.lastLevel < 0) {
    o.state = EstateState::Building;
    o.tint = RowTint::Acceleration;
    o.button = EstateButton::Accelerate;
    o.action = EstateAction::Accelerate;
    o.pressable = true;
    o.lines = EstateLines::Building;
  }

  // A bought estate waits for a tap on an empty slot. A second build now would spend its price
  // again and replace the one waiting, so builds stay shut until it is placed; the row that sold
  // it says where it went. With every slot taken nothing is sold that could not be placed.
  const bool buildState = !locked && (n == 0 || row.lastLevel >= kTopLevel);
  ShopBlock shut = ShopBlock::Coins;
  if (buildState && row.buildWaiting) {
    o.pressable = false;
    shut = ShopBlock::BuildWaiting;
    if (row.waitingHere) o.button = EstateButton::Place;
    if (row.waitingHere && !row.constructing) {
      o.button = EstateButton::Resume;
      o.pressable = true;
      o.action = EstateAction::Resume;
    }
  } else if (buildState && !row.freeSlot) {
    o.pressable = false;
    o.button = EstateButton::NoSlot;
    shut = ShopBlock::NoSlot;
  }
  if (locked) shut = ShopBlock::Level;
  o.why = o.pressable ? ShopBlock::None : shut;
  return o;
}

bool ShopRules::estateAffordable(const EstateRow& row) {
  if (row.playerLevel < row.requireLevel) return false;
  const std::size_t n = row.count;
  if (n > 0 && row.lastLevel < 0) return false;  // being built: only an advert speeds it up
  const bool build = n == 0 || row.lastLevel >= kTopLevel;
  if (build && (row.buildWaiting || !row.freeSlot)) return false;
  if (n == 0 && row.index == 0) return true;  // the free first estate
  return StringMath::isBiggerEqual(row.wallet, estatePrices(row).price);
}

FloorOffer ShopRules::floorOffer(std::int32_t floorCount, std::int32_t playerLevel) {
  FloorOffer f;
  f.complete = floorCount >= SaveGuard::kMaxFloors;
  f.requiredLevel = static_cast<std::int64_t>(floorCount) * kLevelsPerFloor - kLevelsPerFloor;
  f.locked = playerLevel < f.requiredLevel;
  f.price = static_cast<std::uint64_t>(playerLevel) * kFloorPricePerLevel;
  return f;
}

}  // namespace eb
