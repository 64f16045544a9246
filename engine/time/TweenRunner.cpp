/*
 * Slides object coordinates towards a target as the clock advances. Tweens sit in one vector, and
 * a side table gives an object's live tween per axis by index, so ending one just flags it dead
 * and leaves the others in place. advance writes the coordinates, runs the callbacks of finished
 * tweens and, after its loop, may compact the vector, the one step that shifts indices.
 */
#include "engine/time/TweenRunner.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <utility>

namespace eb {

namespace {

float& coordinate(GameObject& o, TweenAxis axis) {
  Vec2& p = o.rect().anchoredPosition;
  return axis == TweenAxis::X ? p.x : p.y;
}

std::size_t slotOf(TweenAxis axis) {
  return axis == TweenAxis::X ? 0 : 1;
}

}  // namespace

TweenRunner::TweenRunner(const GameClock& clock) : clock_(clock) {}

TweenRunner::Id TweenRunner::move(GameObject& object, TweenAxis axis, float to, float seconds,
                                  std::function<void()> onComplete) {
  if (object.isDestroyed()) return 0;
  if (auto per = perObject_.find(&object); per != perObject_.end()) {
    const std::size_t running = per->second.at[slotOf(axis)];
    if (running != Slots::kNone) kill(running);
  }
  // An earlier tween was stopped where it stood, so replacing a 0 to 100 move halfway continues
  // from 50.
  float from = coordinate(object, axis);
  float duration = seconds > 0.0f ? seconds : 0.0f;
  if (duration == 0.0f) coordinate(object, axis) = to;
  Id id = ++nextId_;
  tweens_.push_back({id, &object, axis, from, to, duration, 0.0, std::move(onComplete), false});
  ++live_;
  perObject_[&object].at[slotOf(axis)] = tweens_.size() - 1;
  return id;
}

void TweenRunner::kill(std::size_t index) {
  Tween& t = tweens_[index];
  if (t.dead) return;
  t.dead = true;
  --live_;
  ++dead_;
  auto per = perObject_.find(t.object);
  if (per == perObject_.end()) return;
  per->second.at[slotOf(t.axis)] = Slots::kNone;
  // The entry goes with its last tween, since isTweening just tests that it exists.
  if (per->second.at[0] == Slots::kNone && per->second.at[1] == Slots::kNone) perObject_.erase(per);
}

bool TweenRunner::running(Id id) const {
  for (const Tween& t : tweens_)
    if (t.id == id) return !t.dead;
  return false;
}

bool TweenRunner::isTweening(const GameObject& object) const {
  return perObject_.count(&object) != 0;
}

void TweenRunner::cancel(Id id) {
  for (std::size_t i = 0; i < tweens_.size(); ++i)
    if (tweens_[i].id == id) kill(i);
}

void TweenRunner::cancelAll(const GameObject& object) {
  auto per = perObject_.find(&object);
  if (per == perObject_.end()) return;
  // A copy, because kill clears these slots and may erase the map entry.
  const Slots slots = per->second;
  for (std::size_t index : slots.at)
    if (index != Slots::kNone) kill(index);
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
    // The end writes `to` itself, since the blend could round to a slightly different value.
    coordinate(*t.object, t.axis) = done ? t.to : t.from + (t.to - t.from) * k;
    if (!done) continue;
    // Taken out first, as the vector may reallocate while the callback runs. The tween is also
    // dead by then, so the callback can start a new one on the same axis.
    std::function<void()> callback = std::move(t.onComplete);
    kill(i);
    // The callback may start tweens (growing the vector): do not touch t after this.
    if (callback) callback();
  }
  if (dead_ > live_) compact();
}

void TweenRunner::compact() {
  std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
  dead_ = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i)
    perObject_[tweens_[i].object].at[slotOf(tweens_[i].axis)] = i;
}

}  // namespace eb
