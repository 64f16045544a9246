#pragma once
// Timed routines: C++20 coroutines that wait in game seconds.
//
//   Routine Blink(float t) { co_await Wait{t}; hide(); }
//   RoutineHandle h = StartCoroutine(Blink(0.5f));
//
// A Routine does nothing until a Component starts it; from then on it belongs to that component
// and ends when the component's object is disabled or destroyed, or when it is stopped.
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/time/Coroutine.h"

namespace eb {

class RoutineScheduler;

// Awaitables. A wait of 0 or less resumes on the next pass of the scheduler (the next frame).
struct Wait {
  float seconds;  // scaled game seconds
};
struct WaitUnscaled {
  float seconds;  // real seconds, ignoring the time scale
};
struct NextFrame {};

class Routine {
 public:
  struct promise_type;
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(h_); }
  Handle release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    double wakeTime = 0.0;
    bool unscaled = false;
    Handle waitingChild = nullptr;  // a nested routine this one awaits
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
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) noexcept;
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(Wait w) { return {this, w.seconds, false}; }
    WaitAwaiter await_transform(WaitUnscaled w) { return {this, w.seconds, true}; }
    WaitAwaiter await_transform(NextFrame) { return {this, 0.0f, false}; }

    // co_await of another Routine runs it to its end inside this one.
    struct ChildAwaiter {
      promise_type* p;
      Routine child;
      bool await_ready() const noexcept { return !child.valid(); }
      bool await_suspend(Handle self) noexcept;
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& r) { return {this, std::move(r)}; }
  };

 private:
  Handle h_ = nullptr;
};

// Refers to a started routine without owning it; stays safe to use after the routine ended.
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
