#include "engine/time/RoutineScheduler.h"
#include "engine/time/TweenRunner.h"
#include "game/scenery/TrafficScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace eb::test {
namespace {

// With every draw 0.7: the first tick at 2.4 s, a car right to left taking 6.1 s, ticks 4.4 s apart.
TEST_F(TrafficSceneTest, CarsRunOnTheGameClockAndStopWithIt) {
  start<Cars>("Road", [] { return 0.7f; });
  at(2.35);
  EXPECT_EQ(laneCount("Road"), 0u);
  at(2.55);
  ASSERT_EQ(copies("Road", "XLeft").size(), 1u);
  GameObject* car = copies("Road", "XLeft")[0];
  EXPECT_EQ(car->name(), "Car B");

  world().clock().timeScale = 0.0f;
  const float x = car->worldPosition().x;
  harness.frames(2000);  // 100 real seconds of a paused game
  EXPECT_EQ(laneCount("Road"), 1u);
  EXPECT_FLOAT_EQ(car->worldPosition().x, x);
  world().clock().timeScale = 1.0f;

  at(7.0);  // the second car has left
  EXPECT_EQ(laneCount("Road"), 2u);
  at(8.4);
  EXPECT_EQ(laneCount("Road"), 2u);
  at(8.7);  // the first one is gone after its 6.1 s
  EXPECT_EQ(laneCount("Road"), 1u);
}

struct Direction {
  float draw;
  const char* parent;
  float scaleX;
  const char* startAt;
  float crossing;
};

TEST_F(TrafficSceneTest, VehiclesCrossFromOneMarkerToTheOtherFacingTheirWay) {
  // Cars face left in their pictures; going right mirrors them. A draw of exactly 0.5 goes right.
  const Direction cases[] = {{0.7f, "XLeft", 1.0f, "XRight", 6.1f},
                             {0.5f, "XRight", -1.0f, "XLeft", 7.0f},
                             {0.1f, "XRight", -1.0f, "XLeft", 4.6f}};
  for (const Direction& c : cases) {
    SCOPED_TRACE(c.draw);
    TrafficScene s;
    s.load();
    s.start<Cars>("Road", [&] { return c.draw; });
    const float tick = 1.0f + 2.0f * c.draw;
    s.at(tick + 0.01);
    ASSERT_EQ(s.copies("Road", c.parent).size(), 1u);
    GameObject* car = s.copies("Road", c.parent)[0];
    auto crossing = [&] {
      auto now = s.copies("Road", c.parent);
      return std::find(now.begin(), now.end(), car) != now.end();
    };
    const float speed = 880.0f / c.crossing;  // from one marker to the other
    const float frame = speed * 0.12f;        // the tick and the sample each land up to a frame late
    const float from = s.marker("Road", c.startAt).worldPosition().x;
    const float to = s.marker("Road", c.parent).worldPosition().x;
    EXPECT_FLOAT_EQ(car->rect().localScale.x, c.scaleX);
    EXPECT_FLOAT_EQ(car->rect().localScale.y, 1.0f);
    EXPECT_NEAR(car->worldPosition().x, from, frame);
    EXPECT_FLOAT_EQ(car->worldPosition().y, s.marker("Road", c.startAt).worldPosition().y);
    s.at(tick + c.crossing / 2);
    EXPECT_NEAR(car->worldPosition().x, (from + to) / 2, frame);
    s.at(tick + c.crossing - 0.1);
    EXPECT_NEAR(car->worldPosition().x, to, frame);
    EXPECT_TRUE(crossing());
    s.at(tick + c.crossing + 0.15);
    EXPECT_FALSE(crossing());
  }
}

TEST_F(TrafficSceneTest, TheLastVehicleTemplateIsNeverSent) {
  struct Case {
    std::vector<std::string> templates;
    std::set<std::string> seen;
  };
  const Case cases[] = {{{"Car A", "Car B", "Car C"}, {"Car A", "Car B"}}, {{"Car C"}, {"Car C"}}};
  for (const Case& c : cases) {
    TrafficScene s;
    s.load();
    Cars& road = s.spawner<Cars>("Road");
    road.cars.clear();
    for (const auto& name : c.templates) road.cars.push_back(s.harness.find("/Canvas/Templates/" + name));
    road.random().seed(11);
    road.setEnabled(true);
    std::set<std::string> seen;
    for (int second = 0; second < 300; ++second) {
      s.advance(1.0);
      for (const char* side : {"XLeft", "XRight"})
        for (GameObject* car : s.copies("Road", side)) seen.insert(car->name());
    }
    EXPECT_EQ(seen, c.seen);
  }
}

TEST_F(TrafficSceneTest, ALaneNotFullyOnScreenSendsNothingButKeepsItsTimer) {
  GameObject& road = *harness.find("/Canvas/Road");
  start<Cars>("Road", [] { return 0.7f; });  // ticks at 2.4, 6.8, 11.2, 15.6, ...
  road.rect().anchoredPosition.x = 100.0f;
  at(12.0);
  EXPECT_EQ(laneCount("Road"), 0u);
  road.rect().anchoredPosition.x = 0.0f;
  at(15.55);
  EXPECT_EQ(laneCount("Road"), 0u);
  at(15.9);
  EXPECT_EQ(laneCount("Road"), 1u);
}

TEST_F(TrafficSceneTest, ALaneReachingTheRightScreenEdgeCountsAsNotFullyVisible) {
  harness.find("/Canvas/Road")->rect().sizeDelta.x = 0.0f;  // its right corners on x = 720
  start<Cars>("Road", [] { return 0.7f; });
  advance(30.0);
  EXPECT_EQ(laneCount("Road"), 0u);
}

// Boat lane with every draw 0.7: first tick at 2.4 s, then every 32 s; a special boat takes 54 s.
TEST_F(TrafficSceneTest, TheSpecialBoatSetsOutThenRestsForFiveMinutes) {
  GameManager& manager = *GameManager::Instance;
  ASSERT_TRUE(manager.canX5Profit);
  start<Cars>("Water", [] { return 0.7f; });
  at(2.5);
  ASSERT_EQ(copies("Water", "XLeft").size(), 1u);
  GameObject* boat = copies("Water", "XLeft")[0];
  EXPECT_EQ(boat->name(), "Special");
  EXPECT_FLOAT_EQ(boat->rect().localScale.x, 1.0f);
  EXPECT_NEAR(boat->worldPosition().x, marker("Water", "XRight").worldPosition().x, 3.0f);
  EXPECT_FALSE(manager.canX5Profit);

  at(56.3);
  ASSERT_EQ(copies("Water", "XLeft").size(), 2u);
  EXPECT_EQ(copies("Water", "XLeft")[0]->name(), "Special");
  at(56.6);
  for (GameObject* b : copies("Water", "XLeft")) EXPECT_EQ(b->name(), "Boat");

  std::set<std::string> seen;
  while (world().clock().now() < started + 301.3) {
    advance(1.0);
    for (GameObject* b : copies("Water", "XLeft")) seen.insert(b->name());
    EXPECT_FALSE(manager.canX5Profit);
  }
  EXPECT_EQ(seen, std::set<std::string>{"Boat"});
  at(302.6);  // five minutes after it set out
  EXPECT_TRUE(manager.canX5Profit);
  at(323.0);  // the next tick sends a special boat again
  std::vector<std::string> names;
  for (GameObject* b : copies("Water", "XLeft")) names.push_back(b->name());
  EXPECT_EQ(std::count(names.begin(), names.end(), "Special"), 1);
  EXPECT_FALSE(manager.canX5Profit);
}

TEST_F(TrafficSceneTest, ATappedSpecialBoatKeepsCrossingAndLeavesOnSchedule) {
  start<Cars>("Water", [] { return 0.7f; });
  at(10.0);  // on screen by now
  ASSERT_TRUE(harness.tap("/Canvas/Water/Track/XLeft/Special")) << harness.error();
  const float x = harness.find("/Canvas/Water/Track/XLeft/Special")->worldPosition().x;
  at(30.0);
  ASSERT_NE(harness.find("/Canvas/Water/Track/XLeft/Special"), nullptr);
  EXPECT_LT(harness.find("/Canvas/Water/Track/XLeft/Special")->worldPosition().x, x - 300.0f);
  at(56.6);
  EXPECT_EQ(harness.find("/Canvas/Water/Track/XLeft/Special"), nullptr);
}

TEST_F(TrafficSceneTest, DisablingTheBoatLaneLosesTheRearmAndLeavesItsBoatsAlone) {
  Cars& water = start<Cars>("Water", [] { return 0.7f; });
  advance(10.0);
  ASSERT_EQ(copies("Water", "XLeft").size(), 1u);
  water.setEnabled(false);
  advance(400.0);
  EXPECT_FALSE(GameManager::Instance->canX5Profit);
  ASSERT_EQ(copies("Water", "XLeft").size(), 1u);
  EXPECT_EQ(copies("Water", "XLeft")[0]->name(), "Special");
}

TEST_F(TrafficSceneTest, AnEmptySpecialListOnlyEverSendsOrdinaryBoats) {
  Cars& water = spawner<Cars>("Water");
  water.special.clear();
  start<Cars>("Water", [] { return 0.7f; });
  at(2.6);
  ASSERT_EQ(copies("Water", "XLeft").size(), 1u);
  EXPECT_EQ(copies("Water", "XLeft")[0]->name(), "Boat");
  EXPECT_TRUE(GameManager::Instance->canX5Profit);
}

TEST_F(TrafficSceneTest, AnEmptyVehicleListSpawnsNothingAndTicksOn) {
  Cars& road = spawner<Cars>("Road");
  std::vector<GameObject*> kept = road.cars;
  road.cars.clear();
  start<Cars>("Road", [] { return 0.7f; });
  at(6.75);
  EXPECT_EQ(laneCount("Road"), 0u);
  road.cars = kept;
  at(7.0);  // the tick at 6.8 s still comes
  EXPECT_EQ(laneCount("Road"), 1u);
}

TEST_F(TrafficSceneTest, TenMinutesOfTrafficLeaveNoObjectsOrRoutinesBehind) {
  harness.setFrameDelta(0.1f);
  std::uint32_t seed = 3;
  for (const char* lane : {"Road", "Water"}) {
    Cars& c = spawner<Cars>(lane);
    c.random().seed(seed++);
    c.setEnabled(true);
  }
  spawner<Customer>("Pavement").random().seed(seed++);
  spawner<Customer>("Pavement").setEnabled(true);
  spawner<Clouds>("Sky").random().seed(seed++);
  spawner<Clouds>("Sky").setEnabled(true);

  GameObject& sky = *harness.find("/Canvas/Sky");
  std::size_t most[4] = {};
  std::size_t sawAny[4] = {};
  for (int second = 0; second < 600; ++second) {
    advance(1.0);
    const std::size_t now[4] = {laneCount("Road"), laneCount("Water"), laneCount("Pavement"),
                                copiesUnder(sky).size()};
    for (int i = 0; i < 4; ++i) {
      most[i] = std::max(most[i], now[i]);
      sawAny[i] += now[i] > 0 ? 1 : 0;
    }
  }
  // Longest stay over shortest gap between sends, per lane, plus the one just sent.
  EXPECT_LE(most[0], 4u);  // cars: 10 s over 3 s
  EXPECT_LE(most[1], 3u);  // boats: 60 s over 25 s
  EXPECT_LE(most[2], 4u);  // pedestrians: 3.5 s over 1 s
  EXPECT_LE(most[3], 6u);  // clouds: 25 s over 5 s
  for (std::size_t seen : sawAny) EXPECT_GT(seen, 100u);
  // Each lane holds one tick timer; removals, fades and the special boat's re-arm are routines.
  EXPECT_LE(world().routines().count(), most[0] + most[1] + most[2] + most[3] + 1);
  EXPECT_LE(world().tweens().count(), most[0] + most[1] + most[2] + most[3]);
}

}  // namespace
}  // namespace eb::test
