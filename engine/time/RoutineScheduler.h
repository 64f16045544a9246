#pragma once
// Owns the frames of started routines. Each routine is tagged with the component that started
// it (or nullptr for a world-level one) so that disabling or destroying that component ends it.
//
// Waits carry their overshoot: a routine woken late by a long frame schedules its next wait from
// the time it was due, not from the frame's time, and it is resumed again within the same frame
// while it is still due. So 100 waits of 0.1 s end at 10 s of game time whatever the frame rate.
#include "engine/time/GameClock.h"
#include "engine/time/Routine.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eb {

class Component;

namespace detail {

struct RoutineState {
  std::uint64_t id = 0;
  std::uint32_t slot = 0;        // index in the scheduler's pool
  std::uint32_t generation = 0;  // starts made in this slot; wraps after 2^32
  std::uint64_t order = 0;       // start order
  bool live = false;
  Routine::Handle root = nullptr;
  const Component* owner = nullptr;
  // The wait the routine suspended on, filled in by the awaiter.
  bool hasWait = false;
  bool waitUnscaled = false;
  bool waitNextFrame = false;
  float waitSeconds = 0.0f;
  // When set, the current resumption was due at `carryTime` on the clock of kind `carryUnscaled`.
  bool carry = false;
  bool carryUnscaled = false;
  double carryTime = 0.0;
  std::uint64_t waitSeq = 0;  // tells current queue entries from stale ones
  bool running = false;
  bool stopped = false;
  long long resumeFrame = -1;
  int resumesThisFrame = 0;
};

}  // namespace detail

class RoutineScheduler {
 public:
  // More resumptions than this of one routine in one frame wait for the next frame: a tiny wait
  // in a loop must not freeze the game.
  static constexpr int kMaxResumesPerFrame = 1000;

  explicit RoutineScheduler(const GameClock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. The handle is not running when the routine
  // ended before waiting (or was not valid).
  RoutineHandle start(Routine routine, const Component* owner);
  bool running(std::uint64_t id) const;
  void stop(std::uint64_t id);
  void stopAll(const Component* owner);
  void stopEverything();

  // Resumes every routine whose wait has ended; World::step calls it once a frame.
  void resumeDue();

  std::size_t count() const { return live_; }
  std::size_t countOf(const Component* owner) const;

 private:
  // Queue entries point straight at their state: states are pooled, never freed while the
  // scheduler lives, and a stale entry is told by its seq.
  struct Due {
    std::uint64_t seq;
    detail::RoutineState* state;
  };
  // Routines due at the same instant share a bucket (waits are mostly alike, so there are few
  // distinct instants); buckets run in time order, each in the order its routines suspended.
  using Queue = std::map<double, std::vector<Due>>;
  struct NextFrameEntry {
    detail::RoutineState* state;
    std::uint64_t seq;
    long long frame;  // the frame it suspended in
  };

  void resume(detail::RoutineState& s);
  void settle(detail::RoutineState& s);
  void remove(std::uint64_t id);
  void drain(Queue& queue, double now, bool unscaled);
  // The bucket of routines due at `due`, made (from a spare if there is one) when missing.
  std::vector<Due>& bucketAt(Queue& queue, double due);
  static constexpr std::size_t kSpareBuckets = 64;
  void compact(Queue& queue);
  detail::RoutineState* find(std::uint64_t id) const;

  const GameClock& clock_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t nextSeq_ = 0;
  std::size_t live_ = 0;
  std::vector<std::unique_ptr<detail::RoutineState>> pool_;  // every state ever made
  std::vector<detail::RoutineState*> free_;
  std::unordered_map<const Component*, std::vector<std::uint64_t>> byOwner_;
  Queue scaled_;
  Queue unscaled_;
  // Drained buckets kept with their nodes and capacity: the estates of a building fill a new
  // bucket every few frames, and reusing one spares the map node and the list's regrowth.
  std::vector<Queue::node_type> spareBuckets_;
  std::size_t queued_ = 0;  // entries in both queues, stale ones included
  std::vector<NextFrameEntry> nextFrame_;
};

}  // namespace eb
