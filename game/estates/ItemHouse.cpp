#include "game/estates/ItemHouse.h"

#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/core/WalletValue.h"
#include "game/estates/EarningMath.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/managers/Achievements.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/services/Tutorials.h"
#include "game/services/VibrationsManager.h"

#include <limits>
#include <optional>
#include <string_view>

namespace eb {

namespace {

std::string_view coins() {
  return walletValue();
}

std::int32_t playerLevel() {
  return GameManager::Instance != nullptr ? GameManager::Instance->currentLevel : 1;
}

void pay(const std::string& price) {
  if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(price, true, false);
}

void lightImpact() {
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerLightImpact();
}

void success() {
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerSuccess();
}

// Labels are written only when their text changes.
void setText(Text* label, std::string_view value) {
  if (label != nullptr && label->text != value) label->text.assign(value);
}

}  // namespace

void ItemHouse::onEnable() {
  redrawIfBehind();
}

void ItemHouse::onLateUpdate() {
  redrawIfBehind();
}

void ItemHouse::redrawIfBehind() {
  const GameManager* gm = GameManager::Instance;
  if (!bound_ || gm == nullptr || gm->earnings() == drawnEarnings_) return;
  // While the saved estates are placed the controller draws the rows once, after the last.
  if (HouseController::Instance != nullptr && HouseController::Instance->placingHouses()) return;
  UpdateData(index);
}

void ItemHouse::onDisable() {
  // Hiding the shop ends the hiding routine with the row; the offer must not outlive it.
  if (UpgradeX10 != nullptr && !UpgradeX10->gameObject().isDestroyed())
    UpgradeX10->gameObject().setActive(false);
}

const Buiding* ItemHouse::type() const {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr || index < 0 || static_cast<std::size_t>(index) >= hc->buidings.size()) return nullptr;
  return &hc->buidings[static_cast<std::size_t>(index)];
}

std::uint64_t ItemHouse::priceAtLevel(std::uint64_t basePrice, std::int32_t levels) {
  return EarningMath::grownPrice(basePrice, levels, 1.1f);
}

std::string ItemHouse::NextBuildPrice() const {
  const Buiding* t = type();
  if (t == nullptr) return "0";
  std::int32_t levels = 0;
  if (!t->buidingDatas.empty()) levels = t->buidingDatas.back().CurrentLevel;
  return std::to_string(priceAtLevel(t->Price, levels));
}

bool ItemHouse::affordable() const {
  const Buiding* t = type();
  HouseController* hc = HouseController::Instance;
  if (!bound_ || t == nullptr || hc == nullptr || playerLevel() < t->RequireLevel) return false;
  const std::size_t n = t->buidingDatas.size();
  const std::int32_t level = n > 0 ? t->buidingDatas.back().CurrentLevel : 0;
  if (n > 0 && level < 0) return false;  // being built: only an advert speeds it up
  const bool build = n == 0 || level >= kMaxLevel;
  if (build && (buildPending() || !hc->hasFreeSlot())) return false;
  if (n == 0 && index == 0) return true;  // the free first estate
  return StringMath::isBiggerEqual(coins(), NextBuildPrice());
}

void ItemHouse::UpdateData(std::int32_t i) {
  index = i;
  bound_ = true;
  ++redraws_;
  if (GameManager::Instance != nullptr) drawnEarnings_ = GameManager::Instance->earnings();
  const Buiding* t = type();
  if (t == nullptr) return;
  if (Icon != nullptr) {
    if (t->buidingUpgrades.empty()) {
      if (!Icon->sprite.empty()) Icon->sprite = Sprite{};
    } else if (Icon->sprite != t->buidingUpgrades.back().Sprite) {
      Icon->sprite = t->buidingUpgrades.back().Sprite;
    }
  }
  setText(Name, t->Name);
  draw(true);
}

void ItemHouse::UpgradeCheck() {
  draw(false);
}

const ItemHouse::Labels& ItemHouse::labelsFor(const Buiding& t) {
  const std::size_t n = t.buidingDatas.size();
  const std::int32_t level = n > 0 ? t.buidingDatas.back().CurrentLevel : 0;
  const std::uint64_t earn = n > 0 ? EarningMath::earnPerSeconds(t, level) : 0;
  Labels& l = labels_;
  if (l.valid && l.index == index && l.basePrice == t.Price && l.requireLevel == t.RequireLevel &&
      l.count == n && l.level == level && l.earn == earn)
    return l;
  l.valid = true;
  ++l.generation;
  l.index = index;
  l.basePrice = t.Price;
  l.requireLevel = t.RequireLevel;
  l.count = n;
  l.level = level;
  l.earn = earn;
  l.price = NextBuildPrice();
  l.tenTimes = StringMath::clearZeros(StringMath::Mult(l.price, "10"));
  const std::string priceLabel = formatAmount(l.price, true);
  l.buildText = "Build\n" + priceLabel;
  l.upgradeText = "Upgrade\n" + priceLabel;
  l.requireText = "Require \nlevel " + std::to_string(t.RequireLevel);
  std::string prefix;
  if (n >= 2) prefix = std::to_string(n) + "/" + std::to_string(n) + " ";
  l.levelText = prefix + "Level " + std::to_string(level);
  l.descriptionText = "Earn " + NumberToString(earn, true) + " per seconds";
  return l;
}

void ItemHouse::tint(const Color& color) {
  if (Upgrade == nullptr) return;
  if (tinted_ && tintButton_ == Upgrade && tintTarget_ == Upgrade->targetGraphic && tintColor_ == color)
    return;
  Graphic* g = Upgrade->targetGraphicComponent();
  if (g == nullptr) g = Upgrade->gameObject().getComponent<Graphic>();
  if (g == nullptr) return;
  g->color = color;
  tinted_ = true;
  tintColor_ = color;
  tintButton_ = Upgrade;
  tintTarget_ = Upgrade->targetGraphic;
}

void ItemHouse::setClickable(bool clickable) {
  if (Upgrade != nullptr) Upgrade->interactable = clickable;
}

void ItemHouse::hideX10() {
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(false);
  if (routineWaitToDisableX10Upgrade.running()) stopRoutine(routineWaitToDisableX10Upgrade);
}

void ItemHouse::install(Action action, const Labels& l) {
  if (action == Action::None || Upgrade == nullptr) return;
  const auto count = static_cast<std::int32_t>(l.count);
  // Handlers hold the price and count of the redraw that installed them; the same ones stay.
  const bool same = installed_ == action && Upgrade->onClick.listenerCount() == 1 &&
                    (installedGeneration_ == l.generation ||
                     (action == Action::Accelerate ? installedCount_ == count : installedPrice_ == l.price));
  if (same) {
    installedGeneration_ = l.generation;
    return;
  }
  switch (action) {
    case Action::Build:
      AddListener(Upgrade, [this, price = l.price] { Build(price); });
      break;
    case Action::FurtherBuild:
      AddListener(Upgrade, [this, price = l.price] { FurtherBuild(price); });
      break;
    case Action::Upgrade:
      AddListener(Upgrade, [this, price = l.price, tenTimes = l.tenTimes] { UpgradeOne(price, tenTimes); });
      break;
    case Action::Accelerate:
      AddListener(Upgrade, [this, count] { Accelerate(count); });
      break;
    case Action::Resume:
      AddListener(Upgrade, [this] { resumePlacing(); });
      break;
    case Action::None:
      return;
  }
  installed_ = action;
  installedPrice_ = l.price;
  installedCount_ = count;
  installedGeneration_ = l.generation;
}

void ItemHouse::draw(bool withLevel) {
  const Buiding* t = type();
  HouseController* hc = HouseController::Instance;
  if (t == nullptr || hc == nullptr) return;
  const Labels& l = labelsFor(*t);
  const std::string_view wallet = coins();
  const std::size_t n = l.count;
  const bool covered = !StringMath::isBigger(l.price, wallet);
  const bool locked = playerLevel() < t->RequireLevel;

  // The row's outcome is decided first and written once, each part only where it changed.
  std::string_view button;
  std::optional<std::string_view> levelLine;
  std::optional<std::string_view> descriptionLine;
  if (withLevel && n > 0) {
    levelLine = l.levelText;
    descriptionLine = l.descriptionText;
  }
  const Color* color = nullptr;
  bool clickable = false;
  bool hide = false;
  Action action = Action::None;

  if (locked) {
    button = l.requireText;
    levelLine = "Plan";
    descriptionLine = "";
  } else if (n == 0) {
    levelLine = "Plan";
    descriptionLine = "";
    color = &hc->buildColor;
    button = l.buildText;
    // Without an estate the price is the type's own.
    const bool firstBuild =
        StringMath::isBiggerEqual(wallet, l.price) || (t->RequireLevel == 0 && StringMath::isZero(wallet));
    if (firstBuild) {
      clickable = covered;
      if (index == 0) {
        // The very first estate of the game is free.
        clickable = true;
        button = "Build";
      }
      action = Action::Build;
    }
  } else if (l.level >= kMaxLevel) {
    color = &hc->buildColor;
    button = l.buildText;
    clickable = covered;
    action = Action::FurtherBuild;
    hide = true;
  } else {
    color = &hc->upgradeColor;
    button = l.upgradeText;
    clickable = covered;
    hide = !covered || !StringMath::isBiggerEqual(wallet, l.tenTimes);
    action = Action::Upgrade;
  }

  if (n >= 1 && l.level < 0) {
    color = &hc->accelerationColor;
    button = "Accelerate";
    action = Action::Accelerate;
    clickable = true;
    levelLine = "Building";
    descriptionLine = "";
  }

  // A bought estate waits for a tap on an empty slot. A second build now would spend its price
  // again and replace the one waiting, so builds stay shut until it is placed; the row that sold
  // it says where it went. With every slot taken nothing is sold that could not be placed.
  const bool buildState = !locked && (n == 0 || l.level >= kMaxLevel);
  if (buildState && buildPending()) {
    clickable = false;
    if (hc->houseToBuidingIndex == index) button = kPlaceText;
    if (hc->houseToBuidingIndex == index && !hc->constructing()) {
      button = kResumeText;
      clickable = true;
      action = Action::Resume;
    }
  } else if (buildState && !hc->hasFreeSlot()) {
    clickable = false;
    button = kNoSlotText;
  }

  setClickable(clickable);
  if (color != nullptr) tint(*color);
  setText(t_Upgrade, button);
  if (levelLine) setText(Level, *levelLine);
  if (descriptionLine) setText(Description, *descriptionLine);
  if (hide) hideX10();
  install(action, l);
}

void ItemHouse::resumePlacing() {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr || hc->houseToBuidingIndex != index || hc->constructing()) return;
  hc->EnableContruct(true, index);
  hc->RefreshMenuHouse();
}

bool ItemHouse::buildPending() const {
  return HouseController::Instance != nullptr && HouseController::Instance->houseToBuidingIndex >= 0;
}

void ItemHouse::AddListener(Button* butToAdd, std::function<void()> action) {
  if (butToAdd == nullptr) return;
  // Whatever the main button ran before is gone; the next redraw installs its own again.
  if (butToAdd == Upgrade) installed_ = Action::None;
  butToAdd->onClick.removeAllListeners();
  butToAdd->onClick.addListener(std::move(action));
}

void ItemHouse::Build(const std::string& price) {
  const Buiding* t = type();
  HouseController* hc = HouseController::Instance;
  // A handler installed by an earlier redraw must not sell what has no slot or would replace
  // the build still waiting.
  if (t == nullptr || hc == nullptr || buildPending() || !hc->hasFreeSlot()) return;
  const std::int32_t built = index;
  const bool free = index == 0 && t->buidingDatas.empty();
  if (!free) {
    pay(price);
  } else if (Tutorials::Instance != nullptr) {
    Tutorials::Instance->Tutortial(2);
  }
  hc->BeginBuild(built, free ? "0" : price);
  // The wallet redraw ran before construct mode began; show the waiting build now.
  hc->RefreshMenuHouse();
  success();
}

void ItemHouse::FurtherBuild(const std::string& price) {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr || buildPending() || !hc->hasFreeSlot()) return;
  const std::int32_t built = index;
  pay(price);
  hc->BeginBuild(built, price);
  hc->RefreshMenuHouse();
  success();
}

void ItemHouse::UpgradeOne(const std::string& price, const std::string& tenTimes) {
  const Handle<ItemHouse> self = handleTo(*this);
  UpgradeTo(1, price);
  if (self.get(world()) == nullptr) return;
  if (StringMath::isBiggerEqual(coins(), tenTimes)) CheckX10Upgrade(tenTimes);
  lightImpact();
}

void ItemHouse::Accelerate(std::int32_t count) {
  if (AdsManager::Instance == nullptr) return;
  const Handle<ItemHouse> self = handleTo(*this);
  World& w = world();
  const std::int32_t row = index;
  AdsManager::Instance->GetReward([self, &w, row, count] {
    HouseController* hc = HouseController::Instance;
    if (self.get(w) == nullptr || hc == nullptr || row < 0 ||
        static_cast<std::size_t>(row) >= hc->buidings.size())
      return;
    auto& datas = hc->buidings[static_cast<std::size_t>(row)].buidingDatas;
    if (count < 1 || static_cast<std::size_t>(count) > datas.size()) return;
    BuidingData& data = datas[static_cast<std::size_t>(count - 1)];
    // The countdown may have finished while the advert ran; never take levels away.
    if (data.CurrentLevel < 0) data.CurrentLevel = 1;
    const Vec2 position = data.Position;
    hc->SaveData();
    hc->RefreshMenuHouse();
    hc->RefreshHouse(position);
  });
}

void ItemHouse::UpgradeTo(std::int32_t addLevel, const std::string& price) {
  HouseController* hc = HouseController::Instance;
  if (type() == nullptr || hc == nullptr || type()->buidingDatas.empty()) return;
  const Handle<ItemHouse> self = handleTo(*this);
  const std::int32_t row = index;
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("upgrade");
  pay(price);
  auto& datas = hc->buidings[static_cast<std::size_t>(row)].buidingDatas;
  if (datas.empty()) return;
  BuidingData& last = datas.back();
  const std::int64_t raised = static_cast<std::int64_t>(last.CurrentLevel) + addLevel;
  last.CurrentLevel = raised > std::numeric_limits<std::int32_t>::max()
                          ? std::numeric_limits<std::int32_t>::max()
                          : static_cast<std::int32_t>(raised);
  const auto lastIndex = static_cast<std::int32_t>(datas.size()) - 1;
  if (House* house = hc->houseIn(hc->slotAt(last.Position))) house->UpdateData(row, lastIndex);
  hc->SaveData();
  if (Achievements::Instance != nullptr)
    Achievements::Instance->UpdateAchievement(AchievesAction::UpgradeEstate, addLevel);
  if (self.get(world()) != nullptr) UpdateData(row);
}

void ItemHouse::CheckX10Upgrade(const std::string& price) {
  if (UpgradeX10 == nullptr) return;
  if (GameObject* label = UpgradeX10->gameObject().child(0))
    if (auto* text = label->getComponent<Text>()) text->text = "x10\n" + formatAmount(price, true);
  AddListener(UpgradeX10, [this, price] {
    const Handle<ItemHouse> self = handleTo(*this);
    UpgradeTo(kX10Levels, price);
    if (self.get(world()) != nullptr) lightImpact();
  });
  stopRoutine(routineWaitToDisableX10Upgrade);
  routineWaitToDisableX10Upgrade = startRoutine(WaitToDisableX10Upgrade());
}

Routine ItemHouse::WaitToDisableX10Upgrade() {
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(true);
  co_await Wait{kX10Seconds};
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(false);
}

}  // namespace eb
