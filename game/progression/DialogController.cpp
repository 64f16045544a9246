#include "game/progression/DialogController.h"

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "engine/time/DelayAction.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGuard.h"
#include "game/core/StringMath.h"
#include "game/managers/Achievements.h"
#include "game/progression/SavedGift.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"

namespace eb {

DialogController* DialogController::Instance = nullptr;

namespace {

bool allDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Three times the amount. A text that is not an amount passes through unchanged: the wallet
// refuses it, where multiplying would throw.
std::string tripled(const std::string& amount) {
  return allDigits(amount) ? StringMath::Mult(amount, "3") : amount;
}

}  // namespace

void DialogController::onCreate() {
  Instance = this;
}

void DialogController::onStart() {
  restoreGifts();
}

void DialogController::restoreGifts() {
  if (restored_) return;
  restored_ = true;
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr || !store->hasKey(kGiftsKey)) return;
  const std::string text = store->getString(kGiftsKey);
  std::string error;
  auto saved = JsonHelper::FromJson<SavedGift>(text, &error);
  std::vector<Gift> gifts;
  if (saved) {
    for (SavedGift& g : *saved) {
      if (g.Amount.empty() || !SaveGuard::isUsableCoinTotal(g.Amount) || g.ReachedLevel < 0 ||
          g.ReachedLevel > SaveGuard::kMaxPlayerLevel) {
        error =
            "a gift of amount \"" + g.Amount.substr(0, 40) + "\" and level " + std::to_string(g.ReachedLevel);
        break;
      }
      gifts.push_back(Gift{std::move(g.Title), StringMath::clearZeros(g.Amount),
                           g.ReachedLevel > 0 ? reportLevelLater(g.ReachedLevel) : nullptr, g.ReachedLevel,
                           true});
    }
  }
  if (!error.empty()) {
    // One bad entry would make the rest doubtful: nothing is paid, the text is kept.
    gifts.clear();
    const std::string kept =
        SaveGuard::keep(*store, kGiftsKey, text, SaveGuard::stampOf(world().services().clock));
    writeLog(world().services().log, LogKind::Warning,
             std::string(kGiftsKey) + " cannot be read (" + error + "); kept under " + kept +
                 ", starting with no gifts waiting");
  }
  // Older than anything this run opened: they go first.
  for (auto it = gifts.rbegin(); it != gifts.rend(); ++it) waiting_.push_front(std::move(*it));
  if (!busy() && !waiting_.empty() && !held()) showNext();
  saveGifts();
}

std::function<void()> DialogController::reportLevelLater(std::int32_t level) {
  return [this, level] {
    startRoutine(DelayAction(1.0f, [level] {
      if (Achievements::Instance != nullptr)
        Achievements::Instance->UpdateAchievement(AchievesAction::ReachLevel, level);
    }));
  };
}

void DialogController::saveGifts() {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr || !restored_) return;
  std::vector<SavedGift> all;
  if (opening_ && !opening_->paid)
    all.push_back(SavedGift{opening_->title, opening_->amount, opening_->reachedLevel});
  for (const Gift& g : waiting_) all.push_back(SavedGift{g.title, g.amount, g.reachedLevel});
  if (all.empty() && !store->hasKey(kGiftsKey)) return;
  store->setString(kGiftsKey, JsonHelper::ToJson(all));
  store->save();
}

void DialogController::onUpdate() {
  if (!busy() && !waiting_.empty() && !held()) showNext();
}

bool DialogController::held() const {
  if (GameManager::Instance != nullptr && GameManager::Instance->ratePromptOnScreen()) return true;
  const Achievements* achievements = Achievements::Instance;
  return achievements != nullptr && achievements->secondsSinceTap() < kTapPause;
}

bool DialogController::onScreen() const {
  if (busy() || !waiting_.empty()) return true;
  return animator != nullptr &&
         (animator->isTriggerSet("Open") || animator->isInTransition() || !animator->isInState("Close"));
}

void DialogController::showNext() {
  Gift next = std::move(waiting_.front());
  waiting_.pop_front();
  show(std::move(next));
}

void DialogController::onDestroy() {
  if (Instance == this) Instance = nullptr;
  opening_.reset();  // handlers still held by buttons or the advert wrapper now find nothing
  waiting_.clear();
}

void DialogController::OpenDialog(const std::string& title, const std::string& totalcoins,
                                  std::function<void()> actionAfterClose, std::int32_t reachedLevel) {
  restoreGifts();
  Gift gift{title, totalcoins, std::move(actionAfterClose), reachedLevel};
  // Replacing the gift on screen would lose it: the new one waits until that one is paid.
  if (busy() || held() || !waiting_.empty())
    waiting_.push_back(std::move(gift));
  else
    show(std::move(gift));
  saveGifts();
}

void DialogController::show(Gift gift) {
  opening_ = std::make_shared<Opening>();
  opening_->owner = this;
  opening_->title = gift.title;
  opening_->reachedLevel = gift.reachedLevel;
  opening_->saved = gift.saved;
  opening_->amount = std::move(gift.amount);
  opening_->afterClose = std::move(gift.afterClose);
  const std::weak_ptr<Opening> weak = opening_;

  if (Title != nullptr) Title->text = gift.title;
  if (TotalCoins != nullptr) TotalCoins->text = formatAmount(opening_->amount, false, world().texts());

  if (Collect != nullptr) Collect->onClick.setListener([weak] { collect(weak); });
  for (Button* close : closeDialog)
    if (close != nullptr) close->onClick.setListener([weak] { collect(weak); });
  if (CollectX3 != nullptr) CollectX3->onClick.setListener([weak] { offerTriple(weak); });

  if (animator != nullptr) {
    animator->resetTrigger("Close");
    animator->setTrigger("Open");
  }
}

// Open and close cancel each other's pending trigger, so the latest request wins even when both
// come before the animator's next frame (a gift collected and the next one opened at once).
void DialogController::CloseDialog() {
  if (animator == nullptr) return;
  animator->resetTrigger("Open");
  animator->setTrigger("Close");
}

void DialogController::collect(const std::weak_ptr<Opening>& weak) {
  // Held for the whole call: the after-close action may open the next gift, replacing this one.
  if (std::shared_ptr<Opening> opening = weak.lock()) opening->owner->pay(*opening, opening->amount);
}

void DialogController::offerTriple(const std::weak_ptr<Opening>& weak) {
  std::shared_ptr<Opening> opening = weak.lock();
  if (!opening || opening->paid) return;
  GameObject* panel = opening->owner->AD_panel;
  if (panel == nullptr) {
    opening->owner->debugWarning("DialogController: no advert offer panel to triple the reward");
    return;
  }
  // The panel is shown first and checks for a ready advert; then it holds the action.
  if (auto* offer = panel->getComponent<AdPanel>())
    offer->open(
        [weak] { askForAdvert(weak); },
        opening->owner->world().tr(
            "dialog.triple_offer",
            {{"amount", formatAmount(tripled(opening->amount), false, opening->owner->world().texts())}}));
  else
    panel->setActive(true);
}

void DialogController::askForAdvert(const std::weak_ptr<Opening>& weak) {
  std::shared_ptr<Opening> opening = weak.lock();
  if (!opening || opening->paid) return;
  if (AdsManager::Instance != nullptr) AdsManager::Instance->GetReward([weak] { payTriple(weak); });
}

void DialogController::payTriple(const std::weak_ptr<Opening>& weak) {
  if (std::shared_ptr<Opening> opening = weak.lock()) opening->owner->pay(*opening, tripled(opening->amount));
}

void DialogController::pay(Opening& opening, const std::string& amount) {
  if (opening.paid) {
    CloseDialog();  // a second press while it closes: never a second payment, never stuck open
    return;
  }
  opening.paid = true;
  // Gifts opened from here on (by the after-close action too) queue behind the waiting ones.
  paying_ = true;
  if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(amount, false, true);
  CloseDialog();
  if (opening.afterClose) opening.afterClose();
  paying_ = false;
  // The close just asked for is cancelled by the next gift: the dialog stays up.
  if (!waiting_.empty() && !held()) showNext();
  // Paid in the same frame's commit as the coins: neither twice nor never.
  saveGifts();
}

}  // namespace eb
