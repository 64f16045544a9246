/*
 * Pins down the order of component callbacks: create, enable, start, update, late, disable and
 * destroy. Recording components append "tag.event" to a shared journal, and each test acts on the
 * world, then compares and empties that journal. Create, enable and disable arrive within the call
 * that causes them, while start, update and late come from stepping a frame. Removal is put off to
 * the end of the frame, which is what lets callbacks change the tree while it is being walked.
 */
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb::test {
namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public ::testing::Test, public WorldFixture {
 protected:
  Journal& j = journal;
  // Empties the journal as it returns it, so each expectation covers just the events since the
  // previous take().
  Journal take() { return std::exchange(j, {}); }
};

TEST_F(Lifecycle, CreationThenFirstFrameThenLaterFrames) {
  GameObject& a = world.createObject("A");
  a.addComponent<Recording>(j, "a");
  EXPECT_EQ(take(), (Journal{"a.create", "a.enable"}));
  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"a.start", "a.update", "a.late"}));
  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"a.update", "a.late"}));
}

TEST_F(Lifecycle, DisableAndEnableNeverRepeatCreationOrStart) {
  GameObject& a = world.createObject("A");
  Recording& r = a.addComponent<Recording>(j, "a");
  world.step(kFrame);
  take();

  a.setActive(false);
  EXPECT_EQ(take(), (Journal{"a.disable"}));
  world.step(kFrame);
  EXPECT_TRUE(take().empty());
  a.setActive(true);
  EXPECT_EQ(take(), (Journal{"a.enable"}));
  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"a.update", "a.late"}));

  r.setEnabled(false);
  EXPECT_EQ(take(), (Journal{"a.disable"}));
  // Disabling twice reports nothing the second time, and toggling the object around a disabled
  // component stays silent as well, since its effective state does not change.
  r.setEnabled(false);
  a.setActive(false);
  a.setActive(true);
  EXPECT_TRUE(take().empty()) << "a disabled component hears nothing of its object";
  r.setEnabled(true);
  EXPECT_EQ(take(), (Journal{"a.enable"}));
}

TEST_F(Lifecycle, ComponentUnderInactiveParentIsCreatedOnFirstActivation) {
  GameObject& parent = world.createObject("P");
  parent.setActive(false);
  GameObject& child = world.createObject("C", &parent);
  child.addComponent<Recording>(j, "c");
  world.step(kFrame);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(child.activeSelf());
  // The child's own flag is on; only the parent keeps it inactive. Creation follows the state of
  // the whole chain, not the object's own flag.
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  EXPECT_EQ(take(), (Journal{"c.create", "c.enable"}));
  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"c.start", "c.update", "c.late"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  GameObject& a = world.createObject("A");
  a.setActive(false);
  Recording& r = a.addComponent<Recording>(j, "a");
  // Disabled while its object is still inactive, so activation brings creation without enable.
  // Start then waits for the first frame in which the component is enabled.
  r.setEnabled(false);
  a.setActive(true);
  EXPECT_EQ(take(), (Journal{"a.create"}));
  world.step(kFrame);
  EXPECT_TRUE(take().empty());
  r.setEnabled(true);
  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(Lifecycle, DestroyDisablesAtOnceAndRemovesAtTheEndOfTheFrame) {
  GameObject& a = world.createObject("A");
  a.addComponent<Recording>(j, "a");
  GameObject& child = world.createObject("C", &a);
  child.addComponent<Recording>(j, "c");
  world.step(kFrame);
  take();

  world.destroy(a);
  // Repeated destroys, and one for a child already doomed with its parent, must add no events. The
  // journal shows each disable once, parent before child.
  world.destroy(a);
  world.destroy(child);
  EXPECT_EQ(take(), (Journal{"a.disable", "c.disable"}));
  EXPECT_TRUE(a.isDestroyed());
  EXPECT_TRUE(child.isDestroyed());
  EXPECT_EQ(world.findPath("/A/C"), &child) << "still there until the frame ends";

  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"a.destroy", "c.destroy"}));
  EXPECT_EQ(world.findPath("/A"), nullptr);
  EXPECT_TRUE(world.roots().empty());
  world.step(kFrame);
  EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, NeverCreatedComponentGetsNoDestroy) {
  GameObject& a = world.createObject("A");
  a.setActive(false);
  a.addComponent<Recording>(j, "a");
  // Destroy pairs with create: a component that was never created has nothing to undo, so the
  // object vanishes silently.
  world.destroy(a);
  world.step(kFrame);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(Lifecycle, CallbacksMayDestroyAndCreateObjectsMidFrame) {
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  GameObject& c = world.createObject("C");
  Recording& ra = a.addComponent<Recording>(j, "a");
  b.addComponent<Recording>(j, "b");
  c.addComponent<Recording>(j, "c");
  world.step(kFrame);
  take();

  // A's update destroys B (later in the frame) and itself, and creates D.
  ra.onUpdateDo = [&](Recording& self) {
    // B is disabled at once and so misses its update in this frame, though its turn had not come
    // yet.
    world.destroy(b);
    world.destroy(self.gameObject());
    // D is created and enabled on the spot but joins in only next frame, where its start comes
    // ahead of the whole update pass.
    GameObject& d = world.createObject("D");
    d.addComponent<Recording>(j, "d");
  };
  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"a.update", "b.disable", "a.disable", "d.create", "d.enable", "c.update",
                             "c.late", "b.destroy", "a.destroy"}));
  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"d.start", "c.update", "d.update", "c.late", "d.late"}));
  // C and D are left; A and B went at the end of the earlier frame, in the order they were
  // destroyed.
  ASSERT_EQ(world.roots().size(), 2u);
}

TEST_F(Lifecycle, DestroyCallbackThatDestroysMoreIsSafe) {
  GameObject& a = world.createObject("A");
  GameObject& b = world.createObject("B");
  Recording& ra = a.addComponent<Recording>(j, "a");
  b.addComponent<Recording>(j, "b");
  ra.onDestroyDo = [&](Recording&) {
    // Runs during the removal at the end of the frame. B is added to the same round, so it is
    // disabled and destroyed before step() returns instead of lingering for another frame.
    world.destroy(b);
    world.createObject("E", &a);  // under a dying parent: goes with it
  };
  take();
  world.destroy(a);
  EXPECT_EQ(take(), (Journal{"a.disable"}));
  world.step(kFrame);
  EXPECT_EQ(take(), (Journal{"b.start", "b.update", "b.late", "a.destroy", "b.disable", "b.destroy"}));
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(Lifecycle, EnableCallbackThatDeactivatesItsSiblingIsSafe) {
  GameObject& parent = world.createObject("P");
  parent.setActive(false);
  GameObject& a = world.createObject("A", &parent);
  GameObject& b = world.createObject("B", &parent);
  Recording& ra = a.addComponent<Recording>(j, "a");
  b.addComponent<Recording>(j, "b");
  // A is reached first and switches B off while the parent's activation is still under way. B must
  // then be passed over, without even being created.
  ra.onEnableDo = [&](Recording&) { b.setActive(false); };
  parent.setActive(true);
  EXPECT_EQ(take(), (Journal{"a.create", "a.enable"}));
  b.setActive(true);
  EXPECT_EQ(take(), (Journal{"b.create", "b.enable"}));
}

TEST_F(Lifecycle, HeldCreationWaitsUntilTheTreeIsWired) {
  world.holdCreation();
  GameObject& a = world.createObject("A");
  Recording& ra = a.addComponent<Recording>(j, "a");
  GameObject& b = world.createObject("B", &a);
  b.addComponent<Recording>(j, "b");
  // Holds nest: after two holds the first release changes nothing, and creation runs only with the
  // second.
  world.holdCreation();
  world.releaseCreation();
  EXPECT_TRUE(take().empty());
  // The tag is changed while creation is held, so "wired.create" proves that callbacks see what
  // was set in between.
  ra.tag = "wired";
  world.releaseCreation();
  EXPECT_EQ(take(), (Journal{"wired.create", "wired.enable", "b.create", "b.enable"}));
}

TEST_F(Lifecycle, WorldTeardownDisablesAndDestroysWhatIsLeft) {
  // Declared outside the block because the components still write to it while the world is being
  // torn down. Inside, the services come first so that they outlive the world.
  Journal outside;
  {
    Services s;
    World w(s);
    GameObject& a = w.createObject("A");
    a.addComponent<Recording>(outside, "a");
    w.step(kFrame);
  }
  EXPECT_EQ(outside,
            (Journal{"a.create", "a.enable", "a.start", "a.update", "a.late", "a.disable", "a.destroy"}));
}

}  // namespace
}  // namespace eb::test
