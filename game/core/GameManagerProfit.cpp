// GameManager's profit periods: three-fold and five-fold payouts for 300 game seconds, each
// granted by a rewarded advert; the factors of running periods add up in xxProfit.
#include "engine/scene/World.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "game/core/Countdown.h"
#include "game/core/GameManager.h"
#include "game/services/AdsManager.h"

namespace eb {

namespace {

Text* line2Under(GameObject* display) {
  GameObject* first = display != nullptr ? display->child(0) : nullptr;
  GameObject* line = first != nullptr ? first->find("Line2") : nullptr;
  return line != nullptr ? line->getComponent<Text>() : nullptr;
}

// "x3 profit for 5 min"
std::string profitBonus(const World& world, int factor) {
  return world.tr("profit.offer_name",
                  {{"factor", std::to_string(factor)},
                   {"minutes", std::to_string(static_cast<int>(GameManager::kProfitSeconds / 60.0f))}});
}

void offerGrant(float profit, ObjectHandle source) {
  if (AdsManager::Instance == nullptr) return;
  AdsManager::Instance->GetReward([profit, source] {
    if (GameManager::Instance != nullptr) GameManager::Instance->grantProfit(profit, source);
  });
}

}  // namespace

void GameManager::EnableXProfit() {
  offerAdvert([] { offerGrant(3.0f, ObjectHandle{}); }, profitBonus(world(), 3));
}

void GameManager::EnableX5Profit(GameObject* source) {
  const ObjectHandle boat = source != nullptr ? source->handle() : ObjectHandle{};
  offerAdvert([boat] { offerGrant(5.0f, boat); }, profitBonus(world(), 5));
}

void GameManager::grantProfit(float profit, ObjectHandle source) {
  const bool three = profit == 3.0f;
  RoutineHandle& routine = three ? routineWaitX3Profit : routineWaitX5Profit;
  if (routine.running()) {
    // A new grant of a running kind starts again from the full time; the factor stays counted once.
    stopRoutine(routine);
    xxProfit_ = xxProfit_ - profit;
  }
  routine = startRoutine(WaitXProfit(kProfitSeconds, profit));
  // The boat cannot be used twice; one that already left starts the period all the same.
  if (GameObject* boat = resolveHandle(world(), source))
    if (auto* button = boat->getComponent<Button>()) button->interactable = false;
}

bool GameManager::isProfitRunning(float profit) const {
  return (profit == 3.0f ? routineWaitX3Profit : routineWaitX5Profit).running();
}

Routine GameManager::WaitXProfit(float inTime, float profit) {
  if (xxProfit_ <= 1.0f) xxProfit_ = 0.0f;
  xxProfit_ = xxProfit_ + profit;
  const bool three = profit == 3.0f;
  // The multiplier falls back when the period ends.
  world().routines().announce(inTime - 2.0f);
  Text* label = nullptr;
  if (three) {
    if (x3Profit != nullptr && x3Profit->child(1) != nullptr) x3Profit->child(1)->setActive(false);
    label = line2Under(x3Profit);
  } else {
    if (x5Profit != nullptr) x5Profit->setActive(true);
    label = line2Under(x5Profit);
  }
  while (inTime > 0.0f) {
    if (label != nullptr) label->text = Countdown::minutesSeconds(inTime);
    inTime = inTime - 1.0f;
    co_await WaitQuiet{1.0f};  // only the label counts down
  }
  xxProfit_ = xxProfit_ - profit;
  if (xxProfit_ < 1.0f) xxProfit_ = 1.0f;
  if (three) {
    if (x3Profit != nullptr && x3Profit->child(1) != nullptr) x3Profit->child(1)->setActive(true);
  } else if (x5Profit != nullptr) {
    x5Profit->setActive(false);
  }
  // The handle of this routine ends with it: running() is false from here on.
}

}  // namespace eb
