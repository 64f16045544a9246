/*
 * Hooks the object's button on start, so that a tap passes this boat's object to the manager's
 * EnableX5Profit.
 */
#include "game/scenery/SpecialBoat.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace eb {

void SpecialBoat::onStart() {
  if (Button* button = gameObject().getComponent<Button>(); button != nullptr)
    button->onClick.setListener([this] { OnClick(); });
}

void SpecialBoat::OnClick() {
  if (GameManager::Instance != nullptr) GameManager::Instance->EnableX5Profit(&gameObject());
}

}  // namespace eb
