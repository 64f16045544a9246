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
  bool waitQuiet = false;
  int waitRepeats = 1;
  // While it is resumed from the scaled queue: the instant it was due (for foldable).
  bool resumedFromQueue = false;
  double resumedDue = 0.0;
  // An announced instant (see RoutineScheduler::announce), counted in the barriers.
  bool announced = false;
  double announcedDue = 0.0;
  // The last fold's end, so that its WaitRepeated need not add the steps up again.
  int foldCount = 0;
  float foldSeconds = 0.0f;
  double foldFrom = 0.0;
  double foldDue = 0.0;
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

  // For the routine running now, which pays something at the end of every wait of `seconds`
  // (an estate's tick): how many payouts, counting the one due now, it may make at once, at most
  // `most`. Its next waits of `seconds` that end inside this frame count, up to the first
  // scaled wait of any routine that is not quiet: before it only payouts run, and they only add
  // up, so paying them together leaves the wallet as paying them in turn. 1 outside a frame's
  // routines or when a wait that is not quiet ends first. The routine then waits
  // WaitRepeated{seconds, n}.
  int foldable(float seconds, int most);
  // For the routine running now, whose quiet waits lead to something that matters about
  // `seconds` from now (a countdown's end): no fold passes that instant until the routine
  // withdraws it or ends. Announce a little early: an early instant only shortens folds. A
  // wait that is not quiet needs no announcement, but a quiet one whose resumption then
  // waits on one does: a fold decided before that resumption would not see it.
  void announce(float seconds);
  void withdraw();

  std::size_t count() const { return live_; }
  std::size_t countOf(const Component* owner) const;

 private:
  // Queue entries point straight at their state: states are pooled, never freed while the
  // scheduler lives, and a stale entry is told by its seq.
  struct Due {
    std::uint64_t seq;
    detail::RoutineState* state;
    bool barrier;  // a scaled wait that is not quiet: counted in barriers_
    bool tie;      // a scaled wait of a routine with an announcement: counted in ties_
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
  void dropBarrier(double due);
  static void drop(std::map<double, std::uint32_t>& counts, double due);
  void dropCounts(const Due& d, double due);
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
  // Scaled waits that are not quiet, by the instant they end (stale ones included, which only
  // makes folds shorter): a fold stops before the first.
  std::map<double, std::uint32_t> barriers_;
  // Scaled waits of routines with an announcement, by the instant they end. A payer resumed at
  // the same instant as such a routine keeps its place before or after it, as it would paying
  // one payout after another: a fold stops at such an instant.
  std::map<double, std::uint32_t> ties_;
  detail::RoutineState* current_ = nullptr;  // the routine being resumed
  bool draining_ = false;                    // inside drain of the scaled queue
};

}  // namespace eb
