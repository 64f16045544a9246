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
  std::vector<std::string>* journal = nullptr;
  bool flush() override {
    journal->push_back("prefs.flush");
    return MemoryPreferenceStore::flush();
  }
};

TEST(FrameOrder, OneFrameRunsItsStepsInOrder) {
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

  r.startRoutine(DelayAction(0.05f, [&] { j.push_back("routine"); }));
  r.startTimer("t", 0.05f, [&] { j.push_back("timer"); });
  world.tweens().moveX(a, 5.0f, 0.05f, [&] { j.push_back("tween"); });
  world.destroy(doomed);
  std::thread([&log] { log.info("from a thread"); }).join();
  EXPECT_EQ(j, (std::vector<std::string>{"doomed.disable"})) << "other threads wait for the frame";
  j.clear();

  world.step(0.1f);
  EXPECT_EQ(j, (std::vector<std::string>{"log.from a thread", "a.update", "routine", "timer", "tween",
                                         "a.late", "doomed.destroy", "prefs.flush"}));
}

}  // namespace
}  // namespace eb::test
