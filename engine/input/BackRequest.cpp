/*
 * Takes the list of handlers first, then checks each one again just before its call, because an
 * earlier onBack may have disabled or destroyed it.
 */
#include "engine/input/BackRequest.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace eb {

bool sendBack(World& world) {
  for (IBackHandler* handler : world.componentsOfType<IBackHandler>()) {
    auto* component = dynamic_cast<Component*>(handler);
    if (component == nullptr) continue;
    if (!component->isActiveAndEnabled() || component->gameObject().isDestroyed()) continue;
    if (handler->onBack()) return true;
  }
  return false;
}

}  // namespace eb
