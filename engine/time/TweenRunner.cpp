#include "engine/time/TweenRunner.h"

#include <algorithm>
#include <utility>

#include "engine/scene/GameObject.h"

namespace eb {

namespace {

float& coordinate(GameObject& o, TweenAxis axis) {
  Vec2& p = o.rect().anchoredPosition;
  return axis == TweenAxis::X ? p.x : p.y;
}

}  // namespace

TweenRunner::TweenRunner(const GameClock& clock) : clock_(clock) {}

TweenRunner::Id TweenRunner::move(GameObject& object, TweenAxis axis, float to, float seconds,
                                  std::function<void()> onComplete) {
  if (object.isDestroyed()) return 0;
  auto per = perObject_.find(&object);
  if (per != perObject_.end() && per->second > 0) {
    // At most one live tween per object and axis, so the scan ends at the first match.
    for (Tween& t : tweens_)
      if (!t.dead && t.object == &object && t.axis == axis) {
        kill(t);
        break;
      }
  }
  float from = coordinate(object, axis);
  float duration = seconds > 0.0f ? seconds : 0.0f;
  if (duration == 0.0f) coordinate(object, axis) = to;
  Id id = ++nextId_;
  tweens_.push_back({id, &object, axis, from, to, duration, 0.0, std::move(onComplete), false});
  ++live_;
  ++perObject_[&object];
  return id;
}

void TweenRunner::kill(Tween& t) {
  if (t.dead) return;
  t.dead = true;
  --live_;
  auto per = perObject_.find(t.object);
  if (per != perObject_.end() && --per->second <= 0) perObject_.erase(per);
}

bool TweenRunner::running(Id id) const {
  for (const Tween& t : tweens_)
    if (t.id == id) return !t.dead;
  return false;
}

bool TweenRunner::isTweening(const GameObject& object) const {
  auto per = perObject_.find(&object);
  return per != perObject_.end() && per->second > 0;
}

void TweenRunner::cancel(Id id) {
  for (Tween& t : tweens_)
    if (t.id == id) kill(t);
}

void TweenRunner::cancelAll(const GameObject& object) {
  auto per = perObject_.find(&object);
  if (per == perObject_.end()) return;
  // Stop once the object's live tweens are all found: with thousands of tweens running (a
  // floating label per payout) a full scan per destroyed object would be quadratic. Older
  // tweens sit at the front, and objects usually die soon after their tween ends.
  int remaining = per->second;
  for (Tween& t : tweens_) {
    if (t.dead || t.object != &object) continue;
    kill(t);
    if (--remaining == 0) break;
  }
}

void TweenRunner::advance() {
  const double dt = clock_.deltaTime;
  // Tweens started by a completion callback wait for the next frame.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (tweens_[i].dead) continue;
    Tween& t = tweens_[i];
    t.elapsed += dt;
    bool done = t.duration <= 0.0f || t.elapsed >= t.duration;
    float k = done ? 1.0f : static_cast<float>(t.elapsed / t.duration);
    coordinate(*t.object, t.axis) = done ? t.to : t.from + (t.to - t.from) * k;
    if (!done) continue;
    std::function<void()> callback = std::move(t.onComplete);
    kill(t);
    // The callback may start tweens (growing the vector): do not touch t after this.
    if (callback) callback();
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

}  // namespace eb
