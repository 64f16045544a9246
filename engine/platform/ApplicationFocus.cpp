#include "engine/platform/ApplicationFocus.h"

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace eb {

void sendApplicationFocus(World& world, bool hasFocus) {
  // A snapshot: destroyed objects stay in memory until the end of the frame, so every pointer
  // stays valid while handlers run; each is checked again before its call.
  for (IApplicationFocusHandler* handler : world.componentsOfType<IApplicationFocusHandler>()) {
    auto* component = dynamic_cast<Component*>(handler);
    if (component == nullptr) continue;
    if (!component->isActiveAndEnabled() || component->gameObject().isDestroyed()) continue;
    handler->onApplicationFocus(hasFocus);
  }
}

}  // namespace eb
