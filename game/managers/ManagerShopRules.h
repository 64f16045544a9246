#pragma once
// What a row of the manager shop offers, from plain values: the manager's record, the player's
// level and the wallet. Nothing here reads or changes the scene; the rows draw an offer,
// ManagersController::hire and train carry out a press, and the balance bot plans with the
// same answers.
#include "game/estates/ShopRules.h"

#include <cstdint>
#include <string_view>

namespace eb {

struct ManagerRow {
  std::uint64_t basePrice = 0;
  std::int32_t level = 0;  // 0: not hired yet
  std::int32_t requireLevel = 0;
  std::int32_t playerLevel = 1;
  std::string_view wallet;  // without leading zeros
};

enum class ManagerState { Locked, Hire, Training, Max };
// What a press runs; Keep leaves the handler the row had.
enum class ManagerAction { Keep, Hire, Train };

struct ManagerOffer {
  ManagerState state = ManagerState::Locked;
  ManagerAction action = ManagerAction::Keep;
  RowTint tint = RowTint::Keep;
  bool pressable = false;
  ShopBlock why = ShopBlock::Level;  // None when pressable
  bool hideX10 = false;              // the ten-level offer is withdrawn
};

class ManagerShopRules {
 public:
  static constexpr std::int32_t kTopLevel = 200;  // "MAX": nothing more to train
  static constexpr std::int32_t kX10Levels = 10;

  // The hire's or the next training step's price.
  static ShopPrices prices(std::uint64_t basePrice, std::int32_t level);
  static ShopPrices prices(const ManagerRow& row) { return prices(row.basePrice, row.level); }
  // The row's state alone, which needs no price: offer(row).state.
  static ManagerState stateOf(const ManagerRow& row);
  // `prices` must be prices(row); rows keep them between redraws.
  static ManagerOffer offer(const ManagerRow& row, const ShopPrices& prices);
  static ManagerOffer offer(const ManagerRow& row) { return offer(row, prices(row)); }
  // The row hires or trains for what the wallet holds now; the price is worked out only where it
  // decides.
  static bool affordable(const ManagerRow& row);
};

}  // namespace eb
