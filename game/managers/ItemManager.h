#pragma once
// One row of the manager shop, bound to a roster position: a view of ManagerShopRules::offer.
// Its main button is shut while the player's level is below the manager's, then hires the
// manager, then trains it a level at a time up to level 200 ("MAX"); ManagersController carries
// the press out. Right after a single training step that leaves ten times its price in the
// wallet, the ten-level button is offered at that amount for five seconds.
#include "game/estates/ShopRow.h"
#include "game/managers/ManagerShopRules.h"

#include <cstdint>
#include <string>

namespace eb {

struct Manager;

class ItemManager : public ShopRow {
  EB_COMPONENT(ItemManager)
 public:
  static constexpr std::int32_t kMaxLevel = ManagerShopRules::kTopLevel;
  static constexpr std::int32_t kX10Levels = ManagerShopRules::kX10Levels;

  // Binds the row to a roster position (-1 keeps the one it has) and draws it.
  void UpdateData(std::int32_t index);
  // Draws the row's offer: the buttons and the level line where the offer sets it.
  void UpgradeCheck();
  // Price of the hire or the next training step, as a decimal amount.
  std::string NextBuildPrice() const;
  // Offers ten levels at `price` for five seconds.
  void CheckX10Upgrade(const std::string& price);
  // Pays `price` and trains the manager by `addLevel` levels (ManagersController::train).
  void UpgradeTo(std::int32_t addLevel, const std::string& price);

  // The row hires or trains for what the wallet holds now, worked out from the roster and the
  // wallet, so it holds for a hidden row that was not redrawn.
  bool affordable() const;

  // "+13% revenue per house": the bonus as a percentage, in the default float format.
  static std::string describe(const TextTable& texts, const Manager& m, std::size_t position);

 protected:
  void redraw() override { UpdateData(-1); }

 private:
  // The wallet changes many times a second; the prices and labels made from them stay until the
  // manager's record changes.
  struct Labels {
    bool valid = false;
    std::int32_t index = -1;
    std::uint64_t basePrice = 0;
    std::int32_t level = 0;
    std::int32_t requireLevel = 0;
    float revenue = 0.0f;
    float coefficient = 0.0f;
    ShopPrices prices;
    std::string hireText;
    std::string trainText;
    std::string requireText;
    std::string levelText;
    std::string descriptionText;
  };

  Manager* manager() const;
  const Labels& labelsFor(const Manager& m);
  // UpgradeCheck, and with `withLevel` the level line of UpdateData before it (decided first so
  // that a redraw writes each label once).
  void draw(bool withLevel);
  void install(ManagerAction action, const Labels& labels);

  void HireOne(const std::string& price);
  void TrainOne(const std::string& price, const std::string& tenTimes);

  Labels labels_;
  std::string installedPrice_;  // what the installed main handler captured
};

}  // namespace eb
