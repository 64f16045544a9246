#include "game/scenery/SpecialBoat.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace eb {

namespace {

// The five-fold offer belongs to the game manager's profit periods; until that operation is
// there, a tap on the boat offers nothing.
template <class Manager>
void offerFiveFold(Manager& manager, GameObject& boat) {
  if constexpr (requires { manager.EnableX5Profit(&boat); }) {
    manager.EnableX5Profit(&boat);
  } else if constexpr (requires { manager.EnableX5Profit(boat); }) {
    manager.EnableX5Profit(boat);
  }
}

}  // namespace

void SpecialBoat::onStart() {
  if (Button* button = gameObject().getComponent<Button>(); button != nullptr)
    button->onClick.setListener([this] { OnClick(); });
}

void SpecialBoat::OnClick() {
  if (GameManager::Instance != nullptr) offerFiveFold(*GameManager::Instance, gameObject());
}

}  // namespace eb
