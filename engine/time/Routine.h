#pragma once
// Timed routines: C++20 coroutines that wait in game seconds.
//
//   Routine Blink(float t) { co_await Wait{t}; hide(); }
//   RoutineHandle h = startRoutine(Blink(0.5f));
//
// A Routine does nothing until a Component starts it. Starting runs it at once up to its first
// wait; from then on it belongs to that component and ends when the component's object is
// disabled or destroyed, or when it is stopped. A routine stopped while it is running (it stops
// itself, or something it called does) finishes its current step and ends at its next wait.
#include "engine/time/Coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace eb {

class RoutineScheduler;
namespace detail {
struct RoutineState;
}

// Awaitables. A wait of 0 or less resumes on the next frame, whatever the time scale.
struct Wait {
  float seconds;  // scaled game seconds
};
struct WaitUnscaled {
  float seconds;  // real seconds, ignoring the time scale
};
struct NextFrame {};
// Waits whose end changes nothing a payout reads or adds to (a countdown's picture, a label's
// end, traffic): a long frame may fold the payouts due before it into one (see
// RoutineScheduler::foldable). Any other scaled wait ends a fold.
struct WaitQuiet {
  float seconds;
};
// `times` waits of `seconds` one after another, as many Wait{seconds} would be: a payer that
// folded that many of its payouts into this one. Quiet like WaitQuiet.
struct WaitRepeated {
  float seconds;
  int times;
};

class Routine {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() { return std::exchange(h_, nullptr); }

  struct promise_type {
    detail::RoutineState* state = nullptr;  // the started routine this frame runs for
    Handle waitingChild = nullptr;          // a nested routine this one awaits
    Handle parent = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct WaitAwaiter {
      promise_type* p;
      float seconds;
      bool unscaled;
      bool nextFrame;
      bool quiet = false;
      int repeats = 1;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept;
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(Wait w) { return {this, w.seconds, false, false}; }
    WaitAwaiter await_transform(WaitUnscaled w) { return {this, w.seconds, true, false}; }
    WaitAwaiter await_transform(NextFrame) { return {this, 0.0f, false, true}; }
    WaitAwaiter await_transform(WaitQuiet w) { return {this, w.seconds, false, false, true}; }
    WaitAwaiter await_transform(WaitRepeated w) { return {this, w.seconds, false, false, true, w.times}; }

    // co_await of another Routine runs it to its end inside this one; it starts at once.
    // The awaiter owns the child frame, so it dies with the awaiting frame.
    struct ChildAwaiter {
      promise_type* p;
      Handle child;
      ChildAwaiter(promise_type* parent, Handle c) : p(parent), child(c) {}
      ChildAwaiter(ChildAwaiter&& o) noexcept : p(o.p), child(std::exchange(o.child, nullptr)) {}
      ChildAwaiter(const ChildAwaiter&) = delete;
      ChildAwaiter& operator=(const ChildAwaiter&) = delete;
      ChildAwaiter& operator=(ChildAwaiter&&) = delete;
      ~ChildAwaiter() {
        if (child) child.destroy();
      }
      bool await_ready() const noexcept { return !child; }
      bool await_suspend(Handle self) noexcept;
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& r);
  };

 private:
  Handle h_ = nullptr;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) {
  return ChildAwaiter(this, r.release());
}

// Refers to a started routine without owning it; stays safe to use after the routine ended.
// The scheduler must outlive the handle's uses (it lives as long as its World).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* s, std::uint64_t id) : scheduler_(s), id_(id) {}
  bool running() const;
  void stop();  // no-op when not running
  explicit operator bool() const { return running(); }
  std::uint64_t id() const { return id_; }

 private:
  RoutineScheduler* scheduler_ = nullptr;
  std::uint64_t id_ = 0;
};

}  // namespace eb
