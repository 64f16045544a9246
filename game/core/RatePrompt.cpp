/*
 * Decides when the rating prompt opens and records the outcome of its rate control. levelReached
 * only marks the prompt as due; update, called repeatedly, opens it once screenClear agrees. The
 * mark outlives a busy screen, so a prompt that falls due during a dialog opens later.
 */
#include "game/core/RatePrompt.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "game/progression/DialogController.h"
#include "game/services/ADSController.h"
#include "game/services/StoreAddress.h"

#include <string>

namespace eb {

void RatePrompt::levelReached(std::int32_t level, PreferenceStore* store, const Animator* prompt) {
  const std::int32_t rated = store != nullptr ? store->getInt("rated", 0) : 0;
  // Level 10 sets the mark; level 11 leaves it as it was, so a prompt still waiting from level 10
  // is not lost.
  if (rated == 0 && level % 5 == 0 && prompt != nullptr) pending_ = true;
}

void RatePrompt::update(Animator* prompt, const GameObject* adPanel) {
  if (!pending_ || !screenClear(prompt, adPanel)) return;
  // Cleared before the trigger is set, so one due level opens the prompt once.
  pending_ = false;
  prompt->setTrigger("Open");
}

bool RatePrompt::onScreen(const Animator* prompt) {
  // The trigger is checked too, because a prompt just told to open can still be in "Closed" until
  // its animator moves on.
  return prompt != nullptr &&
         (prompt->isTriggerSet("Open") || prompt->isInTransition() || !prompt->isInState("Closed"));
}

bool RatePrompt::screenClear(const Animator* prompt, const GameObject* adPanel) {
  // The null check also covers update, which uses prompt as soon as this returns true.
  if (prompt == nullptr || onScreen(prompt)) return false;
  if (DialogController::Instance != nullptr && DialogController::Instance->onScreen()) return false;
  if (adPanel != nullptr && adPanel->activeInHierarchy()) return false;
  const ADSController* ads = ADSController::Instance;
  return ads == nullptr || (!ads->advertOnScreen() && ads->secondsSinceInterstitial() >= kAfterInterstitial);
}

void RatePrompt::rate(Animator* prompt, UrlOpener* urls, PreferenceStore* store, Log* log) {
  const std::string address = urls != nullptr
                                  ? StoreAddress::detailsPage(urls->storeHost(), urls->packageIdentifier())
                                  : std::string();
  // Rated only once the page was handed to the system: otherwise the prompt comes back at the
  // next fifth level instead of being gone for good with nothing opened.
  const bool opened = !address.empty() && urls->open(address);
  if (opened) {
    if (store != nullptr) {
      store->setInt("rated", 1);
      store->save();
    }
  } else {
    writeLog(
        log, LogKind::Warning,
        address.empty() ? "RateApp: no store page is configured" : "RateApp: the store page did not open");
  }
  if (prompt != nullptr) prompt->setTrigger("Close");
}

}  // namespace eb
