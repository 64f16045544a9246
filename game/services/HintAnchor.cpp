#include "game/services/HintAnchor.h"

#include "engine/scene/World.h"

namespace eb {

void HintAnchor::onEnable() {
  follow();
}

void HintAnchor::onLateUpdate() {
  follow();
}

bool HintAnchor::follow() {
  // A rebuild of the floors destroys the slot the hint pointed at; its successor has the same path.
  GameObject* found = world().resolve(found_);
  if (found == nullptr && !target.empty()) {
    found = world().findPath(target);
    if (found != nullptr && found->isDestroyed()) found = nullptr;
    found_ = found != nullptr ? found->handle() : ObjectHandle{};
  }
  if (found == nullptr || !found->activeInHierarchy()) return false;
  const Rect r = found->worldRect();
  gameObject().setWorldPosition(Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  return true;
}

}  // namespace eb
