/*
 * Hands a back request to GameManager's ActiveMoveMode while a drag is active; otherwise declines
 * it.
 */
#include "game/estates/MoveModeBack.h"

#include "game/core/GameManager.h"
#include "game/estates/DragHandle.h"

namespace eb {

bool MoveModeBack::onBack() {
  if (!DragHandle::isActive || GameManager::Instance == nullptr) return false;
  GameManager::Instance->ActiveMoveMode();
  return true;
}

}  // namespace eb
