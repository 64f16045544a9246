// The back key closes the topmost open panel by pressing its close control.
#include "game/services/PanelStack.h"

#include "engine/harness/TestHarness.h"
#include "engine/input/BackRequest.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/progression/DialogController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace eb {
namespace {

// Three panels, lowest first; each close control hides its own panel.
constexpr const char* kScene = R"({"objects":[{"name":"Canvas","children":[
  {"name":"Low","active":false,"children":[{"name":"Close","components":[{"type":"Image"},{"type":"Button"},
     {"type":"ClickBinding","fields":{"target":"..","action":"GameObject.SetActive","argument":"false"}}]}]},
  {"name":"Mid","active":false,"children":[{"name":"Close","components":[{"type":"Image"},{"type":"Button"},
     {"type":"ClickBinding","fields":{"target":"..","action":"GameObject.SetActive","argument":"false"}}]}]},
  {"name":"Top","active":false,"children":[{"name":"Close","components":[{"type":"Image"},{"type":"Button"},
     {"type":"ClickBinding","fields":{"target":"..","action":"GameObject.SetActive","argument":"false"}}]}]}]},
  {"name":"Back","components":[{"type":"PanelStack","fields":{"closeControls":[
     "/Canvas/Low/Close#Button","/Canvas/Mid/Close#Button","/Canvas/Top/Close#Button"]}}]}]})";

// Runs the small scene above, where the close controls are listed lowest panel first. A panel
// starts inactive and opens by being made active, so these tests need no animation time.
class PanelStackTest : public ::testing::Test {
 protected:
  PanelStackTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void SetUp() override {
    ASSERT_TRUE(harness.loadText(kScene, "panels.scene.json")) << harness.error();
    harness.frames(1);
  }
  void open(const char* path) { harness.find(path)->setActive(true); }
  // A query that yields no value also reads as not shown, so a false result alone does not prove
  // that the panel exists.
  bool shown(const char* path) { return harness.active(path).value_or(false); }
  bool back() {
    // The answer is taken at the moment of the request. The frame after it lets the effects of the
    // press settle before a test looks at the panels.
    const bool handled = sendBack(harness.world());
    harness.frames(1);
    return handled;
  }
  TestHarness harness;
};

TEST_F(PanelStackTest, ClosesTheTopmostOpenPanelOnePerPress) {
  EXPECT_FALSE(back()) << "nothing open, nothing taken";
  open("/Canvas/Low");
  open("/Canvas/Top");
  // Low and Top are open, with Mid closed between them. Top is last in the list and goes first,
  // Mid is skipped, and the second press reaches Low.
  EXPECT_TRUE(back());
  EXPECT_FALSE(shown("/Canvas/Top"));
  EXPECT_TRUE(shown("/Canvas/Low"));
  EXPECT_TRUE(back());
  EXPECT_FALSE(shown("/Canvas/Low"));
  EXPECT_FALSE(back());
}

TEST_F(PanelStackTest, APanelWhoseCloseControlCannotBePressedIsPassedOver) {
  open("/Canvas/Mid");
  open("/Canvas/Top");
  // The panel stays visible and only its button stops taking presses, so the search has to go on
  // to the next open panel below.
  harness.component<Button>("/Canvas/Top/Close")->interactable = false;
  EXPECT_TRUE(back());
  EXPECT_TRUE(shown("/Canvas/Top"));
  EXPECT_FALSE(shown("/Canvas/Mid"));
  // Top is still open here, yet the request is reported as not handled: an open panel without a
  // pressable close control does not take the back key.
  EXPECT_FALSE(back());
}

// The authored scene: the gear opens the settings, and back closes what the player sees on top.
class GameBackTest : public ::testing::Test {
 protected:
  GameBackTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void SetUp() override {
    // Both tutorial values are stored before the scene loads, so that the scene finds them already
    // there.
    harness.prefs()->setInt("tutorial1", 1);
    harness.prefs()->setInt("tutorial2", 1);
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.advance(0.5);
  }
  void tap(const char* path) {
    ASSERT_TRUE(harness.tap(path)) << harness.error();
    harness.advance(0.5);
  }
  bool back() {
    const bool handled = sendBack(harness.world());
    // Unlike the small scene, this one has animated panels. Half a second is run after an action
    // so that the state read afterwards is the one the panel ends in.
    harness.advance(0.5);
    return handled;
  }
  // The lower menu is judged by the state of its Animator and not by whether its object is active.
  std::string lowerMenu() { return harness.component<Animator>("/Canvas/LowerMenu")->currentStateName(); }
  TestHarness harness;
};

// A panel added to the scene with a close control of its own must be added to the stack too.
TEST_F(GameBackTest, EveryCloseControlOfTheSceneIsInTheStack) {
  // The list holds pointers to buttons, so the comparison below is by identity: a button with the
  // same name elsewhere does not count as listed.
  const auto& stack = harness.component<PanelStack>("/Back")->closeControls;
  std::vector<std::string> missing;
  // A std::function, because the lambda calls itself by name while walking down the tree, which a
  // plain auto variable does not allow.
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    if (o.name() == "Close")
      if (Button* b = o.getComponent<Button>();
          b != nullptr && std::find(stack.begin(), stack.end(), b) == stack.end())
        missing.push_back(o.path());
    for (std::size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
  };
  // The templates root is left out of the walk, so a close control that exists just inside a
  // template is not reported as missing.
  for (const auto& root : harness.world().roots())
    if (root->name() != SceneLoader::kTemplatesRootName) walk(*root);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  // Guards against a hollow pass: if the list were empty and the walk found no close control,
  // nothing would be missing either.
  EXPECT_GE(stack.size(), 7u);
}

TEST_F(GameBackTest, GearOpensTheSettingsAndBothCloseControlsShutThem) {
  // Comparing the optional itself with false, without value_or, also fails when the path yields no
  // value.
  EXPECT_EQ(harness.active("/Sound/Settings"), false);
  tap("/Canvas/SettingsButton");
  EXPECT_EQ(harness.active("/Sound/Settings"), true);
  tap("/Sound/Settings/Panel/MusicRow/Music");
  // The default of 1 differs from the expected 0, so the check passes only if the tap really
  // stored a value.
  EXPECT_EQ(harness.prefs()->getFloat("volumeMusic", 1.0f), 0.0f);
  tap("/Sound/Settings/Panel/Close");
  EXPECT_EQ(harness.active("/Sound/Settings"), false);
  tap("/Canvas/SettingsButton");
  // A tap beside the panel lands on the dimmed background (its centre is under the panel).
  harness.component<Button>("/Sound/Settings/Dim")->press();
  EXPECT_EQ(harness.active("/Sound/Settings"), false);
}

TEST_F(GameBackTest, BackClosesSettingsThenShopThenNothing) {
  tap("/Canvas/LowerMenu/Tab");
  ASSERT_EQ(lowerMenu(), "Opened");
  tap("/Canvas/SettingsButton");
  // The settings were opened last, over the shop. The first press must close them and leave the
  // lower menu in its Opened state for the second.
  EXPECT_TRUE(back());
  EXPECT_EQ(harness.active("/Sound/Settings"), false);
  EXPECT_EQ(lowerMenu(), "Opened");
  EXPECT_TRUE(back());
  EXPECT_EQ(lowerMenu(), "Closed");
  EXPECT_FALSE(back());
}

TEST_F(GameBackTest, BackOnTheRewardDialogCollectsItsCoinsOnce) {
  // A copy, not a reference, so it keeps the total from before the dialog pays.
  const std::string before = GameManager::Instance->totalCoins;
  DialogController::Instance->OpenDialog("Level up bonus!", "20000", nullptr);
  harness.advance(0.5);
  EXPECT_TRUE(back());
  EXPECT_EQ(GameManager::Instance->totalCoins, "20000");
  // The result is ignored on purpose: whether or not this press is handled, the total must not
  // grow to 40000.
  back();
  EXPECT_EQ(GameManager::Instance->totalCoins, "20000");
  // With a starting total of 0, the 20000 read above is exactly one payment.
  EXPECT_EQ(before, "0");
}

}  // namespace
}  // namespace eb
