// Payers that fold the payouts a long frame holds into one must leave the books as paying them
// one after another: a multiplier that ends mid-frame, a counter reset mid-frame and a countdown
// whose end changes the payout (announced, with quiet waits, on the payer's very instants) all
// cut the folds where they matter.
#include "engine/time/DelayAction.h"
#include "engine/time/RoutineScheduler.h"
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace eb::test {
namespace {

struct Books {
  std::uint64_t total = 0;   // every payout, like the wallet
  std::uint64_t points = 0;  // reset by a routine, like the level points
  std::uint64_t multiplier = 3;
  std::uint64_t rate = 1;  // raised when the countdown ends, like a finished construction
  int resumes = 0;
};

// Pays `times` payouts of rate x multiplier, one every `step` seconds; folds when `fold`.
Routine payer(RoutineScheduler& routines, Books& b, float step, int times, bool fold) {
  for (int left = times; left > 0;) {
    const int n = fold ? routines.foldable(step, left) : 1;
    b.total += static_cast<std::uint64_t>(n) * b.rate * b.multiplier;
    b.points += static_cast<std::uint64_t>(n) * b.rate * b.multiplier;
    ++b.resumes;
    left -= n;
    co_await WaitRepeated{step, n};
  }
}

Routine countdown(RoutineScheduler& routines, Books& b, float seconds, float step) {
  routines.announce(seconds - 2.0f * step);
  for (float t = seconds; t > 0.0f; t = t - step) co_await WaitQuiet{step};
  routines.withdraw();
  b.rate = 5;
}

struct Case {
  const char* name;
  float step;
  int times;
  float multiplierEnds;  // seconds; 0: never
  float resetAt;         // seconds; 0: never
  float countdown;       // seconds; 0: none
  float frame;
};

Books play(const Case& c, bool fold) {
  Services s;
  World w(s);
  Host& h = w.createObject("O").addComponent<Host>();
  Books b;
  // The countdown starts first, as a construction before its estate's auto-taps.
  if (c.countdown > 0.0f) h.startRoutine(countdown(w.routines(), b, c.countdown, c.step));
  h.startRoutine(payer(w.routines(), b, c.step, c.times, fold));
  if (c.multiplierEnds > 0.0f) h.startRoutine(DelayAction(c.multiplierEnds, [&b] { b.multiplier = 1; }));
  if (c.resetAt > 0.0f) h.startRoutine(DelayAction(c.resetAt, [&b] { b.points = 0; }));
  // Traffic and pictures wait quietly beside them.
  h.startRoutine(QuietDelayAction(0.55f, [] {}));
  while (w.clock().time < c.step * static_cast<float>(c.times) + 2.0) w.step(c.frame);
  return b;
}

TEST(RoutineFold, LongFramesFoldPayoutsAndKeepTheBooks) {
  const Case cases[] = {
      {"ticks, nothing in between", 1.0f, 40, 0.0f, 0.0f, 0.0f, 5.0f},
      {"ticks, multiplier ends", 1.0f, 40, 12.5f, 0.0f, 0.0f, 5.0f},
      {"taps, multiplier ends and points reset", 1.0f / 30.0f, 600, 7.3f, 11.05f, 0.0f, 5.0f},
      {"taps on the countdown's instants", 0.1f, 200, 0.0f, 0.0f, 5.0f, 5.0f},
      {"taps, countdown, multiplier, reset", 0.1f, 300, 9.0f, 14.0f, 5.0f, 3.0f},
      {"taps, short frames", 0.1f, 100, 4.0f, 6.0f, 5.0f, 1.0f / 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Books one = play(c, false);
    const Books folded = play(c, true);
    EXPECT_EQ(folded.total, one.total);
    EXPECT_EQ(folded.points, one.points);
    EXPECT_EQ(folded.rate, one.rate);
    EXPECT_EQ(one.resumes, c.times);
    if (c.frame > 1.0f) {
      EXPECT_LT(folded.resumes * 3, one.resumes) << "long frames fold";
    }
  }
}

TEST(RoutineFold, NothingFoldsOutsideAFramesRoutinesOrPastAWait) {
  Services s;
  World w(s);
  Host& h = w.createObject("O").addComponent<Host>();
  EXPECT_EQ(w.routines().foldable(1.0f, 100), 1) << "no routine is running";
  int seen = 0;
  auto probe = [](RoutineScheduler& r, int& out) -> Routine {
    out = r.foldable(1.0f, 100);  // at its start: not resumed from the queue
    co_await Wait{1.0f};
    out = r.foldable(1.0f, 100);
  };
  h.startRoutine(probe(w.routines(), seen));
  EXPECT_EQ(seen, 1);
  // A wait that is not quiet, due inside the frame, stops the fold before it.
  h.startRoutine(DelayAction(3.5f, [] {}));
  w.step(10.0f);
  EXPECT_EQ(seen, 3) << "due at 1 s, folding 2 s and 3 s, not past the 3.5 s wait";
}

}  // namespace
}  // namespace eb::test
