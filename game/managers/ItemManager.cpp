#include "game/managers/ItemManager.h"

#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/core/WalletValue.h"
#include "game/estates/EarningMath.h"
#include "game/estates/HouseController.h"
#include "game/managers/Achievements.h"
#include "game/managers/ManagersController.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationsManager.h"

#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

namespace eb {

namespace {

std::int32_t playerLevel() {
  return GameManager::Instance != nullptr ? GameManager::Instance->currentLevel : 1;
}

// Labels are written only when their text changes.
void setText(Text* label, std::string_view value) {
  if (label != nullptr && label->text != value) label->text.assign(value);
}

}  // namespace

void ItemManager::onDisable() {
  // Closing the panel ends the hiding routine with the row; the offer must not outlive it.
  if (UpgradeX10 != nullptr && !UpgradeX10->gameObject().isDestroyed())
    UpgradeX10->gameObject().setActive(false);
}

Manager* ItemManager::manager() const {
  ManagersController* mc = ManagersController::Instance;
  if (mc == nullptr || index < 0 || static_cast<std::size_t>(index) >= mc->managers.size()) return nullptr;
  return &mc->managers[static_cast<std::size_t>(index)];
}

std::uint64_t ItemManager::priceAtLevel(std::uint64_t basePrice, std::int32_t levels) {
  return EarningMath::grownPrice(basePrice, levels, 1.5f);
}

bool ItemManager::affordable() const {
  const Manager* m = manager();
  if (m == nullptr || playerLevel() < m->RequireLevel || m->CurrentLevel >= kMaxLevel) return false;
  return StringMath::isBiggerEqual(walletValue(), NextBuildPrice());
}

std::string ItemManager::NextBuildPrice() const {
  const Manager* m = manager();
  if (m == nullptr) return "0";
  return std::to_string(priceAtLevel(m->Price, m->CurrentLevel));
}

std::string ItemManager::describe(const Manager& m, std::size_t position) {
  const float percent = m.bonus() * 100.0f;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(percent));
  std::string text(1, '+');
  text += digits;
  text += position == ManagersController::kConstructionManager ? "% speed building" : "% revenue per house";
  return text;
}

const ItemManager::Labels& ItemManager::labelsFor(const Manager& m) {
  Labels& l = labels_;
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
  l.price = NextBuildPrice();
  l.tenTimes = StringMath::clearZeros(StringMath::Mult(l.price, "10"));
  const std::string priceLabel = formatAmount(l.price, true);
  l.hireText = "Hire\n" + priceLabel;
  l.trainText = "Training\n" + priceLabel;
  l.requireText = "Require \nlevel " + std::to_string(m.RequireLevel);
  l.levelText = "Level " + std::to_string(m.CurrentLevel);
  l.descriptionText = describe(m, static_cast<std::size_t>(index));
  return l;
}

void ItemManager::onEnable() {
  redrawIfBehind();
}

void ItemManager::onLateUpdate() {
  redrawIfBehind();
}

void ItemManager::redrawIfBehind() {
  const GameManager* gm = GameManager::Instance;
  if (bound_ && gm != nullptr && gm->earnings() != drawnEarnings_) UpdateData(-1);
}

void ItemManager::UpdateData(std::int32_t i) {
  if (i != -1) index = i;
  bound_ = true;
  ++redraws_;
  if (GameManager::Instance != nullptr) drawnEarnings_ = GameManager::Instance->earnings();
  const Manager* m = manager();
  if (m == nullptr) return;
  setText(Name, m->JobTitle);
  if (Icon != nullptr && Icon->sprite != m->Sprite) Icon->sprite = m->Sprite;
  setText(Description, labelsFor(*m).descriptionText);
  draw(true);
}

void ItemManager::UpgradeCheck() {
  draw(false);
}

void ItemManager::draw(bool withLevel) {
  const Manager* m = manager();
  HouseController* hc = HouseController::Instance;
  if (m == nullptr) return;
  const Labels& l = labelsFor(*m);
  const std::string_view coins = walletValue();
  std::optional<std::string_view> levelLine;
  if (withLevel) levelLine = l.levelText;

  if (playerLevel() < m->RequireLevel) {
    // Locked: the tint and the ten-level button stay as they are.
    setClickable(false);
    setText(t_Upgrade, l.requireText);
    setText(Level, "Is coming");
    return;
  }
  if (m->CurrentLevel == 0) {
    setText(Level, "Ready");
    if (hc != nullptr) tint(hc->buildColor);
    setText(t_Upgrade, l.hireText);
    setClickable(!StringMath::isBigger(l.price, coins));
    install(Action::Hire, l);
    return;
  }
  if (levelLine) setText(Level, *levelLine);
  if (m->CurrentLevel >= kMaxLevel) {
    // The handler and the ten-level button are left as they are: the button is shut.
    if (hc != nullptr) tint(hc->buildColor);
    setText(t_Upgrade, "MAX");
    setClickable(false);
    return;
  }
  if (hc != nullptr) tint(hc->upgradeColor);
  setText(t_Upgrade, l.trainText);
  const bool covered = !StringMath::isBigger(l.price, coins);
  setClickable(covered);
  if (!covered || !StringMath::isBiggerEqual(coins, l.tenTimes)) hideX10();
  install(Action::Train, l);
}

void ItemManager::install(Action action, const Labels& l) {
  if (Upgrade == nullptr) return;
  // Handlers hold the price of the redraw that installed them; the same ones stay.
  if (installed_ == action && installedPrice_ == l.price && Upgrade->onClick.listenerCount() == 1) return;
  if (action == Action::Hire)
    AddListener(Upgrade, [this, price = l.price] { HireOne(price); });
  else
    AddListener(Upgrade, [this, price = l.price, tenTimes = l.tenTimes] { TrainOne(price, tenTimes); });
  installed_ = action;
  installedPrice_ = l.price;
}

void ItemManager::tint(const Color& color) {
  if (Upgrade == nullptr) return;
  if (tinted_ && tintButton_ == Upgrade && tintTarget_ == Upgrade->targetGraphic && tintColor_ == color)
    return;
  Graphic* g = Upgrade->targetGraphicComponent();
  if (g == nullptr) g = Upgrade->gameObject().getComponent<Graphic>();
  if (g == nullptr) return;
  if (!(g->color == color)) g->color = color;
  tinted_ = true;
  tintColor_ = color;
  tintButton_ = Upgrade;
  tintTarget_ = Upgrade->targetGraphic;
}

void ItemManager::setClickable(bool clickable) {
  if (Upgrade != nullptr) Upgrade->interactable = clickable;
}

void ItemManager::hideX10() {
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(false);
  if (routineWaitToDisableX10Upgrade.running()) stopRoutine(routineWaitToDisableX10Upgrade);
}

void ItemManager::AddListener(Button* butToAdd, std::function<void()> action) {
  if (butToAdd == nullptr) return;
  if (butToAdd == Upgrade) installed_ = Action::None;
  butToAdd->onClick.removeAllListeners();
  butToAdd->onClick.addListener(std::move(action));
}

void ItemManager::HireOne(const std::string& price) {
  ManagersController* mc = ManagersController::Instance;
  if (mc == nullptr || manager() == nullptr) return;
  const Handle<ItemManager> self = handleTo(*this);
  const std::int32_t row = index;
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerSuccess();
  if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(price, true, false);
  mc->Hire(row);
  if (Achievements::Instance != nullptr)
    Achievements::Instance->UpdateAchievement(AchievesAction::HireManager, row);
  if (self.get(world()) != nullptr) UpdateData(row);
}

void ItemManager::TrainOne(const std::string& price, const std::string& tenTimes) {
  const Handle<ItemManager> self = handleTo(*this);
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
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("upgrade");
  if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(price, true, false);
  Manager& m = mc->managers[static_cast<std::size_t>(row)];
  // Wide: a hand-edited level near the top of the range must not wrap.
  const std::int64_t raised = static_cast<std::int64_t>(m.CurrentLevel) + addLevel;
  m.CurrentLevel = raised > std::numeric_limits<std::int32_t>::max()
                       ? std::numeric_limits<std::int32_t>::max()
                       : static_cast<std::int32_t>(raised);
  if (self.get(world()) != nullptr) UpdateData(row);
  if (Achievements::Instance != nullptr)
    Achievements::Instance->UpdateAchievement(AchievesAction::UpgradeManager, addLevel);
  mc->SaveData();
}

void ItemManager::CheckX10Upgrade(const std::string& price) {
  if (UpgradeX10 == nullptr) return;
  if (GameObject* label = UpgradeX10->gameObject().child(0))
    if (auto* text = label->getComponent<Text>()) text->text = "x10\n" + formatAmount(price, true);
  AddListener(UpgradeX10, [this, price] { UpgradeTo(kX10Levels, price); });
  stopRoutine(routineWaitToDisableX10Upgrade);
  routineWaitToDisableX10Upgrade = startRoutine(WaitToDisableX10Upgrade());
}

Routine ItemManager::WaitToDisableX10Upgrade() {
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(true);
  co_await Wait{kX10Seconds};
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(false);
}

}  // namespace eb
