/*
 * Plays the game one frame at a time by reading the screen and pressing its buttons. A look first
 * deals with an advert, an offer panel or a gift and mostly ends there; otherwise it levels up,
 * shops, uses boosters and taps. Shopping lists the offers with price and gain per second, lets
 * the strategy choose one by index, opens the panel that sells it and presses its button. The
 * steps share the time of the next look, which starts at infinity and is only lowered, so the
 * earliest reason to look again wins.
 */
#include "sim/Bot.h"

#include "engine/input/PointerEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/estates/Buiding.h"
#include "game/estates/DragHandle.h"
#include "game/estates/EarningMath.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/estates/ItemHouse.h"
#include "game/estates/ShopRules.h"
#include "game/managers/BoosterRules.h"
#include "game/managers/ItemBosster.h"
#include "game/managers/ItemManager.h"
#include "game/managers/ManagerShopRules.h"
#include "game/managers/ManagersController.h"
#include "game/progression/DialogController.h"
#include "game/scenery/SpecialBoat.h"
#include "game/services/AdPanel.h"
#include "game/services/PromoAdOverlay.h"
#include "sim/GameReading.h"
#include "sim/SimGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eb {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// After a press whose effect shows a moment later (a menu sliding open, the estates coming back
// after a new floor), the bot looks again this much later.
constexpr double kLookAgain = 0.3;
// Bounds the loop in buy, so a run of very cheap or free offers can't hold up the frame; what is
// left waits for a later look.
constexpr int kMostPurchasesPerLook = 200;

bool shown(const GameObject* object) {
  return object != nullptr && object->activeInHierarchy();
}

Button* buttonOf(GameObject* object) {
  return object != nullptr ? object->getComponent<Button>() : nullptr;
}

double parse(const std::string& amount) {
  return std::strtod(amount.c_str(), nullptr);
}

}  // namespace

Bot::Bot(const Strategy& strategy, Settings settings) : strategy_(strategy), settings_(settings) {}

// False means nothing was pressed, because the button is missing, hidden or disabled. True means
// only that the press went out, so callers that need its effect compare the game before and after,
// as the floor purchase does.
bool Bot::press(Button* button) {
  if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->isInteractable())
    return false;
  button->press();
  return true;
}

// dt reaches only the taps. A look that ends early at an advert, a panel or a gift doesn't get
// that far, so no tap credit builds up meanwhile.
void Bot::act(SimGame& game, double dt) {
  nextDecision_ = kInfinity;
  if (!GameReading::ready()) return;
  if (closeAdverts(game)) return;
  if (answerAdPanel()) return;
  if (collectGift()) return;
  levelUp();
  if (settings_.watchAdverts) {
    accelerateConstruction();
    useProfitPeriods(game);
  }
  // Shopping first: the first estate is free only while the wallet is empty, and a lump-sum
  // booster would fill it.
  if (buy(game.now())) useBoosters();
  tap(dt);
}

bool Bot::closeAdverts(SimGame& game) {
  const PromoAdPresentation shownAd = game.ads().presentation();
  if (shownAd.kind == PromoAdKind::None) return false;
  nextDecision_ = std::min<double>(nextDecision_, std::max(shownAd.remaining, 0.1f));
  if (shownAd.kind == PromoAdKind::Rewarded) return true;  // watched to the end for its reward
  // Interstitials are closed as soon as the card allows it.
  auto* overlay = game.harness().component<PromoAdOverlay>("/Ads/PromoAdOverlay");
  if (overlay != nullptr && shownAd.closable && press(buttonOf(overlay->closeButton)))
    ++counters_.interstitialsClosed;
  return true;
}

// True whenever the panel is up, whichever button took the press, so the rest of the look is
// skipped. Offers raised by an earlier look's press are answered here.
bool Bot::answerAdPanel() {
  auto* g = GameManager::Instance;
  if (g == nullptr || !shown(g->AdPanel)) return false;
  auto* panel = g->AdPanel->getComponent<AdPanel>();
  if (panel == nullptr) return false;
  nextDecision_ = std::min(nextDecision_, kLookAgain);
  if (settings_.watchAdverts && press(buttonOf(panel->Yes))) {
    ++counters_.advertsWatched;
    return true;
  }
  if (!press(buttonOf(panel->No))) press(buttonOf(panel->Dismiss));
  return true;
}

// Two flags carry the dialog's state between looks: whether this gift was collected and whether
// its triple offer was tried. True ends the look; false lets it go on to levelling and shopping.
bool Bot::collectGift() {
  auto* d = DialogController::Instance;
  if (d == nullptr || d->Collect == nullptr) return false;
  if (!shown(&d->Collect->gameObject())) {
    dialogAnswered_ = false;
    dialogTriedX3_ = false;
    if (d->waitingGifts() > 0) nextDecision_ = std::min(nextDecision_, kLookAgain);
    return false;
  }
  // The next waiting gift takes the dialog over at once: a new title or amount is a new gift.
  const std::string gift = (d->Title != nullptr ? d->Title->text : std::string()) + '\n' +
                           (d->TotalCoins != nullptr ? d->TotalCoins->text : std::string());
  if (dialogAnswered_ && gift != answeredGift_) {
    dialogAnswered_ = false;
    dialogTriedX3_ = false;
  }
  if (dialogAnswered_) {
    nextDecision_ = std::min(nextDecision_, kLookAgain);  // closing
    return false;
  }
  nextDecision_ = std::min(nextDecision_, kLookAgain);
  if (settings_.watchAdverts && !dialogTriedX3_) {
    // Set before the press, so the triple offer is tried once per gift, and a dialog still open
    // afterwards falls through to the plain collect instead of asking again.
    dialogTriedX3_ = true;
    if (press(d->CollectX3)) return true;  // the offer panel comes next; the plain collect stays
  }
  // Read before the press, since the press itself fills the wallet: with 500 coins before and 800
  // after, the gift was 300.
  const double before = GameReading::coins();
  if (press(d->Collect)) {
    dialogAnswered_ = true;
    answeredGift_ = gift;
    ++counters_.giftsCollected;
    // What the wallet gained: the gift's amount, whatever the dialog's words for it.
    // The offline gift is known by its title in the game's own words, in any locale.
    if (d->Title != nullptr && d->Title->text == d->world().tr("dialog.away"))
      counters_.offlineOffers.push_back(GameReading::coins() - before);
  }
  return true;
}

void Bot::levelUp() {
  auto* g = GameManager::Instance;
  if (g == nullptr || g->LevelProcess == nullptr) return;
  Button* button = buttonOf(g->LevelProcess->find("LevelUp"));
  if (button == nullptr || !shown(&button->gameObject())) {
    // The bar fills at today's income.
    const double need = static_cast<double>(GameManager::ExperiencePoints(g->currentLevel)) -
                        static_cast<double>(g->totalLevelProcess);
    // Experience is taken to come in at the rate of income: 500 points short at 20 coins a second
    // gives a look in 25 s. A bar already past its goal gives 0, and no income gives no estimate.
    const double income = GameReading::incomePerSecond();
    if (income > 0.0) nextDecision_ = std::min(nextDecision_, std::max(need / income, 0.0));
    return;
  }
  if (!g->isWaitingLevelUp()) {
    if (press(button)) ++counters_.levelUps;
    nextDecision_ = std::min<double>(nextDecision_, GameManager::kLevelUpWait);
  } else if (settings_.watchAdverts) {
    press(button);  // the offer to skip the wait
    nextDecision_ = std::min(nextDecision_, kLookAgain);
  }
}

void Bot::useBoosters() {
  auto* g = GameManager::Instance;
  if (g == nullptr) return;
  // Position 0 reloads all of them through an advert; the others are used whenever ready.
  for (std::size_t i = 0; i < g->bossters.size(); ++i) {
    GameObject* booster = g->bossters[i];
    if (!shown(booster)) continue;
    // TimeRemain is read in two ways: for the boosters after the first it rules a press out, while
    // the first is pressed only when its own is visible.
    GameObject* reload = booster->find("TimeRemain");
    if (i == 0) {
      if (settings_.watchAdverts && shown(reload) && press(buttonOf(booster)))
        return;  // the offer comes next
      continue;
    }
    if (shown(reload)) continue;
    const bool lumpSum = BoosterRules::kindOf(booster->name()) == BoosterKind::TVAdvertisement;
    // Taken before the press but added only if the press makes TimeRemain appear, the sign that
    // the booster started.
    const double coins = lumpSum ? static_cast<double>(g->GetData(booster->name()).Special) : 0.0;
    if (press(buttonOf(booster)) && shown(reload)) {
      ++counters_.boostersUsed;
      counters_.boosterCoins += coins;
    }
  }
}

void Bot::useProfitPeriods(SimGame& game) {
  auto* g = GameManager::Instance;
  if (g == nullptr) return;
  // The control's second child hides while its period runs.
  if (g->x3Profit != nullptr && shown(g->x3Profit->child(1)) && press(buttonOf(g->x3Profit))) {
    ++counters_.profitPeriods;
    return;  // the offer comes next
  }
  for (SpecialBoat* boat : game.world().componentsOfType<SpecialBoat>())
    if (shown(&boat->gameObject()) && press(buttonOf(&boat->gameObject()))) {
      ++counters_.profitPeriods;
      return;
    }
}

void Bot::accelerateConstruction() {
  auto* h = HouseController::Instance;
  if (h == nullptr) return;
  for (ItemHouse* row : h->rows()) {
    const auto type = static_cast<std::size_t>(row->boundIndex());
    // An estate count above 0 with a last level below 0 picks out a row whose last estate is
    // bought but has no level yet.
    if (GameReading::estateCount(type) == 0 || GameReading::lastLevel(type) >= 0) continue;
    if (press(row->Upgrade)) {
      ++counters_.advertsWatched;
      return;  // one advert at a time
    }
  }
}

bool Bot::openShop() {
  auto* g = GameManager::Instance;
  if (g == nullptr || g->lowerAnim == nullptr) return true;
  Animator* menu = g->lowerAnim;
  if (menu->isInState("Opened") && !menu->isInTransition()) return true;
  // The tab is pressed only when the menu is closed and at rest, so looks taken during the slide
  // wait instead of pressing it again.
  if (menu->isInState("Closed") && !menu->isInTransition()) {
    GameObject* tab = menu->gameObject().find("Tab");
    press(buttonOf(tab));
  }
  nextDecision_ = std::min(nextDecision_, kLookAgain);
  return false;
}

// Reads only; pressing is left to buy. Gains are in coins per second throughout, so that estates,
// managers and boosters can be compared on one scale. The result is empty while a bought estate
// waits to be placed.
std::vector<Offer> Bot::offers() const {
  std::vector<Offer> out;
  auto* g = GameManager::Instance;
  auto* h = HouseController::Instance;
  if (g == nullptr || h == nullptr || h->houseToBuidingIndex >= 0) return out;
  const auto& catalogue = h->buidings;
  // The shop's own answers: what each row offers, and what the next floor asks.
  const FloorOffer floor = ShopRules::floorOffer(h->floorCount, g->currentLevel);
  const bool floorOffered = !floor.locked;
  const double floorPrice = static_cast<double>(floor.price);
  const float building = GameReading::constructionCoefficient();
  // Gains at today's multipliers: the managers' and, on average, the boosters' the bot uses.
  const double boosters = GameReading::boosterFactor();
  for (ItemHouse* row : h->rows()) {
    const std::int32_t i = row->boundIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= catalogue.size()) continue;
    const Buiding& t = catalogue[static_cast<std::size_t>(i)];
    const EstateRow shop = h->shopRow(i);
    const EstateState state = ShopRules::estateState(shop);
    if (state == EstateState::Locked || state == EstateState::Building) continue;
    const ShopPrices prices = ShopRules::estatePrices(shop);
    const auto type = static_cast<std::size_t>(i);
    const std::int32_t last = shop.lastLevel;
    Offer o;
    o.index = i;
    o.button = row->Upgrade;
    o.price = parse(prices.price);
    // A row at its last level sells another estate of the same type, so its gain is the whole
    // level 1 income rather than a difference between levels.
    if (state == EstateState::FirstBuild || state == EstateState::Maxed) {
      o.kind = Offer::Kind::Build;
      o.name = "build " + t.Name;
      if (ShopRules::estateOffer(shop, prices).free) o.price = 0.0;  // the first estate is a gift
      o.gain = GameReading::baseEarning(type, 1) * boosters;
      o.delay = EarningMath::constructionTime(t.TimeBuilding, building);
      // Without a free slot the build carries the floor's price as well, so the strategy weighs
      // the full cost: 1,000 for the estate and 5,000 for the floor make an offer of 6,000 with
      // floorPrice 5,000. A locked floor drops the offer.
      if (!shop.freeSlot) {
        if (!floorOffered) continue;
        o.needsFloor = true;
        o.floorPrice = floorPrice;
        o.price += floorPrice;
      }
      out.push_back(o);
      continue;
    }
    o.kind = Offer::Kind::Upgrade;
    o.name = "upgrade " + t.Name + " to " + std::to_string(last + 1);
    o.gain = (GameReading::baseEarning(type, last + 1) - GameReading::baseEarning(type, last)) * boosters;
    out.push_back(o);
    // The ten-level price comes from the remembered single purchase, so a row has no such offer
    // until the bot has upgraded it once. A last single price of 120 makes it 1,200.
    auto single = lastSinglePrice_.find(i);
    if (row->isX10Offered() && shown(row->UpgradeX10 != nullptr ? &row->UpgradeX10->gameObject() : nullptr) &&
        single != lastSinglePrice_.end()) {
      Offer x10 = o;
      x10.kind = Offer::Kind::UpgradeX10;
      x10.name = "upgrade " + t.Name + " by 10 to " + std::to_string(last + ItemHouse::kX10Levels);
      x10.button = row->UpgradeX10;
      x10.price = single->second * 10.0;
      x10.gain = (GameReading::baseEarning(type, last + ItemHouse::kX10Levels) -
                  GameReading::baseEarning(type, last)) *
                 boosters;
      out.push_back(x10);
    }
  }
  addManagerOffers(out);
  addBoosterOffers(out);
  return out;
}

void Bot::addManagerOffers(std::vector<Offer>& out) const {
  auto* g = GameManager::Instance;
  auto* mc = ManagersController::Instance;
  if (g == nullptr || mc == nullptr || !shown(g->ManagerObj)) return;
  // What the estates earn before the managers' share: a revenue manager adds its bonus of it.
  const double coefficient = GameReading::revenueCoefficient();
  double base = GameReading::baseIncomePerSecond() * GameReading::boosterFactor();
  // Takes the present coefficient back out: 300 a second at 1.5 is 200 before managers, so a bonus
  // of 0.1 is worth 20 a second. A coefficient of 0 is left alone to avoid the division.
  if (coefficient > 0.0f) base /= coefficient;
  for (ItemManager* row : mc->rows()) {
    const std::int32_t i = row->boundIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= mc->managers.size()) continue;
    // The last two positions never add to the revenue coefficient.
    if (static_cast<std::size_t>(i) + 2 >= mc->managers.size()) continue;
    const Manager& m = mc->managers[static_cast<std::size_t>(i)];
    const ManagerRow shop = mc->shopRow(i);
    const ManagerState state = ManagerShopRules::stateOf(shop);
    if (state == ManagerState::Locked || state == ManagerState::Max) continue;
    const bool hired = state == ManagerState::Training;
    Offer o;
    o.index = i;
    o.button = row->Upgrade;
    o.price = parse(ManagerShopRules::prices(shop).price);
    o.kind = hired ? Offer::Kind::Train : Offer::Kind::Hire;
    o.name = (hired ? "train " : "hire ") + m.JobTitle;
    // Hiring brings Revenue plus one step, training one step alone. With Revenue 0.2,
    // RevenueCoefficient 0.05 and a base of 200, a hire gains 50, a training 10 and ten trainings
    // 100.
    const double added = hired ? m.RevenueCoefficient : m.Revenue + m.RevenueCoefficient;
    o.gain = base * added;
    out.push_back(o);
    auto single = lastSingleManagerPrice_.find(i);
    if (hired && row->isX10Offered() &&
        shown(row->UpgradeX10 != nullptr ? &row->UpgradeX10->gameObject() : nullptr) &&
        single != lastSingleManagerPrice_.end()) {
      Offer x10 = o;
      x10.kind = Offer::Kind::TrainX10;
      x10.name = "train " + m.JobTitle + " by 10";
      x10.button = row->UpgradeX10;
      x10.price = single->second * 10.0;
      x10.gain = base * m.RevenueCoefficient * 10.0;
      out.push_back(x10);
    }
  }
}

void Bot::addBoosterOffers(std::vector<Offer>& out) const {
  auto* g = GameManager::Instance;
  if (g == nullptr) return;
  const double income = GameReading::baseIncomePerSecond();
  for (ItemBosster* row : g->itemBossters) {
    if (row == nullptr) continue;
    const std::optional<BoosterKind> kind = BoosterRules::kindOf(row->gameObject().name());
    if (!kind) continue;
    const std::size_t i = BoosterRules::positionOf(*kind);
    if (i >= g->LevelBosster.size()) continue;
    const std::int32_t level = g->LevelBosster[i];
    if (level >= BoosterRules::kMaxLevel) continue;
    const BossterData now = BoosterRules::dataFor(*kind, level);
    const BossterData next = BoosterRules::dataFor(*kind, level + 1);
    // What a booster used whenever it is ready adds on average, per second of play; the
    // multiplier also multiplies the automatic taps.
    auto worth = [&](const BossterData& d) {
      if (!(d.TimeReload > 0.0f)) return 0.0;
      // The part of the time the effect is on: 60 s of effect in a reload of 300 s gives 0.2. With
      // an income of 100 and Special 3, the UtilitiesBills case adds 100 * (3 - 1) * 0.2 = 40 a
      // second before the automatic taps; the 1 taken off is the income that comes in anyway.
      const double share = std::min(1.0, static_cast<double>(d.InTime) / d.TimeReload);
      switch (*kind) {
        case BoosterKind::UtilitiesBills:
          return income * (static_cast<double>(d.Special) - 1.0) * share * GameReading::autoTapFactor();
        case BoosterKind::Manager:
          return income * static_cast<double>(d.Special) * share * GameReading::billFactor();
        case BoosterKind::TVAdvertisement:
          return static_cast<double>(d.Special) / d.TimeReload;  // coins at once
      }
      return 0.0;
    };
    Offer o;
    o.kind = Offer::Kind::Booster;
    o.index = static_cast<std::int32_t>(i);
    o.name = "upgrade booster " + row->gameObject().name() + " to " + std::to_string(level + 1);
    o.price = static_cast<double>(now.Price);
    o.gain = worth(next) - worth(now);
    o.button = row->Upgrade;
    out.push_back(o);
  }
}

bool Bot::openBoosters() {
  auto* g = GameManager::Instance;
  if (g == nullptr || g->itemBossters.empty() || g->itemBossters.front() == nullptr) return true;
  // The walk goes up from the first row to the object just below the root, whose visibility tells
  // whether the list is open.
  GameObject* panel = &g->itemBossters.front()->gameObject();
  while (panel->parent() != nullptr && panel->parent()->parent() != nullptr) panel = panel->parent();
  if (panel->activeInHierarchy()) return true;
  // The list opens from the boosters' own button beside them.
  GameObject* boosters =
      g->bossters.empty() || g->bossters.front() == nullptr ? nullptr : g->bossters.front()->parent();
  press(buttonOf(boosters != nullptr ? boosters->find("List") : nullptr));
  nextDecision_ = std::min(nextDecision_, kLookAgain);
  return false;
}

bool Bot::openManagers() {
  auto* g = GameManager::Instance;
  auto* mc = ManagersController::Instance;
  if (g == nullptr || mc == nullptr || mc->rows().empty()) return true;
  GameObject* panel = mc->rows().front()->gameObject().parent();
  while (panel != nullptr && panel->parent() != nullptr && panel->parent()->parent() != nullptr)
    panel = panel->parent();  // the panel under the canvas
  if (panel == nullptr || panel->activeInHierarchy()) return true;
  press(buttonOf(g->ManagerObj));
  nextDecision_ = std::min(nextDecision_, kLookAgain);
  return false;
}

Wallet Bot::wallet() {
  return Wallet{GameReading::coins(), GameReading::incomeNow()};
}

// Each round places the estate in hand, lists the offers afresh and makes one purchase, because a
// purchase changes prices, income and wallet. False makes act hold back the boosters until the
// panel is open, which keeps shopping first.
bool Bot::buy(double now) {
  for (int round = 0; round < kMostPurchasesPerLook; ++round) {
    // Comes before the listing, since offers are empty while an estate is in hand. If it can't be
    // placed, shopping ends but boosters may still be used.
    if (!place()) return true;
    const std::vector<Offer> all = offers();
    const Wallet w = wallet();
    const auto pick = strategy_.pick(all, w);
    if (!pick) return true;
    const Offer& o = all[*pick];
    // The bot saves for its pick instead of taking a cheaper offer, and looks again when income
    // should cover the price.
    if (w.coins < o.price) {
      nextDecision_ = std::min(nextDecision_, w.waitFor(o.price));
      return true;
    }
    const bool manager =
        o.kind == Offer::Kind::Hire || o.kind == Offer::Kind::Train || o.kind == Offer::Kind::TrainX10;
    const bool opened = o.kind == Offer::Kind::Booster ? openBoosters()
                        : manager                      ? openManagers()
                                                       : openShop();
    if (!opened) return false;  // buy on the next look
    auto* g = GameManager::Instance;
    // Only the floor is paid for here, so only floorPrice is recorded; the build comes up again as
    // an offer of its own once a slot is free.
    if (o.needsFloor) {
      const std::int32_t floorsBefore = GameReading::floors();
      GameObject* panel = g->requireForNextLevel;
      if (!press(buttonOf(panel != nullptr ? panel->find("RequireLevel") : nullptr)) ||
          GameReading::floors() == floorsBefore)
        return true;
      ++counters_.floorsBought;
      counters_.spent += o.floorPrice;
      counters_.purchases.push_back({now, "floor " + std::to_string(GameReading::floors()), o.floorPrice});
      lastPurchaseTime_ = now;
      // The estates come back into the new building a moment later; the build waits for them.
      nextDecision_ = 0.0;
      return true;
    }
    // Without this return, a button that can't be pressed could be picked again round after round.
    if (!press(o.button)) return true;
    // Only single steps are remembered; a ten-level or build price here would spoil the next
    // ten-level estimate.
    if (o.kind == Offer::Kind::Upgrade) lastSinglePrice_[o.index] = o.price;
    if (o.kind == Offer::Kind::Train) lastSingleManagerPrice_[o.index] = o.price;
    counters_.spent += o.price;
    counters_.purchases.push_back({now, o.name, o.price});
    lastPurchaseTime_ = now;
  }
  return true;
}

bool Bot::place() {
  auto* h = HouseController::Instance;
  if (h == nullptr || h->houseToBuidingIndex < 0) return true;
  for (const auto& row : h->pointers)
    for (GameObject* slot : row) {
      if (slot == nullptr || slot->childCount() != 0) continue;
      auto* handle = slot->getComponent<DragHandle>();
      if (handle == nullptr || !handle->enabled()) continue;
      PointerEvent tapOnSlot;
      tapOnSlot.pointerPress = slot;
      tapOnSlot.pointerCurrentRaycast = slot;
      handle->onPointerClick(tapOnSlot);
      return h->houseToBuidingIndex < 0;
    }
  return false;  // every slot taken: the bought estate waits (the next floor frees one)
}

void Bot::tap(double dt) {
  if (!(settings_.tapsPerSecond > 0.0)) return;
  // A gift waits for the taps to pause, as a player pauses to look at it.
  if (DialogController::Instance != nullptr && DialogController::Instance->waitingGifts() > 0) {
    // Leaving before the credit grows means the pause is not made up for later by a burst of taps.
    nextDecision_ = std::min(nextDecision_, kLookAgain);
    return;
  }
  // The credit carries parts of a tap across frames: at 4 taps a second and frames of 0.1 s it
  // goes 0.4, 0.8, 1.2, so the third frame taps once and keeps 0.2. At 0.4 the next look is due in
  // 0.6 / 4 = 0.15 s.
  tapCredit_ += settings_.tapsPerSecond * dt;
  if (tapCredit_ < 1.0) {
    nextDecision_ = std::min(nextDecision_, (1.0 - tapCredit_) / settings_.tapsPerSecond);
    return;
  }
  auto* h = HouseController::Instance;
  if (h == nullptr) return;
  // The estate whose tick pays most.
  Button* best = nullptr;
  double bestPay = 0.0;
  for (const auto& row : h->pointers)
    for (GameObject* slot : row) {
      House* house = h->houseIn(slot);
      if (house == nullptr) continue;
      GameObject* tapControl = house->gameObject().find("Tap");
      Button* button = buttonOf(tapControl);
      if (button == nullptr || !shown(tapControl)) continue;
      const double pay = static_cast<double>(house->EarnPerSeconds());
      // The first estate with a visible tap control is taken even at a pay of 0; ties keep the
      // earlier one.
      if (best == nullptr || pay > bestPay) {
        best = button;
        bestPay = pay;
      }
    }
  const auto taps = static_cast<std::uint64_t>(std::floor(tapCredit_));
  // Spent even when no estate can be tapped, so time without a target does not pile up taps.
  tapCredit_ -= static_cast<double>(taps);
  if (best == nullptr) return;
  for (std::uint64_t i = 0; i < taps; ++i) press(best);
  counters_.taps += taps;
}

}  // namespace eb
