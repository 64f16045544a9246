/*
 * Polls the shop controllers on the game clock and switches the badge only when the answer
 * changes; a missing controller counts as nothing affordable.
 */
#include "game/services/AffordableBadge.h"

#include "engine/scene/World.h"
#include "game/estates/HouseController.h"
#include "game/managers/ManagersController.h"

namespace eb {

bool AffordableBadge::somethingAffordable() const {
  if (managers)
    return ManagersController::Instance != nullptr && ManagersController::Instance->anyAffordable();
  return HouseController::Instance != nullptr && HouseController::Instance->firstAffordableRow() != nullptr;
}

void AffordableBadge::onEnable() {
  // Lets the first update after enabling look at once.
  nextLook_ = 0.0;
}

void AffordableBadge::onUpdate() {
  if (world().clock().time < nextLook_) return;
  look();
}

void AffordableBadge::look() {
  // Counted from this look: at time 10 with interval 0.25, the next comes in the first frame at or
  // after 10.25.
  nextLook_ = world().clock().time + interval;
  if (badge == nullptr) return;
  const bool show = somethingAffordable();
  if (badge->activeSelf() != show) badge->setActive(show);
}

}  // namespace eb
