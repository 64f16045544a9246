/*
 * Cancels a running construct mode through HouseController, and leaves the key unhandled when none
 * runs.
 */
#include "game/estates/ConstructModeBack.h"

#include "game/estates/HouseController.h"

namespace eb {

bool ConstructModeBack::onBack() {
  HouseController* hc = HouseController::Instance;
  if (hc == nullptr || !hc->constructing()) return false;
  hc->CancelConstruct();
  return true;
}

}  // namespace eb
