/*
 * Offers a rewarded advert: enabling or reopening the panel samples readiness, which decides the
 * buttons and the text; Yes hands over to the stored action, while closing drops it.
 */
#include "game/services/AdPanel.h"

#include "engine/scene/World.h"
#include "engine/text/TextTable.h"
#include "engine/ui/Button.h"
#include "game/services/ADSController.h"

#include <utility>

namespace eb {

namespace {

void bind(GameObject* control, std::function<void()> handler) {
  if (control == nullptr) return;
  if (auto* button = control->getComponent<Button>()) button->onClick.setListener(std::move(handler));
}

}  // namespace

// An empty result means success. An unknown key returns a message and leaves `text` as it was.
std::string AdPanel::takeTexts(const TextTable& texts) {
  if (textKey.empty()) return {};
  const std::string* found = texts.find(textKey);
  if (found == nullptr) return "textKey: no text \"" + textKey + "\"";
  text = *found;
  return {};
}

void AdPanel::onCreate() {
  bind(Yes, [this] { yes(); });
  bind(No, [this] { close(); });
  bind(Dismiss, [this] { close(); });
}

void AdPanel::onEnable() {
  showReadiness();
}

void AdPanel::showReadiness() {
  // Sampled once: an advert that finishes loading while the panel is up changes nothing until open
  // or the next enable.
  const bool ready = ADSController::Instance != nullptr && ADSController::Instance->isRewarded();
  if (Yes != nullptr) Yes->setActive(ready);
  if (No != nullptr) No->setActive(ready);
  if (t != nullptr) t->text = ready ? offerText() : world().tr("ad.none");
}

std::string AdPanel::offerText() const {
  return bonus_.empty() ? text : world().tr("ad.offer_named", {{"bonus", bonus_}});
}

void AdPanel::open(std::function<void()> a, std::string bonus) {
  // Set before either branch, since the readiness check builds its offer from it.
  bonus_ = std::move(bonus);
  if (gameObject().activeSelf())
    showReadiness();
  else
    gameObject().setActive(true);
  action = std::move(a);
}

void AdPanel::yes() {
  if (!action) return;
  // Cleared before it runs, so an action that opens the panel again keeps its new action.
  std::function<void()> run = std::exchange(action, nullptr);
  // Hidden before the action runs, so an action that opens the panel again leaves it visible.
  gameObject().setActive(false);
  run();
}

void AdPanel::close() {
  gameObject().setActive(false);
  action = nullptr;
  bonus_.clear();
}

}  // namespace eb
