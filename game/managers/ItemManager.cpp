/*
 * Shows one manager of the roster and passes presses on to ManagersController. A redraw finds the
 * manager by `index`, takes prices and texts from a cache keyed on the manager's record, asks
 * ManagerShopRules for the offer that fits the player's level and wallet, and sets labels, tint,
 * button and handler from it. A press runs the other way: the handler calls hire or train on the
 * controller, which changes the roster, and the row then redraws if it still exists.
 */
#include "game/managers/ItemManager.h"

#include "engine/scene/World.h"
#include "engine/text/TextTable.h"
#include "game/core/ContentText.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/core/WalletValue.h"
#include "game/managers/ManagersController.h"
#include "game/services/VibrationsManager.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace eb {

// Looked up on each use and not kept, because it points into the controller's vector, which
// ReadData may replace or resize. Null means no controller or a position outside the roster.
Manager* ItemManager::manager() const {
  ManagersController* mc = ManagersController::Instance;
  if (mc == nullptr || index < 0 || static_cast<std::size_t>(index) >= mc->managers.size()) return nullptr;
  return &mc->managers[static_cast<std::size_t>(index)];
}

bool ItemManager::affordable() const {
  const Manager* m = manager();
  if (m == nullptr) return false;
  // A manager was found, so the controller exists and Instance can be used here without another
  // test.
  return ManagerShopRules::affordable(ManagersController::Instance->shopRow(index));
}

std::string ItemManager::NextBuildPrice() const {
  const Manager* m = manager();
  if (m == nullptr) return "0";
  return ManagerShopRules::prices(m->Price, m->CurrentLevel).price;
}

std::string ItemManager::describe(const TextTable& texts, const Manager& m, std::size_t position) {
  // The bonus is a sum of hundredths in single precision: 0.15 + 68 x 0.01 comes out as
  // 83.00001 %. The row shows it to the hundredth of a percent, the seventh digit's noise gone.
  const double percent = std::round(static_cast<double>(m.bonus() * 100.0f) * 100.0) / 100.0;
  char digits[32];
  // %.7g drops trailing zeros: 83.0 is shown as 83 and 12.5 as 12.5.
  std::snprintf(digits, sizeof digits, "%.7g", percent);
  return texts.get(position == ManagersController::kConstructionManager ? "manager.speed" : "manager.revenue",
                   {{"percent", digits}});
}

// The result refers to the row's single cache, so its contents change at the next rebuild.
const ItemManager::Labels& ItemManager::labelsFor(const Manager& m) {
  Labels& l = labels_;
  // These are the record's values that the prices and labels are made from. A label that starts to
  // use another field needs that field compared and stored here too, or it goes stale.
  if (l.valid && l.index == index && l.basePrice == m.Price && l.level == m.CurrentLevel &&
      l.requireLevel == m.RequireLevel && l.revenue == m.Revenue && l.coefficient == m.RevenueCoefficient)
    return l;
  l.valid = true;
  l.index = index;
  l.basePrice = m.Price;
  l.level = m.CurrentLevel;
  l.requireLevel = m.RequireLevel;
  l.revenue = m.Revenue;
  l.coefficient = m.RevenueCoefficient;
  l.prices = ManagerShopRules::prices(m.Price, m.CurrentLevel);
  const std::string priceLabel = formatAmount(l.prices.price, true, world().texts());
  l.hireText = world().tr("manager.hire", {{"price", priceLabel}});
  l.trainText = world().tr("manager.train", {{"price", priceLabel}});
  l.requireText = world().tr("shop.require", {{"level", std::to_string(m.RequireLevel)}});
  l.levelText = world().tr("level.number", {{"level", std::to_string(m.CurrentLevel)}});
  l.descriptionText = describe(world().texts(), m, static_cast<std::size_t>(index));
  return l;
}

void ItemManager::UpdateData(std::int32_t i) {
  if (i != -1) index = i;
  markDrawn();
  const Manager* m = manager();
  if (m == nullptr) return;
  setText(Name, ContentText::shown(world().texts(), ContentText::managerTitleKey(m->Name), m->JobTitle));
  if (Icon != nullptr && Icon->sprite != m->Sprite) Icon->sprite = m->Sprite;
  setText(Description, labelsFor(*m).descriptionText);
  draw(true);
}

void ItemManager::UpgradeCheck() {
  draw(false);
}

// Called with `withLevel` false, it leaves the level line alone for a hired manager. The Locked
// and Hire states write their own status text there in both cases.
void ItemManager::draw(bool withLevel) {
  const Manager* m = manager();
  if (m == nullptr) return;
  const Labels& l = labelsFor(*m);
  const ManagerOffer offer = ManagerShopRules::offer(ManagersController::Instance->shopRow(index), l.prices);
  switch (offer.state) {
    case ManagerState::Locked:
      setClickable(false);
      setText(t_Upgrade, l.requireText);
      setText(Level, world().tr("manager.coming"));
      // Leaves before the tint, the ten-level button and the handler are touched; the main button
      // is already shut above.
      return;
    case ManagerState::Hire:
      setText(Level, world().tr("manager.ready"));
      tint(offer.tint);
      setText(t_Upgrade, l.hireText);
      break;
    case ManagerState::Max:
      if (withLevel) setText(Level, l.levelText);
      tint(offer.tint);
      setText(t_Upgrade, world().tr("shop.max"));
      break;
    case ManagerState::Training:
      if (withLevel) setText(Level, l.levelText);
      tint(offer.tint);
      setText(t_Upgrade, l.trainText);
      break;
  }
  setClickable(offer.pressable);
  if (offer.hideX10) hideX10();
  install(offer.action, l);
}

void ItemManager::install(ManagerAction action, const Labels& l) {
  if (action == ManagerAction::Keep || Upgrade == nullptr) return;
  // Handlers hold the price of the redraw that installed them; the same ones stay.
  const int id = static_cast<int>(action);
  // A press pays the captured amount, so a handler made for another price has to be replaced.
  // Comparing the step price covers `tenTimes` as well, since ShopPrices::of makes both from the
  // same amount.
  if (mainHolds(id) && installedPrice_ == l.prices.price) return;
  if (action == ManagerAction::Hire)
    setMain(id, [this, price = l.prices.price] { HireOne(price); });
  else
    setMain(id, [this, price = l.prices.price, tenTimes = l.prices.tenTimes] { TrainOne(price, tenTimes); });
  installedPrice_ = l.prices.price;
}

void ItemManager::HireOne(const std::string& price) {
  ManagersController* mc = ManagersController::Instance;
  if (mc == nullptr || manager() == nullptr) return;
  // Handle and position are taken before the hire, since what the hire sets off may destroy this
  // row. The handle is looked up after hire returns, and a null result skips the redraw.
  const Handle<ItemManager> self = handleTo(*this);
  const std::int32_t row = index;
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerSuccess();
  if (mc->hire(row, price) && self.get(world()) != nullptr) UpdateData(row);
}

void ItemManager::TrainOne(const std::string& price, const std::string& tenTimes) {
  const Handle<ItemManager> self = handleTo(*this);
  // The single step comes first, because its redraw may hide the ten-level button and the offer
  // below must outlast it. The offer is also judged by what is left after paying: with a step at
  // 50, a wallet of 550 keeps 500 and gets the offer at 500, while 549 keeps 499 and does not.
  UpgradeTo(1, price);
  if (self.get(world()) == nullptr) return;
  if (StringMath::isBiggerEqual(walletValue(), tenTimes)) CheckX10Upgrade(tenTimes);
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerLightImpact();
}

void ItemManager::UpgradeTo(std::int32_t addLevel, const std::string& price) {
  ManagersController* mc = ManagersController::Instance;
  if (mc == nullptr || manager() == nullptr) return;
  const Handle<ItemManager> self = handleTo(*this);
  const std::int32_t row = index;
  if (mc->train(row, addLevel, price) && self.get(world()) != nullptr) UpdateData(row);
}

void ItemManager::CheckX10Upgrade(const std::string& price) {
  // The handler keeps the offered price, so ten levels cost what was shown even if the step price
  // has risen since.
  armX10(price, [this, price] { UpgradeTo(kX10Levels, price); });
}

}  // namespace eb
