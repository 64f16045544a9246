/*
 * Works out a manager row's state, tint, action and whether it can be pressed from the values in
 * ManagerRow. stateOf and offer test the same conditions in the same order (player level, then
 * hired or not, then top level), so a change to one belongs in the other too.
 */
#include "game/managers/ManagerShopRules.h"

#include "game/core/StringMath.h"
#include "game/estates/EarningMath.h"

namespace eb {

ShopPrices ManagerShopRules::prices(std::uint64_t basePrice, std::int32_t level) {
  return ShopPrices::of(EarningMath::managerPrice(basePrice, level));
}

ManagerState ManagerShopRules::stateOf(const ManagerRow& row) {
  if (row.playerLevel < row.requireLevel) return ManagerState::Locked;
  if (row.level == 0) return ManagerState::Hire;
  // At or above, not equal: ten levels bought at 195 lead to 205, which still counts as Max.
  return row.level >= kTopLevel ? ManagerState::Max : ManagerState::Training;
}

ManagerOffer ManagerShopRules::offer(const ManagerRow& row, const ShopPrices& prices) {
  ManagerOffer o;
  // A wallet equal to the price is enough: 100 covers 100.
  const bool covered = !StringMath::isBigger(prices.price, row.wallet);
  if (row.playerLevel < row.requireLevel) {
    // The tint and the ten-level button stay as they are.
    o.state = ManagerState::Locked;
    return o;
  }
  if (row.level == 0) {
    o.state = ManagerState::Hire;
    o.tint = RowTint::Build;
    o.pressable = covered;
    o.action = ManagerAction::Hire;
  } else if (row.level >= kTopLevel) {
    // The handler and the ten-level button are left as they are: the button is shut.
    o.state = ManagerState::Max;
    o.tint = RowTint::Build;
  } else {
    o.state = ManagerState::Training;
    o.tint = RowTint::Upgrade;
    o.pressable = covered;
    o.hideX10 = !covered || !StringMath::isBiggerEqual(row.wallet, prices.tenTimes);
    o.action = ManagerAction::Train;
  }
  // A locked row has returned already and keeps the default reason, ShopBlock::Level.
  o.why = o.pressable ? ShopBlock::None : (o.state == ManagerState::Max ? ShopBlock::Top : ShopBlock::Coins);
  return o;
}

bool ManagerShopRules::affordable(const ManagerRow& row) {
  if (row.playerLevel < row.requireLevel || row.level >= kTopLevel) return false;
  return StringMath::isBiggerEqual(row.wallet, prices(row).price);
}

}  // namespace eb
