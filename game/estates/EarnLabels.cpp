#include "game/estates/EarnLabels.h"

#include "engine/scene/World.h"
#include "engine/time/TweenRunner.h"

#include <algorithm>

namespace eb {

std::size_t EarnLabels::inAir() const {
  return static_cast<std::size_t>(
      std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.age >= 0.0f; }));
}

GameObject* EarnLabels::take() {
  for (std::size_t i = 0; i < pool_.size(); ++i)
    if (flights_[i].age < 0.0f && !pool_[i]->isDestroyed()) return pool_[i];
  if (pool_.size() < static_cast<std::size_t>(std::max(1, poolSize)) && label != nullptr) {
    GameObject& copy = world().instantiate(label->gameObject(), &gameObject());
    pool_.push_back(&copy);
    flights_.push_back({});
    return &copy;
  }
  // All in the air: the one shown longest goes again.
  std::size_t oldest = 0;
  for (std::size_t i = 1; i < flights_.size(); ++i)
    if (flights_[i].age > flights_[oldest].age) oldest = i;
  return pool_.empty() ? nullptr : pool_[oldest];
}

void EarnLabels::Show(const std::string& text) {
  if (label == nullptr) return;
  if (pool_.empty()) baseAlpha_ = label->color.a;
  GameObject* o = take();
  if (o == nullptr) return;
  const auto i = static_cast<std::size_t>(std::find(pool_.begin(), pool_.end(), o) - pool_.begin());
  auto* t = o->getComponent<Text>();
  if (t == nullptr) return;
  t->text = text;
  t->color.a = baseAlpha_;
  RectTransform& r = o->rect();
  r.anchoredPosition.x = spread.empty() ? 0.0f : spread[nextSpread_ % spread.size()];
  r.anchoredPosition.y = startY + (spreadY.empty() ? 0.0f : spreadY[nextSpread_ % spreadY.size()]);
  nextSpread_ = (nextSpread_ + 1) % std::max<std::size_t>(1, std::max(spread.size(), spreadY.size()));
  o->setActive(true);
  flights_[i].age = 0.0f;
  world().tweens().moveY(*o, riseTo, seconds);
}

void EarnLabels::onUpdate() {
  const float dt = world().clock().deltaTime;
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    Flight& f = flights_[i];
    if (f.age < 0.0f) continue;
    GameObject* o = pool_[i];
    f.age += dt;
    if (f.age >= seconds) {
      f.age = -1.0f;
      o->setActive(false);
      continue;
    }
    const float fadeStart = seconds * std::clamp(fadeAfter, 0.0f, 1.0f);
    if (auto* t = o->getComponent<Text>(); t != nullptr && f.age > fadeStart)
      t->color.a = baseAlpha_ * (1.0f - (f.age - fadeStart) / std::max(seconds - fadeStart, 1e-3f));
  }
}

}  // namespace eb
