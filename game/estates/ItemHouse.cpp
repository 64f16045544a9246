#include "game/estates/ItemHouse.h"

#include <limits>

#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/estates/EarningMath.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/managers/Achievements.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/services/Tutorials.h"
#include "game/services/VibrationsManager.h"

namespace eb {

namespace {

// Inside AddCoins the total can carry leading zeros while the rows are redrawn, and isBigger
// counts digits before it compares them: "5" would not be bigger than "0001". Compare values.
std::string coins() {
  return GameManager::Instance != nullptr ? StringMath::clearZeros(GameManager::Instance->totalCoins) : "0";
}

std::int32_t playerLevel() { return GameManager::Instance != nullptr ? GameManager::Instance->currentLevel : 1; }

void pay(const std::string& price) {
  if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(price, true, false);
}

void lightImpact() {
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerLightImpact();
}

void success() {
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerSuccess();
}

void setText(Text* label, std::string value) {
  if (label != nullptr) label->text = std::move(value);
}

bool freeSlotExists(const HouseController& hc) {
  for (const auto& row : hc.pointers)
    for (GameObject* slot : row) {
      if (slot == nullptr || slot->isDestroyed()) continue;
      bool occupied = false;
      // An estate a rebuild has queued for removal no longer occupies its slot.
      for (std::size_t i = 0; i < slot->childCount() && !occupied; ++i) occupied = !slot->child(i)->isDestroyed();
      if (!occupied) return true;
    }
  return false;
}

}  // namespace

void ItemHouse::onDisable() {
  // Hiding the shop ends the hiding routine with the row; the offer must not outlive it.
  if (UpgradeX10 != nullptr && !UpgradeX10->gameObject().isDestroyed()) UpgradeX10->gameObject().setActive(false);
}

void ItemHouse::onDestroy() { *alive_ = false; }

const Buiding* ItemHouse::type() const {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr || index < 0 || static_cast<std::size_t>(index) >= hc->buidings.size()) return nullptr;
  return &hc->buidings[static_cast<std::size_t>(index)];
}

std::uint64_t ItemHouse::priceAtLevel(std::uint64_t basePrice, std::int32_t levels) {
  std::uint64_t a = basePrice;
  for (std::int32_t i = 0; i < levels; ++i) {
    const std::uint64_t next = EarningMath::truncate(EarningMath::toFloat(a) * 1.1f);
    // A price that no longer moves (0, 1, or saturated at the top) stays put for every further
    // level, so the rest of a long loop can be skipped.
    if (next == a) break;
    a = next;
  }
  return a;
}

std::string ItemHouse::NextBuildPrice() const {
  const Buiding* t = type();
  if (t == nullptr) return "0";
  std::int32_t levels = 0;
  if (!t->buidingDatas.empty()) levels = t->buidingDatas.back().CurrentLevel;
  return std::to_string(priceAtLevel(t->Price, levels));
}

void ItemHouse::UpdateData(std::int32_t i) {
  index = i;
  const Buiding* t = type();
  if (t == nullptr) return;
  if (Icon != nullptr) Icon->sprite = t->buidingUpgrades.empty() ? Sprite{} : t->buidingUpgrades.back().Sprite;
  setText(Name, t->Name);
  const std::size_t n = t->buidingDatas.size();
  if (n == 0) {
    UpgradeCheck();
    return;
  }
  const std::int32_t level = t->buidingDatas.back().CurrentLevel;
  std::string prefix;
  if (n >= 2) prefix = std::to_string(n) + "/" + std::to_string(n) + " ";
  setText(Level, prefix + "Level " + std::to_string(level));
  setText(Description, "Earn " + NumberToString(EarningMath::earnPerSeconds(*t, level), true) + " per seconds");
  UpgradeCheck();
}

void ItemHouse::tint(const Color& color) {
  if (Upgrade == nullptr) return;
  Graphic* g = Upgrade->targetGraphicComponent();
  if (g == nullptr) g = Upgrade->gameObject().getComponent<Graphic>();
  if (g != nullptr) g->color = color;
}

void ItemHouse::setClickable(bool clickable) {
  if (Upgrade != nullptr) Upgrade->interactable = clickable;
}

void ItemHouse::hideX10() {
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(false);
  stopRoutine(routineWaitToDisableX10Upgrade);
}

void ItemHouse::UpgradeCheck() {
  const Buiding* t = type();
  HouseController* hc = HouseController::Instance;
  if (t == nullptr || hc == nullptr) return;
  const std::string wallet = coins();
  const std::string price = NextBuildPrice();
  const std::size_t n = t->buidingDatas.size();
  const std::int32_t level = n > 0 ? t->buidingDatas.back().CurrentLevel : 0;
  const std::string priceLabel = StringToCurrentcy(price, true);
  const bool covered = !StringMath::isBigger(price, wallet);

  if (playerLevel() < t->RequireLevel) {
    setClickable(false);
    setText(t_Upgrade, "Require \nlevel " + std::to_string(t->RequireLevel));
    setText(Level, "Plan");
    setText(Description, "");
  } else if (n == 0) {
    setText(Level, "Plan");
    setText(Description, "");
    tint(hc->buildColor);
    setText(t_Upgrade, "Build\n" + priceLabel);
    const bool firstBuild = StringMath::isBiggerEqual(wallet, std::to_string(t->Price)) ||
                            (t->RequireLevel == 0 && StringMath::isZero(wallet));
    if (firstBuild) {
      setClickable(covered);
      if (index == 0) {
        // The very first estate of the game is free.
        setClickable(true);
        setText(t_Upgrade, "Build");
      }
      AddListener(Upgrade, [this, price] { Build(price); });
    } else {
      setClickable(false);
    }
  } else if (level >= kMaxLevel) {
    tint(hc->buildColor);
    setText(t_Upgrade, "Build\n" + priceLabel);
    setClickable(covered);
    AddListener(Upgrade, [this, price] { FurtherBuild(price); });
    hideX10();
  } else {
    tint(hc->upgradeColor);
    setText(t_Upgrade, "Upgrade\n" + priceLabel);
    if (!covered) {
      setClickable(false);
      hideX10();
    } else {
      setClickable(true);
    }
    const std::string tenTimes = StringMath::clearZeros(StringMath::Mult(price, "10"));
    if (!StringMath::isBiggerEqual(wallet, tenTimes)) hideX10();
    AddListener(Upgrade, [this, price, tenTimes] { UpgradeOne(price, tenTimes); });
  }

  if (n >= 1 && level < 0) {
    tint(hc->accelerationColor);
    setText(t_Upgrade, "Accelerate");
    const auto count = static_cast<std::int32_t>(n);
    AddListener(Upgrade, [this, count] { Accelerate(count); });
    setClickable(true);
    setText(Level, "Building");
    setText(Description, "");
  }
  drawPendingBuild();
}

bool ItemHouse::buildPending() const {
  return HouseController::Instance != nullptr && HouseController::Instance->houseToBuidingIndex >= 0;
}

void ItemHouse::drawPendingBuild() {
  // A bought estate waits for a tap on an empty slot. A second build now would spend its price
  // again and replace the one waiting, so builds stay shut until it is placed; the row that sold
  // it says where it went, and says so plainly when every slot is taken.
  HouseController* hc = HouseController::Instance;
  const Buiding* t = type();
  if (!buildPending() || t == nullptr || playerLevel() < t->RequireLevel) return;
  const bool buildState = t->buidingDatas.empty() || t->buidingDatas.back().CurrentLevel >= kMaxLevel;
  if (!buildState) return;
  setClickable(false);
  if (hc->houseToBuidingIndex == index) setText(t_Upgrade, freeSlotExists(*hc) ? kPlaceText : kNoSlotText);
}

void ItemHouse::AddListener(Button* butToAdd, std::function<void()> action) {
  if (butToAdd == nullptr) return;
  butToAdd->onClick.removeAllListeners();
  butToAdd->onClick.addListener(std::move(action));
}

void ItemHouse::Build(const std::string& price) {
  const Buiding* t = type();
  HouseController* hc = HouseController::Instance;
  if (t == nullptr || hc == nullptr) return;
  if (index != 0 || !t->buidingDatas.empty()) {
    pay(price);
  } else if (Tutorials::Instance != nullptr) {
    Tutorials::Instance->Tutortial(2);
  }
  const std::int32_t built = index;
  hc->EnableContruct(true, built);
  if (!freeSlotExists(*hc)) debugWarning("every slot is taken; the estate waits until a floor is unlocked");
  // The wallet redraw ran before construct mode began; show the waiting build now.
  hc->RefreshMenuHouse();
  success();
}

void ItemHouse::FurtherBuild(const std::string& price) {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr) return;
  pay(price);
  hc->EnableContruct(true, index);
  if (!freeSlotExists(*hc)) debugWarning("every slot is taken; the estate waits until a floor is unlocked");
  hc->RefreshMenuHouse();
  success();
}

void ItemHouse::UpgradeOne(const std::string& price, const std::string& tenTimes) {
  std::weak_ptr<bool> alive = alive_;
  UpgradeTo(1, price);
  if (alive.expired()) return;
  if (StringMath::isBiggerEqual(coins(), tenTimes)) CheckX10Upgrade(tenTimes);
  lightImpact();
}

void ItemHouse::Accelerate(std::int32_t count) {
  if (AdsManager::Instance == nullptr) return;
  std::weak_ptr<bool> alive = alive_;
  const std::int32_t row = index;
  AdsManager::Instance->GetReward([alive, row, count] {
    HouseController* hc = HouseController::Instance;
    if (alive.expired() || hc == nullptr || row < 0 || static_cast<std::size_t>(row) >= hc->buidings.size()) return;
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
  std::weak_ptr<bool> alive = alive_;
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
  if (!alive.expired()) UpdateData(row);
}

void ItemHouse::CheckX10Upgrade(const std::string& price) {
  if (UpgradeX10 == nullptr) return;
  if (GameObject* label = UpgradeX10->gameObject().child(0))
    if (auto* text = label->getComponent<Text>()) text->text = "x10\n" + StringToCurrentcy(price, true);
  AddListener(UpgradeX10, [this, price] {
    std::weak_ptr<bool> alive = alive_;
    UpgradeTo(kX10Levels, price);
    if (!alive.expired()) lightImpact();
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
