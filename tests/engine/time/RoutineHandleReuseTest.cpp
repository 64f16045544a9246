// A routine's state is reused once it ends; the handles of ended routines must keep saying
// "not running" and must not reach the routines that took their place.
#include "engine/time/RoutineScheduler.h"
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace eb::test {
namespace {

Routine Tick(int& ticks) {
  for (;;) {
    ++ticks;
    co_await Wait{0.1f};
  }
}

Routine Once(float seconds) {
  co_await Wait{seconds};
}

TEST(RoutineHandleReuse, AnEndedRoutinesHandleNeverReachesItsSuccessor) {
  WorldFixture f;
  Host& host = f.world.createObject("Host").addComponent<Host>();
  std::vector<RoutineHandle> old;
  for (int i = 0; i < 8; ++i) old.push_back(host.startRoutine(Once(0.05f)));
  f.frames(6);  // all eight end; their states are free again
  for (auto& h : old) EXPECT_FALSE(h.running());

  std::vector<int> ticks(8, 0);
  std::vector<RoutineHandle> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(host.startRoutine(Tick(ticks[static_cast<std::size_t>(i)])));
  for (auto& h : old) {
    EXPECT_FALSE(h.running()) << "an old handle must not see the new routine in its place";
    h.stop();
  }
  for (auto& h : fresh) EXPECT_TRUE(h.running());
  f.runUntil(f.world.clock().time + 0.35);
  for (int t : ticks) EXPECT_EQ(t, 4) << "stopping the old handles left the new routines alone";
  EXPECT_EQ(f.world.routines().count(), 8u);
  EXPECT_EQ(f.world.routines().countOf(&host), 8u);

  fresh[3].stop();
  EXPECT_FALSE(fresh[3].running());
  EXPECT_TRUE(fresh[4].running());
  EXPECT_EQ(f.world.routines().count(), 7u);
}

}  // namespace
}  // namespace eb::test
