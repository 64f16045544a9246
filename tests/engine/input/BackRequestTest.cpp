/*
 * Checks that sendBack offers a back request to a world's handlers in scene order, passes over
 * inactive objects and disabled components, and stops at the first handler that returns true. The
 * probes append their object's name to one shared list, so the list shows both who was asked and
 * in which order.
 */
#include "engine/input/BackRequest.h"

#include "engine/platform/Services.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb {
namespace {

class BackProbe : public Component, public IBackHandler {
  EB_COMPONENT(BackProbe)

 public:
  std::vector<std::string>* heard = nullptr;
  bool takes = false;
  bool onBack() override {
    heard->push_back(gameObject().name());
    return takes;
  }
};

TEST(BackRequest, GoesInSceneOrderToActiveHandlersUntilOneTakesIt) {
  Services services;
  World world(services);
  std::vector<std::string> heard;
  auto probe = [&](const std::string& name, bool takes = false) -> BackProbe& {
    BackProbe& p = world.createObject(name).addComponent<BackProbe>();
    p.heard = &heard;
    p.takes = takes;
    return p;
  };
  probe("Passes");
  probe("Hidden", true).gameObject().setActive(false);
  probe("Disabled", true).setEnabled(false);
  BackProbe& taker = probe("Takes", true);
  probe("Later", true);
  world.step(0.0f);

  EXPECT_TRUE(sendBack(world));
  EXPECT_EQ(heard, (std::vector<std::string>{"Passes", "Takes"}));

  heard.clear();
  // With Takes now declining, the request travels on to Later, which takes it, so the result is
  // still true.
  taker.takes = false;
  world.createObject("Last");  // not a handler
  EXPECT_TRUE(sendBack(world));
  EXPECT_EQ(heard, (std::vector<std::string>{"Passes", "Takes", "Later"}));

  heard.clear();
  World empty(services);
  EXPECT_FALSE(sendBack(empty));
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace eb
