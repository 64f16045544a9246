// The frame's walk leaves out subtrees whose components have no per-frame step. Whatever moves
// into such a subtree, or is added to it, must still be called from the next frame on.
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

class Counter : public Component {
  EB_COMPONENT(Counter)
 public:
  int updates = 0;
  int lates = 0;

 protected:
  void onUpdate() override { ++updates; }
  void onLateUpdate() override { ++lates; }
};

// Only a late step, like the layout components.
class LateOnly : public Component {
  EB_COMPONENT(LateOnly)
 public:
  int lates = 0;

 protected:
  void onLateUpdate() override { ++lates; }
};

class FrameWalk : public ::testing::Test, public WorldFixture {
 protected:
  // A quiet branch: labels and pictures, nothing per frame.
  GameObject& quiet = world.createObject("Quiet");
  GameObject& leaf = world.createObject("Leaf", &world.createObject("Inner", &quiet));
  GameObject& busy = world.createObject("Busy");

  FrameWalk() {
    quiet.addComponent<Host>();
    leaf.addComponent<Host>();
    frames(2);  // the quiet branch drops out of the walk
  }
};

TEST_F(FrameWalk, ComponentAddedUnderAQuietBranchIsCalled) {
  Counter& c = leaf.addComponent<Counter>();
  frames(3);
  EXPECT_EQ(c.updates, 3);
  EXPECT_EQ(c.lates, 3);
}

TEST_F(FrameWalk, ComponentMovedIntoAndOutOfAQuietBranchKeepsBeingCalled) {
  GameObject& mover = world.createObject("Mover", &busy);
  Counter& c = mover.addComponent<Counter>();
  frames(1);
  mover.setParent(&leaf, false);
  frames(2);
  EXPECT_EQ(c.updates, 3) << "moved under the quiet branch";
  mover.setParent(nullptr, false);
  frames(2);
  EXPECT_EQ(c.updates, 5) << "moved out again, as a root";
  // The quiet branch lost it: a newcomer there is counted on its own.
  GameObject& late = world.createObject("Late", &leaf);
  LateOnly& l = late.addComponent<LateOnly>();
  frames(2);
  EXPECT_EQ(l.lates, 2);
}

TEST_F(FrameWalk, CopiesOfATemplateAreCalledWherePlaced) {
  GameObject& templ = world.createObject("Template");
  templ.setActive(false);
  GameObject& part = world.createObject("Part", &templ);
  part.addComponent<Counter>();
  part.addComponent<Host>();
  GameObject& first = world.instantiate(templ, &leaf);
  first.setActive(true);
  GameObject& second = world.instantiate(templ, &leaf);
  second.setActive(true);
  frames(2);
  EXPECT_EQ(first.find("Part")->getComponent<Counter>()->updates, 2);
  EXPECT_EQ(second.find("Part")->getComponent<Counter>()->updates, 2);

  // Destroying one copy takes only its own count away from the branch.
  world.destroy(first);
  frames(2);
  EXPECT_EQ(second.find("Part")->getComponent<Counter>()->updates, 4);
}

TEST_F(FrameWalk, SiblingOfADestroyedSubtreeStillRuns) {
  GameObject& doomed = world.createObject("Doomed", &quiet);
  doomed.addComponent<Counter>();
  GameObject& keeper = world.createObject("Keeper", &quiet);
  Counter& kept = keeper.addComponent<Counter>();
  frames(1);
  world.destroy(doomed);
  frames(3);
  EXPECT_EQ(kept.updates, 4);
}

TEST_F(FrameWalk, DisabledComponentResumesWhenEnabledAgain) {
  Counter& c = leaf.addComponent<Counter>();
  frames(1);
  c.setEnabled(false);
  frames(2);
  c.setEnabled(true);
  frames(2);
  EXPECT_EQ(c.updates, 3);
  quiet.setActive(false);
  frames(2);
  quiet.setActive(true);
  frames(1);
  EXPECT_EQ(c.updates, 4);
}

}  // namespace
}  // namespace eb::test
