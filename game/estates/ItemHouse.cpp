/*
 * Turns a catalogue entry into a drawn shop row and passes its presses to HouseController. A draw
 * looks up the entry, takes prices and texts from a cache, asks ShopRules what the row offers now,
 * writes the widgets and installs the matching click handler. Handlers that sell carry the price
 * of the draw that installed them. An upgrade or an advert may outlast the row, so code that goes
 * on afterwards checks a handle first.
 */
#include "game/estates/ItemHouse.h"

#include "engine/scene/World.h"
#include "game/core/ContentText.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/core/WalletValue.h"
#include "game/estates/EarningMath.h"
#include "game/estates/HouseController.h"
#include "game/services/AdsManager.h"
#include "game/services/VibrationsManager.h"

#include <string_view>

namespace eb {

namespace {

void lightImpact() {
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerLightImpact();
}

void success() {
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerSuccess();
}

}  // namespace

bool ItemHouse::redrawDeferred() const {
  return HouseController::Instance != nullptr && HouseController::Instance->placingHouses();
}

// Looked up anew on each call, and null for an index outside the catalogue. The pointer leads into
// the controller's vector, so it must not be kept past a change to that vector.
const Buiding* ItemHouse::type() const {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr || index < 0 || static_cast<std::size_t>(index) >= hc->buidings.size()) return nullptr;
  return &hc->buidings[static_cast<std::size_t>(index)];
}

std::string ItemHouse::NextBuildPrice() const {
  const Buiding* t = type();
  if (t == nullptr) return "0";
  const std::size_t n = t->buidingDatas.size();
  return ShopRules::estatePrices(t->Price, n, n > 0 ? t->buidingDatas.back().CurrentLevel : 0).price;
}

bool ItemHouse::affordable() const {
  HouseController* hc = HouseController::Instance;
  // index starts at 0, so without the bound() test a row not yet bound would answer for the first
  // estate type.
  if (!bound() || type() == nullptr || hc == nullptr) return false;
  return ShopRules::estateAffordable(hc->shopRow(index));
}

void ItemHouse::UpdateData(std::int32_t i) {
  index = i;
  // Marked before the type is looked up: a row whose index has no type still counts as drawn, so
  // onLateUpdate does not try it again until the earnings change.
  markDrawn();
  const Buiding* t = type();
  if (t == nullptr) return;
  if (Icon != nullptr) {
    if (t->buidingUpgrades.empty()) {
      if (!Icon->sprite.empty()) Icon->sprite = Sprite{};
    } else if (Icon->sprite != t->buidingUpgrades.back().Sprite) {
      Icon->sprite = t->buidingUpgrades.back().Sprite;
    }
  }
  setText(Name, ContentText::shown(world().texts(), ContentText::estateKey(t->Name), t->Name));
  draw(true);
}

void ItemHouse::UpgradeCheck() {
  draw(false);
}

// Rebuilds prices and texts only when one of the compared values changed; the wallet is not among
// them. The reference returned is to labels_, so a later call can change what it shows.
const ItemHouse::Labels& ItemHouse::labelsFor(const Buiding& t) {
  const std::size_t n = t.buidingDatas.size();
  const std::int32_t level = n > 0 ? t.buidingDatas.back().CurrentLevel : 0;
  const std::uint64_t earn = n > 0 ? EarningMath::earnPerSeconds(t, level) : 0;
  Labels& l = labels_;
  if (l.valid && l.index == index && l.basePrice == t.Price && l.requireLevel == t.RequireLevel &&
      l.count == n && l.level == level && l.earn == earn)
    return l;
  l.valid = true;
  // A new generation tells install() that a captured price or count may be out of date.
  ++l.generation;
  l.index = index;
  l.basePrice = t.Price;
  l.requireLevel = t.RequireLevel;
  l.count = n;
  l.level = level;
  l.earn = earn;
  l.prices = ShopRules::estatePrices(t.Price, n, level);
  const std::string priceLabel = formatAmount(l.prices.price, true, world().texts());
  l.buildText = world().tr("shop.build", {{"price", priceLabel}});
  l.upgradeText = world().tr("shop.upgrade", {{"price", priceLabel}});
  l.requireText = world().tr("shop.require", {{"level", std::to_string(t.RequireLevel)}});
  l.levelText =
      n >= 2 ? world().tr("shop.level_many", {{"count", std::to_string(n)}, {"level", std::to_string(level)}})
             : world().tr("level.number", {{"level", std::to_string(level)}});
  l.descriptionText = world().tr("shop.earn", {{"amount", NumberToString(earn, true)}});
  return l;
}

void ItemHouse::install(EstateAction action, const Labels& l) {
  if (action == EstateAction::Keep || Upgrade == nullptr) return;
  const auto count = static_cast<std::int32_t>(l.count);
  // Handlers hold the price and count of the redraw that installed them; the same ones stay.
  const bool same =
      mainHolds(static_cast<int>(action)) &&
      (installedGeneration_ == l.generation ||
       (action == EstateAction::Accelerate ? installedCount_ == count : installedPrice_ == l.prices.price));
  // A rebuild of the labels alone does not replace the handler. If only the earnings changed and
  // the price is still 250, the Upgrade handler installed for 250 stays and just takes the new
  // generation. Comparing the price covers tenTimes too, which is derived from it.
  if (same) {
    installedGeneration_ = l.generation;
    return;
  }
  const int id = static_cast<int>(action);
  switch (action) {
    case EstateAction::Build:
    case EstateAction::FurtherBuild:
      setMain(id, [this, price = l.prices.price] { build(price); });
      break;
    case EstateAction::Upgrade:
      setMain(id,
              [this, price = l.prices.price, tenTimes = l.prices.tenTimes] { UpgradeOne(price, tenTimes); });
      break;
    case EstateAction::Accelerate:
      setMain(id, [this, count] { Accelerate(count); });
      break;
    case EstateAction::Resume:
      setMain(id, [this] { resumePlacing(); });
      break;
    case EstateAction::Keep:
      return;
  }
  installedPrice_ = l.prices.price;
  installedCount_ = count;
  installedGeneration_ = l.generation;
}

void ItemHouse::draw(bool withLevel) {
  const Buiding* t = type();
  HouseController* hc = HouseController::Instance;
  if (t == nullptr || hc == nullptr) return;
  const Labels& l = labelsFor(*t);
  // Worked out on each draw, unlike the labels, because the wallet, the free slots and construct
  // mode can change while every cached value stays the same.
  const EstateOffer offer = ShopRules::estateOffer(hc->shopRow(index), l.prices);

  std::string_view button;
  switch (offer.button) {
    case EstateButton::Require:
      button = l.requireText;
      break;
    case EstateButton::Build:
      button = l.buildText;
      break;
    case EstateButton::BuildFree:
      button = world().tr("shop.build_free");
      break;
    case EstateButton::Upgrade:
      button = l.upgradeText;
      break;
    case EstateButton::Accelerate:
      button = world().tr("shop.accelerate");
      break;
    case EstateButton::Place:
      button = world().tr("shop.place");
      break;
    case EstateButton::Resume:
      button = world().tr("shop.resume");
      break;
    case EstateButton::NoSlot:
      button = world().tr("shop.no_slot");
      break;
  }

  // Each part is written only where it changed.
  setClickable(offer.pressable);
  tint(offer.tint);
  setText(t_Upgrade, button);
  switch (offer.lines) {
    case EstateLines::Plan:
      setText(Level, world().tr("shop.plan"));
      setText(Description, "");
      break;
    case EstateLines::Building:
      setText(Level, world().tr("shop.building"));
      setText(Description, "");
      break;
    case EstateLines::Level:
      if (withLevel) {
        setText(Level, l.levelText);
        setText(Description, l.descriptionText);
      }
      break;
  }
  // The offer can only take the ten-level button away; showing it is left to armX10.
  if (offer.hideX10) hideX10();
  install(offer.action, l);
}

void ItemHouse::resumePlacing() {
  if (HouseController::Instance != nullptr) HouseController::Instance->resumeBuild(index);
}

void ItemHouse::build(const std::string& price) {
  HouseController* hc = HouseController::Instance;
  if (hc != nullptr && hc->build(index, price)) success();
}

// The wallet is compared after the single level is paid. At a price of 250 and 3000 coins, 2750
// remain, which covers 2500, so ten levels are offered; from 2700 coins only 2450 remain and they
// are not. The offer must follow UpgradeTo, whose redraw may hide the ten-level button.
void ItemHouse::UpgradeOne(const std::string& price, const std::string& tenTimes) {
  const Handle<ItemHouse> self = handleTo(*this);
  UpgradeTo(1, price);
  if (self.get(world()) == nullptr) return;
  if (StringMath::isBiggerEqual(walletValue(), tenTimes)) CheckX10Upgrade(tenTimes);
  lightImpact();
}

// The reward callback may run after the row is gone or bound elsewhere, so it works from copies of
// the index and count and uses the handle only to see whether the row still exists.
void ItemHouse::Accelerate(std::int32_t count) {
  if (AdsManager::Instance == nullptr) return;
  const Handle<ItemHouse> self = handleTo(*this);
  World& w = world();
  const std::int32_t row = index;
  AdsManager::Instance->GetReward([self, &w, row, count] {
    HouseController* hc = HouseController::Instance;
    if (self.get(w) == nullptr || hc == nullptr) return;
    hc->finishConstruction(row, count);
  });
}

void ItemHouse::UpgradeTo(std::int32_t addLevel, const std::string& price) {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr) return;
  const Handle<ItemHouse> self = handleTo(*this);
  const std::int32_t row = index;
  if (hc->upgrade(row, addLevel, price) && self.get(world()) != nullptr) UpdateData(row);
}

// The price is fixed when the offer is armed, and buying the ten levels does not arm another
// offer.
void ItemHouse::CheckX10Upgrade(const std::string& price) {
  armX10(price, [this, price] {
    const Handle<ItemHouse> self = handleTo(*this);
    UpgradeTo(kX10Levels, price);
    if (self.get(world()) != nullptr) lightImpact();
  });
}

}  // namespace eb
