/*
 * Polls the game state on a timer and puts up one hint object at a time. onStart hides the objects
 * and loads the names already shown; onUpdate then either waits for the current hint to run out or
 * walks the table from hints() and shows the first entry that is due. showing_ tells the two
 * phases apart: empty means looking, a name means that hint stays up until hideAt_.
 */
#include "game/services/FirstHints.h"

#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "game/core/GameManager.h"
#include "game/managers/ManagersController.h"
#include "game/managers/Statistics.h"
#include "game/progression/DialogController.h"

#include <algorithm>

namespace eb {

namespace {

bool shownOnScreen(const GameObject* o) {
  return o != nullptr && o->activeInHierarchy();
}

bool managersDue() {
  const GameManager* g = GameManager::Instance;
  return g != nullptr && shownOnScreen(g->ManagerObj) && ManagersController::Instance != nullptr &&
         ManagersController::Instance->anyAffordable();
}

bool boostersDue() {
  return GameManager::Instance != nullptr && GameManager::Instance->currentLevel >= 2;
}

bool profitDue() {
  const GameManager* g = GameManager::Instance;
  return g != nullptr && g->currentLevel >= 3 && shownOnScreen(g->x3Profit);
}

bool moveDue() {
  return Statistics::estates() >= 2;
}

}  // namespace

// The order is the priority: when several hints are due in one look, the first unshown one wins
// and the others wait for a later look.
std::vector<FirstHints::Hint> FirstHints::hints() const {
  return {{"managers", managers, &managersDue},
          {"boosters", boosters, &boostersDue},
          {"profit", profit, &profitDue},
          {"move", move, &moveDue}};
}

bool FirstHints::wasShown(const std::string& name) const {
  return std::find(shown_.begin(), shown_.end(), name) != shown_.end();
}

void FirstHints::onStart() {
  for (const Hint& h : hints())
    if (h.object != nullptr) h.object->setActive(false);
  PreferenceStore* store = world().services().prefs;
  if (store != nullptr && store->hasKey(kKey))
    shown_ = JsonHelper::FromJson<std::string>(store->getString(kKey)).value_or(std::vector<std::string>{});
}

bool FirstHints::quiet() const {
  // Nothing else asks for the player's eyes: the first tutorial is over, no dialog is up.
  const PreferenceStore* store = world().services().prefs;
  // Without a store no hint appears, as the end of the tutorial cannot be read.
  if (store == nullptr || store->getInt("tutorial1", 0) == 0) return false;
  if (DialogController::Instance != nullptr && DialogController::Instance->onScreen()) return false;
  return GameManager::Instance == nullptr || !GameManager::Instance->ratePromptOnScreen();
}

void FirstHints::onUpdate() {
  const double now = world().clock().time;
  if (!showing_.empty()) {
    if (now >= hideAt_) hide();
    return;
  }
  if (now < nextLook_) return;
  // Set before the checks, so a refused look also waits a full interval. With the defaults, a hint
  // shown at 10.0 ends at 16.0, long past nextLook_ at 10.5, so the next update looks again at
  // once.
  nextLook_ = now + interval;
  if (!quiet()) return;
  for (const Hint& h : hints())
    if (h.object != nullptr && !wasShown(h.name) && h.due()) {
      show(h);
      return;
    }
}

void FirstHints::show(const Hint& hint) {
  showing_ = hint.name;
  hideAt_ = world().clock().time + seconds;
  hint.object->setActive(true);
  // Saved as it appears: a hint seen once is never shown again, even after a crash.
  shown_.push_back(hint.name);
  if (PreferenceStore* store = world().services().prefs) {
    store->setString(kKey, JsonHelper::ToJson(shown_));
    store->save();
  }
}

void FirstHints::hide() {
  for (const Hint& h : hints())
    if (h.object != nullptr && showing_ == h.name) h.object->setActive(false);
  showing_.clear();
}

}  // namespace eb
