/*
 * Flies pooled coins from a paying object to a landing object. Offer checks the interval for its
 * kind, tap or tick, notes the time and calls launch, which takes an idle coin or makes one,
 * places it and starts its tweens. A coin's active flag doubles as its pool state: inactive means
 * free.
 */
#include "game/core/CoinFlights.h"

#include "engine/scene/World.h"
#include "engine/time/TweenRunner.h"

#include <algorithm>

namespace eb {

namespace {

Vec2 centreOf(const GameObject& o) {
  const Rect r = o.worldRect();
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace

void CoinFlights::onCreate() {
  if (coin != nullptr) coin->setActive(false);
}

std::size_t CoinFlights::inAir() const {
  return static_cast<std::size_t>(
      std::count_if(pool_.begin(), pool_.end(), [](const GameObject* o) { return o->activeSelf(); }));
}

void CoinFlights::Offer(const GameObject& from, bool byTap) {
  if (!due(byTap)) return;
  const double now = world().clock().time;
  double& last = byTap ? lastTap_ : lastTick_;
  // Noted before the launch, so an offer that finds no free coin still starts a new interval.
  last = now;
  launch(centreOf(from));
}

void CoinFlights::launch(Vec2 from) {
  GameObject* landing = world().findPath(target);
  if (coin == nullptr || landing == nullptr) return;
  GameObject* c = nullptr;
  for (GameObject* o : pool_)
    if (!o->activeSelf()) c = o;
  if (c == nullptr) {
    // The lower bound of 1 lets one coin fly even with a poolSize of 0 or less.
    if (pool_.size() >= static_cast<std::size_t>(std::max(1, poolSize))) return;  // enough in the air
    c = &world().instantiate(*coin, &gameObject());
    pool_.push_back(c);
  }
  // Coins are placed in this object's own space, which covers the canvas from its corner.
  const Rect base = gameObject().worldRect();
  const Vec2 to = centreOf(*landing);
  RectTransform& r = c->rect();
  r.anchorMin = r.anchorMax = {0.0f, 0.0f};
  r.anchoredPosition = {from.x - base.x, from.y - base.y};
  c->setActive(true);
  ++launched_;
  world().tweens().moveX(*c, to.x - base.x, seconds);
  GameObject* flying = c;
  // Both tweens last the same time, so one callback is enough to hide the coin and return it to
  // the pool.
  world().tweens().moveY(*c, to.y - base.y, seconds, [flying] { flying->setActive(false); });
}

}  // namespace eb
