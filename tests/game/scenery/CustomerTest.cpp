/*
 * Pedestrians are sent along the Pavement lane with scripted random draws, so the moment,
 * direction, starting point and length of a walk are known beforehand. Each walker is a copy
 * placed under the marker it walks towards, which is how the tests find it and count the lane. The
 * scripts have to keep the order in which the spawner draws, or every later value shifts to
 * another meaning. The other cases follow a walker's fade and removal and a lane that is off
 * screen.
 */
#include "engine/ui/Image.h"
#include "game/scenery/TrafficScene.h"

#include <gtest/gtest.h>

#include <string>

namespace eb::test {
namespace {

// A d of 0.7 walks left and exactly 0.5 walks right. The low e starts a left walk at the far
// marker but a right walk at the spawner, and e = 0.5 swaps the two. Walkers face right in their
// pictures, so a left walk has the scale -1.
struct Route {
  float d;
  float e;
  const char* parent;
  float scaleX;
  const char* startAt;  // a marker, or "S" for the spawner itself
  bool walksRight;
};

// Draws in order: the first tick (0 -> 1 s), d, the template, e, the walk (0.5 -> 2.5 s), the
// next tick.
TEST_F(TrafficSceneTest, PedestriansWalkBetweenTheSpawnerAndTheLaneEnds) {
  const Route routes[] = {{0.7f, 0.2f, "XLeft", -1.0f, "XRight", false},
                          {0.7f, 0.5f, "XLeft", -1.0f, "S", false},
                          {0.5f, 0.2f, "XRight", 1.0f, "S", true},
                          {0.5f, 0.5f, "XRight", 1.0f, "XLeft", true}};
  for (const Route& r : routes) {
    SCOPED_TRACE(std::to_string(r.d) + " " + std::to_string(r.e));
    TrafficScene s;
    s.load();
    s.start<Customer>("Pavement", drawsOf({0.0f, r.d, 0.0f, r.e, 0.5f, 1.0f}, 1.0f));
    s.at(1.01);
    ASSERT_EQ(s.copies("Pavement", r.parent).size(), 1u);
    GameObject* walker = s.copies("Pavement", r.parent)[0];
    const std::string start = r.startAt;
    const float from = start == "S" ? s.harness.find("/Canvas/Pavement")->worldPosition().x
                                    : s.marker("Pavement", r.startAt).worldPosition().x;
    EXPECT_NEAR(walker->worldPosition().x, from, 45.0f);  // up to two frames of walking
    EXPECT_FLOAT_EQ(walker->rect().localScale.x, r.scaleX);
    // One second into a 2.5 s walk, the distance covered is well beyond the tolerance above, so
    // this proves the direction.
    s.at(2.01);
    if (r.walksRight) {
      EXPECT_GT(walker->worldPosition().x, from + 100.0f);
    } else {
      EXPECT_LT(walker->worldPosition().x, from - 100.0f);
    }
  }
}

TEST_F(TrafficSceneTest, APedestrianFadesOutHalfASecondBeforeArrivingAndIsThenRemoved) {
  start<Customer>("Pavement", drawsOf({0.0f, 0.7f, 0.0f, 0.2f, 0.5f, 1.0f}, 1.0f));  // a 2.5 s walk
  auto now = [&] { return world().clock().now(); };
  while (laneCount("Pavement") == 0 && now() < started + 2.0) harness.frames(1);
  ASSERT_EQ(copies("Pavement", "XLeft").size(), 1u);
  const double spawned = now();
  Image& image = *copies("Pavement", "XLeft")[0]->getComponent<Image>();
  // Off screen from now on, so this is the only pedestrian.
  harness.find("/Canvas/Pavement")->rect().anchoredPosition.x = 500.0f;
  while (image.color.a == 1.0f && now() < spawned + 3.0) harness.frames(1);
  // The walk lasts 2.5 s, so a fade starting half a second early begins at 2.0 s.
  EXPECT_NEAR(now() - spawned, 2.0, 0.06);
  // The first step of 0.1 is taken as the fade starts, without waiting.
  EXPECT_NEAR(image.color.a, 0.9f, 1e-5f);
  const double fading = now();
  while (laneCount("Pavement") == 1 && now() < fading + 2.0) harness.frames(1);
  // Ten steps of 0.1 s run past the arrival, so removal comes about 3 s after the spawn. From here
  // the loop watches the lane's count, because the image goes away with its walker.
  EXPECT_NEAR(now() - fading, 1.0, 0.06);
  EXPECT_EQ(laneCount("Pavement"), 0u);
}

TEST_F(TrafficSceneTest, APedestrianWithoutAFrameAnimationIsRemovedInsteadOfLeftStanding) {
  spawner<Customer>("Pavement").customers = {harness.find("/Canvas/Templates/Car A")};
  start<Customer>("Pavement", drawsOf({0.0f, 0.7f, 0.0f, 0.2f, 0.5f, 1.0f}, 1.0f));
  at(1.01);
  ASSERT_EQ(laneCount("Pavement"), 1u);
  harness.find("/Canvas/Pavement")->rect().anchoredPosition.x = 500.0f;
  // Sent at 1 s, it reaches the start of its fade at 3 s and is gone at once. A walker that could
  // fade would stay until about 4 s.
  at(3.01);
  EXPECT_EQ(laneCount("Pavement"), 0u);
}

TEST_F(TrafficSceneTest, PedestriansNeedTheirLaneOnScreen) {
  harness.find("/Canvas/Pavement")->rect().anchoredPosition.y = -200.0f;
  start<Customer>("Pavement", [] { return 0.3f; });
  advance(20.0);
  EXPECT_EQ(laneCount("Pavement"), 0u);
}

}  // namespace
}  // namespace eb::test
