#include "engine/ui/Button.h"

namespace eb {

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::onPointerClick(PointerEvent&) {
  press();
}

}  // namespace eb
