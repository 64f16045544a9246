#include "game/estates/BuildingScroll.h"

#include "engine/scene/World.h"
#include "engine/ui/ScrollView.h"
#include "game/estates/HouseController.h"

#include <algorithm>
#include <cmath>

namespace eb {

void BuildingScroll::onCreate() {
  scroll_ = gameObject().getComponent<ScrollView>();
}

void BuildingScroll::onLateUpdate() {
  const HouseController* hc = HouseController::Instance;
  if (scroll_ == nullptr || hc == nullptr) return;
  // The saved floors are built at start without a glide; only a floor added later starts one.
  const auto built = static_cast<std::int32_t>(hc->pointers.size());
  if (built == 0) return;
  if (floors_ >= 0 && built > floors_) glide_ = 0.0f;
  floors_ = built;
  // The player's own drag wins over the glide.
  if (scroll_->isDragging()) glide_ = -1.0f;
  if (glide_ < 0.0f) return;

  const float dt = world().clock().unscaledDeltaTime;
  glide_ += dt;
  scroll_->stopMovement();
  const float position = scroll_->verticalNormalizedPosition();
  // Eases out: most of the way in the first part of the glide.
  const float rate = 6.0f / std::max(glideSeconds, 0.01f);
  const float step = 1.0f - std::exp(-rate * dt);
  float next = position + (1.0f - position) * step;
  if (glide_ >= glideSeconds) next = 1.0f;
  scroll_->setVerticalNormalizedPosition(next);
  // Ends once at the top and past the frame in which the rebuilt floors resize the content.
  if (glide_ >= glideSeconds) glide_ = -1.0f;
}

}  // namespace eb
