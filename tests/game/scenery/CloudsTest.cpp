#include "engine/ui/Image.h"
#include "game/scenery/TrafficScene.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

// With every draw 0.7: the first tick at 2.4 s, a cloud right to left with the second picture
// taking 22 s, ticks 8.5 s apart.
TEST_F(TrafficSceneTest, CloudsDriftEvenWhileTheSkyIsOffScreen) {
  GameObject& sky = *harness.find("/Canvas/Sky");
  sky.rect().anchoredPosition.y = 1000.0f;
  start<Clouds>("Sky", [] { return 0.7f; });
  EXPECT_FALSE(harness.find("/Canvas/Sky/Cloud")->activeSelf());
  at(2.5);
  ASSERT_EQ(copiesUnder(sky).size(), 1u);
  GameObject* cloud = copiesUnder(sky)[0];
  EXPECT_EQ(cloud->parent(), &sky);
  EXPECT_EQ(cloud->getComponent<Image>()->sprite.path, "pictures/traffic/cloud-2.png");
  EXPECT_FLOAT_EQ(cloud->rect().localScale.x, 1.0f);
  EXPECT_NEAR(cloud->worldPosition().x, marker("Sky", "XRight").worldPosition().x, 6.0f);
  at(24.3);
  EXPECT_NEAR(cloud->worldPosition().x, marker("Sky", "XLeft").worldPosition().x, 6.0f);
  EXPECT_EQ(copiesUnder(sky).size(), 3u);  // the ones of 10.9 s and 19.4 s as well
  at(24.6);
  EXPECT_EQ(copiesUnder(sky).size(), 2u);
}

TEST_F(TrafficSceneTest, ACloudDrawnAtExactlyOneHalfDriftsRightMirrored) {
  GameObject& sky = *harness.find("/Canvas/Sky");
  start<Clouds>("Sky", [] { return 0.5f; });  // first tick at 2 s, 20 s crossing
  at(2.01);
  ASSERT_EQ(copiesUnder(sky).size(), 1u);
  GameObject* cloud = copiesUnder(sky)[0];
  EXPECT_FLOAT_EQ(cloud->rect().localScale.x, -1.0f);
  EXPECT_NEAR(cloud->worldPosition().x, marker("Sky", "XLeft").worldPosition().x, 6.0f);
  at(12.01);
  EXPECT_NEAR(cloud->worldPosition().x, sky.worldPosition().x, 6.0f);
}

TEST_F(TrafficSceneTest, NoPicturesMeansNoCloudsButTheTimerGoesOn) {
  GameObject& sky = *harness.find("/Canvas/Sky");
  Clouds& clouds = spawner<Clouds>("Sky");
  auto kept = clouds.sprites;
  clouds.sprites.clear();
  start<Clouds>("Sky", [] { return 0.7f; });  // ticks at 2.4, 10.9, ...
  at(10.8);
  EXPECT_TRUE(copiesUnder(sky).empty());
  clouds.sprites = kept;
  at(11.1);
  EXPECT_EQ(copiesUnder(sky).size(), 1u);
}

}  // namespace
}  // namespace eb::test
