// Many tweens at once, as a busy building's floating labels make them: cancelling or replacing
// the tweens of one object must reach all of its own and none of the others'.
#include "engine/time/TweenRunner.h"
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <vector>

namespace eb::test {
namespace {

class TweenCrowd : public ::testing::Test, public WorldFixture {
 protected:
  TweenRunner& tweens = world.tweens();
  std::vector<GameObject*> crowd;
  int crowdDone = 0;

  // Objects tweened on y, one started before `target`'s tweens and one after, so that the
  // target's sit in the middle of the list.
  void surround(GameObject& target) {
    for (int i = 0; i < 20; ++i) {
      GameObject& o = world.createObject("C" + std::to_string(i));
      crowd.push_back(&o);
      tweens.moveY(o, 100.0f, 1.0f, [this] { ++crowdDone; });
      if (i == 9) {
        tweens.moveX(target, 50.0f, 1.0f);
        tweens.moveY(target, 80.0f, 2.0f);
      }
    }
  }
};

TEST_F(TweenCrowd, DestroyingOneObjectCancelsBothItsAxesOnly) {
  GameObject& target = world.createObject("Target");
  int targetDone = 0;
  tweens.moveX(target, 10.0f, 0.5f, [&] { ++targetDone; });  // replaced just below
  surround(target);
  ASSERT_EQ(tweens.count(), 22u);
  world.step(0.25f);
  world.destroy(target);
  EXPECT_FALSE(tweens.isTweening(target));
  EXPECT_EQ(tweens.count(), 20u);
  world.step(1.0f);
  EXPECT_EQ(targetDone, 0);
  EXPECT_EQ(crowdDone, 20);
  for (GameObject* o : crowd) EXPECT_FLOAT_EQ(o->rect().anchoredPosition.y, 100.0f);
}

TEST_F(TweenCrowd, ReplacingOneAxisKeepsTheOtherRunning) {
  GameObject& target = world.createObject("Target");
  surround(target);
  world.step(0.5f);
  tweens.moveX(target, -50.0f, 0.5f);
  EXPECT_EQ(tweens.count(), 22u);
  world.step(0.5f);
  EXPECT_FLOAT_EQ(target.rect().anchoredPosition.x, -50.0f);
  EXPECT_TRUE(tweens.isTweening(target)) << "the y tween runs for 2 s";
  world.step(1.0f);
  EXPECT_FLOAT_EQ(target.rect().anchoredPosition.y, 80.0f);
  EXPECT_FALSE(tweens.isTweening(target));
}

}  // namespace
}  // namespace eb::test
