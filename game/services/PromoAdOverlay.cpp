/*
 * Mirrors the state of a PromoAdService onto scene objects. The service is attached in onEnable
 * and released in onDisable, and service_ is null outside that span, which turns the other methods
 * into no-ops. The service owns the countdown and the right to close; this component advances it
 * and draws what it reports.
 */
#include "game/services/PromoAdOverlay.h"

#include "engine/platform/Services.h"
#include "engine/platform/common/PromoAdService.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

#include <cmath>
#include <limits>
#include <string>

namespace eb {

namespace {

void setActive(GameObject* object, bool active) {
  if (object != nullptr) object->setActive(active);
}

}  // namespace

void PromoAdOverlay::onCreate() {
  if (closeButton == nullptr) return;
  if (auto* button = closeButton->getComponent<Button>())
    button->onClick.setListener([this] { closePressed(); });
}

void PromoAdOverlay::onEnable() {
  service_ = dynamic_cast<PromoAdService*>(world().services().ads);
  if (service_ != nullptr) service_->attachPresenter();
}

void PromoAdOverlay::onDisable() {
  if (service_ != nullptr) service_->detachPresenter();
  service_ = nullptr;
  // onUpdate no longer hides these once the component is disabled.
  setActive(card, false);
  setActive(banner, false);
}

void PromoAdOverlay::closePressed() {
  if (service_ != nullptr) service_->close();
}

void PromoAdOverlay::onUpdate() {
  if (service_ == nullptr) return;
  // Advanced before the presentation is read, so the card shows this frame's state.
  service_->advance(world().clock().unscaledDeltaTime);
  const PromoAdPresentation shown = service_->presentation();
  setActive(banner, shown.bannerVisible);

  const bool showing = shown.kind != PromoAdKind::None;
  setActive(card, showing);
  if (!showing) return;
  if (shown.sequence != shownSequence_) {
    shownSequence_ = shown.sequence;
    // Last among its siblings all the way up: nothing added since the scene loaded may draw
    // over the advert or take its taps.
    for (GameObject* o = &gameObject(); o != nullptr; o = o->parent())
      o->setSiblingIndex(std::numeric_limits<std::size_t>::max());
    // Sequence 1 takes cards[0]; with three cards, sequence 4 wraps back to cards[0].
    if (picture != nullptr && !cards.empty()) picture->sprite = cards[(shown.sequence - 1) % cards.size()];
  }
  // Rounded up: 4.2 seconds left reads "5", and "1" stays until the countdown reaches zero.
  if (countdown != nullptr)
    countdown->text =
        shown.remaining > 0.0f ? std::to_string(static_cast<int>(std::ceil(shown.remaining))) : "";
  setActive(closeButton, shown.closable);
}

}  // namespace eb
