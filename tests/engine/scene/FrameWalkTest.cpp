// The frame's walk leaves out subtrees whose components have no per-frame step. Whatever moves
// into such a subtree, or is added to it, must still be called from the next frame on.
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Appends its name to a shared list at each update: the frame's order.
class Named : public Component {
  EB_COMPONENT(Named)
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void onUpdate() override {
    if (log != nullptr) log->push_back(gameObject().name());
  }
};

TEST_F(FrameWalk, AKeptWalkFollowsTheBranchesChangesInsideIt) {
  // A branch walked many frames over, then changed deep inside in each way the walk depends on.
  std::vector<std::string> log;
  GameObject& rows = world.createObject("Rows", &busy);
  std::vector<GameObject*> row;
  for (const char* name : {"a", "b", "c"}) {
    row.push_back(&world.createObject(name, &world.createObject(std::string("cell-") + name, &rows)));
    row.back()->addComponent<Named>().log = &log;
  }
  const auto frame = [&] {
    log.clear();
    frames(1);
    std::string order;
    for (const std::string& n : log) order += n;
    return order;
  };
  frames(3);
  EXPECT_EQ(frame(), "abc");
  row[0]->parent()->setSiblingIndex(2);
  EXPECT_EQ(frame(), "bca") << "reordered";
  row[1]->setActive(false);
  EXPECT_EQ(frame(), "ca") << "hidden";
  row[1]->setActive(true);
  row[2]->getComponent<Named>()->setEnabled(false);
  EXPECT_EQ(frame(), "ba") << "shown again, one disabled";
  row[2]->getComponent<Named>()->setEnabled(true);
  GameObject& d = world.createObject("d", row[1]->parent());
  d.addComponent<Named>().log = &log;
  EXPECT_EQ(frame(), "bdca") << "a newcomer starts";
  row[0]->setParent(row[1], false);
  EXPECT_EQ(frame(), "badc") << "moved under another";
  world.destroy(*row[1]->parent());
  EXPECT_EQ(frame(), "c") << "a cell destroyed with what lies below it";
  EXPECT_EQ(frame(), "c");
}

}  // namespace
}  // namespace eb::test
