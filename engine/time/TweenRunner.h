#pragma once
// Moves one local coordinate (x or y of anchoredPosition) of an object linearly over a duration
// of game seconds. A tween belongs to the object it moves: destroying the object cancels it
// without its completion callback. A new tween of the same object and axis replaces the running
// one (two tweens fighting over one coordinate make no sense).
#include "engine/time/GameClock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace eb {

class GameObject;

enum class TweenAxis { X, Y };

class TweenRunner {
 public:
  using Id = std::uint64_t;

  explicit TweenRunner(const GameClock& clock);
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // From the current value to `to` over `seconds`; onComplete runs once the value is reached.
  // A duration of 0 or less jumps at once and completes on the next advance. Returns 0 (and
  // does nothing) for an object that is already destroyed.
  Id move(GameObject& object, TweenAxis axis, float to, float seconds, std::function<void()> onComplete = {});
  Id moveX(GameObject& object, float to, float seconds, std::function<void()> onComplete = {}) {
    return move(object, TweenAxis::X, to, seconds, std::move(onComplete));
  }
  Id moveY(GameObject& object, float to, float seconds, std::function<void()> onComplete = {}) {
    return move(object, TweenAxis::Y, to, seconds, std::move(onComplete));
  }

  bool running(Id id) const;
  bool isTweening(const GameObject& object) const;
  void cancel(Id id);
  void cancelAll(const GameObject& object);

  // Moves every tween by the clock's scaled delta; World::step calls it once a frame.
  void advance();

  std::size_t count() const { return live_; }

 private:
  struct Tween {
    Id id;
    GameObject* object;
    TweenAxis axis;
    float from;
    float to;
    float duration;
    double elapsed;
    std::function<void()> onComplete;
    bool dead;
  };

  // Where an object's live tweens sit in tweens_, one per axis.
  struct Slots {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t at[2] = {kNone, kNone};
  };

  void kill(std::size_t index);
  // Drops dead entries once they outnumber the live ones, so a busy frame (a label a payout)
  // moves each tween a bounded number of times instead of the whole list every frame.
  void compact();

  const GameClock& clock_;
  Id nextId_ = 0;
  std::size_t live_ = 0;
  std::size_t dead_ = 0;  // dead entries still in tweens_
  std::vector<Tween> tweens_;
  std::unordered_map<const GameObject*, Slots> perObject_;
};

}  // namespace eb
