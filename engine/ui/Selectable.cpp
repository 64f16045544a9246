/*
 * Keeps a control's graphic in step with its state: pointer events set or clear the pressed flag,
 * and applyTint() turns it and the interactable check into a tint and a grey flag. In a drawn
 * world each late update applies them again, so a change in a canvas group above needs no
 * notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eb {

bool Selectable::isInteractable() const {
  return interactable && CanvasGroup::interactableFor(gameObject());
}

Color Selectable::tintFor(bool usable) const {
  // Checked before the press, so a control that becomes unusable while held shows disabledColor.
  if (!usable) return disabledColor;
  if (pressed_) return pressedColor;
  return normalColor;
}

Graphic* Selectable::targetGraphicComponent() const {
  return targetGraphic != nullptr ? targetGraphic->getComponent<Graphic>() : defaultTargetGraphic();
}

void Selectable::applyTint() {
  if (auto* g = targetGraphicComponent()) {
    // One look up the canvas groups per frame and control.
    const bool usable = isInteractable();
    g->setTint(tintFor(usable));
    g->setGreyed(greyWhenDisabled && !usable);
  }
}

void Selectable::tintFrame() {
  if (!world().services().neverDrawn) applyTint();
}

void Selectable::onLateUpdate() {
  if (world().services().neverDrawn) {
    Component::onLateUpdate();
    return;
  }
  applyTint();
}

void Selectable::onPointerDown(PointerEvent&) {
  pressed_ = isInteractable();
  applyTint();
}

void Selectable::onPointerUp(PointerEvent&) {
  pressed_ = false;
  applyTint();
}

void Selectable::onDisable() {
  pressed_ = false;
  // The target can sit on another object that stays active, so its tint and grey are reset here.
  if (auto* g = targetGraphicComponent()) {
    g->setTint(Color{});
    g->setGreyed(false);
  }
}

}  // namespace eb
