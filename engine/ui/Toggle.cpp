/*
 * Flips an on/off state on click and shows it through the alpha of the mark's graphic, applied
 * again on enabling and on each late update.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace eb {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  // Comes before the event, so listeners find the mark already updated.
  applyMark();
  onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  applyMark();
}

void Toggle::onPointerClick(PointerEvent&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::onEnable() {
  Selectable::onEnable();
  applyMark();
}

void Toggle::onLateUpdate() {
  tintFrame();
  applyMark();
}

void Toggle::applyMark() {
  if (graphic == nullptr) return;
  if (auto* g = graphic->getComponent<Graphic>()) g->setCrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace eb
