/*
 * Checks the order of work inside one world frame by having components, callbacks and services
 * append strings to a shared journal, which is then compared with the exact sequence expected.
 * Each test first runs a frame and clears the journal, so start-up entries stay out of the
 * comparison. The first test covers a whole frame from queued log messages to the preference
 * flush, and the second covers settle requests: when they run, how repeats merge and what removal
 * does to them.
 */
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/time/DelayAction.h"
#include "engine/time/TweenRunner.h"
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace eb::test {
namespace {

class FlushRecorder : public MemoryPreferenceStore {
 public:
  // Not owned, and must be set before the first flush, which dereferences it unchecked.
  std::vector<std::string>* journal = nullptr;
  bool flush() override {
    journal->push_back("prefs.flush");
    return MemoryPreferenceStore::flush();
  }
};

TEST(FrameOrder, OneFrameRunsItsStepsInOrder) {
  // Declared before the log and the world so that it outlives them: the receiver and the callbacks
  // hold it by reference.
  std::vector<std::string> j;
  FlushRecorder prefs;
  prefs.journal = &j;
  Log log;
  log.addReceiver([&](const LogMessage& m) { j.push_back("log." + m.message); });
  Services services;
  services.prefs = &prefs;
  services.log = &log;
  World world(services);

  GameObject& a = world.createObject("A");
  Recording& r = a.addComponent<Recording>(j, "a");
  GameObject& doomed = world.createObject("Doomed");
  doomed.addComponent<Recording>(j, "doomed");
  world.step(0.1f);
  j.clear();

  // The 0.05 delays are shorter than the 0.1 step, so routine, timer and tween all finish in the
  // single step below.
  r.startRoutine(DelayAction(0.05f, [&] { j.push_back("routine"); }));
  r.startTimer("t", 0.05f, [&] { j.push_back("timer"); });
  world.tweens().moveX(a, 5.0f, 0.05f, [&] { j.push_back("tween"); });
  world.destroy(doomed);
  // Joining first guarantees the message was sent before the check, so its absence from the
  // journal shows that it was held back, not late.
  std::thread([&log] { log.info("from a thread"); }).join();
  EXPECT_EQ(j, (std::vector<std::string>{"doomed.disable"})) << "other threads wait for the frame";
  j.clear();

  world.step(0.1f);
  EXPECT_EQ(j, (std::vector<std::string>{"log.from a thread", "a.update", "routine", "timer", "tween",
                                         "a.late", "doomed.destroy", "prefs.flush"}));
}

TEST(FrameOrder, ASettleComesOnceAfterTheFrameRoutinesAndBeforeItsLateUpdates) {
  WorldFixture f;
  std::vector<std::string>& j = f.journal;
  Recording& a = f.world.createObject("A").addComponent<Recording>(j, "a");
  Recording& b = f.world.createObject("B").addComponent<Recording>(j, "b");
  GameObject& doomedObject = f.world.createObject("Doomed");
  Recording& doomed = doomedObject.addComponent<Recording>(j, "doomed");
  f.frames(1);
  j.clear();

  // Asked many times inside a frame, from its routines and timers: one settle each, in the
  // order first asked, after the timers and before the late updates.
  b.startRoutine(DelayAction(0.001f, [&] {
    j.push_back("routine");
    b.requestSettle();
    a.requestSettle();
    b.requestSettle();
    doomed.requestSettle();
    // Destroying disables at once, hence "doomed.disable" before "timer", and it cancels the
    // settle requested just above.
    f.world.destroy(doomedObject);
  }));
  a.startTimer("t", 0.001f, [&] {
    j.push_back("timer");
    a.requestSettle();
  });
  f.frames(1);
  EXPECT_EQ(
      j, (std::vector<std::string>{"a.update", "b.update", "doomed.update", "routine", "doomed.disable",
                                   "timer", "b.settle", "a.settle", "a.late", "b.late", "doomed.destroy"}));

  // Asked between frames or from a settle: in the next frame, once.
  j.clear();
  // The first frame's settle asks again, which gives the second frame its settle; with the hook
  // cleared by then, the third has none.
  a.onSettleDo = [](Recording& self) { self.requestSettle(); };
  a.requestSettle();
  EXPECT_TRUE(j.empty()) << "nothing runs outside a frame";
  f.frames(1);
  a.onSettleDo = nullptr;
  f.frames(1);
  f.frames(1);
  EXPECT_EQ(j, (std::vector<std::string>{"a.update", "b.update", "a.settle", "a.late", "b.late", "a.update",
                                         "b.update", "a.settle", "a.late", "b.late", "a.update", "b.update",
                                         "a.late", "b.late"}));

  // A component removed with its request pending gets none, and the world forgets it.
  j.clear();
  GameObject& late = f.world.createObject("Late");
  Recording& gone = late.addComponent<Recording>(j, "gone");
  f.frames(1);
  gone.requestSettle();
  f.world.destroy(late);
  f.frames(1);
  f.frames(1);
  for (const std::string& entry : j) EXPECT_NE(entry, "gone.settle");
}

}  // namespace
}  // namespace eb::test
