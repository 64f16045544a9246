/*
 * Fires stored actions once the game clock reaches their due time. The map of timers is the truth
 * and the heap merely orders them: a heap entry counts while its seq equals its timer's, so
 * cancelling removes the timer and leaves the entry to be skipped later. runDue pops what is due,
 * calls it and pushes repeating timers back, while timers started from inside an action wait in a
 * side list until the pass ends.
 */
#include "engine/time/TimerQueue.h"

#include <algorithm>
#include <utility>

namespace eb {

TimerQueue::TimerQueue(const GameClock& clock) : clock_(clock) {}

TimerQueue::Id TimerQueue::start(const Component* owner, std::string name, float delay,
                                 std::function<void()> action, float repeat) {
  Id id = ++nextId_;
  double due = clock_.time + (delay > 0.0f ? static_cast<double>(delay) : 0.0);
  Timer t{owner, std::move(name), due, repeat > 0.0f ? repeat : 0.0f, std::move(action), 0};
  auto [it, inserted] = timers_.emplace(id, std::move(t));
  // Timers without an owner are not listed, so the calls that take an owner find none of them;
  // they are reached by id.
  if (owner != nullptr) byOwner_[owner].push_back(id);
  Due d{it->second.due, id, it->second.seq = ++nextSeq_};
  if (running_) {
    incoming_.push_back(d);
  } else {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
  return id;
}

void TimerQueue::push(Id id, Timer& t) {
  t.seq = ++nextSeq_;
  heap_.push_back({t.due, id, t.seq});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void TimerQueue::erase(Id id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  const Component* owner = it->second.owner;
  // The action may be the one running right now: move it out so it dies after the call.
  std::function<void()> doomed = std::move(it->second.action);
  timers_.erase(it);
  if (owner != nullptr) {
    auto o = byOwner_.find(owner);
    if (o != byOwner_.end()) {
      std::erase(o->second, id);
      if (o->second.empty()) byOwner_.erase(o);
    }
  }
}

void TimerQueue::cancel(Id id) {
  erase(id);
}

void TimerQueue::cancel(const Component* owner, std::string_view name) {
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return;
  // A copy, because erase edits this list and removes it from byOwner_ along with its last id.
  std::vector<Id> ids = o->second;
  for (Id id : ids) {
    auto it = timers_.find(id);
    if (it != timers_.end() && it->second.name == name) erase(id);
  }
}

void TimerQueue::cancelAll(const Component* owner) {
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return;
  std::vector<Id> ids = o->second;
  for (Id id : ids) erase(id);
}

bool TimerQueue::isRunning(const Component* owner, std::string_view name) const {
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return false;
  for (Id id : o->second) {
    auto it = timers_.find(id);
    if (it != timers_.end() && it->second.name == name) return true;
  }
  return false;
}

void TimerQueue::runDue() {
  // Cancelled timers leave entries behind; with 100 live timers they are swept out once the heap
  // holds more than 1224.
  if (heap_.size() > 2 * timers_.size() + 1024) {
    std::erase_if(heap_, [this](const Due& d) {
      auto it = timers_.find(d.id);
      return it == timers_.end() || it->second.seq != d.seq;
    });
    std::make_heap(heap_.begin(), heap_.end(), Later{});
  }
  running_ = true;
  std::vector<Due> deferred;
  const double now = clock_.time;
  while (!heap_.empty() && heap_.front().time <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Due d = heap_.back();
    heap_.pop_back();
    auto it = timers_.find(d.id);
    if (it == timers_.end() || it->second.seq != d.seq) continue;
    Timer& t = it->second;
    if (t.fireFrame != clock_.frameCount) {
      t.fireFrame = clock_.frameCount;
      t.firesThisFrame = 0;
    }
    if (t.firesThisFrame >= kMaxFiresPerFrame) {
      // Held aside because the entry is still due: back in the heap it would be popped again and
      // the loop would not end.
      deferred.push_back(d);
      continue;
    }
    ++t.firesThisFrame;
    std::function<void()> action = std::move(t.action);
    bool repeating = t.repeat > 0.0f;
    if (!repeating) erase(d.id);
    if (action) action();
    if (!repeating) continue;
    // The action may have cancelled its own timer.
    auto again = timers_.find(d.id);
    if (again == timers_.end()) continue;
    again->second.action = std::move(action);
    // Counts from the due time, not from now: a 0.1 s repeat due at 1.0, in a frame at 1.25, fires
    // for 1.0, 1.1 and 1.2 and is left due at 1.3. push goes to the heap even during the pass,
    // which is what lets it catch up.
    again->second.due = d.time + static_cast<double>(again->second.repeat);
    push(d.id, again->second);
  }
  running_ = false;
  for (const Due& d : deferred) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
  for (const Due& d : incoming_) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
  incoming_.clear();
}

}  // namespace eb
