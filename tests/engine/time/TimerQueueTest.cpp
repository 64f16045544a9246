/*
 * Checks named, delayed actions that a component starts, optionally repeating, and that run on the
 * world's game clock. Tests step the world past due times and count the calls. Several actions
 * cancel, restart or destroy their own timer while it is firing, so the queue has to cope with
 * changes made from inside a callback.
 */
#include "engine/time/TimerQueue.h"

#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb::test {
namespace {

class Timers : public ::testing::Test, public WorldFixture {
 protected:
  GameObject& object = world.createObject("O");
  Host& host = object.addComponent<Host>();
};

TEST_F(Timers, OneShotAndRepeatingTimersFireOnTheGameClock) {
  int once = 0;
  int repeats = 0;
  host.startTimer("once", 0.5f, [&] { ++once; });
  // The last argument is the repeat interval; without it the timer fires once. Firing at 0.25, 0.5
  // and so on up to 2.0 makes 8 calls by 2.01 s.
  host.startTimer(
      "tick", 0.25f, [&] { ++repeats; }, 0.25f);
  runUntil(0.45);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeats, 1);
  runUntil(2.01);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 8);
  EXPECT_FALSE(host.isTimerRunning("once"));
  EXPECT_TRUE(host.isTimerRunning("tick"));
}

TEST_F(Timers, RepeatingTimerCatchesUpInALongFrame) {
  int repeats = 0;
  host.startTimer(
      "tick", 0.1f, [&] { ++repeats; }, 0.1f);
  // One frame covers the due times 0.1 to 1.0, and each is paid separately, so the action runs ten
  // times.
  world.step(1.05f);
  EXPECT_EQ(repeats, 10);
}

TEST_F(Timers, CancelByNameCancelAllAndDisable) {
  int a = 0;
  int b = 0;
  host.startTimer("a", 0.2f, [&] { ++a; });
  // Same name as the timer above and also due before 0.5 s; a single cancel must leave neither of
  // them to fire.
  host.startTimer("a", 0.3f, [&] { ++a; });
  host.startTimer(
      "b", 0.2f, [&] { ++b; }, 0.2f);
  host.cancelTimer("a");
  EXPECT_FALSE(host.isTimerRunning("a"));
  EXPECT_TRUE(host.isTimerRunning("b"));
  runUntil(0.5);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);

  host.cancelAllTimers();
  runUntil(1.0);
  EXPECT_EQ(b, 2);

  host.startTimer(
      "b", 0.2f, [&] { ++b; }, 0.2f);
  // Going inactive discards the timer, so becoming active again has nothing to continue.
  object.setActive(false);
  object.setActive(true);
  runUntil(2.0);
  EXPECT_EQ(b, 2) << "disabling the object ends its timers";
  object.setActive(false);
  host.startTimer("late", 0.1f, [&] { ++b; });
  EXPECT_FALSE(host.isTimerRunning("late"));
}

TEST_F(Timers, ActionThatCancelsOrRestartsItsOwnTimer) {
  int fired = 0;
  host.startTimer(
      "self", 0.1f,
      [&] {
        ++fired;
        host.cancelTimer("self");
      },
      0.1f);
  runUntil(1.0);
  EXPECT_EQ(fired, 1);

  // Rescheduling from inside the action, as a random spawner does.
  int ticks = 0;
  std::function<void()> tick = [&] {
    ++ticks;
    host.startTimer("spawn", 0.45f, tick);
  };
  host.startTimer("spawn", 0.45f, tick);  // at 1.0: ticks near 1.45, 1.9, 2.35, 2.8, 3.25
  runUntil(3.0);
  EXPECT_EQ(ticks, 4);
}

TEST_F(Timers, ZeroDelayStartedByATimerWaitsForTheNextFrame) {
  int chained = 0;
  // If a zero delay were served in the frame that started it, this chain would keep one step
  // running forever.
  std::function<void()> again = [&] {
    ++chained;
    host.startTimer("again", 0.0f, again);
  };
  host.startTimer("again", 0.0f, again);
  world.step(kFrame);
  EXPECT_EQ(chained, 1);
  world.step(kFrame);
  EXPECT_EQ(chained, 2);
}

TEST_F(Timers, TimeScaleZeroHoldsTimers) {
  int fired = 0;
  host.startTimer("t", 0.5f, [&] { ++fired; });
  world.clock().timeScale = 0.0f;
  frames(120);
  EXPECT_EQ(fired, 0);
  world.clock().timeScale = 1.0f;
  runUntil(0.51);
  EXPECT_EQ(fired, 1);
}

TEST_F(Timers, DestroyingTheOwnerFromItsOwnTimerIsSafe) {
  int fired = 0;
  host.startTimer(
      "end", 0.1f,
      [&] {
        ++fired;
        world.destroy(object);
      },
      0.1f);
  // The interval would allow more firings up to 1.0 s, but with the owner gone the timer must not
  // be queued again.
  runUntil(1.0);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(world.timers().count(), 0u);
  EXPECT_TRUE(world.roots().empty());
}

}  // namespace
}  // namespace eb::test
