#include "game/core/MenuToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "game/estates/DragHandle.h"
#include "game/estates/HouseController.h"
#include "game/services/Tutorials.h"

namespace eb {

void MenuToggle::openFromControl(Animator* menu) {
  if (menu == nullptr) return;
  if (menu->isInState("Closed") && !menu->isInTransition()) {
    menu->setTrigger("Open");
    if (HouseController::Instance != nullptr) HouseController::Instance->ShowFirstAffordableRow();
    if (Tutorials::Instance != nullptr) Tutorials::Instance->Tutortial(1);
  }
}

void MenuToggle::setOpen(Animator* menu, bool open) {
  if (menu == nullptr || menu->isInTransition()) return;
  if (open) {
    if (menu->isInState("Closed")) {
      menu->setTrigger("Open");
      if (HouseController::Instance != nullptr) HouseController::Instance->ShowFirstAffordableRow();
    }
  } else if (menu->isInState("Opened")) {
    menu->setTrigger("Close");
    // The hint on the first shop row would point at nothing: back to the shop tab, or to the
    // slots when the free estate is already waiting for one.
    if (Tutorials::Instance != nullptr && Tutorials::Instance->shownStep() == 1) {
      const bool waiting =
          HouseController::Instance != nullptr && HouseController::Instance->houseToBuidingIndex >= 0;
      Tutorials::Instance->Tutortial(waiting ? 2 : 0);
    }
  }
}

void MenuToggle::toggleMoveMode(Animator* menu, GameObject* moveUI) {
  // While a sold estate waits for its slot, the slots belong to construct mode: moving would
  // switch them off on the way out and leave the paid estate with nowhere to go.
  if (!DragHandle::isActive && HouseController::Instance != nullptr &&
      HouseController::Instance->houseToBuidingIndex >= 0)
    return;
  DragHandle::isActive = !DragHandle::isActive;
  if (HouseController::Instance != nullptr) HouseController::Instance->EnableMove(DragHandle::isActive);
  if (DragHandle::isActive) setOpen(menu, false);
  if (moveUI != nullptr) moveUI->setActive(DragHandle::isActive);
}

}  // namespace eb
