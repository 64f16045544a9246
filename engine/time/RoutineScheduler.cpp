#include "engine/time/RoutineScheduler.h"

#include "engine/time/WaitChain.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace eb {

using detail::RoutineState;

void Routine::promise_type::WaitAwaiter::await_suspend(Handle) noexcept {
  RoutineState* s = p->state;
  if (s == nullptr) return;
  s->hasWait = true;
  s->waitUnscaled = unscaled;
  // NaN counts as no wait at all rather than poisoning the queue order.
  s->waitNextFrame = nextFrame || !(seconds > 0.0f);
  s->waitSeconds = seconds;
  s->waitQuiet = quiet;
  s->waitRepeats = repeats > 1 ? repeats : 1;
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle self) noexcept {
  Handle c = child;
  c.promise().state = p->state;
  c.promise().parent = self;
  p->waitingChild = c;
  c.resume();
  if (c.done()) {
    p->waitingChild = nullptr;
    return false;  // carry on at once; the child frame dies with this awaiter
  }
  return true;
}

bool RoutineHandle::running() const {
  return scheduler_ != nullptr && scheduler_->running(id_);
}

void RoutineHandle::stop() {
  if (scheduler_ != nullptr) scheduler_->stop(id_);
}

RoutineScheduler::RoutineScheduler(const GameClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
  // Nothing counts as running while the frames go: their destructors may ask.
  std::vector<Routine::Handle> roots;
  for (auto& s : pool_) {
    if (s->live && s->root) roots.push_back(s->root);
    s->live = false;
  }
  live_ = 0;
  for (Routine::Handle root : roots) root.destroy();
}

RoutineState* RoutineScheduler::find(std::uint64_t id) const {
  const auto slot = static_cast<std::uint32_t>(id);
  if (slot >= pool_.size()) return nullptr;
  RoutineState* s = pool_[slot].get();
  return s->live && s->id == id ? s : nullptr;
}

RoutineHandle RoutineScheduler::start(Routine routine, const Component* owner) {
  if (!routine.valid()) return {};
  RoutineState* fresh;
  if (free_.empty()) {
    pool_.push_back(std::make_unique<RoutineState>());
    fresh = pool_.back().get();
    fresh->slot = static_cast<std::uint32_t>(pool_.size() - 1);
  } else {
    fresh = free_.back();
    free_.pop_back();
    const std::uint32_t slot = fresh->slot;
    const std::uint32_t generation = fresh->generation;
    *fresh = RoutineState{};
    fresh->slot = slot;
    fresh->generation = generation;
  }
  RoutineState& s = *fresh;
  // The id names the pool slot and how often it was used, so a handle finds its state without
  // a lookup table and an old handle never matches the slot's next routine.
  ++s.generation;
  s.id = (static_cast<std::uint64_t>(s.generation) << 32) | s.slot;
  s.order = ++nextOrder_;
  s.live = true;
  ++live_;
  s.root = routine.release();
  s.owner = owner;
  s.root.promise().state = &s;
  if (owner != nullptr) byOwner_[owner].push_back(s.id);
  std::uint64_t id = s.id;
  resume(s);
  settle(s);
  return RoutineHandle(this, id);
}

bool RoutineScheduler::running(std::uint64_t id) const {
  RoutineState* s = find(id);
  return s != nullptr && !s->stopped;
}

void RoutineScheduler::stop(std::uint64_t id) {
  RoutineState* s = find(id);
  if (s == nullptr) return;
  if (s->running) {
    // Somewhere up the stack this routine is executing: let it reach its next wait.
    s->stopped = true;
    return;
  }
  remove(id);
}

void RoutineScheduler::stopAll(const Component* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  std::vector<std::uint64_t> ids = it->second;
  for (std::uint64_t id : ids) stop(id);
}

void RoutineScheduler::stopEverything() {
  // In the order they started.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> live;
  live.reserve(live_);
  for (auto& s : pool_)
    if (s->live) live.emplace_back(s->order, s->id);
  std::sort(live.begin(), live.end());
  for (auto& [order, id] : live) stop(id);
}

std::size_t RoutineScheduler::countOf(const Component* owner) const {
  auto it = byOwner_.find(owner);
  return it == byOwner_.end() ? 0 : it->second.size();
}

void RoutineScheduler::resume(RoutineState& s) {
  if (s.resumeFrame != clock_.frameCount) {
    s.resumeFrame = clock_.frameCount;
    s.resumesThisFrame = 0;
  }
  ++s.resumesThisFrame;
  s.running = true;
  s.hasWait = false;
  RoutineState* outer = std::exchange(current_, &s);

  Routine::Handle cur = s.root;
  while (cur.promise().waitingChild) cur = cur.promise().waitingChild;
  cur.resume();
  // A finished nested routine hands control back to the one that awaited it.
  while (cur.done() && cur != s.root) {
    Routine::Handle parent = cur.promise().parent;
    parent.promise().waitingChild = nullptr;
    cur = parent;
    cur.resume();
  }
  s.running = false;
  s.carry = false;
  current_ = outer;
}

void RoutineScheduler::settle(RoutineState& s) {
  if (s.stopped || s.root.done() || !s.hasWait) {
    remove(s.id);
    return;
  }
  std::uint64_t seq = ++nextSeq_;
  s.waitSeq = seq;
  if (s.waitNextFrame) {
    nextFrame_.push_back({&s, seq, clock_.frameCount});
    return;
  }
  double now = s.waitUnscaled ? clock_.unscaledTime : clock_.time;
  double base = (s.carry && s.carryUnscaled == s.waitUnscaled) ? s.carryTime : now;
  // Repeated waits add up one by one, as the same number of single waits would.
  double due = base;
  if (s.waitRepeats > 1 && s.foldCount == s.waitRepeats && s.foldSeconds == s.waitSeconds &&
      s.foldFrom == base)
    due = s.foldDue;  // the sum foldable made
  else
    for (int i = 0; i < s.waitRepeats; ++i) due += static_cast<double>(s.waitSeconds);
  s.foldCount = 0;
  Queue& queue = s.waitUnscaled ? unscaled_ : scaled_;
  const bool barrier = !s.waitUnscaled && !s.waitQuiet;
  const bool tie = !s.waitUnscaled && s.announced;
  bucketAt(queue, due).push_back({seq, &s, barrier, tie});
  if (barrier) ++barriers_[due];
  if (tie) ++ties_[due];
  ++queued_;
}

void RoutineScheduler::announce(float seconds) {
  RoutineState* s = current_;
  if (s == nullptr) return;
  withdraw();
  const double base = s->resumedFromQueue ? s->resumedDue : clock_.time;
  s->announced = true;
  s->announcedDue = base + static_cast<double>(seconds);
  ++barriers_[s->announcedDue];
}

void RoutineScheduler::withdraw() {
  RoutineState* s = current_;
  if (s == nullptr || !s->announced) return;
  s->announced = false;
  dropBarrier(s->announcedDue);
}

void RoutineScheduler::drop(std::map<double, std::uint32_t>& counts, double due) {
  auto it = counts.find(due);
  if (it != counts.end() && --it->second == 0) counts.erase(it);
}

void RoutineScheduler::dropBarrier(double due) {
  drop(barriers_, due);
}

void RoutineScheduler::dropCounts(const Due& d, double due) {
  if (d.barrier) drop(barriers_, due);
  if (d.tie) drop(ties_, due);
}

int RoutineScheduler::foldable(float seconds, int most) {
  RoutineState* s = current_;
  // A stopped routine pays what it pays now and ends at its next wait.
  if (most <= 1 || !draining_ || s == nullptr || !s->resumedFromQueue || s->stopped || !(seconds > 0.0f))
    return 1;
  // The unscaled queue is drained after the scaled one: only scaled barriers come between.
  const double horizon = barriers_.empty() ? clock_.time : std::min(clock_.time, barriers_.begin()->first);
  const bool strict = !barriers_.empty() && barriers_.begin()->first <= clock_.time;
  int n = 1;
  double due = s->resumedDue + static_cast<double>(seconds);
  auto tie = ties_.upper_bound(s->resumedDue);
  double delta = 0.0;
  double ulp = 0.0;
  if (WaitChain::uniform(s->resumedDue, static_cast<double>(seconds), horizon, delta, ulp)) {
    // Count the instants at once, then stop at the first tie that is one of them.
    int k = WaitChain::uniformSteps(s->resumedDue, delta, horizon, strict, most - 1, due);
    const double last = s->resumedDue + k * delta;
    for (; tie != ties_.end() && tie->first <= last; ++tie)
      if (const long long at = WaitChain::indexOf(s->resumedDue, delta, ulp, tie->first); at > 0) {
        k = static_cast<int>(at) - 1;
        due = tie->first;
        break;
      }
    n = 1 + k;
  } else {
    // One by one. A barrier due at the same instant may come first in its bucket: stop before it.
    while (n < most && (strict ? due < horizon : due <= horizon)) {
      while (tie != ties_.end() && tie->first < due) ++tie;
      if (tie != ties_.end() && tie->first == due) break;
      ++n;
      due += static_cast<double>(seconds);
    }
  }
  s->foldCount = n;
  s->foldSeconds = seconds;
  s->foldFrom = s->resumedDue;
  s->foldDue = due;
  return n;
}

std::vector<RoutineScheduler::Due>& RoutineScheduler::bucketAt(Queue& queue, double due) {
  auto it = queue.lower_bound(due);
  if (it != queue.end() && it->first == due) return it->second;
  if (spareBuckets_.empty()) return queue.emplace_hint(it, due, std::vector<Due>{})->second;
  Queue::node_type node = std::move(spareBuckets_.back());
  spareBuckets_.pop_back();
  node.key() = due;
  return queue.insert(it, std::move(node))->second;
}

void RoutineScheduler::remove(std::uint64_t id) {
  RoutineState* s = find(id);
  if (s == nullptr) return;
  s->live = false;
  --live_;
  s->waitSeq = 0;  // queue entries still pointing here are stale now
  if (s->announced) {
    s->announced = false;
    dropBarrier(s->announcedDue);
  }
  free_.push_back(s);
  if (s->owner != nullptr) {
    auto o = byOwner_.find(s->owner);
    if (o != byOwner_.end()) {
      std::erase(o->second, id);
      if (o->second.empty()) byOwner_.erase(o);
    }
  }
  // Destroying the root frame destroys any nested frames it awaits.
  Routine::Handle root = std::exchange(s->root, nullptr);
  if (root) root.destroy();
}

void RoutineScheduler::drain(Queue& queue, double now, bool unscaled) {
  std::vector<std::pair<double, Due>> deferred;
  while (!queue.empty() && queue.begin()->first <= now) {
    // Out of the queue while it runs: routines resumed here wait at later instants only.
    Queue::node_type node = queue.extract(queue.begin());
    const double due = node.key();
    std::vector<Due>& bucket = node.mapped();
    queued_ -= bucket.size();
    for (const Due& d : bucket) {
      RoutineState* s = d.state;
      if (s->resumeFrame == clock_.frameCount && s->resumesThisFrame >= kMaxResumesPerFrame &&
          s->waitSeq == d.seq) {
        deferred.emplace_back(due, d);
        continue;
      }
      dropCounts(d, due);
      if (s->waitSeq != d.seq) continue;
      s->waitSeq = 0;
      s->resumedFromQueue = !unscaled;
      s->resumedDue = due;
      resume(*s);
      s->resumedFromQueue = false;
      // Set after resume() has cleared it: settle() schedules the next wait from `due`.
      s->carry = true;
      s->carryUnscaled = unscaled;
      s->carryTime = due;
      settle(*s);
    }
    bucket.clear();
    if (spareBuckets_.size() < kSpareBuckets) spareBuckets_.push_back(std::move(node));
  }
  for (auto& [due, d] : deferred) {
    bucketAt(queue, due).push_back(d);  // still counted in barriers_
    ++queued_;
  }
}

void RoutineScheduler::compact(Queue& queue) {
  for (auto it = queue.begin(); it != queue.end();) {
    std::size_t before = it->second.size();
    std::erase_if(it->second, [this, due = it->first](const Due& d) {
      if (d.state->waitSeq == d.seq) return false;
      dropCounts(d, due);
      return true;
    });
    queued_ -= before - it->second.size();
    it = it->second.empty() ? queue.erase(it) : std::next(it);
  }
}

void RoutineScheduler::resumeDue() {
  // Stopped routines leave their queue entries behind; drop them once they outnumber the live.
  if (queued_ > 2 * live_ + 1024) {
    compact(scaled_);
    compact(unscaled_);
  }
  if (!nextFrame_.empty()) {
    std::vector<NextFrameEntry> entries = std::move(nextFrame_);
    nextFrame_.clear();
    for (const NextFrameEntry& e : entries) {
      RoutineState* s = e.state;
      if (s->waitSeq != e.seq) continue;
      if (e.frame >= clock_.frameCount) {
        nextFrame_.push_back(e);
        continue;
      }
      s->waitSeq = 0;
      resume(*s);
      settle(*s);
    }
  }
  draining_ = true;
  drain(scaled_, clock_.time, false);
  draining_ = false;
  drain(unscaled_, clock_.unscaledTime, true);
}

}  // namespace eb
