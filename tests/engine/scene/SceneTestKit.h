#pragma once
// Small components shared by the scene and time tests.
#include "engine/platform/Services.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <functional>
#include <string>
#include <vector>

namespace eb::test {

// Appends "<tag>.<step>" to a shared journal for every lifecycle call.
class Recording : public Component {
  EB_COMPONENT(Recording)
 public:
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  std::function<void(Recording&)> onUpdateDo;
  std::function<void(Recording&)> onEnableDo;
  std::function<void(Recording&)> onDestroyDo;
  std::function<void(Recording&)> onSettleDo;

  Recording() = default;
  Recording(std::vector<std::string>& j, std::string t) : journal(&j), tag(std::move(t)) {}

  void bind(std::vector<std::string>& j, std::string t) {
    journal = &j;
    tag = std::move(t);
  }

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override {
    note("enable");
    if (onEnableDo) onEnableDo(*this);
  }
  void onStart() override { note("start"); }
  void onUpdate() override {
    note("update");
    if (onUpdateDo) onUpdateDo(*this);
  }
  void onLateUpdate() override { note("late"); }
  void onSettle() override {
    note("settle");
    if (onSettleDo) onSettleDo(*this);
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override {
    note("destroy");
    if (onDestroyDo) onDestroyDo(*this);
  }

 private:
  void note(const char* step) {
    if (journal != nullptr) journal->push_back(tag + "." + step);
  }
};

// A component with no behaviour, to own routines and timers in tests.
class Host : public Component {
  EB_COMPONENT(Host)
};

struct WorldFixture {
  // Declared before the world: components write to it while the world tears down.
  std::vector<std::string> journal;
  Services services;
  World world{services};
  static constexpr float kFrame = 1.0f / 60.0f;

  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  // Steps until game time reaches t (within a frame).
  void runUntil(double t, float dt = kFrame) {
    while (world.clock().time + 1e-9 < t) world.step(dt);
  }
};

}  // namespace eb::test
