/*
 * Checks tweens that move one coordinate of an object over game time and may call back at the end.
 * Each test starts tweens, steps the world by chosen amounts and compares positions with the
 * straight line between start and target. x and y run independently, and a tween's start value is
 * the object's position when it is started.
 */
#include "engine/time/TweenRunner.h"

#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

class Tweens : public ::testing::Test, public WorldFixture {
 protected:
  GameObject& object = world.createObject("O");
  TweenRunner& tweens = world.tweens();
};

TEST_F(Tweens, MovesOneCoordinateLinearlyAndCompletesOnce) {
  object.rect().anchoredPosition = {10.0f, 5.0f};
  int done = 0;
  tweens.moveY(object, 105.0f, 1.0f, [&] { ++done; });
  world.step(0.25f);
  // A quarter of the way from 5 to 105: 5 + 100 * 0.25 = 30.
  EXPECT_FLOAT_EQ(object.rect().anchoredPosition.y, 30.0f);
  world.step(0.25f);
  EXPECT_FLOAT_EQ(object.rect().anchoredPosition.y, 55.0f);
  EXPECT_FLOAT_EQ(object.rect().anchoredPosition.x, 10.0f);
  EXPECT_EQ(done, 0);
  // Brings the total to 1.1 s, past the end; the coordinate must stop at the target, not overshoot
  // to 115.
  world.step(0.6f);
  EXPECT_FLOAT_EQ(object.rect().anchoredPosition.y, 105.0f);
  EXPECT_EQ(done, 1);
  frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tweens.isTweening(object));
}

TEST_F(Tweens, DestroyCancelsWithoutCallback) {
  int done = 0;
  tweens.moveX(object, -200.0f, 1.0f, [&] { ++done; });
  world.step(0.5f);
  world.destroy(object);
  EXPECT_FALSE(tweens.isTweening(object));
  // An id of 0 means that no tween was started.
  EXPECT_EQ(tweens.moveX(object, 0.0f, 1.0f), 0u) << "refused once destroyed";
  world.step(1.0f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweens, ANewTweenOfTheSameAxisReplacesTheOldOne) {
  int first = 0;
  tweens.moveX(object, 100.0f, 1.0f, [&] { ++first; });
  TweenRunner::Id y = tweens.moveY(object, 50.0f, 1.0f);
  world.step(0.5f);
  // x is at 50 here and heads back to 0, ending at 1.0 s together with y. The replaced tween's
  // callback is dropped, not called early.
  tweens.moveX(object, 0.0f, 0.5f);
  world.step(0.5f);
  EXPECT_FLOAT_EQ(object.rect().anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(object.rect().anchoredPosition.y, 50.0f);
  EXPECT_EQ(first, 0);
  EXPECT_FALSE(tweens.running(y));
}

TEST_F(Tweens, TimeScaleZeroHoldsAndZeroDurationJumps) {
  tweens.moveX(object, 100.0f, 1.0f);
  world.step(0.5f);
  world.clock().timeScale = 0.0f;
  frames(60);
  EXPECT_FLOAT_EQ(object.rect().anchoredPosition.x, 50.0f);
  world.clock().timeScale = 1.0f;

  int done = 0;
  // A zero duration sets the value during the call, but the callback still waits for the next
  // step.
  tweens.moveY(object, 7.0f, 0.0f, [&] { ++done; });
  EXPECT_FLOAT_EQ(object.rect().anchoredPosition.y, 7.0f);
  EXPECT_EQ(done, 0);
  world.step(kFrame);
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens, CallbackMayDestroyItsObjectAndStartOtherTweens) {
  GameObject& other = world.createObject("Other");
  tweens.moveX(object, 10.0f, 0.1f, [&] {
    world.destroy(object);
    tweens.moveX(other, 10.0f, 0.1f);
  });
  // The tween ends halfway through this step. The 0.1 s left over is not given to the one its
  // callback starts, so after another 0.05 s of its 0.1 s that one is at 5.
  world.step(0.2f);
  EXPECT_TRUE(tweens.isTweening(other));
  EXPECT_FLOAT_EQ(other.rect().anchoredPosition.x, 0.0f) << "starts moving next frame";
  world.step(0.05f);
  EXPECT_FLOAT_EQ(other.rect().anchoredPosition.x, 5.0f);
}

}  // namespace
}  // namespace eb::test
