/*
 * Finds the topmost open panel by its close control and presses that control for the back key.
 */
#include "game/services/PanelStack.h"

#include "engine/scene/GameObject.h"

namespace eb {

Button* PanelStack::topmostOpen() const {
  for (auto it = closeControls.rbegin(); it != closeControls.rend(); ++it) {
    Button* control = *it;
    // Skipped, so a missing panel does not block those below.
    if (control == nullptr || control->gameObject().isDestroyed()) continue;
    if (control->isActiveAndEnabled() && control->isInteractable()) return control;
  }
  return nullptr;
}

bool PanelStack::onBack() {
  Button* control = topmostOpen();
  if (control == nullptr) return false;
  control->press();
  return true;
}

}  // namespace eb
