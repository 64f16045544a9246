#pragma once
// Named timers on the game clock, each owned by a component (Component::startTimer and friends).
// A timer runs its action once after its delay, or every `repeat` seconds when repeat > 0.
// Like routines, a repeating timer catches up within a long frame. A delay of 0 or less fires at
// the next pass of the queue, never inside the pass that started it (so an action that starts
// itself again with no delay runs once a frame).
#include "engine/time/GameClock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eb {

class Component;

class TimerQueue {
 public:
  using Id = std::uint64_t;
  static constexpr int kMaxFiresPerFrame = 1000;

  explicit TimerQueue(const GameClock& clock);
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  // Starting a name again adds another timer of that name.
  Id start(const Component* owner, std::string name, float delay, std::function<void()> action,
           float repeat = 0.0f);
  void cancel(Id id);
  // Every timer of that name and owner.
  void cancel(const Component* owner, std::string_view name);
  void cancelAll(const Component* owner);
  bool isRunning(const Component* owner, std::string_view name) const;
  bool isRunning(Id id) const { return timers_.count(id) != 0; }

  // Runs the actions of due timers in time order; World::step calls it once a frame.
  void runDue();

  std::size_t count() const { return timers_.size(); }

 private:
  struct Timer {
    const Component* owner;
    std::string name;
    double due;
    float repeat;
    std::function<void()> action;
    std::uint64_t seq;
    long long fireFrame = -1;
    int firesThisFrame = 0;
  };
  struct Due {
    double time;
    Id id;
    std::uint64_t seq;
  };
  struct Later {
    bool operator()(const Due& a, const Due& b) const {
      return a.time != b.time ? a.time > b.time : a.id > b.id;
    }
  };

  void push(Id id, Timer& t);
  void erase(Id id);

  const GameClock& clock_;
  Id nextId_ = 0;
  std::uint64_t nextSeq_ = 0;
  bool running_ = false;
  std::unordered_map<Id, Timer> timers_;
  std::unordered_map<const Component*, std::vector<Id>> byOwner_;
  std::vector<Due> heap_;
  std::vector<Due> incoming_;  // started while runDue runs: first considered next frame
};

}  // namespace eb
