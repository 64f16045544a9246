/*
 * A pointer click goes through press(), so both share one check for an active, usable button.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"

namespace eb {

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::onPointerClick(PointerEvent&) {
  press();
}

Graphic* Button::defaultTargetGraphic() const {
  return gameObject().getComponent<Graphic>();
}

}  // namespace eb
