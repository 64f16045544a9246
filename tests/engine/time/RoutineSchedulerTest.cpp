/*
 * Drives coroutine routines through a component that owns them, stepping a world frame by frame
 * and reading what ran from counters and logs the coroutines write by reference. The coroutines at
 * namespace scope hold the waits; the tests start them, move the clock to just before and just
 * after a due time, and compare. Other tests stop routines from outside, from their own step or by
 * destroying the owner, then check the handle and the scheduler's counts. The references point at
 * locals of the test body, so no routine may be resumed once that body has returned.
 */
#include "engine/time/RoutineScheduler.h"

#include "engine/time/DelayAction.h"
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eb::test {
namespace {

class Routines : public ::testing::Test, public WorldFixture {
 protected:
  GameObject& object = world.createObject("O");
  Host& host = object.addComponent<Host>();
};

// The end time is read in the same resume as the hundredth step, so it is the time of the frame
// that ran it, which may lie up to one frame after the due time.
Routine hundredWaits(const GameClock& clock, int& steps, double& endedAt) {
  for (int i = 0; i < 100; ++i) {
    co_await Wait{0.1f};
    ++steps;
  }
  endedAt = clock.time;
}

// Waits in a row must be measured from the previous due time, not from the frame that noticed it.
// With frames of 0.07 s, rounding each 0.1 s wait up to two frames would take 14 s for the
// hundred; with frames of 1 s, ten waits have to finish inside one frame.
TEST_F(Routines, HundredWaitsOfATenthReachTenSecondsWithinOneFrame) {
  for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.07f, 0.25f, 1.0f}) {
    SCOPED_TRACE(dt);
    // A world of its own for each frame length starts the clock at zero, which the absolute bounds
    // on the end time rely on.
    Services s;
    World w(s);
    Host& h = w.createObject("O").addComponent<Host>();
    int steps = 0;
    double endedAt = -1.0;
    RoutineHandle r = h.startRoutine(hundredWaits(w.clock(), steps, endedAt));
    while (r.running() && w.clock().time < 20.0) w.step(dt);
    EXPECT_EQ(steps, 100);
    EXPECT_GE(endedAt, 10.0 - 1e-4);
    EXPECT_LE(endedAt, 10.0 + dt + 1e-4);
  }
}

// The two counters tell apart a routine that was refused (0, 0), one that is waiting (1, 0) and
// one that ran to its end (1, 1).
Routine counting(int& before, int& after, float wait) {
  ++before;
  co_await Wait{wait};
  ++after;
}

TEST_F(Routines, StartRunsAtOnceUpToTheFirstWait) {
  int before = 0;
  int after = 0;
  RoutineHandle h = host.startRoutine(counting(before, after, 0.5f));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(h.running());
  runUntil(0.45);
  EXPECT_EQ(after, 0);
  runUntil(0.51);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(world.routines().count(), 0u);
}

// With the clock standing still, a zero wait is due at once, yet it must not resume inside
// startRoutine; the step that follows resumes it although no game time has passed.
TEST_F(Routines, ZeroWaitAndNextFrameResumeOnTheNextFrameEvenWhenTimeStands) {
  int before = 0;
  int after = 0;
  world.clock().timeScale = 0.0f;
  host.startRoutine(counting(before, after, 0.0f));
  EXPECT_EQ(after, 0);
  world.step(kFrame);
  EXPECT_EQ(after, 1);
}

Routine unscaledHalfSecond(int& done) {
  co_await WaitUnscaled{0.5f};
  ++done;
}

// The pause falls halfway through the one-second wait. The 600 frames add nothing to game time, so
// the other half is still owed afterwards and the routine ends near 1.0 on the game clock, between
// the checks at 0.95 and 1.01.
TEST_F(Routines, TimeScaleZeroStandsRoutinesStillButNotUnscaledOnes) {
  int before = 0;
  int after = 0;
  int unscaledDone = 0;
  host.startRoutine(counting(before, after, 1.0f));
  host.startRoutine(unscaledHalfSecond(unscaledDone));
  runUntil(0.5);
  world.clock().timeScale = 0.0f;
  frames(600);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(unscaledDone, 1);
  EXPECT_NEAR(world.clock().time, 0.5, 0.02);
  world.clock().timeScale = 1.0f;
  runUntil(0.95);
  EXPECT_EQ(after, 0);
  runUntil(1.01);
  EXPECT_EQ(after, 1);
}

// Sets a flag when its frame is destroyed, to see that stopping really ends the routine.
struct FrameGuard {
  // Shared with the test, so the count can still be read after the coroutine frame holding the
  // guard is gone.
  std::shared_ptr<int> destroyed;
  ~FrameGuard() { ++*destroyed; }
};

// The loop has no exit, so the guard's destructor can run only when the suspended frame itself is
// destroyed.
Routine guarded(std::shared_ptr<int> destroyed, int& resumed) {
  FrameGuard guard{std::move(destroyed)};
  for (;;) {
    co_await Wait{0.1f};
    ++resumed;
  }
}

TEST_F(Routines, EveryWayOfStoppingEndsTheFrame) {
  struct Way {
    const char* what;
    std::function<void(Host&, RoutineHandle&)> stop;
  };
  // Each way gets the component and the handle and uses what it needs; all of them must give the
  // same result in the loop below.
  const Way ways[] = {
      {"handle", [](Host&, RoutineHandle& h) { h.stop(); }},
      {"stopRoutine", [](Host& c, RoutineHandle& h) { c.stopRoutine(h); }},
      {"stop all", [](Host& c, RoutineHandle&) { c.stopAllRoutines(); }},
      {"object deactivated", [](Host& c, RoutineHandle&) { c.gameObject().setActive(false); }},
      {"parent deactivated", [](Host& c, RoutineHandle&) { c.gameObject().parent()->setActive(false); }},
      {"component disabled", [](Host& c, RoutineHandle&) { c.setEnabled(false); }},
      {"object destroyed", [](Host& c, RoutineHandle&) { c.world().destroy(c.gameObject()); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    GameObject& parent = world.createObject("Parent");
    Host& c = world.createObject("Child", &parent).addComponent<Host>();
    auto destroyed = std::make_shared<int>(0);
    int resumed = 0;
    RoutineHandle h = c.startRoutine(guarded(destroyed, resumed));
    // Lets the routine resume at least once, so that it is stopped in the middle of its loop and
    // not in its first wait.
    frames(10);
    int before = resumed;
    EXPECT_GT(before, 0);
    way.stop(c, h);
    // Checked before another frame runs: the routine was suspended, so stopping it must destroy
    // its frame on the spot, and exactly once.
    EXPECT_EQ(*destroyed, 1);
    EXPECT_FALSE(h.running());
    frames(30);
    EXPECT_EQ(resumed, before);
    h.stop();  // harmless after the end
    world.destroy(parent);
    frames(1);
  }
  EXPECT_EQ(world.routines().count(), 0u);
}

// Deactivating ends the routine instead of pausing it. The 30 frames after reactivation would show
// any resume that was still pending.
TEST_F(Routines, ReenablingDoesNotRevive) {
  auto destroyed = std::make_shared<int>(0);
  int resumed = 0;
  host.startRoutine(guarded(destroyed, resumed));
  object.setActive(false);
  object.setActive(true);
  frames(30);
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(world.routines().countOf(&host), 0u);
}

// The Routine is already built when startRoutine refuses it, so a count of 0 also shows that
// calling a coroutine function runs none of its body.
TEST_F(Routines, InactiveComponentCannotStartOne) {
  object.setActive(false);
  int before = 0;
  int after = 0;
  RoutineHandle h = host.startRoutine(counting(before, after, 0.1f));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(before, 0);
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, StopAllOnlyTouchesItsOwnComponent) {
  Host& other = world.createObject("Other").addComponent<Host>();
  int b1 = 0, a1 = 0, b2 = 0, a2 = 0;
  host.startRoutine(counting(b1, a1, 0.2f));
  other.startRoutine(counting(b2, a2, 0.2f));
  host.stopAllRoutines();
  runUntil(0.3);
  EXPECT_EQ(a1, 0);
  EXPECT_EQ(a2, 1);
}

// The handle is taken by reference because the first step runs inside startRoutine, before the
// caller's variable is assigned. Only after the first wait does it name this routine.
Routine stopsItself(RoutineHandle& me, std::vector<std::string>& out) {
  out.push_back("first");
  co_await Wait{0.1f};
  // The frame is executing here and cannot be destroyed under its own feet; the stop takes effect
  // when the step reaches its next wait.
  me.stop();
  out.push_back("rest of the step");
  co_await Wait{0.1f};
  out.push_back("never");
}

TEST_F(Routines, RoutineThatStopsItselfFinishesItsCurrentStep) {
  RoutineHandle self;
  std::vector<std::string> log;
  self = host.startRoutine(stopsItself(self, log));
  runUntil(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "rest of the step"}));
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, ReplacingTheRoutineFromInsideItPaysTheCurrentStepOnce) {
  // The estate pattern: a routine's own step restarts the routine that is running it.
  int ticks = 0;
  RoutineHandle current;
  std::function<Routine(bool)> earn;
  // A coroutine lambda keeps its captures in the closure, not in its frame, so earn must stay
  // alive and unassigned while a routine made from it may resume.
  earn = [&](bool building) -> Routine {
    if (building) {
      co_await Wait{0.5f};
      // Stop comes before the assignment, since afterwards the handle names the new routine. At
      // 0.5 s the new one ticks once, then this one falls into the loop, ticks once more and ends
      // at its wait, giving 2; the new one's tick at 1.5 s gives 3.
      current.stop();
      current = host.startRoutine(earn(false));  // pays its first tick at once
    }
    for (;;) {
      ++ticks;
      co_await Wait{1.0f};
    }
  };
  current = host.startRoutine(earn(true));
  runUntil(0.51);
  EXPECT_EQ(ticks, 2) << "the new routine's tick and the finishing routine's own";
  runUntil(1.52);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(world.routines().countOf(&host), 1u);
}

// A negative wait makes the child finish without suspending, which tests a parent that must carry
// on in the same step.
Routine child(std::vector<std::string>& out, float wait) {
  out.push_back("child starts");
  if (wait >= 0.0f) co_await Wait{wait};
  out.push_back("child ends");
}

Routine parentOf(std::vector<std::string>& out, float wait) {
  out.push_back("parent starts");
  co_await child(out, wait);
  out.push_back("parent resumes");
  co_await Wait{0.25f};
  out.push_back("parent ends");
}

TEST_F(Routines, NestedRoutinesRunInsideTheirParent) {
  std::vector<std::string> out;
  RoutineHandle h = host.startRoutine(parentOf(out, 0.5f));
  EXPECT_EQ(out, (std::vector<std::string>{"parent starts", "child starts"}));
  runUntil(0.45);
  EXPECT_EQ(out.size(), 2u);
  runUntil(0.51);
  EXPECT_EQ(out.back(), "parent resumes");
  runUntil(0.76);
  EXPECT_EQ(out.back(), "parent ends");
  EXPECT_FALSE(h.running());

  out.clear();
  host.startRoutine(parentOf(out, -1.0f));
  EXPECT_EQ(out, (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent resumes"}));
  runUntil(world.clock().time + 0.3);
  EXPECT_EQ(out.back(), "parent ends");

  out.clear();
  // Only the parent has a handle. Stopping it while it waits on the child must take the child
  // along, so neither "child ends" nor "parent resumes" appears.
  RoutineHandle stopped = host.startRoutine(parentOf(out, 0.5f));
  frames(5);
  stopped.stop();
  runUntil(2.0);
  EXPECT_EQ(out, (std::vector<std::string>{"parent starts", "child starts"}));
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, DelayActionRunsOnceAfterItsTimeUnlessStopped) {
  int runs = 0;
  host.startRoutine(DelayAction(0.3f, [&] { ++runs; }));
  RoutineHandle stopped = host.startRoutine(DelayAction(0.3f, [&] { runs += 100; }));
  // An empty action must be accepted and simply do nothing when its time comes.
  host.startRoutine(DelayAction(0.1f, nullptr));
  runUntil(0.25);
  EXPECT_EQ(runs, 0);
  stopped.stop();
  runUntil(1.0);
  EXPECT_EQ(runs, 1);

  host.startRoutine(DelayAction(0.5f, [&] { runs += 10; }));
  runUntil(1.2);
  world.destroy(object);
  runUntil(2.0);
  EXPECT_EQ(runs, 1) << "destroying the owner stops its delayed actions";
}

Routine tinySteps(long long& resumes) {
  for (;;) {
    co_await Wait{1e-7f};
    ++resumes;
  }
}

// A frame of 1 s holds about ten million waits of 1e-7 s. The scheduler stops at its limit, and
// the next frame, however short, goes on with the backlog up to the same limit.
TEST_F(Routines, TinyWaitsInALoopCannotFreezeAFrame) {
  long long resumes = 0;
  host.startRoutine(tinySteps(resumes));
  world.step(1.0f);
  EXPECT_EQ(resumes, RoutineScheduler::kMaxResumesPerFrame);
  world.step(kFrame);
  EXPECT_EQ(resumes, 2 * RoutineScheduler::kMaxResumesPerFrame) << "the rest waits, in order";
}

TEST_F(Routines, ManyStoppedRoutinesDoNotDisturbTheLiveOnes) {
  int before = 0;
  int after = 0;
  int lateBefore = 0;
  int lateAfter = 0;
  host.startRoutine(counting(before, after, 0.5f));
  for (int i = 0; i < 5000; ++i) {
    // Every tenth routine is kept, 500 of the 5000. The last one kept has i = 4990 and is due at
    // 5.24 s, before the run ends at 6 s.
    RoutineHandle h = host.startRoutine(counting(lateBefore, lateAfter, 0.25f + 0.001f * i));
    if (i % 10 != 0) h.stop();
  }
  frames(2);  // drops the stale entries
  runUntil(6.0);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(lateAfter, 500);
  EXPECT_EQ(world.routines().count(), 0u);
}

// Both actions are due within the one 0.25 s step, so the victim's is already owed when the
// earlier one destroys its owner, and it still must not run. The fresh object's zero delay,
// started during that step, waits for the next.
TEST_F(Routines, CallbackThatDestroysOrCreatesObjectsIsSafe) {
  GameObject& victim = world.createObject("Victim");
  Host& victimHost = victim.addComponent<Host>();
  int victimRuns = 0;
  victimHost.startRoutine(DelayAction(0.2f, [&] { ++victimRuns; }));
  // Due first, in the same frame as the victim's.
  host.startRoutine(DelayAction(0.19f, [&] {
    world.destroy(victim);
    world.destroy(object);  // its own object, from inside its routine
    Host& fresh = world.createObject("Fresh").addComponent<Host>();
    fresh.startRoutine(DelayAction(0.0f, [&] { ++victimRuns; }));
  }));
  world.step(0.25f);
  EXPECT_EQ(victimRuns, 0);
  world.step(kFrame);
  EXPECT_EQ(victimRuns, 1) << "only the fresh object's action";
  EXPECT_EQ(world.roots().size(), 1u);
}

}  // namespace
}  // namespace eb::test
