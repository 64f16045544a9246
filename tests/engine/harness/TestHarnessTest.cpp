/*
 * Drives a scene the way a player would, by path, and checks what can be seen: labels, active
 * state, stored numbers, drag events and game time. Calls that can fail return false or an empty
 * optional and leave the reason in error(). Most tests use a harness that makes its own world and
 * services; the last one attaches the harness to a world owned by the test, which steps it through
 * a callback.
 */
#include "engine/harness/TestHarness.h"

#include "engine/harness/ManualDeviceClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneLoaderTestComponents.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

class TestHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.load("scenes/clicker.scene.json")) << h.error(); }

  // The second argument registers the test components, such as DropProbe, which the scene must be
  // able to create when it loads.
  TestHarness h{EB_FIXTURES_DIR, testing::registerTestComponents};
};

TEST_F(TestHarnessTest, TappingAButtonChangesTheLabelAndTheStore) {
  EXPECT_EQ(h.text("/Canvas/Count"), "No taps");
  ASSERT_TRUE(h.tap("/Canvas/Buy"));
  EXPECT_EQ(h.text("/Canvas/Count"), "Taps: 1");
  // active() returns an optional, so this passes only if the object exists and is inactive; a
  // missing object would not equal false.
  EXPECT_EQ(h.active("/Canvas/Reward"), false);

  // Tapping the caption lands on the button underneath (the caption is no raycast target).
  ASSERT_TRUE(h.tap("/Canvas/Buy/Caption"));
  ASSERT_TRUE(h.tap("/Canvas/Buy"));
  EXPECT_EQ(h.text("/Canvas/Count"), "Taps: 3");
  EXPECT_EQ(h.active("/Canvas/Reward"), true);
  EXPECT_EQ(h.prefs()->getInt("clicks"), 3);

  // A tap on empty canvas reaches nothing.
  ASSERT_TRUE(h.tap("/Canvas/Count"));
  // The tap returned true although nothing reacted, so its result does not tell whether a button
  // was hit.
  EXPECT_EQ(h.text("/Canvas/Count"), "Taps: 3");
}

TEST_F(TestHarnessTest, AdvancesGameTimeInFixedFrames) {
  // Loading may already have run frames, so the test counts from here instead of from 0.
  const long long startFrame = h.world().clock().frameCount;
  ASSERT_TRUE(h.advance(2.0));
  // 2 s at 60 frames a second, not one frame more.
  EXPECT_EQ(h.world().clock().frameCount - startFrame, 120);
  EXPECT_NEAR(h.world().clock().time, 2.0, 1e-4);
  h.frames(30);
  // 30 frames at 1/60 s add 0.5 s. The tolerance covers the rounding from adding up many small
  // steps.
  EXPECT_NEAR(h.world().clock().time, 2.5, 1e-4);
}

TEST_F(TestHarnessTest, TimersRunOnTheAdvancedGameClock) {
  // The greeting timer starts in the first frame and runs for 2 s.
  ASSERT_TRUE(h.advance(1.9));
  // At 1.9 s the 2 s timer is still running; another 0.2 s makes 2.1 s and takes it past its end.
  EXPECT_EQ(h.text("/Canvas/Greeting"), "");
  ASSERT_TRUE(h.advance(0.2));
  EXPECT_EQ(h.text("/Canvas/Greeting"), "Hello");
}

TEST_F(TestHarnessTest, AStoppedGameClockGivesUpInsteadOfHanging) {
  h.world().clock().timeScale = 0.0f;
  // At scale 0 game time never reaches the target of 1 s, so the second argument ends the wait
  // after 5 s of unscaled time.
  EXPECT_FALSE(h.advance(1.0, 5.0));
  EXPECT_NE(h.error().find("time scale 0"), std::string::npos) << h.error();
  // The allowance of 0.05 s is three frames at 60 a second, as the limit can only be noticed
  // between frames.
  EXPECT_NEAR(h.world().clock().unscaledTime, 5.0, 0.05);
}

TEST_F(TestHarnessTest, DragsFromOneObjectToAnother) {
  ASSERT_TRUE(h.drag("/Canvas/Left", "/Canvas/Right"));
  auto* left = h.component<testing::DropProbe>("/Canvas/Left");
  auto* right = h.component<testing::DropProbe>("/Canvas/Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // Buy exists but carries no DropProbe, and that also gives null, just as a path without an
  // object would have to be told apart by other means.
  EXPECT_EQ(h.component<testing::DropProbe>("/Canvas/Buy"), nullptr);
  // The dragged object records the begin and the end, and the drop goes to the target alone.
  EXPECT_EQ(left->events, "begin drag,end drag");
  EXPECT_EQ(right->events, "drop");
}

TEST_F(TestHarnessTest, MissingOrHiddenObjectsAreReportedNotTapped) {
  EXPECT_FALSE(h.tap("/Canvas/Nope"));
  EXPECT_EQ(h.error(), "no object at /Canvas/Nope");
  EXPECT_FALSE(h.tap("/Canvas/Reward"));
  EXPECT_EQ(h.error(), "/Canvas/Reward is not active");
  EXPECT_FALSE(h.drag("/Canvas/Left", "/Canvas/Gone"));
  EXPECT_EQ(h.error(), "no object at /Canvas/Gone");
  EXPECT_EQ(h.text("/Canvas/Buy"), std::nullopt);
  EXPECT_EQ(h.error(), "/Canvas/Buy has no Text");
  // Empty rather than false, so a caller can tell a missing object from an inactive one.
  EXPECT_EQ(h.active("/Nope"), std::nullopt);
}

TEST_F(TestHarnessTest, DumpsOnlyVisibleTexts) {
  std::string dump = h.dump();
  EXPECT_NE(dump.find("/Canvas/Count: No taps\n"), std::string::npos) << dump;
  // The line break in the caption is written as a backslash and an n, which keeps each text on one
  // line of the dump.
  EXPECT_NE(dump.find("/Canvas/Buy/Caption: Buy\\nnow\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("Well done"), std::string::npos) << dump;  // inactive
  EXPECT_EQ(dump.find("Boo"), std::string::npos) << dump;        // faded out by its group

  // find also reaches inactive objects; otherwise there would be nothing here to switch on.
  h.find("/Canvas/Reward")->setActive(true);
  auto texts = h.visibleTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().first, "/Canvas/Count");
  EXPECT_EQ(texts.back(), (std::pair<std::string, std::string>{"/Canvas/Reward", "Well done"}));
}

TEST(TestHarnessServices, OwnsATestStoreClockAndLogCapture) {
  TestHarness h(EB_FIXTURES_DIR);
  ASSERT_NE(h.prefs(), nullptr);
  ASSERT_NE(h.deviceClock(), nullptr);
  ASSERT_NE(h.log(), nullptr);
  h.log()->warning("low on coins");
  // Fatal on a wrong count, because the next lines index the first message.
  ASSERT_EQ(h.logMessages().size(), 1u);
  EXPECT_EQ(h.logMessages()[0].message, "low on coins");
  EXPECT_EQ(h.logMessages()[0].kind, LogKind::Warning);

  DateTime before = h.deviceClock()->utcNow();
  h.deviceClock()->advance(3600);
  EXPECT_EQ(h.deviceClock()->utcNow().ticksSince(before), 3600 * DateTime::kTicksPerSecond);
  // A scene error reaches the caller as text.
  EXPECT_FALSE(h.load("scenes/absent.scene.json"));
  EXPECT_EQ(h.error(), "fixtures/scenes/absent.scene.json: cannot read the file");
}

TEST(TestHarnessAttached, DrivesAWorldItDoesNotOwn) {
  // As the app does: it owns the world, the registry and the loader, and loads the scene.
  Services services;
  World world(services);
  ComponentRegistry registry;
  registerEngineComponents(registry);
  testing::registerTestComponents(registry);
  // Both sets of components are registered before the load, as the loader looks them up in this
  // registry.
  SceneLoader loader(world, registry, EB_FIXTURES_DIR);
  ASSERT_TRUE(loader.loadScene("scenes/clicker.scene.json")) << loader.error();

  int stepped = 0;
  // The harness advances the world only through this callback. It captures the counter and the
  // world by reference, so both must outlive the harness.
  TestHarness h(world, [&](float dt) {
    ++stepped;
    world.step(dt);
  });
  ASSERT_TRUE(h.tap("/Canvas/Buy"));
  EXPECT_EQ(h.text("/Canvas/Count"), "Taps: 1");
  // One tap costs exactly one step of the owner's loop.
  EXPECT_EQ(stepped, 1);
  EXPECT_EQ(h.deviceClock(), nullptr);  // no settable clock in this world

  // Without the owner's loader and file there is nothing to reload; with them, it reloads.
  EXPECT_FALSE(h.reload());
  EXPECT_EQ(h.error(), "this run did not say which scene file it loaded");
  h.useScene(loader, "scenes/clicker.scene.json");
  ASSERT_TRUE(h.reload()) << h.error();
  // Shows that the scene was really loaded again: the label had read "Taps: 1" before.
  EXPECT_EQ(h.text("/Canvas/Count"), "No taps");
}

}  // namespace
}  // namespace eb
