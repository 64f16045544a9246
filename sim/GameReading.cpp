/*
 * Turns the live controllers' state into plain numbers. Income is built in layers: one type's
 * payout at a level, then a sum over the placed estates of each type, then over the types, and
 * last the automatic taps while their effect object is active. The booster averages are a separate
 * branch, built from booster data and not folded into the income sums. When a controller is
 * missing, readings fall back to a neutral value, such as 0 coins or a multiplier of 1.
 */
#include "sim/GameReading.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"
#include "game/estates/Buiding.h"
#include "game/estates/EarningMath.h"
#include "game/estates/HouseController.h"
#include "game/managers/BoosterRules.h"
#include "game/managers/ManagersController.h"

#include <algorithm>
#include <cstdlib>

namespace eb {

namespace {

// Gives catalogue() something to refer to when there is no HouseController, so callers loop over
// an empty list.
const std::vector<Buiding> kNone;

// Without managers the neutral value depends on the use: revenue is a multiplier, so 1, and
// construction is a fraction, so 0.
float coefficient(bool isBuilding) {
  auto* m = ManagersController::Instance;
  if (m == nullptr) return isBuilding ? 0.0f : 1.0f;
  return m->GetRevenueCoefficient(isBuilding);
}

}  // namespace

bool GameReading::ready() {
  return GameManager::Instance != nullptr && HouseController::Instance != nullptr;
}

double GameReading::coins() {
  auto* g = GameManager::Instance;
  // The wallet is kept as text. A double holds whole numbers exactly up to 2^53, so larger wallets
  // come out rounded.
  return g != nullptr ? std::strtod(g->totalCoins.c_str(), nullptr) : 0.0;
}

std::int32_t GameReading::level() {
  auto* g = GameManager::Instance;
  return g != nullptr ? g->currentLevel : 0;
}

std::uint64_t GameReading::levelPoints() {
  auto* g = GameManager::Instance;
  return g != nullptr ? g->totalLevelProcess : 0;
}

double GameReading::levelRatio() {
  const auto need = GameManager::ExperiencePoints(level());
  return need > 0 ? static_cast<double>(levelPoints()) / static_cast<double>(need) : 0.0;
}

std::int32_t GameReading::floors() {
  auto* h = HouseController::Instance;
  return h != nullptr ? h->floorCount : 0;
}

std::int32_t GameReading::freeSlots() {
  auto* h = HouseController::Instance;
  if (h == nullptr) return 0;
  std::int32_t free = 0;
  // A slot is free when nothing hangs under it; null entries are not counted as slots.
  for (const auto& row : h->pointers)
    for (const GameObject* slot : row)
      if (slot != nullptr && slot->childCount() == 0) ++free;
  return free;
}

float GameReading::revenueCoefficient() {
  return coefficient(false);
}

float GameReading::constructionCoefficient() {
  return coefficient(true);
}

std::int32_t GameReading::managersHired() {
  auto* m = ManagersController::Instance;
  if (m == nullptr) return 0;
  std::int32_t n = 0;
  for (const auto& manager : m->managers) n += manager.areHired ? 1 : 0;
  return n;
}

float GameReading::payoutMultiplier() {
  auto* g = GameManager::Instance;
  if (g == nullptr) return 1.0f;
  // The managers' coefficient is not in this product; earning() passes it separately.
  return g->bossterBill * g->xxProfit;
}

namespace {

// The share of play an effect lasts, used whenever ready.
BossterData boosterAt(BoosterKind kind) {
  auto* g = GameManager::Instance;
  const std::size_t i = BoosterRules::positionOf(kind);
  if (g == nullptr || i >= g->LevelBosster.size()) return {};
  return BoosterRules::dataFor(kind, g->LevelBosster[i]);
}

// An effect of 30 s with a reload of 120 s gives 0.25. An effect longer than its reload is capped
// at 1, and a reload of 0 gives 0 instead of a division by zero.
double share(const BossterData& d) {
  return d.TimeReload > 0.0f ? std::min(1.0, static_cast<double>(d.InTime) / d.TimeReload) : 0.0;
}

}  // namespace

double GameReading::billFactor() {
  const BossterData d = boosterAt(BoosterKind::UtilitiesBills);
  // The average of Special while the effect runs and 1 while it does not: Special 2 for a quarter
  // of the time gives 1 + 1 * 0.25 = 1.25.
  return d.Special > 0 ? 1.0 + (static_cast<double>(d.Special) - 1.0) * share(d) : 1.0;
}

double GameReading::autoTapFactor() {
  const BossterData d = boosterAt(BoosterKind::Manager);
  // The taps come on top of the normal tick, so nothing is subtracted here: Special 2 for a
  // quarter of the time gives 1.5.
  return 1.0 + static_cast<double>(d.Special) * share(d);
}

double GameReading::boosterFactor() {
  return billFactor() * autoTapFactor();
}

// The reference leads into the current controller's own list, so do not keep it across a restart.
const std::vector<Buiding>& GameReading::catalogue() {
  auto* h = HouseController::Instance;
  return h != nullptr ? h->buidings : kNone;
}

std::size_t GameReading::estateCount(std::size_t type) {
  const auto& c = catalogue();
  return type < c.size() ? c[type].buidingDatas.size() : 0;
}

std::int32_t GameReading::lastLevel(std::size_t type) {
  const auto& c = catalogue();
  if (type >= c.size() || c[type].buidingDatas.empty()) return 0;
  return c[type].buidingDatas.back().CurrentLevel;
}

double GameReading::earning(std::size_t type, std::int32_t level) {
  const auto& c = catalogue();
  if (type >= c.size()) return 0.0;
  auto* g = GameManager::Instance;
  const float bill = g != nullptr ? g->bossterBill : 1.0f;
  const float profit = g != nullptr ? g->xxProfit : 1.0f;
  return static_cast<double>(EarningMath::tickPayout(EarningMath::earnPerSeconds(c[type], level), bill,
                                                     profit, revenueCoefficient()));
}

double GameReading::baseEarning(std::size_t type, std::int32_t level) {
  const auto& c = catalogue();
  if (type >= c.size()) return 0.0;
  return static_cast<double>(
      EarningMath::tickPayout(EarningMath::earnPerSeconds(c[type], level), 1.0f, 1.0f, revenueCoefficient()));
}

std::vector<double> GameReading::incomeByType(bool steady) {
  const auto& c = catalogue();
  std::vector<double> income(c.size(), 0.0);
  // Each placed estate counts at its own level. A negative level is a construction site and adds
  // nothing.
  for (std::size_t t = 0; t < c.size(); ++t)
    for (const auto& placed : c[t].buidingDatas)
      if (placed.CurrentLevel >= 0)
        income[t] += steady ? baseEarning(t, placed.CurrentLevel) : earning(t, placed.CurrentLevel);
  return income;
}

double GameReading::baseIncomePerSecond() {
  double sum = 0.0;
  for (double v : incomeByType(true)) sum += v;
  return sum;
}

double GameReading::incomeNow() {
  double rate = incomePerSecond();
  auto* g = GameManager::Instance;
  // The active effect object is the sign that taps are running now. With Special 3, an income of
  // 100 becomes 400.
  if (g != nullptr && g->fxBossters.size() > 1 && g->fxBossters[1] != nullptr &&
      g->fxBossters[1]->activeSelf())
    rate *= 1.0 + static_cast<double>(
                      boosterAt(BoosterKind::Manager).Special);  // each estate taps Special times a second
  return rate;
}

double GameReading::incomePerSecond() {
  double sum = 0.0;
  for (double v : incomeByType()) sum += v;
  return sum;
}

}  // namespace eb
