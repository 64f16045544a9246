#include "game/estates/House.h"

#include "engine/scene/World.h"
#include "engine/time/DelayAction.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TweenRunner.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "game/core/CoinFlights.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/estates/DragHandle.h"
#include "game/estates/EarnLabels.h"
#include "game/estates/EarningMath.h"
#include "game/estates/HouseController.h"
#include "game/managers/Achievements.h"
#include "game/managers/ManagersController.h"
#include "game/managers/Statistics.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"

#include <utility>

namespace eb {

namespace {

void playFX(const char* name) {
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX(name);
}

float revenueCoefficient(bool isBuilding) {
  return ManagersController::Instance != nullptr
             ? ManagersController::Instance->GetRevenueCoefficient(isBuilding)
             : (isBuilding ? 0.0f : 1.0f);
}

// Appended rather than "+" + text: g++ 12 at -O3 warns falsely on that concatenation.
std::string earnLabel(std::uint64_t amount) {
  std::string label(1, '+');
  label.append(::eb::NumberToString(amount, false));
  return label;
}

}  // namespace

void House::onDestroy() {
  // A handle would resolve to nothing once this estate is destroyed; clearing it too keeps a
  // handle of this world from naming an object of the next one (a reload builds a new world).
  if (DragHandle::itemDragged == gameObject().handle()) DragHandle::itemDragged = {};
  if (DragHandle::itemAtEndParent == gameObject().handle()) DragHandle::itemAtEndParent = {};
}

BuidingData* House::record() {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr || homeIndex < 0 || static_cast<std::size_t>(homeIndex) >= hc->buidings.size())
    return nullptr;
  auto& datas = hc->buidings[static_cast<std::size_t>(homeIndex)].buidingDatas;
  if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= datas.size()) return nullptr;
  return &datas[static_cast<std::size_t>(dataIndex)];
}

void House::showBuilt(bool built) {
  if (GFX != nullptr) GFX->gameObject().setActive(built);
  if (fxEarn != nullptr) fxEarn->setActive(built);
  if (AccBuidling != nullptr) AccBuidling->setActive(!built);
}

void House::UpdateData(std::int32_t newHomeIndex, std::int32_t newDataIndex) {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr) return;
  const std::int32_t h = newHomeIndex == -1 ? homeIndex : newHomeIndex;
  if (h < 0 || static_cast<std::size_t>(h) >= hc->buidings.size()) return;
  const Buiding& type = hc->buidings[static_cast<std::size_t>(h)];
  const std::int32_t k =
      newDataIndex == -1 ? static_cast<std::int32_t>(type.buidingDatas.size()) - 1 : newDataIndex;
  if (k < 0 || static_cast<std::size_t>(k) >= type.buidingDatas.size()) return;
  homeIndex = h;
  dataIndex = k;
  // Read before anything below calls out: the catalogue may change under the calls.
  const std::int32_t level = type.buidingDatas[static_cast<std::size_t>(k)].CurrentLevel;
  const float timeBuilding = type.TimeBuilding;

  if (GFX != nullptr) {
    GFX->sprite = Sprite{};
    for (auto it = type.buidingUpgrades.rbegin(); it != type.buidingUpgrades.rend(); ++it) {
      if (it->UpgradeLevel <= level) {
        GFX->sprite = it->Sprite;
        break;
      }
    }
  }

  earnPerSeconds = EarningMath::earnPerSeconds(type, level);
  if (textEarn != nullptr) textEarn->text = earnLabel(earnPerSeconds);
  labelWritten_ = false;
  if (GameManager::Instance != nullptr) GameManager::Instance->countAwayEarning(earnPerSeconds);

  float constructionTime = -1.0f;
  if (level < 0) {
    showBuilt(false);
    constructionTime = EarningMath::constructionTime(timeBuilding, revenueCoefficient(true));
    // A construction manager at a coefficient of 1 or more leaves no time to wait: the estate
    // is built at once (the countdown would otherwise never start, nor ever end).
    if (!(constructionTime > 0.0f)) {
      finishConstruction();
      return;
    }
  } else {
    showBuilt(true);
  }
  hc->RefreshMenuHouse();
  stopRoutine(routineEarn);
  routineEarn = startRoutine(EarnCoins(constructionTime));
}

Routine House::EarnCoins(float inTime) {
  if (inTime > 0.0f) {
    const float total = inTime;
    // The estate starts paying (its auto-taps too) when the countdown ends.
    world().routines().announce(inTime - 2.0f * kCountdownStep);
    Slider* slider = AccBuidling != nullptr ? AccBuidling->getComponentInChildren<Slider>(true) : nullptr;
    while (inTime > 0.0f) {
      if (slider != nullptr) slider->setValue(inTime / total);
      inTime = inTime - kCountdownStep;
      const float now = static_cast<float>(world().clock().time);
      if (now - lastTimeSound > 3.5f && inTime >= 3.0f) {
        playFX("building");
        lastTimeSound = now;
      }
      co_await WaitQuiet{kCountdownStep};  // only the bar moves
    }
    world().routines().withdraw();
    finishConstruction();
  }
  for (;;) {
    // The ticks due before anything else that matters in this frame are paid together.
    const int ticks = world().routines().foldable(1.0f, kMostFolded);
    PayTicks(static_cast<std::uint32_t>(ticks));
    co_await WaitRepeated{1.0f, ticks};
  }
}

void House::finishConstruction() {
  playFX("success");
  if (BuidingData* r = record()) r->CurrentLevel = 1;
  if (HouseController::Instance != nullptr) HouseController::Instance->SaveData();
  showBuilt(true);
  // Replaces the running routine (this one) by a new one that pays its first tick at once; the
  // old one still pays its own tick before it ends at its next wait.
  UpdateData(homeIndex, dataIndex);
}

void House::OnClick(bool wSound) {
  payOut(wSound, 1);
}

void House::PayTicks(std::uint32_t count) {
  payOut(false, count);
}

void House::payOut(bool wSound, std::uint32_t count) {
  GameManager* gm = GameManager::Instance;
  if (gm == nullptr || count == 0) return;
  if (wSound) {
    const float now = static_cast<float>(world().clock().time);
    if (now - lastTimeTapSound >= 0.5f) {
      playFX("knock");
      lastTimeTapSound = now;
    }
    gm->addTapPoint();
    if (Achievements::Instance != nullptr) Achievements::Instance->UpdateAchievement(AchievesAction::Taps, 1);
    if (Statistics::Instance != nullptr) Statistics::Instance->CountTap();
  }
  const std::uint64_t payout =
      EarningMath::tickPayout(earnPerSeconds, gm->bossterBill, gm->xxProfit, revenueCoefficient(false));
  if (!payoutTexts_ || payout != payoutOf_) {
    handOverLabels();
    payoutTexts_ = true;
    labelWritten_ = false;
    payoutOf_ = payout;
    payoutDigits_ = std::to_string(payout);
    payoutLabel_ = earnLabel(payout);
  }
  if (textEarn != nullptr && !labelWritten_) {
    textEarn->text = payoutLabel_;
    labelWritten_ = true;
  }
  gm->AddEarnings(payout, payoutDigits_, count);

  if (wSound && GFX != nullptr)
    if (auto* squash = GFX->gameObject().getComponent<Animator>()) squash->setTrigger("Tap");
  if (!lookedUp_) {
    lookedUp_ = true;
    if (HouseController::Instance != nullptr) {
      flights_ = HouseController::Instance->coinFlights();
    } else if (const auto found = world().componentsOfType<CoinFlights>(); !found.empty()) {
      flights_ = handleTo(*found.front());
    }
    GameObject* display = textEarn != nullptr ? textEarn->gameObject().parent() : nullptr;
    if (auto* pool = display != nullptr ? display->getComponent<EarnLabels>() : nullptr) {
      labels_ = handleTo(*pool);
      pool->setSource(Handle<EarnLabels::Source>(gameObject().handle(), this));
    }
  }
  // The interval is asked first: it lets few payouts through, and the picture is far in memory.
  World& w = gm->world();  // through the game manager: this estate's own object is far in memory
  if (CoinFlights* flights = flights_.get(w);
      flights != nullptr && flights->due(wSound) && (GFX == nullptr || GFX->gameObject().activeInHierarchy()))
    flights->Offer(gameObject(), wSound);

  // A pool beside the label shows it without a new object, inside the slot.
  if (pendingLabels_ > 0 && labelsFrame_ == w.clock().frameCount && !w.settleOver()) {
    pendingLabels_ += count;
    return;
  }
  pendingLabels_ = 0;  // counted in a frame whose settle did not take them: the pool is gone
  if (EarnLabels* pool = labels_.get(w)) {
    if (!w.settleOver()) {
      pendingLabels_ = count;
      labelsFrame_ = w.clock().frameCount;
      pool->requestSettle();
    } else {
      for (std::uint32_t i = 0; i < count; ++i) pool->Show(payoutLabel_);
    }
    return;
  }
  if (textEarn != nullptr && textEarn->gameObject().parent() != nullptr) {
    GameObject& label = textEarn->gameObject();
    GameObject& copy = world().instantiate(label, label.parent());
    copy.setActive(true);
    world().tweens().moveY(copy, kEarnLabelRise, 1.0f);
    const ObjectHandle target = copy.handle();
    startRoutine(QuietDelayAction(1.0f, [this, target] {
      if (GameObject* o = world().resolve(target)) world().destroy(*o);
    }));
  }
}

void House::AutoTap(float inTime, std::int32_t counter) {
  stopRoutine(routineAutoTap);
  routineAutoTap = startRoutine(WaitAutoTap(inTime, counter));
}

Routine House::WaitAutoTap(float inTime, std::int32_t counter) {
  // Fewer than one tap a second makes no sense and a negative rate would never end.
  if (counter < 1) co_return;
  const float step = 1.0f / static_cast<float>(counter);
  while (inTime > 0.0f) {
    // The taps due before anything else that matters in this frame, as far as the time left
    // lasts (the first one always: the loop only runs with time left).
    const int due = world().routines().foldable(step, kMostFolded);
    int taps = 1;
    inTime = inTime - step;
    for (; taps < due && inTime > 0.0f; ++taps) inTime = inTime - step;
    PayTicks(static_cast<std::uint32_t>(taps));
    co_await WaitRepeated{step, taps};
  }
}

void House::Acceleration() {
  if (GameManager::Instance == nullptr) return;
  // The offer and the advert can end after a rebuild destroyed this estate.
  const Handle<House> self = handleTo(*this);
  World& w = world();
  GameManager::Instance->houseAccleration(
      [self, &w] {
        if (self.get(w) == nullptr || AdsManager::Instance == nullptr) return;
        AdsManager::Instance->GetReward([self, &w] {
          House* house = self.get(w);
          if (house == nullptr) return;
          playFX("success");
          if (BuidingData* r = house->record()) r->CurrentLevel = 1;
          if (HouseController* hc = HouseController::Instance) {
            hc->SaveData();
            hc->RefreshMenuHouse();
          }
          if ((house = self.get(w)) != nullptr) house->UpdateData(-1, -1);
        });
      },
      world().tr("shop.finish_offer"));
}

std::size_t House::takeLabels(std::string& text) {
  text = payoutLabel_;
  return std::exchange(pendingLabels_, 0);
}

void House::handOverLabels() {
  if (pendingLabels_ == 0) return;
  const std::size_t count = std::exchange(pendingLabels_, 0);
  if (EarnLabels* pool = labels_.get(world())) pool->Show(payoutLabel_, count);
}

void House::onApplicationFocus(bool hasFocus) {
  if (!hasFocus || GameManager::Instance == nullptr) return;
  const BuidingData* r = record();
  if (r != nullptr && r->CurrentLevel != -1) GameManager::Instance->countAwayEarning(earnPerSeconds);
}

void House::UpdatePosition() {
  GameObject* slot = gameObject().parent();
  DragHandle* handle = slot != nullptr ? slot->getComponent<DragHandle>() : nullptr;
  BuidingData* r = record();
  if (handle == nullptr || r == nullptr) return;
  r->Position = handle->Position;
  if (HouseController::Instance != nullptr) HouseController::Instance->SaveData();
}

Routine House::DelayAction(float time, std::function<void()> action) {
  return ::eb::DelayAction(time, std::move(action));
}

}  // namespace eb
