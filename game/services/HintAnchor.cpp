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
  if (found_ != nullptr && (!world().isAlive(found_) || found_->isDestroyed())) found_ = nullptr;
  if (found_ == nullptr && !target.empty()) found_ = world().findPath(target);
  if (found_ == nullptr || !found_->activeInHierarchy()) return false;
  const Rect r = found_->worldRect();
  gameObject().setWorldPosition(Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  return true;
}

}  // namespace eb
