/*
 * Adds up what the scene's earning houses pay and keeps that sum on a label as text. Drawing
 * starts in onStart, and onUpdate then counts wait_ down in unscaled time and redraws each time it
 * runs out. Both go through redraw, which takes the sum from incomePerSecond and its wording from
 * textFor.
 */
#include "game/core/IncomeLabel.h"

#include "engine/scene/World.h"
#include "engine/text/TextTable.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/estates/EarningMath.h"
#include "game/estates/House.h"
#include "game/managers/ManagersController.h"

#include <limits>

namespace eb {

std::uint64_t IncomeLabel::incomePerSecond() const {
  const GameManager* gm = GameManager::Instance;
  if (gm == nullptr) return 0;
  const float coefficient = ManagersController::Instance != nullptr
                                ? ManagersController::Instance->GetRevenueCoefficient(false)
                                : 1.0f;
  // A sum held at the largest value once it gets there, so the order of the estates is free.
  std::uint64_t sum = 0;
  world().forEachOfExactType<House>([&](const House& house) {
    // Estates under construction earn nothing by themselves.
    if (!house.isActiveAndEnabled() || !house.isEarning()) return;
    if (house.AccBuidling != nullptr && house.AccBuidling->activeSelf()) return;
    const std::uint64_t tick =
        EarningMath::tickPayout(house.EarnPerSeconds(), gm->bossterBill, gm->xxProfit, coefficient);
    // The tick is compared with the room left, because adding first would wrap. With 5 left below
    // the largest value, a tick of 5 is added exactly and a tick of 6 gives the largest value.
    sum = tick > std::numeric_limits<std::uint64_t>::max() - sum ? std::numeric_limits<std::uint64_t>::max()
                                                                 : sum + tick;
  });
  return sum;
}

std::string IncomeLabel::textFor(const TextTable& texts, std::uint64_t perSecond) {
  return texts.get("format.per_second", {{"amount", formatAmount(std::to_string(perSecond), true, texts)}});
}

void IncomeLabel::onStart() {
  redraw();
}

void IncomeLabel::onUpdate() {
  wait_ -= world().clock().unscaledDeltaTime;
  if (wait_ > 0.0f) return;
  // The wait restarts from the full interval, so one long frame causes one recount, not several.
  wait_ = interval;
  redraw();
}

void IncomeLabel::redraw() {
  if (label == nullptr) return;
  std::string text = textFor(world().texts(), incomePerSecond());
  if (text != label->text) label->text = std::move(text);
}

}  // namespace eb
