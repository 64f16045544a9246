// Scene buttons reach their operations through ClickBinding; panels open and close through it.
#include "game/core/ClickBinding.h"

#include "engine/harness/TestHarness.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

// Each target is a path relative to the object holding the binding: "../Panel" climbs from Open to
// Canvas and down to its sibling, while ".." from Close is Panel itself. The argument arrives as
// text, so "true" and "false" are what tell the opening button from the closing one.
constexpr const char* kPanels = R"({"objects":[{"name":"Canvas","rect":{"sizeDelta":[720,1280]},"children":[
  {"name":"Open","rect":{"anchoredPosition":[-200,0],"sizeDelta":[100,100]},
   "components":[{"type":"Image"},{"type":"Button"},
     {"type":"ClickBinding","fields":{"target":"../Panel","action":"GameObject.SetActive","argument":"true"}}]},
  {"name":"Panel","active":false,"rect":{"anchoredPosition":[200,0],"sizeDelta":[200,200]},"children":[
    {"name":"Close","rect":{"sizeDelta":[100,100]},"components":[{"type":"Image"},{"type":"Button"},
      {"type":"ClickBinding","fields":{"target":"..","action":"GameObject.SetActive","argument":"false"}}]}]}]}]})";

TEST(ClickBindingTest, SetActiveOpensAndClosesItsTarget) {
  TestHarness h(".", registerGameComponents);
  ASSERT_TRUE(h.loadText(kPanels)) << h.error();
  h.frames(1);
  GameObject* panel = h.find("/Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  ASSERT_TRUE(h.tap("/Canvas/Open"));
  EXPECT_TRUE(panel->activeSelf());
  // Close is a child of Panel, which is saved inactive, so this tap depends on the tap on Open
  // coming first.
  ASSERT_TRUE(h.tap("/Canvas/Panel/Close"));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(ClickBinding::isKnownAction("GameObject.SetActive"));
}

}  // namespace
}  // namespace eb
