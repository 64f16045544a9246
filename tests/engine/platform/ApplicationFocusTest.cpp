/*
 * Checks that sendApplicationFocus tells a world's active, enabled handlers about focus gained or
 * lost, in scene order with a parent ahead of its child. The probes write their object's name and
 * the direction to one shared list, and one of them can destroy another object while the message
 * is still going round.
 */
#include "engine/platform/ApplicationFocus.h"

#include "engine/platform/Services.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb {
namespace {

class FocusProbe : public Component, public IApplicationFocusHandler {
  EB_COMPONENT(FocusProbe)

 public:
  std::vector<std::string>* heard = nullptr;
  GameObject* destroyOnFocus = nullptr;
  void onApplicationFocus(bool hasFocus) override {
    heard->push_back(gameObject().name() + (hasFocus ? " gained" : " lost"));
    if (destroyOnFocus != nullptr) world().destroy(*destroyOnFocus);
  }
};

TEST(ApplicationFocus, ReachesActiveEnabledHandlersInSceneOrder) {
  Services services;
  World world(services);
  std::vector<std::string> heard;
  auto probe = [&](const std::string& name, GameObject* parent = nullptr) -> FocusProbe& {
    FocusProbe& p = world.createObject(name, parent).addComponent<FocusProbe>();
    p.heard = &heard;
    return p;
  };
  FocusProbe& first = probe("First");
  probe("Child", &first.gameObject());
  probe("Hidden").gameObject().setActive(false);
  probe("Disabled").setEnabled(false);
  FocusProbe& destroyer = probe("Destroyer");
  FocusProbe& victim = probe("Victim");
  // Victim comes after Destroyer in scene order, so it is still waiting for its turn when its
  // object is destroyed.
  destroyer.destroyOnFocus = &victim.gameObject();
  world.step(0.0f);

  sendApplicationFocus(world, false);
  // The victim was destroyed by a handler before its turn: it hears nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"First lost", "Child lost", "Destroyer lost"}));
  heard.clear();
  world.step(0.0f);
  // The step has removed the victim, so a second destroy would go through a dangling pointer.
  destroyer.destroyOnFocus = nullptr;
  sendApplicationFocus(world, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"First gained", "Child gained", "Destroyer gained"}));
}

}  // namespace
}  // namespace eb
